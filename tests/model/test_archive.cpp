// The page picture archive: byte layout as the player reads it, the lookup's
// single wrap, and damaged archives that must not mislead the reader.
#include <QTemporaryDir>
#include <QtTest>

#include "common/oversized.h"
#include "model/archive.h"
#include "model/langue.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

class TestArchive : public QObject {
  Q_OBJECT

  QTemporaryDir tmp_;
  QString dir_;
  TableLangue langue_;

  QString file(const QString& name, const QByteArray& bytes) {
    const QString p = winfs::join(dir_, name);
    winfs::writeAll(p, bytes);
    return p;
  }
  // Raw entry as the writer must produce it.
  static QByteArray entry(const QByteArray& key, const QByteArray& data, const QByteArray& sizeText = {}) {
    QByteArray e(cds::HeaderSize, '\0');
    e.replace(0, key.size(), key);
    const QByteArray n = sizeText.isNull() ? QByteArray::number(data.size()) : sizeText;
    e.replace(cds::KeyField, n.size(), n);
    return e + data;
  }

 private slots:
  void initTestCase() {
    QVERIFY(tmp_.isValid());
    dir_ = winfs::fromHost(tmp_.path());
    QStringList lines;
    for (int i = 0; i < 50; ++i) lines << QStringLiteral("%1,T%1").arg(i);
    langue_.setLines(lines);
  }

  void writesEntriesBackToBack() {
    const QString a = file("a.jpg", "AAAA");
    const QString b = file("b.bmp", QByteArray(1000, 'b'));
    const QString empty = file("e.gif", QByteArray());
    FichierCds cds;
    const QString path = winfs::join(dir_, "1.cds");
    winfs::writeAll(path, "old content that must go");
    cds.create(path);
    cds.EnvoiPageCds(a, "\\pics\\a.jpg");
    cds.EnvoiPageCds(b, "\\pics\\b.bmp");
    cds.EnvoiPageCds(a, "\\pics\\a.jpg");  // used twice: stored twice
    cds.EnvoiPageCds(empty, "\\e.gif");
    cds.close();
    const QByteArray expected = entry("\\pics\\a.jpg", "AAAA") + entry("\\pics\\b.bmp", QByteArray(1000, 'b')) +
                                entry("\\pics\\a.jpg", "AAAA") + entry("\\e.gif", QByteArray());
    QCOMPARE(winfs::readAll(path), expected);
  }

  // Until it is closed the archive is written beside the old one: a failed
  // (or killed) export leaves the old archive whole, and nothing beside it.
  void oldArchiveStaysWholeUntilTheNewOneIsClosed() {
    const QString path = winfs::join(dir_, "4.cds");
    const QByteArray old = entry("\\old.bmp", "OLD");
    winfs::writeAll(path, old);
    const QString src = file("n.bmp", QByteArray(5000, 'n'));
    FichierCds cds;
    cds.create(path);
    cds.EnvoiPageCds(src, "\\n.bmp");
    QCOMPARE(winfs::readAll(path), old);
    cds.abandon();
    QCOMPARE(winfs::readAll(path), old);
    QCOMPARE(QDir(tmp_.path()).entryList({"4.cds*"}), QStringList{"4.cds"});

    cds.create(path);
    cds.EnvoiPageCds(src, "\\n.bmp");
    cds.close();
    QCOMPARE(winfs::readAll(path), entry("\\n.bmp", QByteArray(5000, 'n')));
    QCOMPARE(QDir(tmp_.path()).entryList({"4.cds*"}), QStringList{"4.cds"});
  }

  void keyOf249CharactersFillsTheField() {
    const QString key = "\\" + QString(248, 'k');
    const QString src = file("k.jpg", "x");
    FichierCds cds;
    const QString path = winfs::join(dir_, "2.cds");
    cds.create(path);
    cds.EnvoiPageCds(src, key);
    cds.close();
    const QByteArray bytes = winfs::readAll(path);
    QCOMPARE(bytes.left(249), cp1252::encode(key));
    QCOMPARE(bytes.at(249), '\0');
    QCOMPARE(bytes.mid(250, 2), QByteArray("1\0", 2));
    ArchiveImages r;
    r.open(path);
    QVERIFY(r.find(key));
    QCOMPARE(r.LitImage(), QByteArray("x"));
  }

  void missingSourceRaises() {
    FichierCds cds;
    cds.create(winfs::join(dir_, "3.cds"));
    QVERIFY_THROWS_EXCEPTION(IoError, cds.EnvoiPageCds(winfs::join(dir_, "nothere.jpg"), "\\nothere.jpg"));
  }

  void lookupsStepForwardAndWrapOnce() {
    const QString path = file("4.cds", entry("\\a.jpg", "1") + entry("\\b.jpg", "22") + entry("\\a.jpg", "333") +
                                           entry("\\C.jpg", "4444"));
    ScriptedUi script;
    ArchiveImages r;
    r.open(path);
    QCOMPARE(r.position(), 0);
    QVERIFY(r.find("\\a.jpg"));
    QCOMPARE(r.position(), qint64(cds::KeyField));
    QCOMPARE(r.LitImage(), QByteArray("1"));
    QVERIFY(r.find("\\b.jpg"));
    QCOMPARE(r.LitImage(), QByteArray("22"));
    // The second copy of a is the first one at or after the position.
    QVERIFY(r.find("\\a.jpg"));
    QCOMPARE(r.LitImage(), QByteArray("333"));
    // b lies before the position: one wrap finds it.
    QVERIFY(r.find("\\b.jpg"));
    QCOMPARE(r.LitImage(), QByteArray("22"));
    // Letter case counts.
    QVERIFY(!r.Cherche("\\c.jpg", langue_));
    QCOMPARE(script.messages(), QStringList{"T41"});
    QVERIFY(r.Cherche("\\C.jpg", langue_));
    QCOMPARE(r.LitImage(), QByteArray("4444"));
    // At the very end, the next lookup wraps to the first entry.
    QVERIFY(r.find("\\a.jpg"));
    QCOMPARE(r.LitImage(), QByteArray("1"));
  }

  void emptyArchiveFindsNothing() {
    ArchiveImages r;
    r.open(file("5.cds", QByteArray()));
    QVERIFY(!r.find("\\a.jpg"));
    QVERIFY(!r.find(""));
  }

  // Each damaged archive: the entry that does not fit ends the archive, so
  // what lies behind it cannot be found, and nothing is allocated from it.
  void damagedArchives_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("firstFound");
    const QByteArray good = entry("\\a.jpg", "1");
    const QByteArray behind = entry("\\z.jpg", "zz");
    QTest::newRow("size beyond the end") << good + entry("\\b.jpg", "", "9999999999") + behind << true;
    QTest::newRow("size not a number") << good + entry("\\b.jpg", "", "12x") + behind << true;
    QTest::newRow("size with a sign") << good + entry("\\b.jpg", "", "-5") + behind << true;
    QTest::newRow("size field empty") << good + entry("\\b.jpg", "", QByteArray("")) + behind << true;
    QTest::newRow("size field without NUL") << good + entry("\\b.jpg", "", "12345678901") + behind << true;
    QTest::newRow("cut inside a header") << good + QByteArray("\\b.jpg") << true;
    QTest::newRow("first entry cut short") << entry("\\a.jpg", "1", "2") << false;
  }
  void damagedArchives() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, firstFound);
    ArchiveImages r;
    r.open(file("6.cds", bytes));
    QCOMPARE(r.find("\\a.jpg"), firstFound);
    if (firstFound) QCOMPARE(r.LitImage(), QByteArray("1"));
    QVERIFY(!r.find("\\b.jpg"));
    QVERIFY(!r.find("\\z.jpg"));
  }

  void readingWithoutAValidSizeRaises() {
    ArchiveImages r;
    r.open(file("7.cds", entry("\\a.jpg", "", "500")));
    QVERIFY_THROWS_EXCEPTION(IoError, r.LitImage());
  }

  void entryAboveTheBitmapBudgetIsNotRead() {
    // 300 MB that the file really holds (sparse): found, but refused before any is read.
    const qint64 size = qint64(300) << 20;
    const QString path = file("8.cds", entry("\\big.bmp", "", QByteArray::number(size)));
    QVERIFY(ostrivane::testing::sparseFile(winfs::toHost(path), cds::HeaderSize + size));
    ArchiveImages r;
    r.open(path);
    QVERIFY(r.find("\\big.bmp"));
    QVERIFY_THROWS_EXCEPTION(IoError, r.LitImage());
    QVERIFY(ostrivane::testing::peakMegabytes() < 200);
  }
};

QTEST_MAIN(TestArchive)
#include "test_archive.moc"
