// Enhanced metafiles written with libuemf, played by our record player.
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>

#include <uemf.h>

#include "media/emf.h"
#include "media/picture.h"
#include "model/langue.h"
#include "platform/drives.h"
#include "common/scriptedui.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::testing;

namespace {

// Builds a metafile in memory through libuemf and hands back its bytes.  The
// reference device has 96 pixels an inch.
class EmfWriter {
 public:
  // bounds in device pixels, frame in hundredths of a millimetre; the
  // reference device's size in pixels and in millimetres.
  EmfWriter(const QString& path, QRect bounds, QRect frame, QSize device = {960, 960}, QSize millimetres = {254, 254})
      : path_(path) {
    emf_start(path.toLocal8Bit().constData(), 1 << 16, 1 << 16, &et_);
    emf_htable_create(128, 128, &eht_);
    add(U_EMRHEADER_set(rect(bounds), rect(frame), nullptr, 0, nullptr, sizel_set(device.width(), device.height()),
                        sizel_set(millimetres.width(), millimetres.height()), 0));
  }
  void add(char* record) { emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), et_, 1); }
  void select(uint32_t h) { add(selectobject_set(h, eht_)); }
  uint32_t brush(QRgb c) {
    uint32_t h = 0;
    add(createbrushindirect_set(&h, eht_, logbrush_set(U_BS_SOLID, colour(c), 0)));
    return h;
  }
  uint32_t pen(int style, int width, QRgb c) {
    uint32_t h = 0;
    add(createpen_set(&h, eht_, logpen_set(uint32_t(style), point_set(width, 0), colour(c))));
    return h;
  }
  uint32_t font(int height, const char* face) {
    uint16_t* name = U_Utf8ToUtf16le(face, 0, nullptr);
    const U_LOGFONT lf = logfont_set(height, 0, 0, 0, 400, 0, 0, 0, U_ANSI_CHARSET, 0, 0, 0, 0, name);
    std::free(name);
    uint32_t h = 0;
    add(extcreatefontindirectw_set(&h, eht_, reinterpret_cast<const char*>(&lf), nullptr));
    return h;
  }
  QByteArray finish() {
    add(U_EMREOF_set(0, nullptr, et_));
    emf_finish(et_, eht_);
    emf_free(&et_);
    emf_htable_free(&eht_);
    QFile f(path_);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
  static U_COLORREF colour(QRgb c) { return U_RGB(qRed(c), qGreen(c), qBlue(c)); }
  static U_RECTL rect(QRect r) { return rectl_set(pointl_set(r.left(), r.top()), pointl_set(r.right(), r.bottom())); }
  static U_RECTL box(int l, int t, int r, int b) { return rectl_set(pointl_set(l, t), pointl_set(r, b)); }

 private:
  QString path_;
  EMFTRACK* et_ = nullptr;
  EMFHANDLES* eht_ = nullptr;
};

const QRgb kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255), kWhitePixel = qRgb(255, 255, 255), kBlackPixel = qRgb(0, 0, 0);

// The picture played over an image of size filled with background.
QImage played(const QByteArray& bytes, QSize size, QRgb background = kBlackPixel) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(background);
  auto emf = EmfPicture::parse(bytes);
  if (!emf) return QImage();
  QPainter p(&image);
  emf->play(p, QRectF(QPointF(0, 0), size));
  return image;
}

int countOf(const QImage& image, QRect area, QRgb colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  return n;
}

// The extent of colour along the row and the column through the centre.
QSize extentOf(const QImage& image, QRgb colour) {
  const int cx = image.width() / 2, cy = image.height() / 2;
  return QSize(countOf(image, QRect(0, cy, image.width(), 1), colour), countOf(image, QRect(cx, 0, 1, image.height()), colour));
}

}  // namespace

class TestEmf : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QByteArray picture_;

  // A 200 x 100 pixel picture (frame 5291 x 2646 hundredths of a millimetre):
  // white, with a red rectangle over its left half.
  QByteArray makePicture() {
    EmfWriter w(dir_.path() + "/made.emf", QRect(0, 0, 200, 100), QRect(0, 0, 5292, 2646));
    w.select(w.brush(qRgb(255, 255, 255)));
    w.select(w.pen(U_PS_NULL, 0, 0));
    w.add(U_EMRRECTANGLE_set(EmfWriter::box(0, 0, 200, 100)));
    w.select(w.brush(kRed));
    w.add(U_EMRRECTANGLE_set(EmfWriter::box(0, 0, 100, 100)));
    return w.finish();
  }

 private slots:
  void initTestCase() {
    picture_ = makePicture();
    setDriveTable(DriveTable::fromSetting("C=" + dir_.path()));
  }

  void sizeAndPixels() {
    auto emf = EmfPicture::parse(picture_);
    QVERIFY(emf);
    QCOMPARE(emf->size(), QSize(200, 100));
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    emf->play(p, QRectF(0, 0, 100, 50));
    p.end();
    QCOMPARE(image.pixel(20, 25), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(80, 25), qRgb(255, 255, 255));
  }

  void loadsAsAnElementPicture() {
    ScriptedUi ui;
    QFile f(dir_.path() + "/Made.Emf");
    TableLangue texts;
    PictureCells cells;
    ImageControl image;
    image.resize(40, 20);
    QVERIFY(ChargeImage(image, "C:\\MADE.EMF", cells, texts));
    QCOMPARE(QSize(cells.LargeurImage, cells.HauteurImage), QSize(200, 100));
    QCOMPARE(image.picture().pixel(5, 10), qRgb(255, 0, 0));
    QVERIFY(ui.messages().isEmpty());
  }

  // A circle stays a circle: the frame, not the bounds the header gives in
  // device pixels, fills the target.
  void circleStaysACircle() {
    // A 100 x 100 pixel frame; the bounds claim a wide strip.
    EmfWriter w(dir_.path() + "/circle.emf", QRect(0, 0, 200, 50), QRect(0, 0, 2646, 2646));
    w.select(w.pen(U_PS_NULL, 0, 0));
    w.select(w.brush(kBlue));
    w.add(U_EMRELLIPSE_set(EmfWriter::box(0, 0, 100, 100)));
    const QByteArray bytes = w.finish();
    auto emf = EmfPicture::parse(bytes);
    QVERIFY(emf);
    QCOMPARE(emf->size(), QSize(100, 100));
    for (QSize target : {QSize(100, 100), QSize(60, 60)}) {
      const QImage image = played(bytes, target);
      const QSize extent = extentOf(image, kBlue);
      QVERIFY2(std::abs(extent.width() - extent.height()) <= 1 && extent.width() >= target.width() - 2,
               qPrintable(QString("%1 x %2").arg(extent.width()).arg(extent.height())));
      QCOMPARE(image.pixel(2, 2), kBlackPixel);  // outside the circle, in a corner
    }
  }

  // GDI's defaults: a white brush, a black pen one pixel wide.
  void defaultBrushIsWhite() {
    EmfWriter w(dir_.path() + "/defaults.emf", QRect(0, 0, 99, 99), QRect(0, 0, 2646, 2646));
    w.add(U_EMRRECTANGLE_set(EmfWriter::box(10, 10, 90, 90)));
    const QRgb grey = qRgb(128, 128, 128);
    const QImage image = played(w.finish(), {100, 100}, grey);
    QCOMPARE(image.pixel(50, 50), kWhitePixel);
    QCOMPARE(image.pixel(5, 5), grey);
    QCOMPARE(countOf(image, QRect(30, 9, 1, 3), kBlackPixel), 1);
  }

  // Open curves are stroked, never filled; a path is filled and stroked as asked.
  void openCurvesAndPaths() {
    EmfWriter w(dir_.path() + "/curves.emf", QRect(0, 0, 199, 99), QRect(0, 0, 5292, 2646));
    w.select(w.brush(kRed));
    w.select(w.pen(U_PS_SOLID, 3, kBlue));
    const U_POINTL vee[] = {pointl_set(10, 10), pointl_set(50, 90), pointl_set(90, 10)};
    w.add(U_EMRPOLYLINE_set(EmfWriter::box(10, 10, 90, 90), 3, vee));
    const U_POINTL bezier[] = {pointl_set(10, 10), pointl_set(10, 90), pointl_set(90, 90), pointl_set(90, 10)};
    w.add(U_EMRPOLYBEZIER_set(EmfWriter::box(10, 10, 90, 90), 4, bezier));
    // A triangle as a path: filled red, with no outline.
    w.add(U_EMRBEGINPATH_set());
    const U_POINTL triangle[] = {pointl_set(110, 10), pointl_set(190, 10), pointl_set(150, 90)};
    w.add(U_EMRPOLYGON_set(EmfWriter::box(110, 10, 190, 90), 3, triangle));
    w.add(U_EMRENDPATH_set());
    w.add(U_EMRFILLPATH_set(EmfWriter::box(110, 10, 190, 90)));
    const QImage image = played(w.finish(), {200, 100});
    QCOMPARE(countOf(image, QRect(0, 0, 100, 100), kRed), 0);
    QVERIFY(countOf(image, QRect(0, 0, 100, 100), kBlue) > 200);
    QCOMPARE(image.pixel(150, 30), kRed);
    QCOMPARE(countOf(image, QRect(100, 0, 100, 100), kBlue), 0);
  }

  // Mapping mode, window and viewport, the world transform and clipping.
  void mappingTransformAndClip() {
    EmfWriter w(dir_.path() + "/mapped.emf", QRect(0, 0, 99, 99), QRect(0, 0, 2646, 2646));
    w.add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    w.add(U_EMRSETWINDOWEXTEX_set(sizel_set(1000, 1000)));
    w.add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(100, 100)));
    w.select(w.pen(U_PS_NULL, 0, 0));
    w.select(w.brush(kRed));
    w.add(U_EMRRECTANGLE_set(EmfWriter::box(0, 0, 500, 500)));  // the top-left quarter
    w.add(U_EMRSETWORLDTRANSFORM_set(xform_set(2, 0, 0, 2, 0, 0)));
    w.add(U_EMRINTERSECTCLIPRECT_set(EmfWriter::box(250, 0, 500, 250)));  // right half, top half, in logical units
    w.select(w.brush(kBlue));
    w.add(U_EMRRECTANGLE_set(EmfWriter::box(0, 0, 1000, 1000)));
    const QImage image = played(w.finish(), {100, 100});
    QCOMPARE(image.pixel(25, 25), kRed);
    QCOMPARE(image.pixel(75, 25), kBlue);
    QCOMPARE(image.pixel(75, 75), kBlackPixel);
    QCOMPARE(image.pixel(25, 75), kBlackPixel);
  }

  // A pen narrower than one device pixel draws one pixel wide.
  void hairlinePenDraws() {
    EmfWriter w(dir_.path() + "/hairline.emf", QRect(0, 0, 99, 99), QRect(0, 0, 2646, 2646));
    w.add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    w.add(U_EMRSETWINDOWEXTEX_set(sizel_set(10000, 10000)));
    w.add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(100, 100)));
    w.select(w.pen(U_PS_SOLID, 20, kWhitePixel));  // a fifth of a pixel
    const U_POINTL line[] = {pointl_set(500, 5000), pointl_set(9500, 5000)};
    w.add(U_EMRPOLYLINE_set(EmfWriter::box(0, 0, 100, 100), 2, line));
    const QImage image = played(w.finish(), {100, 100});
    QVERIFY(countOf(image, QRect(5, 48, 90, 4), kWhitePixel) >= 88);
  }

  // Under uneven scales (a device of 4 by 3.336 pixels a millimetre shown at
  // 96 dpi: x by 0.945, y by 1.133) a pen one device pixel wide is too thin
  // only across vertical lines: each of them is still drawn, one pixel wide.
  void hairlinesUnderUnevenScales() {
    // 300 x 100 pixels at 96 dpi: 317.5 x 88.3 device pixels.
    EmfWriter w(dir_.path() + "/uneven.emf", QRect(0, 0, 317, 88), QRect(0, 0, 7938, 2646), {4000, 3336}, {1000, 1000});
    w.select(w.pen(U_PS_SOLID, 1, kWhitePixel));
    std::vector<int> columns;
    for (int x = 5; x < 315; x += 7) {
      const U_POINTL line[] = {pointl_set(x, 10), pointl_set(x, 80)};
      w.add(U_EMRPOLYLINE_set(EmfWriter::box(x, 10, x, 80), 2, line));
      columns.push_back(x);
    }
    for (int y = 5; y < 85; y += 20) {
      const U_POINTL line[] = {pointl_set(0, y), pointl_set(3, y)};
      w.add(U_EMRPOLYLINE_set(EmfWriter::box(0, y, 3, y), 2, line));
    }
    const QImage image = played(w.finish(), {300, 100});
    const double sx = 300 / 317.5;
    for (int x : columns) {
      const int at = int(x * sx);
      const int width = countOf(image, QRect(at - 2, 50, 5, 1), kWhitePixel);
      QVERIFY2(width >= 1 && width <= 2, qPrintable(QString("line at %1: %2 pixels wide").arg(x).arg(width)));
    }
    // Across the other axis the pen keeps its own width.
    for (int y = 5; y < 85; y += 20) {
      const int height = countOf(image, QRect(1, int(y * 1.133) - 3, 1, 7), kWhitePixel);
      QVERIFY2(height >= 1 && height <= 2, qPrintable(QString("line at %1: %2 pixels high").arg(y).arg(height)));
    }
  }

  // Bitmaps keep their rows the right way up; text is drawn in its colour.
  void bitmapsAndText() {
    EmfWriter w(dir_.path() + "/bitmap.emf", QRect(0, 0, 99, 99), QRect(0, 0, 2646, 2646));
    U_BITMAPINFOHEADER header = bitmapinfoheader_set(2, 2, 1, 24, U_BI_RGB, 16, 0, 0, 0, 0);
    PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
    // Bottom row first: red, blue / then white, black on top.
    char pixels[16] = {0, 0, char(255), char(255), 0, 0, 0, 0, char(255), char(255), char(255), 0, 0, 0, 0, 0};
    w.add(U_EMRSTRETCHDIBITS_set(EmfWriter::box(0, 0, 50, 50), pointl_set(0, 0), pointl_set(50, 50), pointl_set(0, 0),
                                 pointl_set(2, 2), U_DIB_RGB_COLORS, U_SRCCOPY, info, 16, pixels));
    std::free(info);
    w.select(w.font(-30, "Liberation Sans"));
    w.add(U_EMRSETTEXTCOLOR_set(EmfWriter::colour(kRed)));
    w.add(U_EMRSETBKMODE_set(U_TRANSPARENT));
    uint16_t* text = U_Utf8ToUtf16le("HH", 0, nullptr);
    uint32_t advances[2] = {20, 20};
    char* emrtext = emrtext_set(pointl_set(55, 55), 2, 2, text, U_ETO_NONE, U_RCL_DEF, advances);
    w.add(U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(emrtext)));
    std::free(emrtext);
    std::free(text);
    const QImage image = played(w.finish(), {100, 100});
    QCOMPARE(image.pixel(12, 12), kWhitePixel);
    QCOMPARE(image.pixel(37, 12), kBlackPixel);
    QCOMPARE(image.pixel(12, 37), kRed);
    QCOMPARE(image.pixel(37, 37), kBlue);
    QVERIFY(countOf(image, QRect(55, 55, 45, 45), kRed) > 40);
    QCOMPARE(countOf(image, QRect(50, 0, 50, 50), kRed), 0);
  }

  // A cut or corrupted file is refused before it is played.
  void damagedMetafiles() {
    for (int n = 0; n < picture_.size(); n += 3) QVERIFY(!EmfPicture::parse(picture_.left(n)));
    QByteArray bad = picture_;
    bad[4] = char(0xFF);  // the header's length
    bad[5] = char(0xFF);
    QVERIFY(!EmfPicture::parse(bad));
    bad = picture_;
    bad[40] = 'X';  // the signature
    QVERIFY(!EmfPicture::parse(bad));
    // Corrupted record contents reach the player: no crash.
    QRandomGenerator random(11);
    QImage image(20, 10, QImage::Format_RGB32);
    for (int round = 0; round < 300; ++round) {
      QByteArray bytes = picture_;
      for (int i = 0; i < 1 + int(random.bounded(6)); ++i)
        bytes[int(random.bounded(quint32(bytes.size())))] = char(random.bounded(256));
      if (auto emf = EmfPicture::parse(bytes)) {
        QPainter p(&image);
        emf->play(p, QRectF(0, 0, 20, 10));
      }
    }
  }
};

QTEST_MAIN(TestEmf)
#include "test_emf.moc"
