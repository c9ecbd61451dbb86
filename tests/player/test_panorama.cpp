// Panorama moves and windows: steps kept inside the picture, the
// wrap-around offsets, and the window drawn from both ends of the picture.
#include <QtTest>

#include "player/panorama.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

namespace {

int columnOf(const QImage& window, int x) { return qRed(window.pixel(x, 0)) * 8; }

PasPanorama pas(bool wrap) {
  PasPanorama s;
  s.horizontal = 320;
  s.vertical = 48;
  s.largeur = 1600;
  s.hauteur = 480;
  s.fenetre = QSize(640, 480);
  s.wrap = wrap;
  return s;
}

}  // namespace

class TestPanorama : public QObject {
  Q_OBJECT
 private slots:
  void rightFromTheEnd() {
    int dx = 1200, dy = 0;
    DeplacePanorama(dx, dy, 1, pas(true));
    QCOMPARE(dx, 1520);
    const QImage w = FenetrePanorama(panoramaDegrade(), dx, dy, QSize(640, 480), true);
    QCOMPARE(columnOf(w, 0), 1520);
    QCOMPARE(columnOf(w, 79), 1592);  // 1599 shown as its group of 8
    QCOMPARE(columnOf(w, 80), 0);
    QCOMPARE(columnOf(w, 639), 552);

    dx = 1200;
    DeplacePanorama(dx, dy, 1, pas(false));
    QCOMPARE(dx, 960);
  }

  void leftAgainAndAgainWraps() {
    int dx = 160, dy = 0;
    const QList<int> expected{-160, -480, -800, -1120, -1440, -160};
    for (int want : expected) {
      DeplacePanorama(dx, dy, 0, pas(true));
      QCOMPARE(dx, want);
    }
    const QImage w = FenetrePanorama(panoramaDegrade(), -160, 0, QSize(640, 480), true);
    QCOMPARE(columnOf(w, 0), 1440);
    QCOMPARE(columnOf(w, 159), 1592);
    QCOMPARE(columnOf(w, 160), 0);
    QCOMPARE(columnOf(w, 639), 472);

    dx = 160;
    DeplacePanorama(dx, dy, 0, pas(false));
    QCOMPARE(dx, 0);
  }

  void upAndDownStayInThePicture() {
    PasPanorama s = pas(false);
    s.hauteur = 600;
    int dx = 0, dy = 60;
    DeplacePanorama(dx, dy, 2, s);
    QCOMPARE(dy, 12);
    DeplacePanorama(dx, dy, 2, s);
    QCOMPARE(dy, 0);
    dy = 100;
    DeplacePanorama(dx, dy, 3, s);
    QCOMPARE(dy, 120);  // 600 - 480, not 148
  }

  void verticalMoveOfAWrappedWindowStillWraps() {
    // An offset left negative by wrap-around is drawn from both ends after an up or down move too.
    const QImage w = FenetrePanorama(panoramaDegrade(), -160, 40, QSize(640, 200), true);
    QCOMPARE(columnOf(w, 0), 1440);
    QCOMPARE(columnOf(w, 160), 0);
    QCOMPARE(qGreen(w.pixel(0, 0)), 20);
  }
};

QTEST_MAIN(TestPanorama)
#include "test_panorama.moc"
