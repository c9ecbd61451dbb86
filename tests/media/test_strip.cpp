// Frame strips cut into image lists.
#include <QtTest>

#include "media/strip.h"

using namespace ostrivane::platform;
using namespace ostrivane::media;

namespace {
const QRgb kColours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};

// Four 50 x 40 frames, each of its colour with a white square in its corner.
QImage fourFrames() {
  QImage strip(200, 40, QImage::Format_RGB32);
  for (int i = 0; i < 4; ++i)
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 50; ++x) strip.setPixel(i * 50 + x, y, x < 10 && y < 10 ? qRgb(255, 255, 255) : kColours[i]);
  return strip;
}
}  // namespace

class TestStrip : public QObject {
  Q_OBJECT

 private slots:
  void cutWithAMaskColour() {
    ImageControl strip;
    strip.setPicture(fourFrames());
    ImageList list(50, 40);
    DecoupeAnimationCouleur(strip, list, 4, 50, 40, kWhite);
    QCOMPARE(list.count(), 4);
    for (int i = 0; i < 4; ++i) {
      QVERIFY(!list.isOpaque(i, 5, 5));
      QVERIFY(list.isOpaque(i, 20, 20));
      QCOMPARE(list.image(i).pixel(20, 20) | 0xFF000000u, kColours[i]);
    }
    QCOMPARE(strip.picture(), fourFrames());  // untouched
  }

  void cutOpaque() {
    ImageControl strip;
    strip.setPicture(fourFrames());
    ImageList list(50, 40);
    DecoupeAnimationMasque(strip, list, 4, 50, 40);
    QCOMPARE(list.count(), 4);
    QVERIFY(list.isOpaque(3, 5, 5));
  }

  void stripShowsTheFramesOverTheStage() {
    ImageControl strip;
    strip.resize(200, 40);
    strip.setPicture(fourFrames());
    QImage stage(400, 300, QImage::Format_RGB32);
    stage.fill(qRgb(10, 20, 30));
    stage.setPixel(105, 52, qRgb(99, 99, 99));  // seen through every frame's white corner
    ImageList list;
    DecoupeAnimation(list, strip, stage, 100, 50, 50, 40, kWhite, 4);
    QCOMPARE(list.count(), 4);
    QCOMPARE(strip.picture().size(), QSize(200, 40));
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(strip.picture().pixel(i * 50 + 20, 20), kColours[i]);
      QCOMPARE(strip.picture().pixel(i * 50 + 1, 1), qRgb(10, 20, 30));
      QCOMPARE(strip.picture().pixel(i * 50 + 5, 2), qRgb(99, 99, 99));
    }
  }
};

QTEST_MAIN(TestStrip)
#include "test_strip.moc"
