#include <QPainter>
#include <QtTest>

#include "platform/imagelist.h"

using namespace ostrivane::platform;

namespace {

QImage filled(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

}  // namespace

class TestImageList : public QObject {
  Q_OBJECT
 private slots:
  void maskColourMakesExactPixelsTransparent() {
    ImageList list(3, 1);
    QImage picture = filled(3, 1, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(254, 0, 0));
    QCOMPARE(list.add(picture, qRgb(255, 0, 0)), 0);
    QCOMPARE(list.add(picture), 1);

    QImage page = filled(3, 1, qRgb(0, 0, 255));
    list.draw(page, 0, 0, 0);
    QCOMPARE(page.pixel(0, 0), qRgb(0, 0, 255));
    QCOMPARE(page.pixel(1, 0), qRgb(254, 0, 0));
    QCOMPARE(page.pixel(2, 0), qRgb(0, 0, 255));
    list.draw(page, 0, 0, 1);  // no mask colour: opaque everywhere
    QCOMPARE(page.pixel(0, 0), qRgb(255, 0, 0));
    QVERIFY(!list.isOpaque(0, 0, 0));
    QVERIFY(list.isOpaque(1, 0, 0));
  }

  void addTakesTopLeftAndRefusesSmallerPictures() {
    ImageList list(2, 2);
    QCOMPARE(list.add(QImage()), -1);
    QCOMPARE(list.add(filled(1, 2, qRgb(1, 2, 3))), -1);
    QImage big = filled(4, 4, qRgb(9, 9, 9));
    big.setPixel(0, 0, qRgb(1, 1, 1));
    QCOMPARE(list.add(big), 0);
    QCOMPARE(list.image(0).size(), QSize(2, 2));
    QCOMPARE(list.image(0).pixel(0, 0), qRgb(1, 1, 1));
    list.setSize(5, 5);
    QCOMPARE(list.count(), 0);
  }

  void blendStyles_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("withColour");
    QTest::addColumn<QRgb>("expected");
    // picture (100, 201, 7) over page (10, 20, 30), blend colour (255, 0, 0)
    // 50 %: (177.5 -> 178, 100.5 -> 100, 3.5 -> 4)
    QTest::newRow("selected") << int(DrawingStyle::Selected) << true << qRgb(178, 100, 4);
    // 25 %: (138.75 -> 139, 150.75 -> 151, 5.25 -> 5)
    QTest::newRow("focus") << int(DrawingStyle::Focus) << true << qRgb(139, 151, 5);
    // no blend colour: mixed with the page (55, 110.5 -> 110, 18.5 -> 18)
    QTest::newRow("selected over page") << int(DrawingStyle::Selected) << false << qRgb(55, 110, 18);
    QTest::newRow("normal") << int(DrawingStyle::Normal) << true << qRgb(100, 201, 7);
    QTest::newRow("transparent") << int(DrawingStyle::Transparent) << true << qRgb(100, 201, 7);
  }
  void blendStyles() {
    QFETCH(int, style);
    QFETCH(bool, withColour);
    QFETCH(QRgb, expected);
    ImageList list(2, 1);
    QImage picture = filled(2, 1, qRgb(100, 201, 7));
    picture.setPixel(1, 0, qRgb(0, 0, 0));
    list.add(picture, qRgb(0, 0, 0));
    if (withColour) list.setBlendColour(qRgb(255, 0, 0));
    list.setDrawingStyle(DrawingStyle(style));
    QImage page = filled(2, 1, qRgb(10, 20, 30));
    list.draw(page, 0, 0, 0);
    QCOMPARE(page.pixel(0, 0), expected);
    QCOMPARE(page.pixel(1, 0), qRgb(10, 20, 30));  // masked pixels are never blended
  }

  void drawIsClippedToTheTarget() {
    ImageList list(4, 4);
    list.add(filled(4, 4, qRgb(50, 60, 70)));
    QImage page = filled(3, 3, qRgb(0, 0, 0));
    list.draw(page, -2, 1, 0);
    list.draw(page, 7, 7, 0);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x)
        QCOMPARE(page.pixel(x, y), (x < 2 && y >= 1) ? qRgb(50, 60, 70) : qRgb(0, 0, 0));
    // Other formats come back in their own format with the same result.
    QImage rgb888(3, 3, QImage::Format_RGB888);
    rgb888.fill(Qt::black);
    list.draw(rgb888, 1, 1, 0);
    QCOMPARE(rgb888.format(), QImage::Format_RGB888);
    QCOMPARE(rgb888.pixel(2, 2), qRgb(50, 60, 70));
    QCOMPARE(rgb888.pixel(0, 0), qRgb(0, 0, 0));
  }

  void painterDrawingKeepsTheMask() {
    ImageList list(2, 1);
    QImage picture = filled(2, 1, qRgb(200, 100, 0));
    picture.setPixel(1, 0, qRgb(255, 255, 255));
    list.add(picture, qRgb(255, 255, 255));
    list.setDrawingStyle(DrawingStyle::Selected);
    list.setBlendColour(qRgb(0, 0, 255));
    QImage page = filled(2, 1, qRgb(1, 1, 1));
    {
      QPainter painter(&page);
      list.draw(painter, QPoint(0, 0), 0);
    }
    QCOMPARE(page.pixel(0, 0), qRgb(100, 50, 128));
    QCOMPARE(page.pixel(1, 0), qRgb(1, 1, 1));
  }
};

QTEST_GUILESS_MAIN(TestImageList)
#include "test_imagelist.moc"
