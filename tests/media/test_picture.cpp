// Picture loading in every format, fills, gradients, the element picture
// routine with its special names, the effects and the transparent colours.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "media/filter.h"
#include "media/jpeg.h"
#include "media/picture.h"
#include "model/langue.h"
#include "platform/drives.h"
#include "platform/errors.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::testing;

namespace {

// A GIF of frames of the same size, each of one colour from a palette of four.
// The LZW stream sends a clear code after every two pixels, so that its codes
// stay 3 bits wide.
QByteArray makeGif(QSize size, const QList<int>& frameColours, const QList<QRgb>& palette) {
  QByteArray g("GIF89a");
  auto put16 = [&g](int v) {
    g.append(char(v & 0xFF));
    g.append(char((v >> 8) & 0xFF));
  };
  put16(size.width());
  put16(size.height());
  g.append(char(0xF1));  // global table of 4 entries
  g.append(char(0));
  g.append(char(0));
  for (int i = 0; i < 4; ++i) {
    const QRgb c = palette.value(i);
    g.append(char(qRed(c)));
    g.append(char(qGreen(c)));
    g.append(char(qBlue(c)));
  }
  if (frameColours.size() > 1) g.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  for (int colour : frameColours) {
    g.append("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);  // 100 ms, no transparency
    g.append(char(0x2C));
    put16(0);
    put16(0);
    put16(size.width());
    put16(size.height());
    g.append(char(0));
    g.append(char(2));  // minimum code size
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    auto code = [&](int c) {
      bits |= quint32(c) << count;
      count += 3;
      while (count >= 8) {
        data.append(char(bits & 0xFF));
        bits >>= 8;
        count -= 8;
      }
    };
    const int pixels = size.width() * size.height();
    for (int i = 0; i < pixels; ++i) {
      if (i % 2 == 0) code(4);
      code(colour);
    }
    code(5);
    if (count) data.append(char(bits & 0xFF));
    for (int at = 0; at < data.size(); at += 255) {
      const QByteArray block = data.mid(at, 255);
      g.append(char(block.size()));
      g.append(block);
    }
    g.append(char(0));
  }
  g.append(char(0x3B));
  return g;
}

QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (QByteArray(format) == "jpg") writer.setQuality(100);
  writer.write(image);
  return bytes;
}

QImage solid(QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

bool near(QRgb a, QRgb b, int tolerance = 3) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

const QList<QRgb> kPalette = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};

}  // namespace

class TestPicture : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  TableLangue texts_;
  Lecteurs drives_;
  PictureCells cells_;

  QString write(const QString& name, const QByteArray& bytes) {
    QFile f(dir_.path() + '/' + name);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return "C:\\" + name;
  }
  PictureContext context() { return PictureContext{texts_, drives_, cells_}; }

 private slots:
  void initTestCase() {
    QStringList lines;
    for (int i = 0; i <= 260; ++i) lines << QString("%1,text %1").arg(i);
    texts_.setLines(lines);
    setDriveTable(DriveTable::fromSetting("C=" + dir_.path()));
    winfs::setCurrentDrive("C:");
    drives_ = Lecteurs{"C:", "C:", "C:", "", "", ""};
  }

  // Each kind of file: the natural size, the frame count and what the image holds.
  void formats_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QSize>("picture");  // size of the image's bitmap afterwards
    QTest::addColumn<QRgb>("colour");    // the bitmap's colour at its centre
    const QSize area(100, 80);
    QTest::newRow("jpeg") << "a.jpg" << encoded(solid({64, 48}, QColor(200, 40, 40)), "jpg") << QSize(64, 48) << 1
                          << area << qRgb(200, 40, 40);
    QTest::newRow("jpeg, long extension") << "b.JPEG" << encoded(solid({30, 10}, Qt::blue), "jpg") << QSize(30, 10)
                                          << 1 << area << qRgb(0, 0, 255);
    QTest::newRow("bmp keeps its own size") << "c.bmp" << encoded(solid({30, 20}, QColor(10, 200, 30)), "bmp")
                                            << QSize(30, 20) << 1 << QSize(30, 20) << qRgb(10, 200, 30);
    QTest::newRow("ico") << "d.ico" << encoded(solid({32, 32}, QColor(0, 128, 255)), "ico") << QSize(32, 32) << 1
                         << area << qRgb(0, 128, 255);
    QTest::newRow("gif, one frame") << "e.gif" << makeGif({20, 10}, {2}, kPalette) << QSize(20, 10) << 1 << area
                                    << qRgb(0, 0, 255);
    QTest::newRow("gif, animated") << "f.GIF" << makeGif({50, 40}, {0, 1, 2, 3}, kPalette) << QSize(200, 40) << 4
                                   << area << qRgb(0, 0, 255);
    QTest::newRow("other format by content") << "g.pic" << encoded(solid({25, 15}, QColor(9, 9, 90)), "png")
                                             << QSize(25, 15) << 1 << QSize(25, 15) << qRgb(9, 9, 90);
  }
  void formats() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, natural);
    QFETCH(int, frames);
    QFETCH(QSize, picture);
    QFETCH(QRgb, colour);
    ScriptedUi ui;
    ImageControl image;
    image.resize(100, 80);
    cells_.NbImagesGif = 7;
    QVERIFY(ChargeImage(image, write(name, bytes), cells_, texts_));
    QVERIFY2(ui.messages().isEmpty(), qPrintable(ui.messages().join('|')));
    QCOMPARE(QSize(cells_.LargeurImage, cells_.HauteurImage), natural);
    QCOMPARE(cells_.NbImagesGif, frames);
    QCOMPARE(image.picture().size(), picture);
    const QRgb centre = image.picture().pixel(picture.width() / 2, picture.height() / 2);
    QVERIFY2(near(centre, colour), qPrintable(QString::number(centre, 16)));

    // The player loads the same pictures.
    ImageControl other;
    other.resize(100, 80);
    QVERIFY(LoadPicture(other, "C:\\" + name, texts_));
    QCOMPARE(other.picture().size(), picture);
  }

  void animatedGifBecomesItsStrip() {
    ImageControl image;
    image.resize(200, 40);
    QVERIFY(ChargeImage(image, write("strip.gif", makeGif({50, 40}, {3, 2, 1, 0}, kPalette)), cells_, texts_));
    QCOMPARE(cells_.NbImagesGif, 4);
    for (int i = 0; i < 4; ++i)
      for (QPoint p : {QPoint(i * 50, 0), QPoint(i * 50 + 49, 39)})
        QCOMPARE(image.picture().pixel(p), kPalette[3 - i]);
  }

  void jpegScalesWhileDecoding() {
    const QByteArray bytes = encoded(solid({800, 600}, Qt::red), "jpg");
    QCOMPARE(jpegSize(bytes), QSize(800, 600));
    QCOMPARE(decodeJpeg(bytes).image.size(), QSize(800, 600));
    QCOMPARE(decodeJpeg(bytes, QSize(100, 75)).image.size(), QSize(100, 75));
    QCOMPARE(decodeJpeg(bytes, QSize(101, 75)).image.size(), QSize(200, 150));
    QCOMPARE(decodeJpeg(bytes, QSize(400, 300)).naturalSize, QSize(800, 600));
    // A large picture lives in a buffer of its own; it behaves as any other.
    const JpegResult large = decodeJpeg(encoded(solid({2048, 1536}, Qt::blue), "jpg"));
    QCOMPARE(large.image.size(), QSize(2048, 1536));
    QVERIFY(near(large.image.pixel(2047, 1535), qRgb(0, 0, 255)));
    QImage copy = large.image;
    copy.setPixel(0, 0, qRgb(1, 1, 1));
    QVERIFY(near(large.image.pixel(0, 0), qRgb(0, 0, 255)));
  }

  // Damaged files of every kind: a failure shown, never a crash.
  void damagedFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray jpeg = encoded(solid({64, 64}, Qt::green), "jpg");
    const QByteArray gif = makeGif({30, 30}, {0, 1}, kPalette);
    const QByteArray bmp = encoded(solid({40, 40}, Qt::green), "bmp");
    const QByteArray ico = encoded(solid({32, 32}, Qt::green), "ico");
    QByteArray hugeJpeg = jpeg;  // a header claiming 65000 x 65000
    for (int i = 0; i + 8 < hugeJpeg.size(); ++i)
      if (quint8(hugeJpeg[i]) == 0xFF && quint8(hugeJpeg[i + 1]) == 0xC0) {
        hugeJpeg[i + 5] = char(0xFD);
        hugeJpeg[i + 6] = char(0xE8);
        hugeJpeg[i + 7] = char(0xFD);
        hugeJpeg[i + 8] = char(0xE8);
        break;
      }
    QByteArray bmpHuge = bmp;
    bmpHuge[18] = char(0xFF);
    bmpHuge[19] = char(0xFF);
    bmpHuge[20] = char(0xFF);
    bmpHuge[21] = char(0x7F);
    QTest::newRow("jpeg cut in half") << "t1.jpg" << jpeg.left(jpeg.size() / 2);
    QTest::newRow("jpeg header only") << "t2.jpg" << jpeg.left(20);
    QTest::newRow("jpeg huge header") << "t3.jpg" << hugeJpeg;
    QTest::newRow("jpeg empty") << "t4.jpg" << QByteArray();
    QTest::newRow("jpeg of garbage") << "t5.jpg" << QByteArray(500, 'x');
    QTest::newRow("gif header only") << "t6.gif" << gif.left(13);
    QTest::newRow("gif cut in its first frame") << "t6b.gif" << gif.left(gif.size() / 3);
    QTest::newRow("gif of garbage") << "t7.gif" << QByteArray("GIF89a") + QByteArray(300, '\x7f');
    QTest::newRow("bmp cut short") << "t8.bmp" << bmp.left(30);
    QTest::newRow("bmp huge width") << "t9.bmp" << bmpHuge;
    QTest::newRow("ico cut short") << "t10.ico" << ico.left(10);
    QTest::newRow("wmf of garbage") << "t11.wmf" << QByteArray(100, '\x01');
    QTest::newRow("emf empty") << "t12.emf" << QByteArray();
  }
  void damagedFiles() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    ScriptedUi ui;
    ImageControl image;
    image.resize(50, 50);
    const QString file = write(name, bytes);
    QVERIFY(!ChargeImage(image, file, cells_, texts_));
    QCOMPARE(ui.messages(), QStringList{"Error 6: text 43 " + file + " text 45"});
    // The player's decoding errors go to its caller as a file that cannot be opened.
    ImageControl other;
    other.resize(50, 50);
    QVERIFY_THROWS_EXCEPTION(IoError, LoadPicture(other, file, texts_));
  }

  void everyCutOfAJpegFails() {
    ScriptedUi ui;
    const QByteArray jpeg = encoded(solid({48, 48}, Qt::green), "jpg");
    ImageControl image;
    image.resize(48, 48);
    for (int n = 0; n < jpeg.size() - 2; n += 7) {
      const JpegResult r = decodeJpeg(jpeg.left(n));
      QVERIFY2(r.image.isNull() && !r.error.isEmpty(), qPrintable(QString::number(n)));
    }
    QVERIFY(!decodeJpeg(jpeg).image.isNull());
  }

  void unknownFormatKeepsThePicture() {
    ScriptedUi ui;
    ImageControl image;
    image.setPicture(solid({5, 5}, Qt::cyan));
    const QString file = write("notes.xyz", "plain words, no picture");
    QVERIFY(!ChargeImage(image, file, cells_, texts_));
    QCOMPARE(ui.messages(), QStringList{"text 42"});
    QCOMPARE(image.picture().pixel(2, 2), qRgb(0, 255, 255));
    QVERIFY(!LoadPicture(image, file, texts_));
    QCOMPARE(ui.messages().size(), 2);
  }

  void fills() {
    ImageControl image;
    image.resize(7, 3);
    image.setPicture(solid({2, 2}, Qt::black));
    RemplitCouleur(image, winRgb(1, 2, 3));
    QCOMPARE(image.picture().size(), QSize(7, 3));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 7; ++x) QCOMPARE(image.picture().pixel(x, y), qRgb(1, 2, 3));
  }

  void gradients_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QRgb>>("colours");
    // Red to blue.  On 2 x 2, only bands 25 and 74 (left to right) are not empty.
    QTest::newRow("2x2 left to right") << QSize(2, 2) << "text 180" << QList<QPoint>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}
                                       << QList<QRgb>{qRgb(191, 0, 64), qRgb(191, 0, 64), qRgb(66, 0, 189),
                                                      qRgb(66, 0, 189)};
    QTest::newRow("2x2 top to bottom") << QSize(2, 2) << "text 181" << QList<QPoint>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}
                                       << QList<QRgb>{qRgb(191, 0, 64), qRgb(191, 0, 64), qRgb(66, 0, 189),
                                                      qRgb(66, 0, 189)};
    // 200 wide: band i covers x = 2i and 2i + 1, colour r = 255 + [i x -2.55], halves to even.
    QTest::newRow("200 wide, band by band") << QSize(200, 3) << "text 180"
                                            << QList<QPoint>{{0, 0}, {2, 0}, {3, 1}, {198, 0}, {199, 2}}
                                            << QList<QRgb>{qRgb(255, 0, 0), qRgb(252, 0, 3), qRgb(252, 0, 3),
                                                           qRgb(3, 0, 252), qRgb(3, 0, 252)};
    QTest::newRow("200 high, band by band") << QSize(3, 200) << "text 181" << QList<QPoint>{{0, 0}, {1, 5}, {2, 199}}
                                            << QList<QRgb>{qRgb(255, 0, 0), qRgb(250, 0, 5), qRgb(3, 0, 252)};
    QTest::newRow("circles") << QSize(101, 101) << "text 182" << QList<QPoint>{{0, 0}, {100, 100}, {50, 50}}
                             << QList<QRgb>{qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255)};
  }
  void gradients() {
    QFETCH(QSize, size);
    QFETCH(QString, kind);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QRgb>, colours);
    ImageControl image;
    image.resize(size);
    RemplitDegrade(image, winRgb(255, 0, 0), winRgb(0, 0, 255), kind, texts_);
    QCOMPARE(image.picture().size(), size);
    for (int i = 0; i < points.size(); ++i)
      QVERIFY2(image.picture().pixel(points[i]) == colours[i],
               qPrintable(QString("%1,%2: %3").arg(points[i].x()).arg(points[i].y()).arg(image.picture().pixel(points[i]), 0, 16)));
  }

  void sameColoursGiveASolidGradient() {
    for (const char* kind : {"text 180", "text 181", "text 182"}) {
      ImageControl image;
      image.resize(37, 23);
      RemplitDegrade(image, winRgb(255, 0, 0), winRgb(255, 0, 0), kind, texts_);
      for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) QCOMPARE(image.picture().pixel(x, y), qRgb(255, 0, 0));
    }
  }

  void specialNames() {
    ScriptedUi ui;
    PictureContext c = context();
    ImageControl image;
    image.resize(4, 4);
    QVERIFY(AfficheImage(c, "text 120", image, "", "", winRgb(0, 0, 200), kWhite, "", "text 200"));
    QCOMPARE(image.picture().pixel(3, 3), qRgb(0, 0, 200));
    QVERIFY(AfficheImage(c, "text 122", image, "", "", winRgb(0, 0, 200), kWhite, "", "text 200"));
    QCOMPARE(image.picture().pixel(0, 0), qRgb(0, 0, 0));
    QVERIFY(AfficheImage(c, "text 121", image, "", "", winRgb(255, 0, 0), winRgb(0, 0, 255), "text 180", ""));
    QCOMPARE(image.picture().pixel(0, 0), qRgb(224, 0, 31));  // band 12 is the first to cover x = 0
    // Nothing drawn, but the effect still applies: black inverted.
    RemplitCouleur(image, kBlack);
    QVERIFY(AfficheImage(c, "text 123", image, "", "", kWhite, kWhite, "", "text 216"));
    QCOMPARE(image.picture().pixel(1, 1), qRgb(255, 255, 255));
    QVERIFY(!image.transparent());
    QVERIFY(AfficheImage(c, "text 123", image, "", "", kWhite, kWhite, "", "text 202"));
    QVERIFY(image.transparent());
    QVERIFY(ui.messages().isEmpty());
  }

  void elementPictureFromTheDrives() {
    ScriptedUi ui;
    QDir().mkpath(dir_.path() + "/images");
    QFile f(dir_.path() + "/images/photo.jpg");
    f.open(QIODevice::WriteOnly);
    f.write(encoded(solid({40, 30}, QColor(250, 250, 250)), "jpg"));
    f.close();
    PictureContext c = context();
    drives_.LecteurCourant = "Q:";  // no such drive: the CD drive's turn
    ImageControl image;
    image.resize(40, 30);
    QVERIFY(AfficheImage(c, "\\IMAGES\\Photo.JPG", image, "Position 1", "Position 2", kWhite, kWhite, "", "text 204"));
    QCOMPARE(drives_.LecteurCourant, QString("C:"));
    QCOMPARE(QSize(cells_.LargeurImage, cells_.HauteurImage), QSize(40, 30));
    // Filter 204 blends with red: 250 -> 252 / 125 / 125.
    QVERIFY(near(image.picture().pixel(20, 15), qRgb(252, 125, 125), 2));
    QVERIFY(ui.messages().isEmpty());
  }

  void elementPictureFailures() {
    ScriptedUi ui;
    PictureContext c = context();
    ImageControl image;
    image.resize(10, 10);
    QVERIFY(!AfficheImage(c, "\\gone.jpg", image, "Position 1", "Position 2", kWhite, kWhite, "", ""));
    QCOMPARE(ui.messages(), QStringList{"Position 1 text 43 \\gone.jpg text 44"});
    ui.clear();
    drives_.LecteurCourant = "C:";
    write("bad.gif", "GIF89a broken");
    QVERIFY(!AfficheImage(c, "\\bad.gif", image, "Position 1", "Position 2", kWhite, kWhite, "", ""));
    QCOMPARE(ui.messages(), QStringList{"Error 6: text 43 C:\\bad.gif text 45"});
  }

  void playerElementPictureFailures() {
    ScriptedUi ui;
    int closed = 0;
    PictureContext c = context();
    c.closeMainWindow = [&closed] { ++closed; };
    ImageControl image;
    image.resize(10, 10);
    drives_.LecteurCourant = "C:";
    QVERIFY(!playerside::AfficheImage(c, "\\gone.jpg", image, "Position 1", "Position 2", kWhite, kWhite, "", ""));
    QCOMPARE(ui.messages(), (QStringList{"text 41", "Position 1text 43 \\gone.jpg text 44"}));
    QCOMPARE(closed, 1);
    ui.clear();
    drives_.LecteurCourant = "C:";  // the miss left it on the empty Lecteur4
    write("bad2.jpg", "not a jpeg at all");
    QVERIFY(!playerside::AfficheImage(c, "\\bad2.jpg", image, "Position 1", "Position 2", kWhite, kWhite, "", ""));
    QCOMPARE(ui.messages(), QStringList{"Position 2text 43 C:\\bad2.jpg text 45"});
    QCOMPARE(closed, 1);
    // Transparent filters leave the player's image opaque and draw no effect.
    RemplitCouleur(image, kBlack);
    QVERIFY(playerside::AfficheImage(c, "text 123", image, "", "", kWhite, kWhite, "", "text 201"));
    QVERIFY(!image.transparent());
    QCOMPARE(image.picture().pixel(0, 0), qRgb(0, 0, 0));
    QVERIFY(playerside::AfficheImage(c, "text 123", image, "", "", kWhite, kWhite, "", "text 216"));
    QCOMPARE(image.picture().pixel(0, 0), qRgb(255, 255, 255));
  }

  void effects_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QRgb>("expected");  // from (100, 150, 200)
    QTest::newRow("204 red") << 204 << qRgb(178, 75, 100);
    QTest::newRow("205 lime") << 205 << qRgb(50, 202, 100);
    QTest::newRow("206 green") << 206 << qRgb(50, 139, 100);
    QTest::newRow("207 aqua") << 207 << qRgb(50, 202, 228);
    QTest::newRow("208 blue") << 208 << qRgb(50, 75, 228);
    QTest::newRow("209 maroon") << 209 << qRgb(114, 75, 100);
    QTest::newRow("210 yellow") << 210 << qRgb(178, 202, 100);
    QTest::newRow("211 purple") << 211 << qRgb(114, 75, 164);
    QTest::newRow("212 white") << 212 << qRgb(178, 202, 228);
    QTest::newRow("213 white 25 %") << 213 << qRgb(139, 176, 214);
    QTest::newRow("214 black") << 214 << qRgb(50, 75, 100);
    QTest::newRow("215 black 25 %") << 215 << qRgb(75, 112, 150);
    QTest::newRow("216 inverted") << 216 << qRgb(155, 105, 55);
    QTest::newRow("200 unchanged") << 200 << qRgb(100, 150, 200);
    QTest::newRow("unknown unchanged") << 999 << qRgb(100, 150, 200);
  }
  void effects() {
    QFETCH(int, filter);
    QFETCH(QRgb, expected);
    ImageControl image;
    image.resize(3, 2);
    RemplitCouleur(image, winRgb(100, 150, 200));
    EffetImage(filter == 999 ? "no such filter" : QString("text %1").arg(filter), image, texts_);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        QVERIFY2(image.picture().pixel(x, y) == expected, qPrintable(QString::number(image.picture().pixel(x, y), 16)));
  }

  void transparentColours() {
    ImageControl image;
    image.resize(4, 3);
    RemplitCouleur(image, kWhite);
    image.canvas().setPixel(0, 2, qRgb(0, 0, 255));
    image.canvas().setPixel(3, 0, qRgb(0, 0, 255));
    WinColour key = 0;
    AppliqueTransparence(image, "text 203", texts_, key);
    QCOMPARE(key, winRgb(0, 0, 255));
    QVERIFY(image.transparent());
    const QImage shown = image.rendered();
    QCOMPARE(qAlpha(shown.pixel(0, 2)), 0);
    QCOMPARE(qAlpha(shown.pixel(3, 0)), 0);
    QCOMPARE(shown.pixel(1, 1), qRgb(255, 255, 255));

    AppliqueTransparence(image, "text 201", texts_, key);
    QCOMPARE(key, kWhite);
    QCOMPARE(qAlpha(image.rendered().pixel(1, 1)), 0);
    AppliqueTransparence(image, "text 202", texts_, key);
    QCOMPARE(key, kBlack);
    AppliqueTransparence(image, "text 200", texts_, key);
    QCOMPARE(key, kColourNone);
    QVERIFY(!image.transparent());
    QCOMPARE(qAlpha(image.rendered().pixel(1, 1)), 255);

    // An empty picture has no bottom-left pixel: no transparent colour.
    ImageControl empty;
    empty.resize(0, 0);
    AppliqueTransparence(empty, "text 203", texts_, key);
    QCOMPARE(key, kColourNone);
    QVERIFY(!empty.keyColour());
  }
};

QTEST_MAIN(TestPicture)
#include "test_picture.moc"
