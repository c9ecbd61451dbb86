#include <QtTest>
#include <algorithm>
#include <cstring>

#include "model/document.h"
#include "model/pagesdifferees.h"
#include "model/paquet.h"
#include "model/recordfile.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"
#include "common/projet.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

namespace {

const QStringList kDocumentSet{".PSV", ".ini", ".OSV", ".PMG"};

// An untitled project of three pages, with keywords, open in the editor.
struct Session {
  ProjetTemporaire p;
  ScriptedUi ui;
  FenetreEnregistreuse fen{p.etat};
  DocumentProjet doc{p.etat, fen};

  Session(bool keywords = true) {
    writeProject(p, {{2, "Intro",
                      {elementRecord(3, 1, "\\fond.jpg"), elementRecord(30, 1, "Bonjour"),
                       elementRecord(4, 2, "\\a.jpg"), elementRecord(50, 2, "T168 1")}},
                     {5, "Suite", {elementRecord(1, 1, "\\s.wav"), elementRecord(26, 3, "\\anim.bmp")}},
                     {9, "Fin", {elementRecord(61, 1, "\\long.rtf")}}});
    if (keywords)
      writeRecords(p.base("MOTS.PMG"), std::vector<TEnregMotCle>{motCleRecord("un", "2"), motCleRecord("deux", "9", "3")});
    p.etat.TablePages.open(p.base("PAGES.TAE"));
    fen.RemplitComboPages(-100);
    fen.OuvrirPage(p.etat.PageCourante);
    QDir().mkpath(p.dir.path() + "/shows");
  }
  QByteArray set(const QString& stem, const QString& ext) { return p.bytes(p.win("shows\\" + stem + ext)); }
  QList<QByteArray> documentSet(const QString& stem) {
    QList<QByteArray> out;
    for (const QString& e : kDocumentSet) out << set(stem, e);
    return out;
  }
};

}  // namespace

class TestDocument : public QObject {
  Q_OBJECT

 private slots:
  void saveCloseOpenSaveGivesTheSameDocumentSet() {
    Session s;
    s.p.etat.Modifie = true;
    QVERIFY(s.doc.EnregistrerSous(s.p.win("shows\\demo")));
    QCOMPARE(s.p.etat.CurrentProjectFile, s.p.win("shows\\demo.PSV"));
    QCOMPARE(s.p.etat.ProjectBase, s.p.win("shows\\demo"));
    QCOMPARE(s.fen.caption(), "T150  " + s.p.win("shows\\demo.PSV"));
    QVERIFY(!s.p.etat.Modifie);
    const QList<QByteArray> first = s.documentSet("demo");
    for (const QByteArray& b : first) QVERIFY(!b.isEmpty());
    QCOMPARE(first[0], s.p.bytes(s.p.base("PAGES.TAE")));
    QCOMPARE(first[3], s.p.bytes(s.p.base("MOTS.PMG")));
    QVERIFY(first[1].startsWith(s.p.win("shows\\demo.OSV").toLatin1() + "\r\n"));

    // The element data, record by record: pages in table order, each in play order.
    const auto packed = readRecords<TEnregElementPaque>(s.p.win("shows\\demo.OSV"));
    std::vector<std::pair<int, TEnregElement>> expected;
    for (int page : {2, 5, 9})
      for (const TEnregElement& e : readRecords<TEnregElement>(s.p.base(QString::number(page) + ".Jou")))
        expected.push_back({page, e});
    QCOMPARE(packed.size(), expected.size());
    for (size_t i = 0; i < packed.size(); ++i) {
      TEnregElementPaque want;
      paqueteElement(expected[i].second, expected[i].first, want);
      QVERIFY2(packed[i] == want, qPrintable(QString::number(i)));
    }

    s.doc.NouveauProjet();
    QCOMPARE(s.p.baseFiles(), (QStringList{"$inip.ini", "PAGES.TAE"}));
    QVERIFY(s.doc.OuvrirProjet(s.p.win("shows\\demo.PSV")));
    QCOMPARE(s.p.etat.PageCourante, 2);
    QVERIFY(s.p.etat.PagesPresentes);
    QCOMPARE(s.fen.pageItems, (QStringList{"2  Intro", "5  Suite", "9  Fin"}));
    // Only the page shown has its files; the others pack from what the open read.
    QCOMPARE(s.p.baseFiles(), (QStringList{"$inip.ini", "2.ACT", "2.Jou", "MOTS.PMG", "PAGES.TAE"}));
    QCOMPARE(s.p.etat.LargeurPage, 800);
    QCOMPARE(s.p.etat.Config.line(11), s.p.win("shows\\demo.PSV"));
    QVERIFY(s.doc.EnregistrerProjet());
    QCOMPARE(s.documentSet("demo"), first);
    assurePages(s.p.etat);
    QCOMPARE(s.p.baseFiles(), (QStringList{"$inip.ini", "2.ACT", "2.Jou", "5.ACT", "5.Jou", "9.ACT", "9.Jou",
                                           "MOTS.PMG", "PAGES.TAE"}));
    QVERIFY(s.doc.EnregistrerProjet());
    QCOMPARE(s.documentSet("demo"), first);
    QVERIFY(s.ui.messages().isEmpty());
    QVERIFY(!s.p.exists(s.p.win("shows\\demo.OSV.part")));
  }

  void saveAsNamesTheDocumentSet_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("no extension") << "demo" << QStringList{"demo.ini", "demo.OSV", "demo.PMG", "demo.PSV"};
    QTest::newRow("other extension") << "demo.xyz" << QStringList{"demo.ini", "demo.OSV", "demo.PMG", "demo.xyz"};
  }
  void saveAsNamesTheDocumentSet() {
    QFETCH(QString, chosen);
    QFETCH(QStringList, files);
    Session s;
    QVERIFY(s.doc.EnregistrerSous(s.p.win("shows\\" + chosen)));
    QCOMPARE(winfs::list(s.p.win("shows")), files);
  }

  void aFailedSaveSaysSoAndKeepsTheProject_data() {
    QTest::addColumn<QString>("blocked");  // made a folder so that it cannot be written
    QTest::newRow("document") << "demo.PSV";
    QTest::newRow("settings") << "demo.ini";
    QTest::newRow("element data") << "demo.OSV";
  }
  void aFailedSaveSaysSoAndKeepsTheProject() {
    QFETCH(QString, blocked);
    Session s;
    QVERIFY(s.doc.EnregistrerSous(s.p.win("shows\\demo")));
    s.p.etat.Modifie = true;
    const QString blockedPath = s.p.win("shows\\" + blocked);
    const QList<QByteArray> before = s.documentSet("demo");
    // The new file cannot take the old one's place.
    winfs::removeFile(blockedPath);
    QDir().mkpath(s.p.host(blockedPath) + "/full");
    s.ui.clear();
    QVERIFY(!s.doc.EnregistrerProjet());
    QVERIFY(s.p.etat.Modifie);
    QCOMPARE(s.ui.messages().size(), 2);
    QVERIFY(s.ui.messages()[0].contains(blocked));
    QCOMPARE(s.ui.messages()[1], "T17");
    // The editor goes on with its page open.
    QVERIFY(s.p.etat.TablePages.isOpen());
    QVERIFY(s.p.etat.FichierAct.isOpen());
    QCOMPARE(s.p.etat.PageCourante, 2);
    // The other files of the set are still there, whole.
    const QList<QByteArray> after = s.documentSet("demo");
    for (int i = 0; i < kDocumentSet.size(); ++i)
      if (!blocked.endsWith(kDocumentSet[i])) QCOMPARE(after[i].size(), before[i].size());
  }

  void saveAsThatFailsKeepsTheOldName() {
    Session s;
    QVERIFY(s.doc.EnregistrerSous(s.p.win("shows\\demo")));
    QDir().mkpath(s.p.dir.path() + "/shows/other.OSV.part");
    s.p.etat.Modifie = true;
    QVERIFY(!s.doc.EnregistrerSous(s.p.win("shows\\other")));
    QCOMPARE(s.p.etat.CurrentProjectFile, s.p.win("shows\\demo.PSV"));
    QCOMPARE(s.fen.caption(), "T150  " + s.p.win("shows\\demo.PSV"));
    QVERIFY(s.p.etat.Modifie);
    QVERIFY(s.ui.messages().contains("T17"));
    QCOMPARE(s.p.etat.Config.line(6), s.p.win("shows\\demo.PSV"));
  }

  void saveAsRefreshesTheInstalledCopies() {
    Session s;
    int installs = 0;
    s.doc.InstallationsEnregistrerSous = [&] { ++installs; };
    QVERIFY(s.doc.EnregistrerSous(s.p.win("shows\\demo")));
    QCOMPARE(installs, 1);
    QVERIFY(s.doc.EnregistrerProjet());
    QVERIFY(!s.doc.EnregistrerSous("D:\\demo"));
    QCOMPARE(installs, 1);
  }

  void savesThatAreRefused() {
    {
      Session s;
      s.fen.clearPageList();
      s.p.etat.PageCourante = 0;
      s.doc.EnregClick();
      s.doc.Enregistrersous1Click();
      QCOMPARE(s.ui.messages(), (QStringList{"T60", "T60"}));
      QVERIFY(s.ui.fileRequests.isEmpty());
      QVERIFY(winfs::list(s.p.win("shows")).isEmpty());
    }
    {
      Session s;
      QVERIFY(!s.doc.EnregistrerSous("D:\\demo"));
      QCOMPARE(s.ui.messages(), QStringList{"T448"});
    }
    {
      Session s;
      s.p.write(s.p.win("shows\\demo.PSV"), "theirs");
      s.ui.messageAnswers = {ModalResult::No};
      QVERIFY(!s.doc.EnregistrerSous(s.p.win("shows\\demo")));
      QCOMPARE(s.ui.messages(), QStringList{"T90"});
      QCOMPARE(winfs::list(s.p.win("shows")), QStringList{"demo.PSV"});
      QCOMPARE(s.p.etat.CurrentProjectFile, QString("T91"));
    }
  }

  void theWorkingFolderIsRefusedHoweverItIsWritten_data() {
    QTest::addColumn<QString>("inBase");
    QTest::newRow("plain") << "T:\\prog\\base\\demo.PSV";
    QTest::newRow("letter case") << "T:\\PROG\\Base\\demo.PSV";
    QTest::newRow("dot dot") << "T:\\prog\\cd\\..\\base\\.\\demo.PSV";
    QTest::newRow("link") << "T:\\link\\demo.PSV";
  }
  void theWorkingFolderIsRefusedHoweverItIsWritten() {
    QFETCH(QString, inBase);
    Session s;
    QFile::link(s.p.dir.path() + "/prog/base", s.p.dir.path() + "/link");
    QDir().mkpath(s.p.dir.path() + "/prog/cd");
    s.ui.fileAnswers = {inBase, inBase};
    QCOMPARE(s.doc.chooseSaveTarget(), DocumentProjet::SaveChoice::Refused);
    QCOMPARE(s.ui.messages(), (QStringList{"T464", "T464"}));
    QVERIFY(!s.p.exists("T:\\prog\\base\\demo.PSV"));
    // A second choice elsewhere saves.
    s.ui.clear();
    s.ui.fileAnswers = {inBase, s.p.win("shows\\ok")};
    QCOMPARE(s.doc.chooseSaveTarget(), DocumentProjet::SaveChoice::Saved);
    QVERIFY(s.p.exists(s.p.win("shows\\ok.PSV")));
    QCOMPARE(s.ui.fileRequests.value(0).filter, QString("Project (*.PSV)|*.PSV"));
  }

  void saveAsOverAnotherProjectDropsItsKeywords() {
    Session s(false);
    writeRecords(s.p.win("shows\\old.PMG"), std::vector<TEnregMotCle>{motCleRecord("foreign", "1")});
    s.p.write(s.p.win("shows\\old.PSV"), "other project");
    s.ui.messageAnswers = {ModalResult::Yes};
    QVERIFY(s.doc.EnregistrerSous(s.p.win("shows\\old.PSV")));
    QVERIFY(!s.p.exists(s.p.win("shows\\old.PMG")));
    // A plain save leaves a keyword file of the same project alone.
    writeRecords(s.p.win("shows\\old.PMG"), std::vector<TEnregMotCle>{motCleRecord("kept", "1")});
    QVERIFY(s.doc.EnregistrerProjet());
    QVERIFY(s.p.exists(s.p.win("shows\\old.PMG")));
  }

  void openRefusesADamagedDocumentAndKeepsTheOpenProject_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("inMessage");
    QTest::newRow("no document") << "no psv" << "T3";
    QTest::newRow("no settings") << "no ini" << "T3";
    QTest::newRow("cut page table") << "cut psv" << "cut short";
    QTest::newRow("title length") << "title length" << "impossible length";
    QTest::newRow("page number") << "page 0" << "out of range";
    QTest::newRow("cut element data") << "cut osv" << "cut short";
    QTest::newRow("huge element data") << "huge osv" << "more elements";
    QTest::newRow("keyword length") << "pmg length" << "impossible length";
  }
  void openRefusesADamagedDocumentAndKeepsTheOpenProject() {
    QFETCH(QString, damage);
    QFETCH(QString, inMessage);
    Session s;
    QVERIFY(s.doc.EnregistrerSous(s.p.win("shows\\demo")));
    QVERIFY(winfs::tryCopyFile(s.p.win("shows\\demo.PSV"), s.p.win("shows\\bad.PSV")));
    QVERIFY(winfs::tryCopyFile(s.p.win("shows\\demo.ini"), s.p.win("shows\\bad.ini")));
    QVERIFY(winfs::tryCopyFile(s.p.win("shows\\demo.OSV"), s.p.win("shows\\bad.OSV")));
    QVERIFY(winfs::tryCopyFile(s.p.win("shows\\demo.PMG"), s.p.win("shows\\bad.PMG")));
    auto file = [&](const QString& ext) { return s.p.win("shows\\bad" + ext); };
    auto patch = [&](const QString& ext, int at, char value) {
      QByteArray b = s.p.bytes(file(ext));
      b[at] = value;
      s.p.write(file(ext), b);
    };
    if (damage == "no psv") winfs::removeFile(file(".PSV"));
    if (damage == "no ini") winfs::removeFile(file(".ini"));
    if (damage == "cut psv") s.p.write(file(".PSV"), s.p.bytes(file(".PSV")).chopped(3));
    if (damage == "title length") patch(".PSV", 208 + 4, char(250));
    if (damage == "page 0") patch(".PSV", 2 * 208, 0);
    if (damage == "cut osv") s.p.write(file(".OSV"), s.p.bytes(file(".OSV")).chopped(1));
    if (damage == "pmg length") patch(".PMG", 353 + 151, char(101));
    if (damage == "huge osv") {
      // A few gigabytes, as a sparse file.
      QFile f(s.p.host(file(".OSV")));
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.resize(qint64(949) * 3'500'000));
    }
    s.p.etat.Modifie = true;
    const QStringList filesBefore = s.p.baseFiles();
    const QByteArray jouBefore = s.p.bytes(s.p.base("5.Jou"));
    s.ui.clear();

    QVERIFY(!s.doc.OuvrirProjet(file(".PSV")));
    QVERIFY2(s.ui.messages().value(0).contains(inMessage), qPrintable(s.ui.messages().join('|')));
    QCOMPARE(s.p.baseFiles(), filesBefore);
    QCOMPARE(s.p.bytes(s.p.base("5.Jou")), jouBefore);
    QCOMPARE(s.p.etat.CurrentProjectFile, s.p.win("shows\\demo.PSV"));
    QVERIFY(s.p.etat.Modifie);
    QVERIFY(s.p.etat.TablePages.isOpen());
  }

  // Page size lines the player would refuse: the open stops before anything
  // is touched, naming the file, the line and what it holds, and says that
  // nothing was opened.
  void openWithAPageSizeThePlayerRefusesStopsBeforeTouchingAnything_data() {
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("said");
    QTest::newRow("empty") << "" << "480" << "gives no page width: its line 2 holds \"\"";
    QTest::newRow("letters") << "abc" << "480" << "its line 2 holds \"abc\", which is not a whole number";
    QTest::newRow("fraction") << "640.5" << "480" << "its line 2 holds \"640.5\"";
    QTest::newRow("twenty digits") << "640" << "12345678901234567890" << "gives no page height: its line 3 holds";
    QTest::newRow("0 x 0") << "0" << "0" << "(lines 2 and 3): A page of 0 x 0 pixels cannot be shown";
    QTest::newRow("-1 x -1") << "-1" << "-1" << "A page of -1 x -1 pixels cannot be shown";
    QTest::newRow("100000 wide") << "100000" << "480" << "from 1 to 32767 pixels";
    QTest::newRow("largest integer") << "2147483647" << "2147483647" << "A page of 2147483647 x 2147483647";
  }
  void openWithAPageSizeThePlayerRefusesStopsBeforeTouchingAnything() {
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, said);
    Session s;
    QVERIFY(s.doc.EnregistrerSous(s.p.win("shows\\demo")));
    QStringList lines = winfs::readLines(s.p.win("shows\\demo.ini"));
    lines[1] = width;
    lines[2] = height;
    winfs::writeLines(s.p.win("shows\\demo.ini"), lines);
    const QStringList filesBefore = s.p.baseFiles();
    s.ui.clear();
    s.ui.fileAnswers = {s.p.win("shows\\demo.PSV")};
    s.doc.BOpenClick();
    const QStringList said2 = s.ui.messages();
    QCOMPARE(said2.size(), 2);
    QVERIFY2(said2[0].contains("\"" + s.p.win("shows\\demo.ini") + "\"") && said2[0].contains(said),
             qPrintable(said2[0]));
    QVERIFY2(said2[1].contains("was not opened"), qPrintable(said2[1]));
    QCOMPARE(s.p.baseFiles(), filesBefore);
  }

  // Elements of a page below 1 or missing from the page table: the open says
  // how many and of which pages, and the next Save writes every one of them
  // back as it was read.
  void elementsOfNoPageAreToldOfAndSavedBack_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("said");
    QTest::newRow("one record of page 0") << "one" << "1 element(s)";
    QTest::newRow("every record of page 0") << "every" << "(page 0: 7)";
    QTest::newRow("a page the table lacks") << "999" << "(page 999: 1)";
    QTest::newRow("the whole file 0xFF") << "ff" << "38 element(s)";
  }
  void elementsOfNoPageAreToldOfAndSavedBack() {
    QFETCH(QString, damage);
    QFETCH(QString, said);
    Session s;
    QVERIFY(s.doc.EnregistrerSous(s.p.win("shows\\demo")));
    const QString osv = s.p.win("shows\\demo.OSV");
    QByteArray bytes = s.p.bytes(osv);
    constexpr int size = TEnregElementPaque::Size;
    auto setPage = [&](int record, qint32 page) {
      std::memcpy(bytes.data() + record * size + TEnregElementPaque::PageOffset, &page, 4);
    };
    const int records = int(bytes.size() / size) - 1;
    if (damage == "one") setPage(2, 0);
    if (damage == "every")
      for (int r = 1; r <= records; ++r) setPage(r, 0);
    if (damage == "999") setPage(records, 999);
    if (damage == "ff") bytes = QByteArray(37011, char(0xFF));
    s.p.write(osv, bytes);
    auto recordsOf = [&](const QByteArray& b) {
      QList<QByteArray> out;
      for (qsizetype at = size; at + size <= b.size(); at += size) out << b.mid(at, size);
      std::sort(out.begin(), out.end());
      return out;
    };

    s.ui.clear();
    QVERIFY(s.doc.OuvrirProjet(s.p.win("shows\\demo.PSV")));
    QCOMPARE(s.ui.messages().size(), 1);
    QVERIFY2(s.ui.messages()[0].contains(said) && s.ui.messages()[0].contains(osv) &&
                 s.ui.messages()[0].contains("kept"),
             qPrintable(s.ui.messages()[0]));
    QVERIFY(s.doc.EnregistrerProjet());
    // Every record read is in the file saved, byte for byte.
    QCOMPARE(recordsOf(s.p.bytes(osv)), recordsOf(bytes));
    if (damage == "every" || damage == "ff") QCOMPARE(s.p.bytes(osv).mid(size), bytes.mid(size));
    // And they are told of again at the next open: nothing went quietly.
    s.ui.clear();
    QVERIFY(s.doc.OuvrirProjet(s.p.win("shows\\demo.PSV")));
    QCOMPARE(s.ui.messages().size(), 1);
  }

  // The check before opening agrees with the reader: a length byte beyond its
  // field opens, read as the capacity.
  void openTakesAnElementLengthBeyondItsFieldAsTheCapacity() {
    Session s;
    QVERIFY(s.doc.EnregistrerSous(s.p.win("shows\\demo")));
    const QString osv = s.p.win("shows\\demo.OSV");
    QByteArray b = s.p.bytes(osv);
    b[2 * 949 + kPackedLayout.Filtre] = char(99);  // page 2's second element
    s.p.write(osv, b);
    s.ui.clear();
    QVERIFY(s.doc.OuvrirProjet(s.p.win("shows\\demo.PSV")));
    QVERIFY(s.ui.messages().isEmpty());
    const std::vector<TEnregElement> two = readRecords<TEnregElement>(s.p.base("2.Jou"));
    QCOMPARE(two.size(), size_t(4));
    QCOMPARE(two[1].Nom(), QString("Bonjour"));
    QCOMPARE(two[1].bytes[kElementLayout.Filtre], std::uint8_t(Capacity::Filtre));
  }

  void openWithoutElementDataOpensEmptyPages() {
    Session s;
    QVERIFY(s.doc.EnregistrerSous(s.p.win("shows\\demo")));
    winfs::removeFile(s.p.win("shows\\demo.OSV"));
    s.ui.clear();
    QVERIFY(s.doc.OuvrirProjet(s.p.win("shows\\demo.PSV")));
    QCOMPARE(s.ui.messages(), (QStringList{s.p.win("shows\\demo.OSV") + " T3", "T16"}));
    QCOMPARE(s.p.etat.PageCourante, 2);
    QCOMPARE(s.p.baseFiles(), (QStringList{"$inip.ini", "2.ACT", "MOTS.PMG", "PAGES.TAE"}));
  }

  // After Yes to saving first, New, Open and a recent project go on only once the save happened.
  void leavingAModifiedProject_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveDialogCancelled");
    QTest::addColumn<bool>("goesOn");
    for (const char* c : {"new", "open", "recent"}) {
      QTest::addRow("%s cancel", c) << c << int(ModalResult::Cancel) << false << false;
      QTest::addRow("%s no", c) << c << int(ModalResult::No) << false << true;
      QTest::addRow("%s yes saved", c) << c << int(ModalResult::Yes) << false << true;
      QTest::addRow("%s yes dialog cancelled", c) << c << int(ModalResult::Yes) << true << false;
    }
  }
  void leavingAModifiedProject() {
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, saveDialogCancelled);
    QFETCH(bool, goesOn);
    Session s;
    QVERIFY(s.doc.EnregistrerSous(s.p.win("shows\\target")));
    s.doc.NouveauProjet();
    QVERIFY(s.doc.OuvrirProjet(s.p.win("shows\\target.PSV")));
    // Now an untitled, modified project.
    s.doc.NouveauProjet();
    writeProject(s.p, {{1, "Nouvelle", {elementRecord(3, 1, "\\x.jpg")}}});
    s.p.etat.TablePages.open(s.p.base("PAGES.TAE"));
    s.fen.RemplitComboPages(-100);
    s.p.etat.Modifie = true;
    s.ui.clear();
    s.ui.messageAnswers = {answer};
    if (answer == ModalResult::Yes)
      s.ui.fileAnswers.push_back(saveDialogCancelled ? std::optional<QString>() : s.p.win("shows\\saved"));
    if (command == "open") s.ui.fileAnswers.push_back(s.p.win("shows\\target.PSV"));

    if (command == "new") s.doc.Nouveau1Click();
    if (command == "open") s.doc.BOpenClick();
    if (command == "recent") s.doc.proj1Click("proj1");  // line 6 holds target.PSV

    QCOMPARE(s.ui.messages().value(0), QString("T92"));
    const bool saved = answer == ModalResult::Yes && !saveDialogCancelled;
    QCOMPARE(s.p.exists(s.p.win("shows\\saved.PSV")), saved);
    if (goesOn) {
      QVERIFY(!s.p.etat.Modifie);
      QVERIFY(!s.p.exists(s.p.base("1.Jou")));
      QCOMPARE(s.p.etat.CurrentProjectFile, command == "new" ? QString("T91") : s.p.win("shows\\target.PSV"));
    } else {
      QVERIFY(s.p.etat.Modifie);
      QVERIFY(s.p.exists(s.p.base("1.Jou")));
      QCOMPARE(s.p.etat.CurrentProjectFile, QString("T91"));
    }
    if (command == "recent" && saved) {
      // The saved project enters the list after the one opened.
      QCOMPARE(s.p.etat.Config.line(6), s.p.win("shows\\saved.PSV"));
      QCOMPARE(s.p.etat.Config.line(7), s.p.win("shows\\target.PSV"));
      QCOMPARE(s.p.etat.Config.line(11), s.p.win("shows\\target.PSV"));
    }
  }

  void newProjectStartsFromTheTemplate() {
    Session s;
    s.fen.storyboard = true;
    s.p.etat.Modifie = true;
    s.doc.NouveauProjet();
    QCOMPARE(s.p.baseFiles(), (QStringList{"$inip.ini", "PAGES.TAE"}));
    QCOMPARE(s.p.etat.CurrentProjectFile, QString("T91"));
    QCOMPARE(s.fen.caption(), QString("T150  T91"));
    QCOMPARE(s.p.etat.ProjectBase, s.p.etat.Base());
    QCOMPARE(s.p.etat.PageCourante, 0);
    QVERIFY(!s.p.etat.Modifie);
    QVERIFY(!s.fen.storyboard);
    QVERIFY(!s.fen.pasteEnabled);
    const QStringList lines = winfs::readLines(s.p.base("$inip.ini"));
    QCOMPARE(lines.mid(0, 4), (QStringList{"T91", "640", "480", "1"}));
    QCOMPARE(lines.size(), 16);
    QCOMPARE(s.p.etat.LargeurPage, 640);
    QVERIFY(s.fen.log.indexOf("showProjectProperties") < s.fen.log.indexOf("runNewPageButton"));
    // The shipped template is read, never rewritten.
    QCOMPARE(winfs::readLines("T:\\prog\\$ini.ini").value(1), QString("800"));
  }

  void recentList_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("captionsRefreshed");
    QTest::newRow("already first") << QStringList{"P", "A", "$", "$", "$"} << QStringList{"P", "A", "$", "$", "$"}
                                   << false;
    QTest::newRow("third becomes first") << QStringList{"A", "B", "P", "C", "D"}
                                         << QStringList{"P", "A", "B", "C", "D"} << true;
    QTest::newRow("new into one") << QStringList{"A", "$", "$", "$", "$"} << QStringList{"P", "A", "$", "$", "$"}
                                  << true;
    QTest::newRow("hole in the middle") << QStringList{"A", "B", "$", "C", "$"}
                                        << QStringList{"P", "A", "B", "C", "$"} << true;
    QTest::newRow("full") << QStringList{"A", "B", "C", "D", "E"} << QStringList{"P", "A", "B", "C", "D"} << true;
    QTest::newRow("twice already") << QStringList{"A", "P", "B", "P", "$"} << QStringList{"P", "A", "B", "$", "$"}
                                   << true;
  }
  void recentList() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(bool, captionsRefreshed);
    Session s;
    for (int i = 0; i < 5; ++i) s.p.etat.Config.setLine(6 + i, before[i]);
    s.doc.MajMenuRecents("P");
    QStringList lines;
    for (int i = 0; i < 5; ++i) lines << s.p.etat.Config.line(6 + i);
    QCOMPARE(lines, after);
    QCOMPARE(s.p.etat.Config.line(11), QString("P"));
    if (!captionsRefreshed) {
      QVERIFY(s.fen.recent[1].isEmpty());
      return;
    }
    for (int k = 1; k <= 5; ++k)
      QCOMPARE(s.fen.recent[k], after[k - 1] == "$" ? QString("%1-").arg(k) : QString("%1- %2").arg(k).arg(after[k - 1]));
  }

  void aRecentProjectThatHasGone() {
    Session s;
    s.p.etat.Config.setLine(6, "A");
    s.p.etat.Config.setLine(7, s.p.win("shows\\gone.PSV"));
    s.doc.proj1Click("proj2");
    QCOMPARE(s.p.etat.Config.line(7), QString("$"));
    QCOMPARE(s.fen.recent[2], QString("2-"));
    QCOMPARE(s.ui.messages(), QStringList{"T77"});
    QCOMPARE(s.ui.fileRequests.size(), 1);
    QCOMPARE(s.ui.fileRequests[0].mode, FileDialogRequest::Open);
    QCOMPARE(s.fen.log.last(), QString("focusBack"));
  }

  void openDialogCancelledBeforeAnyProjectStartsANewOne() {
    Session s;
    s.fen.setCaption("T150");
    s.doc.BOpenClick();
    QCOMPARE(s.p.baseFiles(), (QStringList{"$inip.ini", "PAGES.TAE"}));
    QCOMPARE(s.fen.caption(), QString("T150  T91"));
    // From a CD nothing is opened.
    s.ui.fileAnswers = {QString("D:\\demo.PSV")};
    s.doc.BOpenClick();
    QCOMPARE(s.ui.messages(), QStringList{"T448"});
  }
};

QTEST_MAIN(TestDocument)
#include "test_document.moc"
