// An export killed over an earlier one leaves temporaries beside the files it
// was writing and its scratch folder: the next export into that folder clears
// away those that are its own, by their names, and nothing else.
#include <QtTest>

#include "common/projet.h"
#include "common/scriptedui.h"
#include "media/export.h"
#include "model/document.h"
#include "model/recordfile.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::testing;

namespace {

class SansSuivi : public SuiviExport {
 public:
  void status(const QString&) override {}
  void progress(int, int) override {}
  void pending() override {}
};

}  // namespace

class TestExportLeftovers : public QObject {
  Q_OBJECT

 private slots:
  void theNextExportClearsAwayItsOwnLeftovers() {
    ProjetTemporaire p;
    ScriptedUi ui;
    for (const char* name : {"tovique", "tovique.res", "rlang.asc", "xpl.bmp", "$setup.ex_", "$setup.res",
                            "$readme.txt"})
      p.write(p.win("prog\\") + name, name);
    winfs::writeLines(p.win("prog\\$setup.ini"), {"$", "$", "$", "$"});
    p.write(p.win("media\\a.bmp"), "BM picture");
    p.write(p.win("media\\s.wav"), "RIFF sound");
    writeProject(p, {{1,
                      "one",
                      {elementRecord(geImage, 1, "\\media\\a.bmp"), elementRecord(geSon, 2, "\\media\\s.wav")}}});
    p.etat.TablePages.open(p.base("PAGES.TAE"));
    FenetreEnregistreuse fenetre(p.etat);
    DocumentProjet document(p.etat, fenetre);
    QDir(p.dir.path()).mkpath("shows");
    QVERIFY(document.EnregistrerSous(p.win("shows\\demo.PSV")));

    Exportation exportation(p.etat);
    EtatExport& x = exportation.Export;
    x.RepExport = p.win("pub");
    x.TitreExport = "demo";
    x.RepImages = p.win("pub\\Images");
    x.RepSon = p.win("pub\\Sound");
    x.RepVideo = p.win("pub\\Video");
    x.RepTexte = p.win("pub\\Text");
    for (const QString& folder : {x.RepImages, x.RepSon, x.RepVideo, x.RepTexte}) winfs::makeFolder(folder);
    p.etat.LecteurCourant = p.etat.Lecteur1 = "T:";

    const QString pub = p.dir.path() + "/pub/";
    const QStringList ours{"demo.ini.123.0", "demo.osv.part", "demo.4.1", "setup.ini.5.1", "T465.9.9",
                           "Images/1.cds.part", "Images/7.cds.12.3", "Sound/s.wav.77.0",
                           "$export7/base/PAGES.TAE", "$export7/base/1.Jou", "$export7/base/1.ACT.40.2"};
    const QStringList others{"notes.txt.1.2",          "demo.ini.bak",        "Images/guide.pdf.3.4",
                             "Sound/other.wav.1.1",    "Images/a.cds.part",   "$export8/base/1.Jou",
                             "$export8/base/mine.txt", "$export9/other/1.Jou", "$exportx/base/1.Jou",
                             "$export6/base/1.Jou",    "$export6/mine.txt"};
    for (const QString& name : ours + others) {
      QDir().mkpath(QFileInfo(pub + name).path());
      p.write(p.win("pub\\" + QString(name).replace('/', '\\')), "left");
    }

    SansSuivi suivi;
    QVERIFY(exportation.Execute(suivi));
    QCOMPARE(ui.messages(), QStringList{"T23 \"demo\" T24"});
    for (const QString& name : ours) QVERIFY2(!QFileInfo::exists(pub + name), qPrintable(name));
    QVERIFY(!QFileInfo::exists(pub + "$export7"));
    for (const QString& name : others) QVERIFY2(QFileInfo(pub + name).isFile(), qPrintable(name));
    QCOMPARE(p.bytes(p.win("pub\\Sound\\s.wav")), QByteArray("RIFF sound"));
    QVERIFY(QFileInfo(pub + "Images/1.cds").size() > 0);
  }
};

QTEST_MAIN(TestExportLeftovers)
#include "test_exportleftovers.moc"
