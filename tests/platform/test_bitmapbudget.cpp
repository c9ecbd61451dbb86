// The bitmap budget: sizes multiplied without overflow, its edge, the window
// system's limit, a file read whole above it refused before it is read, and
// an image control above it drawn without a copy of its size.
#include <QtTest>

#include "common/oversized.h"
#include "platform/bitmapbudget.h"
#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/imagecontrol.h"
#include "platform/winfs.h"

namespace ostrivane::platform {

class TestBitmapBudget : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { setDriveTable(DriveTable::fromSetting("C=/")); }

  void sizesWithinTheBudget_data() {
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<bool>("within");
    QTest::newRow("a 1920 x 1080 page") << qint64(1920) << qint64(1080) << true;
    QTest::newRow("200 frames of 400 x 300 side by side") << qint64(200 * 400) << qint64(300) << true;
    QTest::newRow("exactly the budget") << qint64(8192) << qint64(8192) << true;
    QTest::newRow("one row more") << qint64(8192) << qint64(8193) << false;
    // Each side alone fits an int; their product wraps an int, and with 32 bits a pixel a 64-bit one too.
    QTest::newRow("65536 x 65536") << qint64(65536) << qint64(65536) << false;
    QTest::newRow("sides of 2^40") << (qint64(1) << 40) << (qint64(1) << 40) << false;
    QTest::newRow("negative times negative") << qint64(-100000) << qint64(-100000) << true;  // no pixel at all
  }
  void sizesWithinTheBudget() {
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(bool, within);
    QCOMPARE(withinBudget(width, height), within);
    if (width > 0 && height > 0 && width <= INT_MAX && height <= INT_MAX) {
      // The platform's allocation takes the same decision, without allocating what it refuses.
      const QImage bitmap = newBitmap(int(width), int(height), QImage::Format_RGB32);
      QCOMPARE(bitmap.isNull(), !within);
    }
  }

  void windowsTheWindowSystemTakes_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("within");
    QTest::newRow("32767 x 100") << QSize(32767, 100) << true;
    QTest::newRow("32768 x 100") << QSize(32768, 100) << false;
    QTest::newRow("100 x 32768") << QSize(100, 32768) << false;
    QTest::newRow("20000 x 20000, above the budget") << QSize(20000, 20000) << false;
    QTest::newRow("no size") << QSize(0, 0) << true;
  }
  void windowsTheWindowSystemTakes() {
    QFETCH(QSize, size);
    QFETCH(bool, within);
    QCOMPARE(windowWithinLimits(size), within);
  }

  void fileAboveTheBudgetIsNotReadWhole() {
    QTemporaryDir dir;
    const QString host = dir.filePath("huge.bin");
    QVERIFY(ostrivane::testing::sparseFile(host, kBitmapBudget + 1));
    const QString file = winfs::fromHost(host);
    try {
      winfs::readAll(file);
      QFAIL("read whole");
    } catch (const IoError& e) {
      QVERIFY2(e.message().contains(file), qPrintable(e.message()));
    }
    QVERIFY(ostrivane::testing::peakMegabytes() < 200);
  }

  // An image control sized from a file above the budget (200 x 400,000, a
  // picture row's height read as is) renders nothing and paints its picture
  // straight, stretched or keyed, without a copy of its own size.
  void imageControlAboveTheBudget() {
    ImageControl control;
    control.resize(200, 400000);
    QImage picture(20, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.setPixel(0, 39, qRgb(0, 0, 255));  // the colour keyed out
    control.setPicture(picture);
    control.setStretch(true);
    control.setTransparent(true);
    QVERIFY(control.rendered().isNull());
    QImage shown(200, 100, QImage::Format_RGB32);
    shown.fill(Qt::green);
    control.render(&shown);
    QCOMPARE(QColor(shown.pixel(100, 50)), QColor(Qt::red));
    QVERIFY(ostrivane::testing::peakMegabytes() < 200);
  }
};

}  // namespace ostrivane::platform

QTEST_MAIN(ostrivane::platform::TestBitmapBudget)
#include "test_bitmapbudget.moc"
