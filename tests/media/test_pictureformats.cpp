// Pictures as other programs write them: BMP variants read by our own
// reader (cut files, RLE skips, larger info headers, bit fields), GIF frames
// disposed to the background, and the icon entry that shows best.
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/gifwriter.h"
#include "media/bmp.h"
#include "media/gif.h"
#include "media/picture.h"

using namespace ostrivane::media;
using namespace ostrivane::testing;

namespace {

void put16(QByteArray& b, quint32 v) {
  b.append(char(v & 0xFF));
  b.append(char((v >> 8) & 0xFF));
}
void put32(QByteArray& b, quint32 v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

struct BmpSpec {
  int headerSize = 40;
  int width = 4, height = 2;
  int bits = 24;
  quint32 compression = 0;
  QList<quint32> masks;   // written inside the header when it is 52 bytes or more, else after it
  QList<QRgb> palette;
  QByteArray pixels;
};

QByteArray makeBmp(const BmpSpec& s) {
  QByteArray info;
  put32(info, quint32(s.headerSize));
  put32(info, quint32(s.width));
  put32(info, quint32(s.height));
  put16(info, 1);
  put16(info, quint32(s.bits));
  put32(info, s.compression);
  put32(info, quint32(s.pixels.size()));
  put32(info, 2835);
  put32(info, 2835);
  put32(info, quint32(s.palette.size()));
  put32(info, 0);
  for (quint32 m : s.masks) put32(info, m);
  if (s.headerSize > 40) info.resize(s.headerSize, '\0');
  for (QRgb c : s.palette) {
    info.append(char(qBlue(c)));
    info.append(char(qGreen(c)));
    info.append(char(qRed(c)));
    info.append(char(0));
  }
  QByteArray file("BM");
  put32(file, quint32(14 + info.size() + s.pixels.size()));
  put32(file, 0);
  put32(file, quint32(14 + info.size()));
  return file + info + s.pixels;
}

// Fills freed memory with a pattern, so that pixels a reader leaves unset
// would show it.
void dirtyTheHeap(char pattern) {
  for (int i = 0; i < 16; ++i) {
    const size_t size = size_t(1) << (10 + i % 8);
    void* p = std::malloc(size);
    std::memset(p, pattern, size);
    std::free(p);
  }
}

const QRgb kIndexZero = qRgb(10, 20, 30);
const QRgb kIndexOne = qRgb(200, 100, 50);

// An 8 x 4 RLE8 picture: a run of 3 at the bottom row, an end of line, a
// delta of (2, 1), a run of 2, then the end of the picture.
BmpSpec rleSkipping() {
  BmpSpec s;
  s.width = 8, s.height = 4, s.bits = 8, s.compression = 1;
  s.palette = {kIndexZero, kIndexOne};
  s.pixels = QByteArray("\x03\x01\x00\x00\x00\x02\x02\x01\x02\x01\x00\x01", 12);
  return s;
}

QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, format).write(image);
  return bytes;
}

// A GIF of 4 x 4 with a palette of four colours: frame 1 covers the screen
// and is disposed to the background, frame 2 covers the top-left 2 x 2.
QByteArray disposedGif(int disposal) {
  QByteArray g("GIF89a");
  put16(g, 4);
  put16(g, 4);
  g.append(char(0xF1));
  g.append(char(3));  // background: the fourth colour, opaque
  g.append(char(0));
  g.append(QByteArray("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\x00\x00\x00", 12));
  auto frame = [&g](int left, int top, int w, int h, int colour, int dispose) {
    g.append("\x21\xF9\x04", 3);
    g.append(char(dispose << 2));
    g.append(QByteArray("\x0A\x00\x00\x00", 4));
    g.append(char(0x2C));
    put16(g, quint32(left));
    put16(g, quint32(top));
    put16(g, quint32(w));
    put16(g, quint32(h));
    g.append(char(0));
    g.append(char(2));
    // A clear code before every two pixels keeps the codes 3 bits wide.
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    auto code = [&](int c) {
      bits |= quint32(c) << count;
      for (count += 3; count >= 8; count -= 8, bits >>= 8) data.append(char(bits & 0xFF));
    };
    for (int i = 0; i < w * h; ++i) {
      if (i % 2 == 0) code(4);
      code(colour);
    }
    code(5);
    if (count) data.append(char(bits & 0xFF));
    g.append(char(data.size()));
    g.append(data);
    g.append(char(0));
  };
  frame(0, 0, 4, 4, 0, disposal);
  frame(0, 0, 2, 2, 1, 0);
  g.append(char(0x3B));
  return g;
}

}  // namespace

class TestPictureFormats : public QObject {
  Q_OBJECT

 private slots:
  // Every variant gives its pixels; a cut or unknown one is refused.
  void bmpVariants_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QRgb>("bottomLeft");  // null picture expected when 0
    QTest::addColumn<QRgb>("topRight");
    auto rgb24 = [](int headerSize) {
      BmpSpec s;
      s.headerSize = headerSize;
      s.pixels = QByteArray(24, '\0');
      s.pixels[0] = char(255);  // bottom-left blue
      s.pixels[12 + 9] = char(0), s.pixels[12 + 10] = char(0), s.pixels[12 + 11] = char(255);  // top-right red
      return s;
    };
    QTest::newRow("24 bits") << makeBmp(rgb24(40)) << qRgb(0, 0, 255) << qRgb(255, 0, 0);
    BmpSpec cut = rgb24(40);
    cut.pixels.chop(1);
    QTest::newRow("pixels cut by one byte") << makeBmp(cut) << QRgb(0) << QRgb(0);
    QTest::newRow("unknown header") << makeBmp(rgb24(44)) << QRgb(0) << QRgb(0);

    // 32-bit pixels in 11-11-10 bit fields: red, green, blue at their full values.
    auto fields = [](int headerSize, QList<quint32> masks, quint32 bottomLeft, quint32 topRight) {
      BmpSpec s;
      s.headerSize = headerSize, s.width = 2, s.height = 2, s.bits = 32, s.compression = 3, s.masks = masks;
      s.pixels.resize(16, '\0');
      QByteArray p;
      put32(p, bottomLeft);
      put32(p, 0);
      put32(p, 0);
      put32(p, topRight);
      s.pixels = p;
      return makeBmp(s);
    };
    const QList<quint32> m111110 = {0xFFE00000, 0x001FFC00, 0x000003FF};
    QTest::newRow("11-11-10 after a 40-byte header")
        << fields(40, m111110, 0xFFE00000, 0x000003FF) << qRgb(255, 0, 0) << qRgb(0, 0, 255);
    QTest::newRow("11-11-10 in a 52-byte header")
        << fields(52, m111110, 0x001FFC00, 0x00000200) << qRgb(0, 255, 0) << qRgb(0, 0, 128);
    QTest::newRow("masks in a 56-byte header")
        << fields(56, {0xFF, 0xFF00, 0xFF0000, 0}, 0x00336699, 0x000000FF) << qRgb(0x99, 0x66, 0x33)
        << qRgb(255, 0, 0);
    QTest::newRow("16 bits 5-6-5 in a 108-byte header")
        << fields(108, {0xF800, 0x07E0, 0x001F, 0}, 0x0000F800, 0x000007E0) << qRgb(255, 0, 0) << qRgb(0, 255, 0);
    BmpSpec core;  // OS/2 header of 12 bytes, 1 bit, palette of 3-byte entries
    {
      QByteArray f("BM");
      put32(f, 14 + 12 + 6 + 8);
      put32(f, 0);
      put32(f, 14 + 12 + 6);
      put32(f, 12);
      put16(f, 2);
      put16(f, 2);
      put16(f, 1);
      put16(f, 1);
      f.append(QByteArray("\x00\x00\xFF\xFF\x00\x00", 6));  // red, blue
      f.append(QByteArray("\x80\x00\x00\x00\x40\x00\x00\x00", 8));
      QTest::newRow("core header, 1 bit") << f << qRgb(0, 0, 255) << qRgb(0, 0, 255);
    }
  }
  void bmpVariants() {
    QFETCH(QByteArray, bytes);
    QFETCH(QRgb, bottomLeft);
    QFETCH(QRgb, topRight);
    const QImage image = decodeBmp(bytes);
    if (bottomLeft == 0) {
      QVERIFY(image.isNull());
      QVERIFY(firstImage(bytes, "bmp").isNull());
      return;
    }
    QVERIFY(!image.isNull());
    QCOMPARE(QColor(image.pixel(0, image.height() - 1)), QColor(bottomLeft));
    QCOMPARE(QColor(image.pixel(image.width() - 1, 0)), QColor(topRight));
  }

  // Skipped pixels take palette index 0, whatever memory held before.
  void rleSkipsHaveADefinedColour() {
    const QByteArray bytes = makeBmp(rleSkipping());
    dirtyTheHeap('\x5A');
    const QImage first = decodeBmp(bytes);
    dirtyTheHeap('\xC3');
    const QImage second = firstImage(bytes, "bmp");
    QVERIFY(!first.isNull());
    QCOMPARE(first, second);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) {
        // Bottom row: x 0..2; after the delta from (0, 1): row 2 from the bottom, x 2..3.
        const int row = 3 - y;
        const bool drawn = (row == 0 && x < 3) || (row == 2 && (x == 2 || x == 3));
        QCOMPARE(QColor(first.pixel(x, y)), QColor(drawn ? kIndexOne : kIndexZero));
      }
    // RLE4 too: a run of 5 alternating indices 1 and 0, then the end.
    BmpSpec four = rleSkipping();
    four.bits = 4, four.compression = 2;
    four.pixels = QByteArray("\x05\x10\x00\x01", 4);
    const QImage nibbles = decodeBmp(makeBmp(four));
    QVERIFY(!nibbles.isNull());
    QCOMPARE(QColor(nibbles.pixel(0, 3)), QColor(kIndexOne));
    QCOMPARE(QColor(nibbles.pixel(1, 3)), QColor(kIndexZero));
    QCOMPARE(QColor(nibbles.pixel(4, 3)), QColor(kIndexOne));
    QCOMPARE(QColor(nibbles.pixel(7, 0)), QColor(kIndexZero));
  }

  // An RLE stream cut before its end is refused, never half shown.
  void cutRleIsRefused() {
    BmpSpec s = rleSkipping();
    for (int keep : {0, 3, 7, 10}) {
      s.pixels = rleSkipping().pixels.left(keep);
      QVERIFY2(decodeBmp(makeBmp(s)).isNull(), qPrintable(QString::number(keep)));
    }
  }

  // Qt's own BMP writer's files still read the same.
  void bmpOfQtsWriter() {
    QImage picture(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) picture.setPixel(x, y, qRgb(x * 30, y * 50, 99));
    QCOMPARE(decodeBmp(encoded(picture, "bmp")), picture);
    QCOMPARE(decodeBmp(encoded(picture.convertToFormat(QImage::Format_Indexed8), "bmp")), picture);
  }

  // A frame disposed to the background leaves its place transparent for the
  // next frame (white in the strip); disposed to the previous, the canvas as it was.
  void gifDisposal_data() {
    QTest::addColumn<int>("disposal");
    QTest::addColumn<QRgb>("uncovered");  // frame 2 at (3, 3), 0 for transparent
    QTest::newRow("kept") << 1 << qRgb(255, 0, 0);
    QTest::newRow("to the background") << 2 << QRgb(0);
    QTest::newRow("to the previous") << 3 << QRgb(0);
  }
  void gifDisposal() {
    QFETCH(int, disposal);
    QFETCH(QRgb, uncovered);
    const std::vector<GifFrame> frames = decodeGifFrames(disposedGif(disposal));
    QCOMPARE(frames.size(), size_t(2));
    QCOMPARE(frames[0].image.size(), QSize(4, 4));
    QCOMPARE(frames[0].delayMs, 100);
    QCOMPARE(frames[0].image.pixel(3, 3), qRgb(255, 0, 0));
    QCOMPARE(frames[1].image.pixel(0, 0), qRgb(0, 255, 0));
    QCOMPARE(frames[1].image.pixel(3, 3), uncovered);
    const GifStrip strip = decodeGifStrip(disposedGif(disposal));
    QCOMPARE(strip.strip.pixel(4 + 3, 3), uncovered ? uncovered : qRgb(255, 255, 255));
  }

  // The strip stretched frame by frame is the whole strip stretched by the
  // painter, pixel for pixel, at sizes that shrink, keep and grow it.
  void gifStripStretchedFrameByFrame_data() {
    QTest::addColumn<QByteArray>("gif");
    QTest::addColumn<QSize>("size");
    const QByteArray moving = movingSquareGif(QSize(32, 24), 12);
    QTest::newRow("shrunk") << moving << QSize(100, 8);
    QTest::newRow("to one pixel a frame") << moving << QSize(12, 24);
    QTest::newRow("uneven") << moving << QSize(37, 13);
    QTest::newRow("as large") << moving << QSize(12 * 32, 24);
    QTest::newRow("grown") << moving << QSize(1000, 61);
    QTest::newRow("one pixel") << moving << QSize(1, 1);
    QTest::newRow("still picture") << movingSquareGif(QSize(40, 30), 1) << QSize(17, 45);
    QTest::newRow("disposed to the background") << disposedGif(2) << QSize(5, 3);
    QTest::newRow("disposed to the previous") << disposedGif(3) << QSize(16, 16);
  }
  void gifStripStretchedFrameByFrame() {
    QFETCH(QByteArray, gif);
    QFETCH(QSize, size);
    const GifStrip whole = decodeGifStrip(gif);
    QVERIFY(!whole.strip.isNull());
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
      QPainter p(&expected);
      p.drawImage(QRect(QPoint(0, 0), size), whole.strip);
    }
    const GifStrip over = decodeGifStripOver(gif, size);
    QCOMPARE(over.frames, whole.frames);
    QCOMPARE(over.frameSize, whole.frameSize);
    QCOMPARE(over.strip, expected);
  }

  // A strip wider than 65,536 pixels: every frame shows in its own place
  // (the painter's 16-bit fractions wrap there and show the first frames again).
  void gifStripPastSixteenBits() {
    const int frames = 300, width = 320;
    const QByteArray gif = movingSquareGif(QSize(width, 8), frames);
    const std::vector<GifFrame> each = decodeGifFrames(gif);
    QCOMPARE(each.size(), size_t(frames));
    const GifStrip over = decodeGifStripOver(gif, QSize(100, 8));
    QCOMPARE(over.frames, frames);
    for (int x = 0; x < 100; ++x) {
      // The source column under the target pixel's centre, the left one on a boundary.
      const int source = int(std::ceil((x + 0.5) * frames * width / 100)) - 1;
      const int frame = source / width, column = source % width;
      QCOMPARE(over.strip.pixel(x, 4), each[size_t(frame)].image.pixel(column, 4));
    }
    // And what is cancelled gives nothing.
    const std::atomic<bool> cancelled{true};
    QVERIFY(decodeGifStripOver(gif, QSize(100, 8), &cancelled).strip.isNull());
  }

  // Real LZW streams (as ImageMagick writes them, with growing codes and an
  // interlaced frame) give what Qt's reader gives for a first frame.
  void gifCompressedAsOthersWrite() {
    QTemporaryDir dir;
    QImage picture(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 37; ++x) picture.setPixel(x, y, qRgb((x * 7) % 256 & 0xE0, (y * 11) % 256 & 0xE0, (x * y) % 4 * 64));
    QVERIFY(picture.save(dir.filePath("a.png")));
    for (const QStringList& options : {QStringList{}, QStringList{"-interlace", "GIF"}}) {
      QProcess p;
      p.start("convert", QStringList{dir.filePath("a.png")} + options + QStringList{dir.filePath("a.gif")});
      QVERIFY(p.waitForFinished(30000));
      QCOMPARE(p.exitCode(), 0);
      QFile f(dir.filePath("a.gif"));
      QVERIFY(f.open(QIODevice::ReadOnly));
      const QByteArray bytes = f.readAll();
      const std::vector<GifFrame> frames = decodeGifFrames(bytes);
      QCOMPARE(frames.size(), size_t(1));
      QBuffer buffer;
      buffer.setData(bytes);
      QImageReader reader(&buffer, "gif");
      const QImage qt = reader.read().convertToFormat(QImage::Format_ARGB32);
      QCOMPARE(frames[0].image, qt);
    }
  }

  // The largest entry, then the one of most colours, whatever their order.
  void iconTakesTheBestEntry() {
    auto entry = [](int side, QColor colour) {
      QImage image(side, side, QImage::Format_ARGB32);
      image.fill(colour);
      QByteArray ico = encoded(image, "ico");
      return std::pair{ico.mid(6, 16), ico.mid(22)};
    };
    // Qt's writer makes 32-bit entries; the depth read from the directory is what counts.
    const QList<std::tuple<int, QColor, int>> entries = {
        {16, Qt::red, 32}, {48, Qt::green, 4}, {48, Qt::blue, 32}, {32, Qt::yellow, 32}};
    QByteArray directory, data, ico;
    put16(ico, 0);
    put16(ico, 1);
    put16(ico, quint32(entries.size()));
    qint64 at = 6 + 16 * entries.size();
    for (const auto& [side, colour, bits] : entries) {
      auto [dir, image] = entry(side, colour);
      dir[6] = char(bits), dir[7] = char(0);
      dir[12] = char(at & 0xFF), dir[13] = char((at >> 8) & 0xFF), dir[14] = char((at >> 16) & 0xFF), dir[15] = 0;
      directory += dir;
      data += image;
      at += image.size();
    }
    ico += directory + data;
    const QImage best = firstImage(ico, "ico");
    QCOMPARE(best.size(), QSize(48, 48));
    QCOMPARE(QColor(best.pixel(24, 24)), QColor(Qt::blue));
  }
};

QTEST_MAIN(TestPictureFormats)
#include "test_pictureformats.moc"
