// Clicks on a playing page: a zone's action at its very edges, nothing
// outside or on a page without panorama, and the hand cursor after the walk.
#include <QtTest>

#include "platform/imagecontrol.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

namespace {

std::vector<Page> deuxPages() {
  TEnregElement zone = element(geZone, 1, "zone", QRect(100, 50, 200, 100));
  zone.setNomAction(T(281));
  zone.setParametre1("2");
  TEnregElement sansAction = element(geZone + 1, 1, "vide", QRect(400, 300, 50, 50));
  return {{1, {zone, sansAction}}, {2, {colourElement(geImage, 1, win(0xFF0000), QRect(0, 0, 10, 10))}}};
}

// A move of the mouse over the page picture, as the window system sends it.
void survole(QWidget* w, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, {});
  QCoreApplication::sendEvent(w, &move);
}

}  // namespace

class TestZonesClics : public QObject {
  Q_OBJECT
 private slots:
  void clickAtEdgesAndOutside_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("page");
    QTest::newRow("top-left corner") << QPoint(100, 50) << 2;
    QTest::newRow("right edge") << QPoint(300, 100) << 2;
    QTest::newRow("bottom edge") << QPoint(200, 150) << 2;
    QTest::newRow("just right of it") << QPoint(301, 100) << 1;
    QTest::newRow("just below it") << QPoint(200, 151) << 1;
    QTest::newRow("zone without action") << QPoint(420, 320) << 1;
    QTest::newRow("top-left pixel of the page") << QPoint(0, 0) << 1;
  }
  void clickAtEdgesAndOutside() {
    QFETCH(QPoint, at);
    QFETCH(int, page);
    LecteurElements l;
    l.ouvre(deuxPages());
    l.start();
    l.finit();
    QTest::mousePress(l.form->Im1, Qt::LeftButton, {}, at);
    l.finit();
    QCOMPARE(l.etat.PageCourante, page);
    QCOMPARE(l.at(5, 5), page == 2 ? 0xFF0000u : 0x000000u);
    QVERIFY(!l.etat.Occupe);
  }

  void handOverZonesWithActionsAfterTheWalk() {
    LecteurElements l;
    std::vector<Page> pages = deuxPages();
    TEnregElement attente = colourElement(geImage, 1, win(0x808080), QRect(600, 0, 10, 10));
    attente.setPause(1.0);
    pages[0].elements.push_back(attente);
    l.ouvre(pages);
    l.start();
    l.boucle.stepUntil([&] { return l.etat.EnPause; });
    // During the walk the cursor is the engine's.
    QVERIFY(l.etat.EnPause);
    survole(l.form->Im1, QPoint(300, 150));
    QCOMPARE(l.form->Im1->cursor().shape(), Qt::ArrowCursor);
    l.finit();
    survole(l.form->Im1, QPoint(300, 150));
    QCOMPARE(l.form->Im1->cursor().shape(), Qt::PointingHandCursor);
    survole(l.form->Im1, QPoint(420, 320));
    QCOMPARE(l.form->Im1->cursor().shape(), Qt::ArrowCursor);
  }
};

QTEST_MAIN(TestZonesClics)
#include "test_zones_clics.moc"
