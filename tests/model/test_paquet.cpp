#include <QtTest>
#include <cstring>

#include "model/paquet.h"
#include "model/recordfile.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"
#include "common/projet.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

namespace {

// The packed records of a file as (page, line, column, name).
QStringList packedSummary(const QString& path) {
  QStringList out;
  for (const TEnregElementPaque& r : readRecords<TEnregElementPaque>(path))
    out << QStringLiteral("%1:%2/%3:%4").arg(r.Page()).arg(r.Ligne()).arg(r.Colonne()).arg(r.Nom());
  return out;
}

TEnregElementPaque packed(int page, int ligne, int colonne, const QString& nom) {
  TEnregElementPaque r;
  paqueteElement(elementRecord(ligne, colonne, nom), page, r);
  return r;
}

TEnregElement deleted(int ligne, int colonne) {
  TEnregElement e = elementRecord(ligne, colonne, QString());
  return e;
}

}  // namespace

class TestPaquet : public QObject {
  Q_OBJECT

 private slots:
  void packsPagesInTableOrderEachInPlayOrder() {
    ProjetTemporaire p;
    ScriptedUi ui;
    writeProject(p, {{2, "Deux", {elementRecord(3, 1, "\\a.jpg"), elementRecord(30, 1, "texte"),
                                  elementRecord(4, 2, "\\b.jpg")}},
                     {5, "Cinq", {elementRecord(1, 1, "\\s.wav"), deleted(4, 1), elementRecord(60, 3, "T170")}},
                     {6, " ", {elementRecord(3, 1, "\\gone.jpg")}},  // deleted page, its .jou still there
                     {7, "Vide", {deleted(3, 1)}},
                     {8, "Sans fichier", {}}});
    QVERIFY(winfs::tryRemoveFile(p.base("8.Jou")));
    const QString osv = p.win("shows\\demo.OSV");
    QDir().mkpath(p.dir.path() + "/shows");

    QVERIFY(PaqueterDonnees(p.etat, osv, p.etat.Base()));
    QCOMPARE(packedSummary(osv), (QStringList{"2:3/1:\\a.jpg", "2:30/1:texte", "2:4/2:\\b.jpg", "5:1/1:\\s.wav",
                                              "5:60/3:T170"}));
    QCOMPARE(p.etat.IndexDonnees, 5);
    QVERIFY(!p.etat.TablePages.isOpen());
    QVERIFY(ui.messages().isEmpty());
    // Every field comes across, record by record.
    const std::vector<TEnregElementPaque> recs = readRecords<TEnregElementPaque>(osv);
    TEnregElementPaque expected;
    paqueteElement(elementRecord(4, 2, "\\b.jpg"), 2, expected);
    QVERIFY(recs[2] == expected);
    QCOMPARE(p.bytes(osv).left(949), QByteArray(949, '\0'));
    QVERIFY(!p.exists(osv + ".part"));
  }

  void packingAnEmptyTableKeepsThePreviousFile() {
    ProjetTemporaire p;
    ScriptedUi ui;
    writeProject(p, {});
    const QString osv = p.win("demo.OSV");
    p.write(osv, "previous");
    p.etat.PageCourante = 4;
    QVERIFY(!PaqueterDonnees(p.etat, osv, p.etat.Base()));
    QCOMPARE(ui.messages(), QStringList{"T9"});
    QCOMPARE(p.etat.PageCourante, 0);
    QCOMPARE(p.bytes(osv), QByteArray("previous"));
  }

  void aFailedPackLeavesThePreviousFileWhole() {
    ProjetTemporaire p;
    ScriptedUi ui;
    writeProject(p, {{1, "Un", {elementRecord(3, 1, "\\a.jpg")}}});
    const QString osv = p.win("demo.OSV");
    p.write(osv, "previous complete file");
    QDir().mkpath(p.host(osv) + ".part");  // the new file cannot be written
    QVERIFY_THROWS_EXCEPTION(IoError, PaqueterDonnees(p.etat, osv, p.etat.Base()));
    QCOMPARE(p.bytes(osv), QByteArray("previous complete file"));
  }

  void keywordFileTravelsBesideTheData() {
    ProjetTemporaire p;
    ScriptedUi ui;
    writeProject(p, {{1, "Un", {elementRecord(3, 1, "\\a.jpg")}}});
    const QString osv = p.win("demo.osv");
    // No keywords in the project: an older keyword file stays as it was.
    p.write(p.win("demo.PMG"), "older");
    QVERIFY(PaqueterDonnees(p.etat, osv, p.etat.Base()));
    QCOMPARE(p.bytes(p.win("demo.PMG")), QByteArray("older"));
    writeRecords(p.base("MOTS.PMG"), std::vector<TEnregMotCle>{motCleRecord("mot", "1")});
    QVERIFY(PaqueterDonnees(p.etat, osv, p.etat.Base()));
    QCOMPARE(p.bytes(p.win("demo.PMG")), p.bytes(p.base("MOTS.PMG")));
  }

  void unpackGivesEachPageItsJouAndAnEqualAct() {
    ProjetTemporaire p;
    ScriptedUi ui;
    const std::vector<TEnregElement> two{elementRecord(3, 1, "\\a.jpg"), elementRecord(30, 2, "x")};
    const std::vector<TEnregElement> five{elementRecord(50, 4, "T168 1")};
    writeProject(p, {{2, "Deux", two}, {5, "Cinq", five}});
    const QString osv = p.win("demo.OSV");
    QVERIFY(PaqueterDonnees(p.etat, osv, p.etat.Base()));
    writeRecords(p.base("MOTS.PMG"), std::vector<TEnregMotCle>{motCleRecord("mot", "2")});
    QVERIFY(PaqueterDonnees(p.etat, osv, p.etat.Base()));
    for (const QString& f : p.baseFiles()) winfs::removeFile(p.base(f));

    QVERIFY(DepaqueterDonnees(p.etat, osv, p.etat.Base()));
    QCOMPARE(p.baseFiles(), (QStringList{"2.ACT", "2.Jou", "5.ACT", "5.Jou", "MOTS.PMG"}));
    const auto jou2 = readRecords<TEnregElement>(p.base("2.Jou"));
    QCOMPARE(jou2.size(), size_t(2));
    for (size_t i = 0; i < two.size(); ++i) {
      TEnregElementPaque a, b;
      paqueteElement(jou2[i], 0, a);
      paqueteElement(two[i], 0, b);
      QVERIFY(a == b);
    }
    QCOMPARE(p.bytes(p.base("2.ACT")), p.bytes(p.base("2.Jou")));
    QCOMPARE(p.bytes(p.base("5.ACT")), p.bytes(p.base("5.Jou")));
    QVERIFY(ui.messages().isEmpty());
  }

  void unpackingAFileWithoutElementsStillBringsTheKeywords() {
    ProjetTemporaire p;
    ScriptedUi ui;
    const QString osv = p.win("demo.OSV");
    p.write(osv, QByteArray());
    writeRecords(p.win("demo.PMG"), std::vector<TEnregMotCle>{motCleRecord("mot", "1")});
    QVERIFY(DepaqueterDonnees(p.etat, osv, p.etat.Base()));
    QCOMPARE(p.baseFiles(), (QStringList{"$inip.ini", "MOTS.PMG"}));
    QCOMPARE(p.bytes(p.base("MOTS.PMG")), p.bytes(p.win("demo.PMG")));
  }

  void unpackKeepsPagelessRecordsAsideAndGathersEveryRunOfAPage() {
    ProjetTemporaire p;
    ScriptedUi ui;
    const QString osv = p.win("foreign.OSV");
    const std::vector<TEnregElementPaque> records{packed(3, 3, 1, "a"), packed(0, 4, 1, "nopage"),
                                                  packed(4, 3, 1, "b"), packed(-2, 3, 1, "neg"),
                                                  packed(3, 4, 2, "c")};
    writeRecords(osv, records);
    Unplaced unplaced;
    QVERIFY(DepaqueterDonnees(p.etat, osv, p.etat.Base(), &unplaced));
    QStringList names;
    for (const TEnregElement& e : readRecords<TEnregElement>(p.base("3.Jou"))) names << e.Nom();
    QCOMPARE(names, (QStringList{"a", "c"}));
    QCOMPARE(p.bytes(p.base("3.ACT")), p.bytes(p.base("3.Jou")));
    QCOMPARE(readRecords<TEnregElement>(p.base("4.Jou")).size(), size_t(1));
    QCOMPARE(p.baseFiles(), (QStringList{"$inip.ini", "3.ACT", "3.Jou", "4.ACT", "4.Jou", "UNPLACED.OSV"}));
    // The records of no page lie aside as they were in the file.
    QCOMPARE(p.bytes(p.base("UNPLACED.OSV")),
             QByteArray(records[1].data(), TEnregElementPaque::Size) + QByteArray(records[3].data(), TEnregElementPaque::Size));
    QCOMPARE(unplaced.count, 2);
    QCOMPARE(unplaced.byPage, (std::map<int, qint64>{{-2, 1}, {0, 1}}));
    QVERIFY(ui.messages().isEmpty());  // the caller says it
  }

  // Records of a page below 1 or missing from the page table, or outside
  // their page's grid, go round an unpack and a pack unchanged.
  void recordsOfNoPageComeBackAtTheNextPack() {
    ProjetTemporaire p;
    ScriptedUi ui;
    writeRecords<TEnregPage>(p.base("PAGES.TAE"), {pageRecord(3, "Trois"), pageRecord(4, " ")});
    const QString osv = p.win("demo.OSV");
    TEnregElementPaque ff;
    std::memset(ff.data(), 0xFF, TEnregElementPaque::Size);
    const std::vector<TEnregElementPaque> records{packed(3, 3, 1, "a"),           packed(301, 4, 1, "stray"),
                                                  packed(4, 3, 1, "deleted page"), ff,
                                                  packed(0, 3, 2, "zero"),         packed(3, 62, 1, "row 62"),
                                                  packed(3, 4, 21, "column 21"),   packed(3, -5, 1, "row -5")};
    writeRecords(osv, records);
    Unplaced unplaced;
    QVERIFY(DepaqueterDonnees(p.etat, osv, p.etat.Base(), &unplaced));
    QCOMPARE(unplaced.byPage, (std::map<int, qint64>{{-1, 1}, {0, 1}, {4, 1}, {301, 1}}));
    // No cell shows these, and a rebuild of the page would drop them.
    QCOMPARE(unplaced.outsideGrid, (std::map<int, qint64>{{3, 3}}));
    QCOMPARE(readRecords<TEnregElement>(p.base("3.Jou")).size(), size_t(1));
    const QString said = unplacedMessage("T:\\demo.OSV", unplaced);
    QVERIFY2(said.startsWith("7 element(s) in \"T:\\demo.OSV\" belong to no page of the project's page table (page -1: "
                             "1, page 0: 1, page 4: 1, page 301: 1) or lie outside the grid of their page (page 3: 3)."),
             qPrintable(said));
    QVERIFY(!winfs::fileExists(p.base("4.Jou")));
    QVERIFY(PaqueterDonnees(p.etat, osv, p.etat.Base()));
    const QByteArray out = p.bytes(osv);
    QCOMPARE(out.size(), qsizetype(records.size() + 1) * TEnregElementPaque::Size);
    // Each page's records in one run: page 3's own, then those outside its
    // grid; the pages of no table entry after, in the order they came.
    const int order[] = {0, 5, 6, 7, 1, 2, 3, 4};
    for (int i = 0; i < int(records.size()); ++i)
      QVERIFY2(out.mid((i + 1) * TEnregElementPaque::Size, TEnregElementPaque::Size) ==
                   QByteArray(records[size_t(order[i])].data(), TEnregElementPaque::Size),
               qPrintable(QString::number(i)));
    QVERIFY(!winfs::fileExists(p.win("demo.JNL")));
  }

  void pageFilesAreFoundWhateverTheirLetterCase() {
    ProjetTemporaire p;
    ScriptedUi ui;
    writeProject(p, {{5, "Cinq", {elementRecord(3, 1, "\\a.jpg")}}});
    winfs::renameFile(p.base("5.Jou"), p.base("5.JOU.tmp"));
    winfs::renameFile(p.base("5.JOU.tmp"), p.base("5.JOU"));
    const QString osv = p.win("demo.OSV");
    QVERIFY(PaqueterDonnees(p.etat, osv, p.etat.Base()));
    QCOMPARE(packedSummary(osv), QStringList{"5:3/1:\\a.jpg"});
    // Unpacking writes the files that are there under another spelling.
    winfs::removeFile(p.base("5.ACT"));
    p.write(p.base("5.act"), "stale");
    QVERIFY(DepaqueterDonnees(p.etat, osv, p.etat.Base()));
    QCOMPARE(p.baseFiles(), (QStringList{"$inip.ini", "5.act", "5.JOU", "PAGES.TAE"}));
    QCOMPARE(p.bytes(p.base("5.act")), p.bytes(p.base("5.JOU")));
  }

  void unpackRefusesMissingAndDamagedFiles() {
    ProjetTemporaire p;
    ScriptedUi ui;
    QVERIFY(!DepaqueterDonnees(p.etat, p.win("none.OSV"), p.etat.Base()));
    QCOMPARE(ui.messages(), QStringList{p.win("none.OSV") + " T3"});

    ui.clear();
    writeRecords(p.win("cut.OSV"), std::vector<TEnregElementPaque>{packed(1, 3, 1, "a")});
    p.write(p.win("cut.OSV"), p.bytes(p.win("cut.OSV")).chopped(10));
    QVERIFY(!DepaqueterDonnees(p.etat, p.win("cut.OSV"), p.etat.Base()));
    QVERIFY(ui.messages().value(0).contains("cut.OSV"));

  }

  // A length byte beyond its field is no damage: it reads as the capacity,
  // and the keywords come in as with any sound file.
  void unpackTakesALengthBeyondItsFieldAsTheCapacity() {
    ProjetTemporaire p;
    ScriptedUi ui;
    TEnregElementPaque beyond = packed(1, 3, 1, "a");
    beyond.bytes[kPackedLayout.Texte2] = 200;  // beyond its 40 characters
    writeRecords(p.win("beyond.OSV"), std::vector<TEnregElementPaque>{beyond});
    writeRecords(p.win("beyond.PMG"), std::vector<TEnregMotCle>{motCleRecord("mot", "1")});
    QVERIFY(DepaqueterDonnees(p.etat, p.win("beyond.OSV"), p.etat.Base()));
    QVERIFY(ui.messages().isEmpty());
    const std::vector<TEnregElement> back = readRecords<TEnregElement>(p.base("1.Jou"));
    QCOMPARE(back.size(), size_t(1));
    QCOMPARE(back[0].bytes[kElementLayout.Texte2], std::uint8_t(Capacity::Texte2));
    QCOMPARE(p.bytes(p.base("1.ACT")), p.bytes(p.base("1.Jou")));
    QCOMPARE(p.bytes(p.base("MOTS.PMG")), p.bytes(p.win("beyond.PMG")));
  }
};

QTEST_MAIN(TestPaquet)
#include "test_paquet.moc"
