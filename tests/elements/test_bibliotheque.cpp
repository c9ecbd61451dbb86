// The media library picker: the library folder, the browser's command line,
// the answer taken as the dialog's file, and the wait, which ends when the
// answer comes or the browser has gone, whatever happens.
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <csignal>

#include "common/recordinglauncher.h"
#include "common/scriptedui.h"
#include "elements/bibliotheque.h"
#include "elements/vdial.h"
#include "model/etatediteur.h"
#include "platform/drives.h"
#include "platform/winfs.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;

namespace {

// A stand-in browser in the program folder: a script, started for real.
void navigateur(Banc& b, const QByteArray& corps) {
  const QString host = b.projet.dir.path() + "/prog/preview";
  QFile f(host);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("#!/bin/sh\n" + corps + "\n");
  f.close();
  QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
}

QString reponseHote(Banc& b) { return b.projet.dir.path() + "/prog/repbiblio.txt"; }

void ecritReponse(Banc& b, const QByteArray& ligne) {
  QFile f(reponseHote(b));
  f.open(QIODevice::WriteOnly);
  f.write(ligne + "\r\n");
}

}  // namespace

class TestBibliotheque : public QObject {
  Q_OBJECT

 private slots:
  void theLibraryFolder_data() {
    QTest::addColumn<QStringList>("avecBiblio");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("none") << QStringList{} << "T:\\prog";
    QTest::newRow("on C and D") << QStringList{"c", "d"} << "C:\\biblio";
    QTest::newRow("on D only") << QStringList{"d"} << "D:\\biblio";
    QTest::newRow("a file named biblio is no folder") << QStringList{"b-file", "d"} << "D:\\biblio";
  }
  void theLibraryFolder() {
    QFETCH(QStringList, avecBiblio);
    QFETCH(QString, attendu);
    ProjetTemporaire p;
    const QString d = p.dir.path();
    for (const char* lettre : {"a", "b", "c", "d"}) QDir(d).mkpath(lettre);
    setDriveTable(DriveTable::fromSetting(QString("A=%1/a;B=%1/b;C=%1/c;D=%1/d:cd;T=%1").arg(d)));
    for (const QString& l : avecBiblio) {
      if (l.endsWith("-file")) {
        QFile f(d + '/' + l.left(1) + "/biblio");
        f.open(QIODevice::WriteOnly);
      } else {
        QDir(d + '/' + l).mkpath("biblio");
      }
    }
    QCOMPARE(DossierBibliotheque(p.etat), attendu);
  }

  void theAnswerIsTheDialogsFile() {
    ScriptedUi ui;
    RecordingLauncher lanceur;
    Banc b;
    navigateur(b, "exit 0");
    QDir(b.projet.dir.path()).mkpath("biblio");
    ecritImage(b.projet.dir.path() + "/biblio/a.bmp", {100, 80}, Qt::red, "bmp");
    ecritReponse(b, "stale");
    bool effaceeAvant = false;
    lanceur.onStart = [&](const RecordingLauncher::Start&) {
      effaceeAvant = !QFile::exists(reponseHote(b));
      QCOMPARE(ui.busyDepth, 1);
      ecritReponse(b, "T:\\biblio\\a.bmp");
    };
    b.page({}, 1, 8);
    TFormVis f(b.contexte);
    f.show();
    f.BitBtn3->click();
    QVERIFY(effaceeAvant);
    QCOMPARE(lanceur.started.size(), 1);
    const RecordingLauncher::Start& s = lanceur.started[0];
    QCOMPARE(s.program, b.projet.dir.path() + "/prog/preview");
    // The picture dialog names the library folder alone.
    QCOMPARE(s.arguments, QStringList{"T:\\biblio"});
    QCOMPARE(s.workingFolder, b.projet.dir.path() + "/prog");
    QCOMPARE(f.Edit1->text(), QString("\\biblio\\a.bmp"));
    QCOMPARE(f.Edit2->text() + ',' + f.Edit3->text() + ',' + f.Edit4->text() + ',' + f.Edit5->text(), QString("270,200,100,80"));
    QVERIFY(!QFile::exists(reponseHote(b)));
    QCOMPARE(ui.busyDepth, 0);
    QVERIFY(ui.messages().isEmpty());
  }

  void theOtherDialogsAlsoNameTheProgramFolder() {
    ScriptedUi ui;
    RecordingLauncher lanceur;
    Banc b;
    navigateur(b, "exit 0");
    QCOMPARE(LancementBiblio(b.etat, true), std::nullopt);
    QCOMPARE(lanceur.started.at(0).arguments, (QStringList{"T:\\prog", "T:\\prog"}));
  }

  void noChoiceOrNoBrowserLeavesTheDialogAlone_data() {
    QTest::addColumn<QByteArray>("reponse");  // empty: none written
    QTest::addColumn<bool>("demarre");
    QTest::newRow("closed without a choice") << QByteArray("$") << true;
    QTest::newRow("no answer") << QByteArray() << true;
    QTest::newRow("the browser did not start") << QByteArray("T:\\x.bmp") << false;
  }
  void noChoiceOrNoBrowserLeavesTheDialogAlone() {
    QFETCH(QByteArray, reponse);
    QFETCH(bool, demarre);
    ScriptedUi ui;
    RecordingLauncher lanceur;
    lanceur.result = demarre;
    Banc b;
    navigateur(b, "exit 0");
    lanceur.onStart = [&](const RecordingLauncher::Start&) {
      if (!reponse.isEmpty()) ecritReponse(b, reponse);
    };
    b.page({element(8, 1, "\\img\\vue.bmp", QRect(1, 2, 3, 4))}, 1, 8);
    TFormVis f(b.contexte);
    f.show();
    ui.clear();
    f.BitBtn3->click();
    QCOMPARE(lanceur.started.size(), 1);
    QCOMPARE(f.Edit1->text(), QString("\\img\\vue.bmp"));
    QCOMPARE(f.Edit4->text(), QString("3"));
    QVERIFY(!QFile::exists(reponseHote(b)));
    QCOMPARE(ui.busyDepth, 0);
    QVERIFY(ui.messages().isEmpty());
  }

  void aMissingBrowserStartsNothing() {
    ScriptedUi ui;
    RecordingLauncher lanceur;
    Banc b;
    QCOMPARE(LancementBiblio(b.etat, false), std::nullopt);
    QVERIFY(lanceur.started.isEmpty());
    QCOMPARE(ui.busyDepth, 0);
  }

  // A real process: the wait lasts until its answer, goes on painting and
  // running timers, and ends when the process ends without answering or is killed.
  void theWaitEndsWithTheBrowser_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("tue");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("answers after a while")
        << QByteArray("d=$(dirname \"$0\"); sleep 0.4; printf 'T:\\\\biblio\\\\a.bmp\\r\\n' > \"$d/r.tmp\"; mv \"$d/r.tmp\" \"$d/repbiblio.txt\"; sleep 5")
        << false << "T:\\biblio\\a.bmp";
    QTest::newRow("ends without answering") << QByteArray("sleep 0.4") << false << QString();
    QTest::newRow("killed") << QByteArray("exec sleep 30") << true << QString();
  }
  void theWaitEndsWithTheBrowser() {
    QFETCH(QByteArray, script);
    QFETCH(bool, tue);
    QFETCH(QString, attendu);
    ScriptedUi ui;
    Banc b;
    navigateur(b, script);
    int ticks = 0;
    QTimer horloge;
    connect(&horloge, &QTimer::timeout, [&] { ++ticks; });
    horloge.start(50);
    if (tue) {
      // Kills the stand-in by its process id, once it runs: the one sleeping in our program folder.
      QTimer::singleShot(500, [&] {
        const QString dossier = QFileInfo(b.projet.dir.path() + "/prog").canonicalFilePath();
        for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
          QFile cmd("/proc/" + pid + "/cmdline");
          if (pid.toInt() <= 0 || QFileInfo("/proc/" + pid + "/cwd").canonicalFilePath() != dossier) continue;
          if (cmd.open(QIODevice::ReadOnly) && cmd.readAll().startsWith(QByteArray("sleep\0" "30", 8))) ::kill(pid.toInt(), SIGKILL);
        }
      });
    }
    QElapsedTimer t;
    t.start();
    const std::optional<QString> choix = LancementBiblio(b.etat, false);
    QVERIFY(t.elapsed() < 4000);
    QVERIFY(t.elapsed() >= 300);
    QCOMPARE(choix.value_or(QString()), attendu);
    QVERIFY(ticks >= 4);  // timers went on during the wait
    QVERIFY(!QFile::exists(reponseHote(b)));
    QCOMPARE(ui.busyDepth, 0);
  }
};

QTEST_MAIN(TestBibliotheque)
#include "test_bibliotheque.moc"
