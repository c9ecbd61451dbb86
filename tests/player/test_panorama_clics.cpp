// A panorama on the page: shown from its middle, panned by clicks near its
// edges, and left alone by clicks before it has started.
#include <QtTest>

#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

namespace {

TEnregElement pano(LecteurElements& l, int colonne, bool wrap) {
  TEnregElement r = element(gePanorama, colonne, l.image("pano.bmp", panoramaDegrade()), QRect(0, 0, 640, 480));
  r.setTexte2("1600");
  r.setParametre2("480");
  r.setValeur1(50);  // 320 pixels a click
  r.setValeur2(25);
  r.setTexte1(wrap ? kOui : kNon);
  return r;
}

// The panorama column shown at page column x.
int colonne(LecteurElements& l, int x) { return int((l.at(x, 200) >> 16) & 0xFF) * 8; }

}  // namespace

class TestPanoramaClics : public QObject {
  Q_OBJECT
 private slots:
  void pannedByClicksAtItsEdges() {
    LecteurElements l;
    l.ouvre({{1, {pano(l, 1, true)}}});
    l.start();
    l.finit();
    QCOMPARE(colonne(l, 0), 480);  // its middle window

    QTest::mousePress(l.form->Im1, Qt::LeftButton, {}, QPoint(640, 240));  // right edge
    l.boucle.drain();
    QCOMPARE(colonne(l, 0), 800);
    QTest::mousePress(l.form->Im1, Qt::LeftButton, {}, QPoint(640, 240));
    QTest::mousePress(l.form->Im1, Qt::LeftButton, {}, QPoint(640, 240));
    l.boucle.drain();
    QCOMPARE(colonne(l, 0), 1440);
    QCOMPARE(colonne(l, 159), 1592);
    QCOMPARE(colonne(l, 160), 0);  // wrapped round to the picture's start
    for (int i = 0; i < 3; ++i) QTest::mousePress(l.form->Im1, Qt::LeftButton, {}, QPoint(0, 240));  // left edge
    l.boucle.drain();
    QCOMPARE(colonne(l, 0), 480);
    QTest::mousePress(l.form->Im1, Qt::LeftButton, {}, QPoint(320, 0));  // top edge: already at the top
    QCOMPARE(colonne(l, 0), 480);
    QCOMPARE(int((l.at(0, 200) >> 8) & 0xFF), 100);
    QCOMPARE(l.etat.PageCourante, 1);
    QVERIFY(!l.etat.Occupe);
  }

  void withoutWrapItStopsAtTheEnd() {
    LecteurElements l;
    l.ouvre({{1, {pano(l, 1, false)}}});
    l.start();
    l.finit();
    for (int i = 0; i < 3; ++i) QTest::mousePress(l.form->Im1, Qt::LeftButton, {}, QPoint(600, 240));
    QCOMPARE(colonne(l, 0), 960);
    QCOMPARE(colonne(l, 639), 1592);
  }

  void clicksBeforeItStartsAreIgnored() {
    LecteurElements l;
    TEnregElement attente = colourElement(geImage, 1, win(0x808080), QRect(0, 0, 10, 10));
    attente.setPause(2.0);
    l.ouvre({{1, {attente, pano(l, 2, true)}}});
    l.start();
    l.boucle.stepUntil([&] { return l.etat.EnPause; });
    QVERIFY(l.etat.EnPause);
    QTest::mousePress(l.form->Im1, Qt::LeftButton, {}, QPoint(600, 240));
    QVERIFY(!l.etat.PageFinie);  // the walk goes on
    QVERIFY(!l.etat.Occupe);
    l.finit();
    QCOMPARE(colonne(l, 0), 480);  // and the panorama starts from its middle
  }
};

QTEST_MAIN(TestPanoramaClics)
#include "test_panorama_clics.moc"
