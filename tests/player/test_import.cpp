// Start-up: the command line, finding and importing the document into this
// run's own scratch folder, preview mode on the editor's working files, the
// failures of the import, and the scratch folder gone after the close.
#include <QtTest>
#include <cstring>

#include "model/elementdata.h"
#include "model/recordfile.h"
#include "model/settings.h"
#include "platform/drives.h"
#include "platform/imagecontrol.h"
#include "platform/singleinstance.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"
#include "player/lignecommande.h"
#include "player/tform1.h"
#include "support_player.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

namespace {

const QRect kPleinePage(0, 0, 640, 480);

struct Demarrage {
  Banc banc;
  ScriptedUi ui;
  BouclePas boucle;
  EtatLecteur etat;
  SingleInstance instance{QStringLiteral("TestImport%1").arg(QCoreApplication::applicationPid())};
  std::unique_ptr<TForm1> form;
  QString doc;  // host folder of the documents

  Demarrage() {
    doc = banc.tmp.path() + "/My Docs";
    QDir().mkpath(doc);
    etat.NomProgramme = "tovique";
  }
  void create(const QStringList& args) {
    etat.Arguments = args;
    form = std::make_unique<TForm1>(etat, &boucle, instance);
  }
  void run() {
    form->show();
    boucle.stepUntil([&] { return etat.PageFinie || !form->isVisible(); });
  }
  QString osv() const { return banc.win(doc + "/demo.OSV"); }
};

std::vector<Page> deuxPages() {
  return {{1, {colourElement(geFond, 1, 0x0000FF, kPleinePage), colourElement(geImage, 2, 0xFF0000, QRect(10, 10, 20, 20))}},
          {2, {colourElement(geImage, 1, 0x00FF00, QRect(0, 0, 5, 5))}}};
}

}  // namespace

class TestImport : public QObject {
  Q_OBJECT
 private slots:
  void commandLineForms_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("apercu");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("document");
    QTest::newRow("nothing") << QStringList{} << false << "" << "";
    QTest::newRow("preview") << QStringList{"somm", "7"} << true << "7" << "";
    QTest::newRow("preview, third argument ignored") << QStringList{"somm", "7", "x"} << true << "7" << "";
    QTest::newRow("preview word is exact") << QStringList{"SOMM", "7"} << false << "" << "SOMM 7";
    QTest::newRow("document") << QStringList{"C:\\a\\b.osv"} << false << "" << "C:\\a\\b.osv";
    QTest::newRow("document split at blanks") << QStringList{"C:\\My", "Docs\\b", "c.osv"} << false << ""
                                              << "C:\\My Docs\\b c.osv";
    QTest::newRow("an empty piece ends the path") << QStringList{"C:\\My", "", "Docs"} << false << "" << "C:\\My";
    QTest::newRow("/S") << QStringList{"/S"} << false << "" << "";
    QTest::newRow("/s") << QStringList{"/s"} << false << "" << "";
    QTest::newRow("/p and a window number") << QStringList{"/p", "1234"} << false << "" << "";
    QTest::newRow("/c is a path") << QStringList{"/c"} << false << "" << "/c";
  }
  void commandLineForms() {
    QFETCH(QStringList, args);
    QFETCH(bool, apercu);
    QFETCH(QString, page);
    QFETCH(QString, document);
    const LigneCommande l = analyseLigneCommande(args);
    QCOMPARE(l.apercu, apercu);
    QCOMPARE(l.pageApercu, page);
    QCOMPARE(l.document, document);
  }

  // A path with a blank, split by the shell, is rejoined and imported into a
  // scratch folder of this run under the runtime folder, split page by page.
  void documentImportedIntoItsOwnScratchFolder() {
    Demarrage d;
    // The editor's working folder beside the player: never played from, never emptied.
    QDir().mkpath(d.banc.prog + "/base");
    writeRecords(winfs::fromHost(d.banc.prog + "/base/2.Jou"), std::vector<TEnregElement>{colourElement(geFond, 1, 0xFF, kPleinePage)});
    writePresentation(d.doc, "demo", deuxPages(), {"x", "320", "240", "2", ""});
    const QString path = d.osv();
    const int blank = path.indexOf(' ');
    d.create({path.left(blank), path.mid(blank + 1)});
    QCOMPARE(d.etat.CheminDocument, path);
    QCOMPARE(d.form->size(), QSize(320, 240));
    QCOMPARE(d.etat.PageCourante, 2);
    QVERIFY(winfs::isInside(d.etat.DossierRacine, d.banc.win(d.banc.runtime)));
    const QString base = winfs::join(d.etat.DossierRacine, "base");
    QVERIFY(winfs::fileExists(winfs::join(d.etat.DossierRacine, "rlang.asc")));
    QCOMPARE(winfs::readAll(winfs::join(base, "pages.tae")), winfs::readAll(path));
    // The player keeps no undo copies; a page's play-order file is written when the page is first played.
    QCOMPARE(winfs::list(base), (QStringList{"pages.tae"}));
    QCOMPARE(d.etat.PagesEnAttente.positions.size(), size_t(2));

    d.run();
    QVERIFY(d.ui.messages().isEmpty());
    QCOMPARE(winfs::list(base), (QStringList{"2.Jou", "pages.tae"}));
    // Each page file: record 0 zero bytes, then the page's records in the 952-byte form.
    const QByteArray jou2 = winfs::readAll(winfs::join(base, "2.Jou"));
    QCOMPARE(jou2.size(), 2 * TEnregElement::Size);
    QCOMPARE(jou2.left(TEnregElement::Size), QByteArray(TEnregElement::Size, '\0'));
    const std::vector<TEnregElement> recs = readRecords<TEnregElement>(winfs::join(base, "2.Jou"));
    QCOMPARE(recs.size(), size_t(1));
    QCOMPARE(recs[0].Ligne(), int(geImage));
    QCOMPARE(recs[0].Largeur(), 5);
    QCOMPARE(recs[0].Nom(), T(120));
    QCOMPARE(d.etat.PagesEnAttente.positions.at(1).size(), size_t(2));  // page 1's two records, not written yet
    QCOMPARE(pixel(d.form->Im1->picture(), 2, 2), 0x00FF00u);  // page 2, the start page
    const QString racine = d.etat.DossierPrive;
    QImage xpl(40, 20, QImage::Format_RGB32);
    xpl.fill(Qt::red);
    QVERIFY(xpl.save(d.banc.prog + "/xpl.bmp", "BMP"));
    d.form->close();
    // The closing picture, unscaled in the middle of a white page, for 3 s.
    const QImage& fin = d.form->Im1->picture();
    QCOMPARE(pixel(fin, 160, 120), 0xFF0000u);
    QCOMPARE(pixel(fin, 139, 109), 0xFFFFFFu);
    QCOMPARE(pixel(fin, 140, 110), 0xFF0000u);
    QCOMPARE(d.boucle.waits.size(), size_t(1));
    QVERIFY(!winfs::exists(racine));
    QCOMPARE(QDir(d.banc.runtime).entryList({"tovique-*"}, QDir::AllEntries).size(), 0);
    QCOMPARE(QDir(d.banc.prog + "/base").entryList(QDir::Files), QStringList{"2.Jou"});
  }

  // A page whose records come in two runs, with a record between them that is
  // no element: its play-order file, written when the page is first played,
  // holds the bytes the editor's unpacking gives, both runs in file order.
  void pageInTwoRunsWrittenWhenFirstPlayed() {
    Demarrage d;
    TEnregElement mort = colourElement(geImage, 1, 0x123456, QRect(0, 0, 9, 9));
    mort.setLigne(0);  // not live: left out
    writePresentation(d.doc, "demo",
                      {{1, {colourElement(geFond, 1, 0x0000FF, kPleinePage), mort}},
                       {2, {colourElement(geImage, 1, 0x00FF00, QRect(0, 0, 5, 5))}},
                       {1, {colourElement(geImage, 2, 0xFF0000, QRect(10, 10, 20, 20))}}},
                      {"x", "640", "480", "1", ""});
    QByteArray attendu(TEnregElement::Size, '\0');
    readElementData(d.osv(), [&](int page, const QByteArray& records) {
      if (page == 1) attendu += records;
    });
    QCOMPARE(attendu.size(), 3 * TEnregElement::Size);
    d.create({d.osv()});
    const QString base = winfs::join(d.etat.DossierRacine, "base");
    QVERIFY(!winfs::fileExists(winfs::join(base, "1.Jou")));
    d.run();
    QVERIFY(d.ui.messages().isEmpty());
    QCOMPARE(winfs::readAll(winfs::join(base, "1.Jou")), attendu);
    QCOMPARE(pixel(d.form->Im1->picture(), 100, 100), 0xFF0000u);
    QCOMPARE(pixel(d.form->Im1->picture(), 15, 15), 0x0000FFu);
    QVERIFY(!winfs::fileExists(winfs::join(base, "2.Jou")));
    QCOMPARE(d.etat.PagesEnAttente.positions.size(), size_t(1));
    d.form->close();
  }

  // A document on a CD plays from this run's scratch folder too; nothing is
  // written to a folder of the hard disk that others could share.
  void documentOnACdDrive() {
    Demarrage d;
    writePresentation(d.doc, "demo", deuxPages(), {"x", "640", "480", "1"});
    setDriveTable(DriveTable::fromSetting("C=/;D=" + d.doc + ":cd"));
    d.create({"D:\\demo.OSV"});
    QCOMPARE(d.etat.CheminDocument, QString("D:\\demo.OSV"));
    QVERIFY(winfs::isInside(d.etat.DossierRacine, d.banc.win(d.banc.runtime)));
    QVERIFY(!QFile::exists("/tovtemp"));
    d.run();
    QVERIFY(d.ui.messages().isEmpty());
    QVERIFY(winfs::fileExists(winfs::join(d.etat.DossierRacine, "base\\1.Jou")));
    d.form->close();
    QCOMPARE(QDir(d.banc.runtime).entryList({"tovique-*"}, QDir::AllEntries).size(), 0);
  }

  void failedImports_data() {
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("settings file missing") << "ini" << QStringList{T(19)};
    QTest::newRow("data file missing") << "osv" << QStringList{"<doc> " + T(3), T(16), T(19)};
    QTest::newRow("data file empty") << "empty" << QStringList{T(18), T(16), T(19)};
    QTest::newRow("data file of record 0 only") << "zero" << QStringList{T(18), T(16), T(19)};
  }
  void failedImports() {
    QFETCH(QString, cas);
    QFETCH(QStringList, messages);
    Demarrage d;
    writePresentation(d.doc, "demo", deuxPages(), cas == "ini" ? QStringList{} : QStringList{"x", "640", "480", "1"});
    const QString host = winfs::toHost(d.osv());
    if (cas == "osv") QFile::remove(host);
    if (cas == "empty" || cas == "zero") {
      QFile f(host);
      f.open(QIODevice::WriteOnly | QIODevice::Truncate);
      if (cas == "zero") f.write(QByteArray(TEnregElementPaque::Size, '\0'));
    }
    d.create({d.osv()});
    d.run();
    messages.replaceInStrings("<doc>", d.osv());
    QCOMPARE(d.ui.messages(), messages);
    QVERIFY(!d.form->isVisible());  // the first page has no page file: the window closed
    // Without an imported document there is no closing picture and no wait.
    QCOMPARE(d.boucle.waits.size(), size_t(cas == "ini" ? 0 : 1));
    QCOMPARE(QDir(d.banc.runtime).entryList({"tovique-*"}, QDir::AllEntries).size(), 0);
  }

  // Without a document on the command line: <name>.TWP beside the player,
  // else the document named on line 0 of <name>.INI, else the open dialog.
  void documentBesideThePlayer() {
    Demarrage d;
    d.etat.NomProgramme = "guide.exe";  // a published player named after its presentation
    writePresentation(d.banc.prog, "guide", deuxPages(), {"x", "400", "300", "1"});
    QFile::rename(d.banc.prog + "/guide.OSV", d.banc.prog + "/guide.TWP");
    d.create({});
    QCOMPARE(d.etat.CheminDocument, winfs::join(d.banc.win(d.banc.prog), "guide.TWP"));
    QCOMPARE(d.form->size(), QSize(400, 300));
    QVERIFY(d.ui.fileRequests.isEmpty());
  }

  void documentNamedBySettingsBesideThePlayer() {
    Demarrage d;
    writePresentation(d.doc, "demo", deuxPages(), {"x", "500", "400", "1"});
    LineSettings s;
    s.setLines({d.osv()});
    s.save(winfs::join(d.banc.win(d.banc.prog), "tovique.INI"));
    d.create({"/s"});
    QCOMPARE(d.etat.CheminDocument, d.osv());
    QCOMPARE(d.form->size(), QSize(500, 400));
    // A window destroyed without being closed takes its scratch folder along too.
    d.form.reset();
    QCOMPARE(QDir(d.banc.runtime).entryList({"tovique-*"}, QDir::AllEntries).size(), 0);
  }

  void openDialogCancelledEndsTheProgram() {
    Demarrage d;
    QDir().mkpath(d.banc.prog + "/exemples");
    d.create({});
    QVERIFY(!d.form->creationReussie());
    QCOMPARE(d.ui.fileRequests.size(), 1);
    QCOMPARE(d.ui.fileRequests[0].filter, QString("OSV  File|*.OSV"));
    QCOMPARE(d.ui.fileRequests[0].initialFolder, winfs::join(d.banc.win(d.banc.prog), "exemples"));
    QCOMPARE(QDir(d.banc.runtime).entryList({"tovique-*"}, QDir::AllEntries).size(), 0);
  }

  void openDialogChoice() {
    Demarrage d;
    writePresentation(d.doc, "demo", deuxPages(), {"x", "640", "480", "1"});
    d.ui.fileAnswers.push_back(d.osv());
    d.create({});
    QVERIFY(d.form->creationReussie());
    QCOMPARE(d.etat.CheminDocument, d.osv());
    QVERIFY(d.ui.fileRequests[0].initialFolder.isEmpty());  // no exemples folder
  }

  // Preview: the editor's working folder is played where it is and kept.
  void previewPlaysTheEditorsWorkingFilesAndDeletesNothing() {
    Demarrage d;
    // The editor that started the preview holds the name: the preview runs all the same.
    SingleInstance editeur(QStringLiteral("TestImport%1").arg(QCoreApplication::applicationPid()));
    QVERIFY(editeur.acquire());
    const QString base = d.banc.prog + "/base";
    QDir().mkpath(base);
    writeRecords(winfs::fromHost(base + "/3.Jou"), std::vector<TEnregElement>{colourElement(geFond, 1, 0x00FF00, kPleinePage)});
    LineSettings s;
    s.setLines({"$", "320", "200"});
    s.save(winfs::fromHost(base + "/$inip.ini"));
    d.create({"somm", "3"});
    QVERIFY(d.form->creationReussie());
    QVERIFY(d.etat.LanceParEditeur);
    QCOMPARE(d.etat.DossierRacine, d.banc.win(d.banc.prog));
    QCOMPARE(d.form->size(), QSize(320, 200));
    d.run();
    QCOMPARE(d.etat.PageCourante, 3);
    QCOMPARE(pixel(d.form->Im1->picture(), 5, 5), 0x00FF00u);
    d.form->close();
    QVERIFY(d.boucle.waits.empty());  // no closing picture in preview
    QVERIFY(QFile::exists(base + "/3.Jou"));
    QVERIFY(QFile::exists(base + "/$inip.ini"));
  }

  // The window is centred on a screen of the page's proportions.
  void windowCentredOnTheScreenWidth() {
    Demarrage d;
    d.ui.screen = QSize(1280, 1024);
    writePresentation(d.doc, "demo", deuxPages(), {"x", "640", "480", "1"});
    d.create({d.osv()});
    QCOMPARE(d.form->pos(), QPoint(320, 240));
    QCOMPARE(d.etat.HauteurEcran, 960);
  }
};

QTEST_MAIN(TestImport)
#include "test_import.moc"
