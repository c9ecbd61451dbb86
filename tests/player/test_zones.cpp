// The hit test of clicks on the zone table: edges, overlaps, rectangles of
// no size and the panorama's slot.
#include <QtTest>

#include "player/zones.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;

namespace {

void place(TableZones& z, int kind, QRect r, int action) {
  const size_t s = size_t(kind - 2);
  z.ZoneGauche[s] = r.x();
  z.ZoneHaut[s] = r.y();
  z.ZoneLargeur[s] = r.width();
  z.ZoneHauteur[s] = r.height();
  z.ZoneAction[s] = action;
}

}  // namespace

class TestZones : public QObject {
  Q_OBJECT
 private slots:
  void edgesIncludedOutsideMissed_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("hit");
    // A zone of row 50 at (100, 50), 200 x 100.
    QTest::newRow("top-left corner") << QPoint(100, 50) << true;
    QTest::newRow("right edge") << QPoint(300, 80) << true;
    QTest::newRow("bottom edge") << QPoint(150, 150) << true;
    QTest::newRow("bottom-right corner") << QPoint(300, 150) << true;
    QTest::newRow("left of it") << QPoint(99, 80) << false;
    QTest::newRow("above it") << QPoint(150, 49) << false;
    QTest::newRow("past the right edge") << QPoint(301, 80) << false;
    QTest::newRow("below the bottom edge") << QPoint(150, 151) << false;
  }
  void edgesIncludedOutsideMissed() {
    QFETCH(QPoint, at);
    QFETCH(bool, hit);
    TableZones z;
    AllocZones(z);
    place(z, geZone, QRect(100, 50, 200, 100), 7);
    const Clic c = TestClic(z, at, false);
    QCOMPARE(c.touche, hit);
    QCOMPARE(c.action, hit ? 7 : 0);
    QCOMPARE(c.kind, hit ? int(geZone) : 0);
    QCOMPARE(MainSur(z, at, false), hit);
  }

  void laterRowWinsAndAnEmptyOneStillDecides() {
    TableZones z;
    AllocZones(z);
    place(z, geZone, QRect(0, 0, 100, 100), 3);
    place(z, geZone + 2, QRect(50, 50, 100, 100), 9);
    Clic c = TestClic(z, QPoint(60, 60), false);
    QCOMPARE(c.action, 9);
    QCOMPARE(c.kind, geZone + 2);
    // A later slot without action over an earlier one: a hit, but no action.
    place(z, geZone + 2, QRect(50, 50, 100, 100), 0);
    c = TestClic(z, QPoint(60, 60), false);
    QVERIFY(c.touche);
    QCOMPARE(c.action, 0);
    QVERIFY(!MainSur(z, QPoint(120, 120), false));
  }

  void slotsOfNoSizeAndTheUnstartedPanoramaHoldNothing() {
    TableZones z;
    AllocZones(z);
    // Every slot is 0,0 0x0 at first: the top-left pixel hits nothing.
    QVERIFY(!TestClic(z, QPoint(0, 0), true).touche);
    QVERIFY(!TestClic(z, QPoint(0, 0), false).touche);
    place(z, gePanorama, QRect(0, 0, 640, 480), 0);
    QVERIFY(!TestClic(z, QPoint(10, 10), false).touche);
    QVERIFY(!MainSur(z, QPoint(10, 10), false));
    const Clic c = TestClic(z, QPoint(10, 10), true);
    QVERIFY(c.touche);
    QCOMPARE(c.kind, gePanorama);
    QVERIFY(MainSur(z, QPoint(10, 10), true));
  }

  void panoramaRegions_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("region");
    // Rectangle (0, 0) 640 x 480: quarters at 120 and 360, middle at 320.
    QTest::newRow("upper quarter, its edge included") << QPoint(500, 120) << 2;
    QTest::newRow("middle band, left half") << QPoint(320, 121) << 0;
    QTest::newRow("middle band, right half") << QPoint(321, 200) << 1;
    QTest::newRow("lower quarter from 360") << QPoint(10, 360) << 3;
    QTest::newRow("bottom edge") << QPoint(10, 480) << 3;
  }
  void panoramaRegions() {
    QFETCH(QPoint, at);
    QFETCH(int, region);
    QCOMPARE(RegionPanorama(0, 0, 640, 480, at), region);
  }
};

QTEST_MAIN(TestZones)
#include "test_zones.moc"
