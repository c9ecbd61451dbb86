// The external programs of the element dialogs' tool buttons: which line
// starts which program with which argument, the "$" lines that open General
// Properties on their chooser, and the dialog itself.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "common/projet.h"
#include "common/recordinglauncher.h"
#include "common/scriptedui.h"
#include "dialogs/outilsexternes.h"
#include "dialogs/proprietesgenerales.h"
#include "model/settings.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;
using namespace ostrivane::testing;

namespace {

// An executable file under the temporary folder; its Windows path.
QString programme(ProjetTemporaire& p, const QString& relative) {
  const QString host = p.dir.path() + '/' + relative;
  QDir().mkpath(QFileInfo(host).path());
  QFile f(host);
  f.open(QIODevice::WriteOnly);
  f.write("#!/bin/sh\n");
  f.close();
  f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  return p.win(QString(relative).replace('/', '\\'));
}

void fichier(ProjetTemporaire& p, const QString& relative) {
  const QString host = p.dir.path() + '/' + relative;
  QDir().mkpath(QFileInfo(host).path());
  QFile f(host);
  f.open(QIODevice::WriteOnly);
  f.write("x");
}

}  // namespace

class TestOutilsExternes : public QObject {
  Q_OBJECT
 private slots:

  void toolButtons_data() {
    QTest::addColumn<int>("ligne");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QStringList>("arguments");
    const QString photo = "\\media dir\\a b \"c\".jpg";
    const QString complet = "/media dir/a b \"c\".jpg";  // below the temporary folder
    QTest::newRow("draw with its file") << 0 << photo << QStringList{complet};
    QTest::newRow("draw without a file") << 0 << QString() << QStringList();
    QTest::newRow("draw, file on no drive") << 0 << QString("\\media dir\\gone.jpg") << QStringList();
    QTest::newRow("draw, special name") << 0 << QString("T120") << QStringList();
    QTest::newRow("scan never takes one") << 1 << photo << QStringList();
    QTest::newRow("record sound never takes one") << 2 << photo << QStringList();
    QTest::newRow("view video") << 3 << photo << QStringList{complet};
    QTest::newRow("record video never takes one") << 4 << photo << QStringList();
    QTest::newRow("text editing") << 13 << photo << QStringList{complet};
  }
  void toolButtons() {
    QFETCH(int, ligne);
    QFETCH(QString, fichier);
    QFETCH(QStringList, arguments);
    ProjetTemporaire p;
    ScriptedUi ui;
    RecordingLauncher launcher;
    ::fichier(p, "media dir/a b \"c\".jpg");
    const QString prog = programme(p, "my tools/the \"best\" tool");
    p.etat.Config.setLines(QStringList(15, LineSettings::Unset));
    p.etat.Config.setLine(ligne, prog);
    // The lookup finds the drive that holds the file.
    p.etat.LecteurCourant = "C:";
    p.etat.LecteurCD = "D:";
    p.etat.Lecteur1 = "T:";
    LanceOutilExterne(p.etat, ligne, fichier);
    QCOMPARE(launcher.started.size(), 1);
    // The program by its whole path, the file one argument, no shell.
    QCOMPARE(launcher.started[0].program, p.dir.path() + "/my tools/the \"best\" tool");
    QStringList hote;
    for (const QString& a : arguments) hote << p.dir.path() + a;
    QCOMPARE(launcher.started[0].arguments, hote);
    if (!arguments.isEmpty()) QCOMPARE(p.etat.LecteurCourant, QString("T:"));
    QVERIFY(ui.shown.isEmpty());
  }

  // A line still "$": General Properties opens on the line's chooser; the
  // program chosen there starts at once, with the file.
  void anUnsetLineOpensTheChooserFirst_data() {
    QTest::addColumn<int>("ligne");
    QTest::addColumn<QString>("edit");
    QTest::newRow("drawing") << 0 << "EditRet";
    QTest::newRow("scanning") << 1 << "EditScan";
    QTest::newRow("sound input") << 2 << "EditSons";
    QTest::newRow("video playing") << 3 << "EditVideo";
    QTest::newRow("video editing") << 4 << "EditMont";
    QTest::newRow("text editing") << 13 << "EditText";
  }
  void anUnsetLineOpensTheChooserFirst() {
    QFETCH(int, ligne);
    QFETCH(QString, edit);
    ProjetTemporaire p;
    ScriptedUi ui;
    RecordingLauncher launcher;
    ::fichier(p, "pics/p.jpg");
    const QString prog = programme(p, "bin/tool");
    p.etat.Config.setLines(QStringList(15, LineSettings::Unset));
    ui.fileAnswers = {prog};
    QString shown;
    onNextModal<TForm26>([&](TForm26* f) { shown = f->findChild<QLineEdit*>(edit)->text(); });
    LanceOutilExterne(p.etat, ligne, "\\pics\\p.jpg");
    QCOMPARE(ui.fileRequests.size(), 1);
    QCOMPARE(ui.fileRequests[0].filter, QString("All files|*"));
    QCOMPARE(shown, prog);
    QCOMPARE(p.etat.Config.line(ligne), prog);
    QCOMPARE(launcher.started.size(), 1);
    QCOMPARE(launcher.started[0].arguments,
             ligneAvecFichier(ligne) ? QStringList{p.dir.path() + "/pics/p.jpg"} : QStringList());
  }

  void nothingChosenStartsNothing() {
    ProjetTemporaire p;
    ScriptedUi ui;
    RecordingLauncher launcher;
    p.etat.Config.setLines(QStringList(15, LineSettings::Unset));
    onNextModal<TForm26>([](TForm26*) {});
    LanceOutilExterne(p.etat, 0, QString());
    QCOMPARE(ui.fileRequests.size(), 1);
    QCOMPARE(p.etat.Config.line(0), QString("$"));
    QVERIFY(launcher.started.isEmpty());
  }

  void theDialogShowsTheChosenProgramsAndItsHelp() {
    ProjetTemporaire p;
    ScriptedUi ui;
    RecordingLauncher launcher;
    QStringList lines(15, LineSettings::Unset);
    lines[3] = "T:\\bin\\player";
    lines[13] = "T:\\bin\\editor";
    p.etat.Config.setLines(lines);
    TForm26 f(p.etat);
    f.EditRet->setText("kept");
    f.show();
    QCOMPARE(f.EditVideo->text(), QString("T:\\bin\\player"));
    QCOMPARE(f.EditText->text(), QString("T:\\bin\\editor"));
    QCOMPARE(f.EditRet->text(), QString("kept"));  // "$" leaves the edit alone
    QVERIFY(!f.EditRet->isEnabled());

    ui.fileAnswers = {std::nullopt, QString("T:\\bin\\scan")};
    f.BtChoixSca->click();  // cancelled: nothing changes
    QCOMPARE(p.etat.Config.line(1), QString("$"));
    f.BtChoixSca->click();
    QCOMPARE(f.EditScan->text(), QString("T:\\bin\\scan"));
    QCOMPARE(p.etat.Config.line(1), QString("T:\\bin\\scan"));

    // Help on the button and on F1, in the language of the table.
    QDir().mkpath(p.dir.path() + "/prog/aide/aide_us/aideqlv");
    QDir().mkpath(p.dir.path() + "/prog/aide/aide_france/aideosv");
    QFile(p.dir.path() + "/prog/aide/aide_us/aideqlv/general_properties.htm").open(QIODevice::WriteOnly);
    QFile(p.dir.path() + "/prog/aide/aide_france/aideosv/parametrage.htm").open(QIODevice::WriteOnly);
    p.etat.NomLangue = "ENGLISH";
    f.BitBtn5->click();
    p.etat.NomLangue = "FRENCH";
    QTest::keyClick(f.EditScan, Qt::Key_F1);
    QCOMPARE(launcher.opened.size(), 2);
    QVERIFY(launcher.opened[0].toLocalFile().endsWith("/prog/aide/aide_us/aideqlv/general_properties.htm"));
    QVERIFY(launcher.opened[1].toLocalFile().endsWith("/prog/aide/aide_france/aideosv/parametrage.htm"));

    f.BSortir->click();
    QCOMPARE(f.result(), 0);
    QVERIFY(!f.isVisible());
  }
};

QTEST_MAIN(TestOutilsExternes)
#include "test_outilsexternes.moc"
