// Media lookup over a drive table of temporary folders.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "media/lookup.h"
#include "model/etatediteur.h"
#include "model/langue.h"
#include "platform/drives.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::testing;

class TestLookup : public QObject {
  Q_OBJECT

  QTemporaryDir root_;

  QString folder(QChar letter) const { return root_.path() + '/' + letter; }
  void put(QChar letter, const QString& relative) {
    const QString path = folder(letter) + '/' + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  // C fixed, D CD, E fixed, F network, G a drive of no known kind.
  void useDrives() {
    QStringList parts;
    const QStringList kinds = {"C=:fixed", "D=:cd", "E=:fixed", "F=:net", "G=:unknown"};
    for (const QString& k : kinds) {
      const QChar letter = k[0];
      QDir().mkpath(folder(letter));
      parts << QString(letter) + '=' + folder(letter) + k.mid(2);
    }
    setDriveTable(DriveTable::fromSetting(parts.join(';')));
    winfs::setCurrentDrive("C:");
  }

 private slots:
  void init() {
    QDir(root_.path()).removeRecursively();
    QDir().mkpath(root_.path());
    useDrives();
  }

  void copiedPresentationMovesToTheNewDrive() {
    put('E', "show/a.jpg");
    put('E', "show/b.jpg");
    Lecteurs t{"D:", "D:", "C:", "D:", "E:", "F:"};
    QVERIFY(ChercheFichier(t, "\\show\\a.jpg"));
    QCOMPARE(t.LecteurCourant, QString("E:"));
    QVERIFY(ChercheFichier(t, "\\show\\b.jpg"));
    QCOMPARE(t.LecteurCourant, QString("E:"));
  }

  void storedSpellingFindsAnyCase() {
    put('C', "images/photo.jpg");
    Lecteurs t{"C:", "", "C:", "", "", ""};
    QVERIFY(ChercheFichier(t, "\\IMAGES\\Photo.JPG"));
    QCOMPARE(t.LecteurCourant, QString("C:"));
  }

  // The remembered drives are tried in their fixed order before any scan.
  void orderOfTries_data() {
    QTest::addColumn<QString>("holders");   // drives holding the file
    QTest::addColumn<QStringList>("cells");  // LecteurCourant, LecteurCD, Lecteur1..4
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("drive");
    QTest::newRow("current drive first") << "CDE" << QStringList{"E:", "D:", "C:", "", "", ""} << true << "E:";
    QTest::newRow("CD drive before Lecteur1") << "CD" << QStringList{"F:", "D:", "C:", "", "", ""} << true << "D:";
    QTest::newRow("Lecteur1 before Lecteur2") << "CE" << QStringList{"F:", "D:", "E:", "C:", "", ""} << true << "E:";
    QTest::newRow("last remembered drive") << "F" << QStringList{"C:", "D:", "C:", "D:", "E:", "F:"} << true << "F:";
    QTest::newRow("full scan: latest letter wins") << "CF" << QStringList{"D:", "D:", "D:", "E:", "E:", "E:"} << true
                                                   << "F:";
    QTest::newRow("a drive of unknown kind is never used") << "G" << QStringList{"C:", "D:", "C:", "D:", "E:", "F:"}
                                                           << false << "F:";
    QTest::newRow("missing everywhere leaves Lecteur4") << "" << QStringList{"C:", "D:", "C:", "D:", "E:", "F:"}
                                                        << false << "F:";
    // An empty slot tests the bare path, which lands on the current drive (C:).
    QTest::newRow("empty slot uses the current drive") << "C" << QStringList{"E:", "", "", "", "", ""} << true << "";
  }
  void orderOfTries() {
    QFETCH(QString, holders);
    QFETCH(QStringList, cells);
    QFETCH(bool, found);
    QFETCH(QString, drive);
    for (QChar c : holders) put(c, "media/clip.wav");
    Lecteurs t{cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]};
    QCOMPARE(ChercheFichier(t, "\\media\\clip.wav"), found);
    QCOMPARE(t.LecteurCourant, drive);
  }

  void scanVisitsEveryKnownDrive() {
    put('C', "x.bmp");
    put('F', "x.bmp");
    Lecteurs t{"D:", "", "", "", "", ""};
    QVERIFY(ChercheLecteurs(t, "\\x.bmp"));
    QCOMPARE(t.LecteurCourant, QString("F:"));
    t.LecteurCourant = "E:";
    QVERIFY(!ChercheLecteurs(t, "\\y.bmp"));
    QCOMPARE(t.LecteurCourant, QString("E:"));
  }

  void startupScan() {
    QStringList parts;
    // A unknown, C fixed, D CD, E fixed, H network, I CD (after the fourth drive), J fixed.
    for (const char* kind : {"A:unknown", "C:fixed", "D:cd", "E:fixed", "H:net", "I:cd", "J:fixed"}) {
      const QString k = QString::fromLatin1(kind);
      QDir().mkpath(folder(k[0]));
      parts << QString(k[0]) + '=' + folder(k[0]) + k.mid(1);
    }
    setDriveTable(DriveTable::fromSetting(parts.join(';')));
    Lecteurs t;
    scanDrives(t, "E:\\tovique");
    QCOMPARE(t.Lecteur1, QString("C:"));
    QCOMPARE(t.Lecteur2, QString("D:"));
    QCOMPARE(t.Lecteur3, QString("E:"));
    QCOMPARE(t.Lecteur4, QString("H:"));
    QCOMPARE(t.LecteurCD, QString("D:"));
    QCOMPARE(t.LecteurCourant, QString("E:"));

    setDriveTable(DriveTable::fromSetting("C=" + folder('C')));
    scanDrives(t, "C:\\ostrivane");
    QCOMPARE(t.Lecteur1, QString("C:"));
    QVERIFY(t.Lecteur2.isEmpty() && t.Lecteur3.isEmpty() && t.Lecteur4.isEmpty() && t.LecteurCD.isEmpty());
  }

  void editorStateCellsAreUsed() {
    put('E', "son.wav");
    EtatEditeur etat;
    etat.LecteurCourant = "C:";
    etat.Lecteur1 = "E:";
    QVERIFY(ChercheFichier(etat, "\\son.wav"));
    QCOMPARE(etat.LecteurCourant, QString("E:"));
  }

  void playerShowsMessage41OncePerMiss() {
    ScriptedUi ui;
    TableLangue texts;
    QStringList lines;
    for (int i = 0; i < 50; ++i) lines << QString("%1,text %1").arg(i);
    texts.setLines(lines);
    put('C', "here.jpg");
    Lecteurs t{"C:", "D:", "C:", "", "", ""};
    QVERIFY(playerside::ChercheFichier(t, "\\here.jpg", texts));
    QVERIFY(ui.messages().isEmpty());
    QVERIFY(!playerside::ChercheFichier(t, "\\gone.jpg", texts));
    QCOMPARE(ui.messages(), QStringList{"text 41"});
    QVERIFY(!ChercheFichier(t, "\\gone.jpg"));  // the editor's shows nothing
    QCOMPARE(ui.messages().size(), 1);
  }
};

QTEST_GUILESS_MAIN(TestLookup)
#include "test_lookup.moc"
