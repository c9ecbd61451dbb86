// The picture decoders and the bitmap budget: a header announcing more than
// the budget is refused before anything is decoded, while what a picture is
// decoded to, not what its header says, is what counts.
#include <QtTest>

#include "common/oversized.h"
#include "media/gif.h"
#include "media/jpeg.h"

namespace ostrivane::media {

class TestBudget : public QObject {
  Q_OBJECT
 private slots:
  void jpegIsMeasuredAsDecoded_data() {
    QTest::addColumn<QSize>("target");
    QTest::addColumn<bool>("refused");
    // 100 M pixels at full size; an eighth of each side when shown in 1000 x 1000.
    QTest::newRow("full size") << QSize() << true;
    QTest::newRow("scaled down while decoding") << QSize(1000, 1000) << false;
  }
  void jpegIsMeasuredAsDecoded() {
    QFETCH(QSize, target);
    QFETCH(bool, refused);
    const QByteArray bytes = ostrivane::testing::jpegAnnouncing(10000, 10000);
    QCOMPARE(jpegSize(bytes), QSize(10000, 10000));
    const JpegResult jpeg = decodeJpeg(bytes, target);
    QVERIFY(jpeg.image.isNull());  // its data ends after 16 x 16 pixels either way
    QCOMPARE(jpeg.naturalSize, QSize(10000, 10000));
    QCOMPARE(jpeg.error.contains("Maximum supported image dimension"), refused);
    QCOMPARE(jpeg.error.contains("Premature end"), !refused);
  }

  void gifFramesCountTogether_data() {
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("refused");
    // 16 Mi pixels a frame, and 64 Mi pixels of budget: four fill it to the last pixel.
    QTest::newRow("four frames of 4096 x 4096") << 4 << false;
    QTest::newRow("five frames of 4096 x 4096") << 5 << true;
  }
  void gifFramesCountTogether() {
    QFETCH(int, frames);
    QFETCH(bool, refused);
    const QByteArray bytes = ostrivane::testing::gifOfFrames(QSize(4096, 4096), frames);
    const GifBlocks blocks = scanGifBlocks(bytes);
    QVERIFY(blocks.whole);
    QCOMPARE(blocks.frames, frames);
    QCOMPARE(blocks.pixels, qint64(frames) * 4096 * 4096);
    const GifStrip gif = decodeGifStrip(bytes);
    QCOMPARE(gif.strip.isNull(), refused);
    if (!refused) QCOMPARE(gif.strip.size(), QSize(frames * 4096, 4096));
  }
};

}  // namespace ostrivane::media

QTEST_MAIN(ostrivane::media::TestBudget)
#include "test_budget.moc"
