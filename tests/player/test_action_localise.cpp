// Finding the file an action names: the path itself, then the current drive,
// the CD drive and the four known drives, then every drive; "0" and message
// 59 when no drive has it.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "model/langue.h"
#include "platform/drives.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"
#include "player/localise.h"
#include "support_player.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

class TestActionLocalise : public QObject {
  Q_OBJECT
  QTemporaryDir tmp_;
  TableLangue langue_;

  void put(const QString& drive, const QString& rel) {
    const QString path = tmp_.filePath(drive + "/" + rel);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
  }

 private slots:
  void initTestCase() {
    for (const char* d : {"c", "d", "e", "f"}) QDir().mkpath(tmp_.filePath(d));
    // C the hard disk, D the CD drive, E a known drive, F one beyond the four remembered.
    setDriveTable(DriveTable::fromSetting(QStringLiteral("C=%1;D=%2:cd;E=%3;F=%4")
                                              .arg(tmp_.filePath("c"), tmp_.filePath("d"), tmp_.filePath("e"),
                                                   tmp_.filePath("f"))));
    writeLangue(tmp_.filePath("c"));
    QVERIFY(langue_.load(QStringLiteral("C:\\rlang.asc")));
    put("c", "docs/ici.txt");
    put("d", "docs/surcd.txt");
    put("e", "docs/sure.txt");
    put("f", "docs/surf.txt");
  }

  void lookups_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("current");  // LecteurCourant afterwards
    QTest::newRow("where it says") << "C:\\docs\\ici.txt" << "C:\\docs\\ici.txt" << "C:";
    QTest::newRow("written with another drive") << "X:\\docs\\ici.txt" << "C:\\docs\\ici.txt" << "C:";
    QTest::newRow("on the CD drive") << "C:\\docs\\surcd.txt" << "D:\\docs\\surcd.txt" << "C:";
    QTest::newRow("on a known drive") << "C:\\docs\\sure.txt" << "E:\\docs\\sure.txt" << "C:";
    QTest::newRow("only the full scan") << "C:\\docs\\surf.txt" << "F:\\docs\\surf.txt" << "F:";
    QTest::newRow("letter case") << "C:\\DOCS\\ICI.TXT" << "C:\\DOCS\\ICI.TXT" << "C:";
  }
  void lookups() {
    QFETCH(QString, path);
    QFETCH(QString, found);
    QFETCH(QString, current);
    ScriptedUi ui;
    Lecteurs drives{"C:", "D:", "C:", "D:", "E:", ""};
    QCOMPARE(LocaliseFichierAction(DriveCells(drives), langue_, path), found);
    QCOMPARE(drives.LecteurCourant, current);
    QVERIFY(ui.messages().isEmpty());
  }

  void nowhere() {
    ScriptedUi ui;
    Lecteurs drives{"C:", "D:", "C:", "D:", "E:", ""};
    QCOMPARE(LocaliseFichierAction(DriveCells(drives), langue_, "C:\\docs\\absent.txt"), QStringLiteral("0"));
    QCOMPARE(ui.messages(), QStringList{T(59) + " E:\\docs\\absent.txt"});
    QCOMPARE(drives.LecteurCourant, QStringLiteral("C:"));
  }
};

QTEST_MAIN(TestActionLocalise)
#include "test_action_localise.moc"
