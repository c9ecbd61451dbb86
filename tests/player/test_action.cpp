// Every action an element runs: the page and column each jump reaches, a
// parameter that is no number, quitting, programs started with their
// arguments and documents opened (a recording launcher), the files found on
// another drive, the two printing actions to PDF, and the video on and off.
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QtTest>

#include "common/scriptedui.h"
#include "platform/drives.h"
#include "common/recordinglauncher.h"
#include "player/video.h"
#include "support_son.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

using sontest::Joueur;
using sontest::nomMedia;

namespace {

const QRect kCase(0, 0, 20, 20);

// Page p, column c shows a picture whose colour says where it is.
quint32 couleurDe(int page, int colonne) { return quint32(page * 40) | (quint32(colonne * 40) << 8); }
quint32 vue(quint32 winRgb) { return ((winRgb & 0xFF) << 16) | (winRgb & 0xFF00) | ((winRgb >> 16) & 0xFF); }

// The print dialog sends the job to a PDF file.
class PdfUi : public ScriptedUi {
 public:
  QString pdf;
  bool printDialog(QPrinter& printer) override {
    printer.setOutputFileName(pdf);
    return ScriptedUi::printDialog(printer);
  }
};

int pagesPdf(const QString& pdf) {
  QProcess p;
  p.start("pdfinfo", {pdf});
  p.waitForFinished(30000);
  const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(p.readAllStandardOutput());
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString textePdf(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {pdf, "-"});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class TestAction : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  // Three pages of five columns, one picture a column, each in its own row.
  static std::vector<Page> grille() {
    std::vector<Page> pages;
    for (int p = 1; p <= 3; ++p) {
      Page page{p, {}};
      for (int c = 1; c <= 5; ++c) page.elements.push_back(colourElement(geImage + c, c, couleurDe(p, c), kCase));
      pages.push_back(page);
    }
    return pages;
  }

 private slots:
  void initTestCase() {
    QString why;
    if (!mediatest::makeMediaFiles(dir_.path(), why)) QSKIP(qPrintable(why));
  }

  void jumps_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("p1");
    QTest::addColumn<QString>("p2");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("colonne");
    QTest::newRow("281 go to page 3") << 281 << "3" << "" << 3 << 1;
    QTest::newRow("282 go to column 4 of this page") << 282 << "4" << "" << 2 << 4;
    QTest::newRow("283 go to page 3 at column 2") << 283 << "3" << "2" << 3 << 2;
    QTest::newRow("281 page not a number") << 281 << "trois" << "" << 0 << 0;
    QTest::newRow("282 column not a number") << 282 << "" << "" << 0 << 0;
    QTest::newRow("283 column not a number") << 283 << "3" << "x" << 0 << 0;
    QTest::newRow("280 none") << 280 << "3" << "" << 0 << 0;
  }
  void jumps() {
    QFETCH(int, action);
    QFETCH(QString, p1);
    QFETCH(QString, p2);
    QFETCH(int, page);
    QFETCH(int, colonne);
    Joueur j(grille());
    j.start();
    j.form->ShowPage(2, 1);
    j.boucle.stepUntil([&] { return j.fini(); });
    QCOMPARE(j.at(5, 5), vue(couleurDe(2, 5)));
    j.etat.Occupe = true;  // as after a click
    j.etat.InverseSuivant = true;
    j.form->ExecuteAction(T(action), p1, p2);
    j.boucle.stepUntil([&] { return j.fini(); });
    if (page == 0) {
      // Nowhere to go: the page stays, and clicks are taken again.
      QCOMPARE(j.etat.PageCourante, 2);
      QCOMPARE(j.etat.ColonneDebut, 1);
      QVERIFY(!j.etat.Occupe);
      QCOMPARE(j.ui.messages().size(), action == 280 ? 0 : 1);
      if (action == 280) QVERIFY(!j.etat.InverseSuivant);
      return;
    }
    QVERIFY(j.ui.messages().isEmpty());
    QCOMPARE(j.etat.PageCourante, page);
    QCOMPARE(j.etat.ColonneDebut, colonne);
    QCOMPARE(j.at(5, 5), vue(couleurDe(page, 5)));
  }

  void quit() {
    Joueur j(grille());
    j.start();
    j.boucle.stepUntil([&] { return j.fini(); });
    QVERIFY(j.form->isVisible());
    j.form->ExecuteAction(T(291), "", "");
    QVERIFY(!j.form->isVisible());
  }

  // Programs start with their arguments in their own folder; documents open
  // with the desktop's application; files are found on the CD drive.
  void programsAndDocuments_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("p1");
    QTest::addColumn<QString>("p2");
    QTest::addColumn<QString>("program");  // relative to the hard disk's folder, or a bare name
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("walkEnds");
    QTest::newRow("284 a document on the CD") << 284 << "\\docs\\notice.txt" << "" << "" << QStringList() << ""
                                              << "cd/docs/notice.txt" << true;
    QTest::newRow("284 a program") << 284 << "\\bin\\outil.exe" << "" << "hd/bin/outil" << QStringList() << "hd/bin"
                                   << "" << true;
    QTest::newRow("285 a program and its file") << 285 << "\\bin\\outil.exe" << "\\docs\\notice.txt" << "hd/bin/outil"
                                                << QStringList{"cd/docs/notice.txt"} << "hd/bin" << "" << true;
    QTest::newRow("285 the parameter file is missing") << 285 << "\\bin\\outil.exe" << "\\docs\\absent.txt" << ""
                                                       << QStringList() << "" << "" << false;
    QTest::newRow("284 the file is missing") << 284 << "\\bin\\absent.exe" << "" << "" << QStringList() << "" << ""
                                             << false;
    QTest::newRow("286 a bare program name on the path") << 286 << "sh" << "" << "sh" << QStringList() << "" << ""
                                                         << false;
    QTest::newRow("286 a command with blanks is one name") << 286 << "sh -c reboot" << "" << "" << QStringList()
                                                           << "" << "" << false;
  }
  void programsAndDocuments() {
    QFETCH(int, action);
    QFETCH(QString, p1);
    QFETCH(QString, p2);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    QFETCH(QString, document);
    QFETCH(bool, walkEnds);
    const QString hd = dir_.filePath("hd"), cd = dir_.filePath("cd");
    QDir().mkpath(hd + "/bin");
    QDir().mkpath(cd + "/docs");
    QFile outil(hd + "/bin/outil");
    QVERIFY(outil.open(QIODevice::WriteOnly));
    outil.write("#!/bin/sh\n");
    outil.close();
    outil.setPermissions(outil.permissions() | QFileDevice::ExeOwner);
    // Files on a CD often all carry the execute permission: a document is still a document.
    QFile notice(cd + "/docs/notice.txt");
    QVERIFY(notice.open(QIODevice::WriteOnly));
    notice.close();
    notice.setPermissions(notice.permissions() | QFileDevice::ExeOwner);

    TEnregElement attente = colourElement(geImage, 1, 0xFF, kCase);
    attente.setPause(30);  // the walk is still going when the action runs
    Joueur j({{1, {attente}}});
    // The presentation plays from the hard disk; its CD is in drive D.
    setDriveTable(DriveTable::fromSetting(QStringLiteral("C=/;H=%1;D=%2:cd").arg(hd, cd)));
    j.start();
    j.etat.Drives = Lecteurs{"H:", "D:", "C:", "D:", "H:", ""};
    QVERIFY(j.attends([&] { return j.etat.EnPause; }));
    RecordingLauncher launcher;
    j.form->ExecuteAction(T(action), p1, p2);
    QCOMPARE(j.fini(), walkEnds);
    const auto host = [&](const QString& rel) { return dir_.filePath(rel); };
    if (!program.isEmpty()) {
      QCOMPARE(launcher.started.size(), 1);
      const RecordingLauncher::Start& s = launcher.started.first();
      QCOMPARE(s.program, program.contains('/') ? host(program) : QStandardPaths::findExecutable(program));
      QStringList attendus;
      for (const QString& a : arguments) attendus << host(a);
      QCOMPARE(s.arguments, attendus);
      QCOMPARE(s.workingFolder, folder.isEmpty() ? QString() : host(folder));
    } else {
      QVERIFY(launcher.started.isEmpty());
    }
    if (!document.isEmpty()) QCOMPARE(launcher.opened, QList<QUrl>{QUrl::fromLocalFile(host(document))});
    else QVERIFY(launcher.opened.isEmpty());
    const bool manque = p1.contains("absent") || p2.contains("absent");
    QCOMPARE(j.ui.messages().size(), manque ? 1 : 0);
    if (manque) QVERIFY(j.ui.messages().first().startsWith(T(59) + ' '));
    QVERIFY(!j.etat.Occupe);
    setDriveTable(DriveTable::fromSetting("C=/"));
  }

  void printing_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("p1");
    QTest::addColumn<int>("pages");  // -1: nothing printed
    QTest::addColumn<QString>("texte");
    QTest::newRow("287 the screen") << 287 << "" << 1 << "";
    QTest::newRow("288 a text file") << 288 << "texte" << 1 << "Bonjour";
    QTest::newRow("288 a missing file") << 288 << "\\absent.txt" << -1 << "";
  }
  void printing() {
    QFETCH(int, action);
    QFETCH(QString, p1);
    QFETCH(int, pages);
    QFETCH(QString, texte);
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) QSKIP("poppler-utils are needed");
    PdfUi ui;
    ui.pdf = dir_.filePath(QStringLiteral("action%1.pdf").arg(QTest::currentDataTag()).replace(' ', '_'));
    ui.printAnswers = {true};
    ui.fontAnswers = {QFont("DejaVu Sans", 12)};
    if (p1 == "texte") {
      const QString file = dir_.filePath("lettre.txt");
      winfs::writeLines(winfs::fromHost(file), {"Bonjour", "Au revoir"});
      p1 = nomMedia(file);
    }
    Joueur j(grille(), &ui);
    j.start();
    j.boucle.stepUntil([&] { return j.fini(); });
    j.form->ExecuteAction(T(action), p1, "");
    QCOMPARE(pagesPdf(ui.pdf), pages);
    if (pages < 0) {
      QCOMPARE(j.ui.messages(), QStringList{T(59) + " C:\\absent.txt"});
      return;
    }
    if (!texte.isEmpty()) QVERIFY(textePdf(ui.pdf).contains("Au revoir"));
    QVERIFY(j.ui.messages().isEmpty());
  }

  // 289: a playing video stops; a second time it plays again from its start position.
  void videoOnAndOff() {
    TEnregElement v = element(geVideo, 1, nomMedia(dir_.filePath("clip.avi")), QRect(0, 0, 64, 48));
    v.setTexte1(T(396));
    v.setFiltre(T(390));
    v.setValeur1(300);
    v.setValeur2(900);
    Joueur j({{1, {v}}});
    j.start();
    QVERIFY(j.attends([&] { return j.fini(); }));
    MediaDevice& d = *j.form->Video->MediaVideo;
    QCOMPARE(d.mode(), MediaDevice::Mode::Playing);
    QVERIFY(j.laisse([&] { return d.position() >= 650; }));
    j.form->ExecuteAction(T(289), "", "");
    QCOMPARE(d.mode(), MediaDevice::Mode::Stopped);
    QVERIFY(d.position() >= 650);
    j.laisse(100);
    j.form->ExecuteAction(T(289), "", "");
    QCOMPARE(d.mode(), MediaDevice::Mode::Playing);
    const qint64 at = d.position();
    QVERIFY2(at >= 250 && at < 600, qPrintable(QString::number(at)));
    QVERIFY(j.laisse([&] { return d.mode() == MediaDevice::Mode::Stopped; }));
    QVERIFY2(qAbs(d.position() - 900) <= 60, qPrintable(QString::number(d.position())));
    // No video: nothing, and clicks are taken again.
    j.form->Video->libere();
    j.etat.Occupe = true;
    j.form->ExecuteAction(T(289), "", "");
    QVERIFY(!j.etat.Occupe);
  }
};

QTEST_MAIN(TestAction)
#include "test_action.moc"
