// What a killed save leaves beside the document set, its temporaries under
// their own names, goes at the next save or open of that set; nothing else
// in the folder does, nor anything below it.
#include <QtTest>

#include "common/projet.h"
#include "common/scriptedui.h"
#include "model/document.h"
#include "model/recordfile.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

class TestKilledSave : public QObject {
  Q_OBJECT

 private slots:
  void leftoversOfAKilledSaveGo_data() {
    QTest::addColumn<bool>("open");  // the next open, else the next save
    QTest::newRow("next save") << false;
    QTest::newRow("next open") << true;
  }
  void leftoversOfAKilledSaveGo() {
    QFETCH(bool, open);
    ProjetTemporaire p;
    ScriptedUi ui;
    writeProject(p, {{2, "Intro", {elementRecord(3, 1, "\\fond.jpg"), elementRecord(30, 1, "Bonjour")}},
                     {5, "Suite", {elementRecord(1, 1, "\\s.wav")}}});
    writeRecords(p.base("MOTS.PMG"), std::vector<TEnregMotCle>{motCleRecord("un", "2")});
    p.etat.TablePages.open(p.base("PAGES.TAE"));
    FenetreEnregistreuse fenetre(p.etat);
    fenetre.RemplitComboPages(-100);
    fenetre.OuvrirPage(p.etat.PageCourante);
    DocumentProjet document(p.etat, fenetre);
    QDir(p.dir.path()).mkpath("shows/sub");
    QVERIFY(document.EnregistrerSous(p.win("shows\\demo.PSV")));
    const QString shows = p.dir.path() + "/shows/";

    const QStringList ours{"demo.PSV.4242.0", "demo.ini.17.3", "demo.OSV.part", "demo.PMG.99.1", "DEMO.osv.part"};
    const QStringList others{"demo.PSV.bak", "demo.OSV.part.old", "other.PSV.part", "demo.txt.part",
                             "demo.PSV.12.x",  "demo.PSV.7",        "xdemo.ini.1.1",  "sub/demo.OSV.part"};
    for (const QString& name : ours + others) p.write(p.win("shows\\" + QString(name).replace('/', '\\')), "left");
    // Of our names, but no plain file: a folder, and a link to a file elsewhere.
    QDir().mkpath(shows + "demo.PSV.5.5");
    p.write(p.win("elsewhere"), "theirs");
    QVERIFY(QFile::link(p.dir.path() + "/elsewhere", shows + "demo.ini.6.6"));

    if (open)
      QVERIFY(document.OuvrirProjet(p.win("shows\\demo.PSV")));
    else
      QVERIFY(document.EnregistrerProjet());
    QVERIFY(ui.messages().isEmpty());
    for (const QString& name : ours) QVERIFY2(!QFileInfo::exists(shows + name), qPrintable(name));
    for (const QString& name : others) QVERIFY2(QFileInfo(shows + name).isFile(), qPrintable(name));
    QVERIFY(QFileInfo(shows + "demo.PSV.5.5").isDir());
    QVERIFY(QFileInfo(shows + "demo.ini.6.6").isSymLink());
    QCOMPARE(p.bytes(p.win("elsewhere")), QByteArray("theirs"));
    for (const char* ext : {".PSV", ".ini", ".OSV", ".PMG"})
      QVERIFY2(QFileInfo(shows + "demo" + ext).size() > 0, ext);
  }
};

QTEST_MAIN(TestKilledSave)
#include "test_killedsave.moc"
