// Windows metafiles written with libuemf, played by our record player.
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <uwmf.h>

#include "media/picture.h"
#include "media/wmf.h"
#include "model/langue.h"
#include "platform/drives.h"
#include "common/scriptedui.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::testing;

namespace {

// Builds a metafile in memory through libuemf and hands back its bytes.
class WmfWriter {
 public:
  // Placeable when inches is given; dpi logical units per inch.
  WmfWriter(const QString& path, std::optional<QSizeF> inches, int dpi) : path_(path) {
    wmf_start(path.toLocal8Bit().constData(), 1 << 16, 1 << 16, &wt_);
    wmf_htable_create(128, 128, &wht_);
    U_PAIRF* size = inches ? U_PAIRF_set(float(inches->width()), float(inches->height())) : nullptr;
    wmf_header_append(reinterpret_cast<U_METARECORD*>(U_WMRHEADER_set(size, unsigned(dpi))), wt_, 1);
    std::free(size);
  }
  void add(char* record) { wmf_append(reinterpret_cast<U_METARECORD*>(record), wt_, 1); }
  uint32_t brush(QRgb c) {
    uint32_t h = 0;
    add(wcreatebrushindirect_set(&h, wht_, U_WLOGBRUSH_set(U_BS_SOLID, colour(c), 0)));
    return h;
  }
  uint32_t pen(int style, int width, QRgb c) {
    uint32_t h = 0;
    add(wcreatepenindirect_set(&h, wht_, U_PEN_set(uint16_t(style), uint16_t(width), colour(c))));
    return h;
  }
  uint32_t font(int height, const char* face) {
    uint32_t h = 0;
    U_FONT* f = U_FONT_set(int16_t(height), 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, const_cast<char*>(face));
    add(wcreatefontindirect_set(&h, wht_, f));
    std::free(f);
    return h;
  }
  void select(uint32_t h) { add(wselectobject_set(h, wht_)); }
  // A record of function with its parameter words (libuemf writes
  // SETVIEWPORTEXT under the function of SETWINDOWEXT).
  void raw(quint16 function, const QList<qint16>& words) {
    QByteArray r;
    const quint32 size = quint32(3 + words.size());
    for (quint16 v : {quint16(size & 0xFFFF), quint16(size >> 16), function, })
      r.append(char(v & 0xFF)).append(char(v >> 8));
    for (qint16 v : words) r.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    add(static_cast<char*>(std::memcpy(std::malloc(size_t(r.size())), r.constData(), size_t(r.size()))));
  }
  void viewportExtent(int x, int y) { raw(0x020E, {qint16(y), qint16(x)}); }
  QByteArray finish() {
    add(U_WMREOF_set());
    wmf_finish(wt_);
    wmf_free(&wt_);
    wmf_htable_free(&wht_);
    QFile f(path_);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
  static U_COLORREF colour(QRgb c) { return U_RGB(qRed(c), qGreen(c), qBlue(c)); }
  static U_RECT16 rect(int l, int t, int r, int b) {
    return U_RECT16_set(point16_set(int16_t(l), int16_t(t)), point16_set(int16_t(r), int16_t(b)));
  }

 private:
  QString path_;
  WMFTRACK* wt_ = nullptr;
  WMFHANDLES* wht_ = nullptr;
};

const QRgb kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255), kGreen = qRgb(0, 160, 0), kYellow = qRgb(255, 255, 0),
           kCyan = qRgb(0, 255, 255), kGrey = qRgb(128, 128, 128), kMagenta = qRgb(255, 0, 255);

}  // namespace

class TestWmf : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QByteArray scene_;

  // A red square, a blue circle and a green triangle along the top.
  static void addShapes(WmfWriter& w) {
    w.select(w.brush(kRed));
    w.add(U_WMRRECTANGLE_set(WmfWriter::rect(10, 10, 50, 50)));
    w.select(w.brush(kBlue));
    w.add(U_WMRELLIPSE_set(WmfWriter::rect(60, 10, 100, 50)));
    w.select(w.brush(kGreen));
    const U_POINT16 triangle[] = {point16_set(110, 10), point16_set(150, 10), point16_set(130, 50)};
    w.add(U_WMRPOLYGON_set(3, triangle));
  }

  // 2 x 1 inches at 96 units per inch: 192 x 96 pixels, one unit a pixel.
  QByteArray makeScene() {
    WmfWriter w(dir_.path() + "/scene.wmf", QSizeF(2, 1), 96);
    w.add(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
    w.add(U_WMRSETWINDOWEXT_set(point16_set(192, 96)));
    w.add(U_WMRSETBKMODE_set(U_TRANSPARENT));
    const uint32_t none = w.pen(U_PS_NULL, 0, 0);
    w.select(none);
    addShapes(w);
    w.select(w.pen(U_PS_SOLID, 1, qRgb(0, 0, 0)));
    const U_POINT16 line[] = {point16_set(0, 70), point16_set(191, 70)};
    w.add(U_WMRPOLYLINE_set(2, line));
    w.select(none);
    // A 2 x 2 bitmap, bottom row first: red, green / blue, yellow on top.
    U_BITMAPINFOHEADER header = bitmapinfoheader_set(2, 2, 1, 24, U_BI_RGB, 16, 0, 0, 0, 0);
    PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
    const unsigned char pixels[16] = {0, 0, 255, 0, 160, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0};
    w.add(U_WMRSTRETCHDIB_set(point16_set(160, 10), point16_set(20, 20), point16_set(0, 0), point16_set(2, 2),
                              U_DIB_RGB_COLORS, U_SRCCOPY, info, 16, reinterpret_cast<const char*>(pixels)));
    std::free(info);
    // A shifted window inside a saved state, then the state restored.
    w.add(U_WMRSAVEDC_set());
    w.add(U_WMRSETWINDOWORG_set(point16_set(100, 0)));
    w.select(w.brush(kYellow));
    w.add(U_WMRRECTANGLE_set(WmfWriter::rect(100, 80, 110, 90)));
    w.add(U_WMRRESTOREDC_set(-1));
    w.select(w.brush(kCyan));
    w.add(U_WMRRECTANGLE_set(WmfWriter::rect(120, 80, 130, 90)));
    // Clipping, also undone by the restore.
    w.add(U_WMRSAVEDC_set());
    w.add(U_WMRINTERSECTCLIPRECT_set(WmfWriter::rect(140, 60, 150, 95)));
    w.select(w.brush(kGrey));
    w.add(U_WMRRECTANGLE_set(WmfWriter::rect(135, 55, 190, 95)));
    w.add(U_WMRRESTOREDC_set(-1));
    w.add(U_WMRRECTANGLE_set(WmfWriter::rect(180, 85, 190, 95)));
    // Text.
    w.add(U_WMRSETTEXTCOLOR_set(WmfWriter::colour(kMagenta)));
    w.add(U_WMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
    w.select(w.font(-24, "Liberation Sans"));
    char text[] = "HH";
    w.add(U_WMRTEXTOUT_set(point16_set(10, 66), text));
    return w.finish();
  }

  // The picture played over a white image of size.
  static QImage played(const QByteArray& bytes, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    auto wmf = WmfPicture::parse(bytes);
    if (!wmf) return QImage();
    QPainter p(&image);
    wmf->play(p, QRectF(QPointF(0, 0), size));
    return image;
  }

  // Scenes for the mapping records: each fills its frame with green, then
  // draws a red square over the frame's top-left quarter.
  struct MappedScene {
    const char* name;
    std::function<void(WmfWriter&)> mapping;  // the records before the figures
    QRect whole;                              // the frame in logical units
    QRect quarter;                            // its top-left quarter
    QSize size;                               // of the picture
  };
  static QList<MappedScene> mappedScenes() {
    return {
        {"window origin after its extent",
         [](WmfWriter& w) {
           w.add(U_WMRSETWINDOWEXT_set(point16_set(200, 100)));
           w.add(U_WMRSETWINDOWORG_set(point16_set(-100, -50)));
         },
         QRect(-100, -50, 200, 100), QRect(-100, -50, 100, 50), QSize(200, 100)},
        {"anisotropic window on a viewport",
         [](WmfWriter& w) {
           w.add(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
           w.add(U_WMRSETWINDOWORG_set(point16_set(1000, 1000)));
           w.add(U_WMRSETWINDOWEXT_set(point16_set(4000, 2000)));
           w.add(U_WMRSETVIEWPORTORG_set(point16_set(7, 9)));
           w.viewportExtent(200, 100);
         },
         QRect(1000, 1000, 4000, 2000), QRect(1000, 1000, 2000, 1000), QSize(200, 100)},
        {"window upside down",
         [](WmfWriter& w) {
           w.add(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
           w.add(U_WMRSETWINDOWORG_set(point16_set(0, 100)));
           w.add(U_WMRSETWINDOWEXT_set(point16_set(200, -100)));
         },
         QRect(0, 0, 200, 100), QRect(0, 50, 100, 50), QSize(200, 100)},
    };
  }
  static QByteArray makeMapped(const QString& path, const MappedScene& scene) {
    WmfWriter w(path, std::nullopt, 96);
    scene.mapping(w);
    w.select(w.pen(U_PS_NULL, 0, 0));
    w.select(w.brush(kGreen));
    const QRect q = scene.quarter, whole = scene.whole;
    w.add(U_WMRRECTANGLE_set(WmfWriter::rect(whole.left(), whole.top(), whole.left() + whole.width(),
                                             whole.top() + whole.height())));
    w.select(w.brush(kRed));
    w.add(U_WMRRECTANGLE_set(WmfWriter::rect(q.left(), q.top(), q.left() + q.width(), q.top() + q.height())));
    return w.finish();
  }

  // The share of pixels of a with no pixel of b within one pixel of the same
  // place whose colour is within 64 in each channel; the outermost rows and
  // columns left out.
  static double differing(const QImage& a, const QImage& b) {
    auto close = [](QRgb p, QRgb q) {
      return std::abs(qRed(p) - qRed(q)) <= 64 && std::abs(qGreen(p) - qGreen(q)) <= 64 &&
             std::abs(qBlue(p) - qBlue(q)) <= 64;
    };
    int n = 0;
    for (int y = 1; y + 1 < a.height(); ++y)
      for (int x = 1; x + 1 < a.width(); ++x) {
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
          for (int dx = -1; dx <= 1 && !found; ++dx)
            found = b.valid(x + dx, y + dy) && close(a.pixel(x, y), b.pixel(x + dx, y + dy));
        n += !found;
      }
    return double(n) / ((a.width() - 2) * (a.height() - 2));
  }
  // The picture as ImageMagick draws it through libwmf, over white.
  QImage independent(const QString& file, QSize size) {
    QProcess p;
    const QString png = file + ".png";
    p.start("convert", {"-density", "96", file, "-resize", QString("%1x%2!").arg(size.width()).arg(size.height()), png});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QImage();
    QImage drawn(png);
    QImage flat(size, QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, drawn);
    return flat;
  }

  static int countOf(const QImage& image, QRect area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
  }

 private slots:
  void initTestCase() { scene_ = makeScene(); }

  void sceneSizeAndPixels_data() {
    QTest::addColumn<int>("scale");
    QTest::newRow("natural size") << 1;
    QTest::newRow("stretched twice") << 2;
  }
  void sceneSizeAndPixels() {
    QFETCH(int, scale);
    auto wmf = WmfPicture::parse(scene_);
    QVERIFY(wmf);
    QCOMPARE(wmf->size(), QSize(192, 96));
    QImage image(192 * scale, 96 * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      wmf->play(p, QRectF(0, 0, image.width(), image.height()));
    }
    auto at = [&](int x, int y) { return image.pixel(x * scale + scale / 2, y * scale + scale / 2); };
    const QList<std::pair<QPoint, QRgb>> expected = {
        {{30, 30}, kRed},     {{11, 11}, kRed},       {{80, 30}, kBlue},      {{61, 11}, qRgb(255, 255, 255)},
        {{130, 20}, kGreen},  {{112, 45}, qRgb(255, 255, 255)},
        {{165, 15}, kBlue},   {{175, 15}, kYellow},   {{165, 25}, kRed},      {{175, 25}, kGreen},
        {{5, 85}, kYellow},   {{105, 85}, qRgb(255, 255, 255)}, {{125, 85}, kCyan},
        {{145, 80}, kGrey},   {{170, 80}, qRgb(255, 255, 255)}, {{185, 90}, kCyan},  // the restore brought back the cyan brush
    };
    for (const auto& [p, colour] : expected)
      QVERIFY2(at(p.x(), p.y()) == colour,
               qPrintable(QString("%1,%2: %3").arg(p.x()).arg(p.y()).arg(at(p.x(), p.y()), 0, 16)));
    // A one-unit line, as wide as a unit.
    QVERIFY(countOf(image, QRect(100 * scale, 70 * scale - 1, 1, 3), qRgb(0, 0, 0)) >= scale);
    // The text is drawn in its colour, inside its line.
    QVERIFY(countOf(image, QRect(10 * scale, 66 * scale, 40 * scale, 28 * scale), kMagenta) > 20 * scale * scale);
    QCOMPARE(countOf(image, QRect(0, 0, image.width(), 60 * scale), kMagenta), 0);
  }

  void loadsAsAnElementPicture() {
    ScriptedUi ui;
    QFile f(dir_.path() + "/Scene.WMF");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(scene_);
    f.close();
    setDriveTable(DriveTable::fromSetting("C=" + dir_.path()));
    TableLangue texts;
    PictureCells cells;
    ImageControl image;
    image.resize(96, 48);
    QVERIFY(ChargeImage(image, "C:\\scene.wmf", cells, texts));
    QCOMPARE(QSize(cells.LargeurImage, cells.HauteurImage), QSize(192, 96));
    QCOMPARE(image.picture().size(), QSize(96, 48));
    QCOMPARE(image.picture().pixel(15, 15), kRed);
    QVERIFY(ui.messages().isEmpty());
  }

  void withoutPlaceableHeaderTheWindowGivesTheSize() {
    WmfWriter w(dir_.path() + "/plain.wmf", std::nullopt, 96);
    w.add(U_WMRSETWINDOWORG_set(point16_set(-20, -10)));
    w.add(U_WMRSETWINDOWEXT_set(point16_set(40, 20)));
    w.select(w.brush(kBlue));
    w.add(U_WMRRECTANGLE_set(WmfWriter::rect(-20, -10, 0, 10)));
    auto wmf = WmfPicture::parse(w.finish());
    QVERIFY(wmf);
    QCOMPARE(wmf->size(), QSize(40, 20));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    wmf->play(p, QRectF(0, 0, 40, 20));
    p.end();
    QCOMPARE(image.pixel(5, 10), kBlue);
    QCOMPARE(image.pixel(30, 10), qRgb(255, 255, 255));
  }

  // The window and viewport records place the frame over the target,
  // whatever the order of the origin and extent, a viewport or a flipped axis.
  void mappingRecords() {
    for (const MappedScene& scene : mappedScenes()) {
      const QByteArray bytes = makeMapped(dir_.path() + "/mapped.wmf", scene);
      auto wmf = WmfPicture::parse(bytes);
      QVERIFY2(wmf, scene.name);
      QCOMPARE(wmf->size(), scene.size);
      const QImage image = played(bytes, {80, 40});
      for (const auto& [p, colour] : QList<std::pair<QPoint, QRgb>>{
               {{1, 1}, kRed}, {{38, 18}, kRed}, {{42, 5}, kGreen}, {{5, 22}, kGreen}, {{78, 38}, kGreen}})
        QVERIFY2(image.pixel(p) == colour, qPrintable(QString("%1 at %2,%3: %4").arg(scene.name).arg(p.x()).arg(p.y())
                                                          .arg(image.pixel(p), 0, 16)));
    }
  }

  // An isotropic mapping keeps the window square inside a wide viewport.
  void isotropicKeepsTheAspect() {
    WmfWriter w(dir_.path() + "/iso.wmf", std::nullopt, 96);
    w.add(U_WMRSETMAPMODE_set(U_MM_ISOTROPIC));
    w.add(U_WMRSETWINDOWEXT_set(point16_set(100, 100)));
    w.viewportExtent(200, 100);
    w.select(w.pen(U_PS_NULL, 0, 0));
    w.select(w.brush(kBlue));
    w.add(U_WMRRECTANGLE_set(WmfWriter::rect(0, 0, 100, 100)));
    const QImage image = played(w.finish(), {200, 100});
    QCOMPARE(countOf(image, QRect(0, 0, 100, 100), kBlue), 100 * 100);
    QCOMPARE(countOf(image, QRect(100, 0, 100, 100), kBlue), 0);
  }

  // A picture without a window takes the bounds of its figures.
  void withoutAWindowTheFiguresGiveTheFrame() {
    WmfWriter w(dir_.path() + "/nowindow.wmf", std::nullopt, 96);
    w.select(w.pen(U_PS_NULL, 0, 0));
    w.select(w.brush(kBlue));
    w.add(U_WMRRECTANGLE_set(WmfWriter::rect(20, 30, 70, 80)));
    w.select(w.brush(kRed));
    w.add(U_WMRRECTANGLE_set(WmfWriter::rect(70, 30, 120, 80)));
    const QByteArray bytes = w.finish();
    auto wmf = WmfPicture::parse(bytes);
    QVERIFY(wmf);
    QCOMPARE(wmf->size(), QSize(100, 50));
    const QImage image = played(bytes, {100, 50});
    QCOMPARE(countOf(image, QRect(0, 0, 50, 50), kBlue), 50 * 50);
    QCOMPARE(countOf(image, QRect(50, 0, 50, 50), kRed), 50 * 50);
  }

  // A pen narrower than one device pixel still draws one pixel wide, at any scale.
  void hairlinePenDraws_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("width 0") << 0;
    QTest::newRow("a tenth of a pixel") << 1;
    QTest::newRow("half a pixel") << 5;
  }
  void hairlinePenDraws() {
    QFETCH(int, width);
    // 1000 units an inch, shown 96 pixels an inch: ten units a pixel.
    WmfWriter w(dir_.path() + "/hairline.wmf", QSizeF(2, 1), 1000);
    w.add(U_WMRSETWINDOWEXT_set(point16_set(2000, 1000)));
    w.select(w.pen(U_PS_SOLID, width, kBlue));
    const U_POINT16 line[] = {point16_set(100, 500), point16_set(1900, 500)};
    w.add(U_WMRPOLYLINE_set(2, line));
    const U_POINT16 down[] = {point16_set(1000, 100), point16_set(1000, 900)};
    w.add(U_WMRPOLYLINE_set(2, down));
    const QImage image = played(w.finish(), {192, 96});
    QVERIFY(countOf(image, QRect(10, 46, 172, 4), kBlue) >= 170);
    QVERIFY(countOf(image, QRect(94, 10, 4, 76), kBlue) >= 75);
    QVERIFY(countOf(image, QRect(0, 0, 192, 40), kBlue) <= 4 * 30);
  }

  // Side by side with an independent renderer (ImageMagick over libwmf) on
  // our own metafiles: at most 2 % of the pixels may find no pixel of the
  // same colour (within 64 in each channel) within one pixel of their place,
  // the picture's outermost pixels left out (that renderer draws the whole
  // picture a pixel lower and leaves a blank row or column at its edge).
  void sameAsAnIndependentRenderer() {
    struct Case {
      QString name;
      QByteArray bytes;
    };
    QList<Case> cases;
    {
      WmfWriter w(dir_.path() + "/shapes.wmf", QSizeF(2, 1), 96);
      w.add(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
      w.add(U_WMRSETWINDOWEXT_set(point16_set(192, 96)));
      w.select(w.pen(U_PS_NULL, 0, 0));
      w.select(w.brush(kYellow));
      w.add(U_WMRRECTANGLE_set(WmfWriter::rect(0, 0, 192, 96)));
      addShapes(w);
      w.select(w.brush(kCyan));
      w.add(U_WMRRECTANGLE_set(WmfWriter::rect(10, 65, 180, 85)));
      cases.append({"shapes.wmf", w.finish()});
    }
    for (const MappedScene& scene : mappedScenes()) {
      const QString name = QString(scene.name).replace(' ', '-') + ".wmf";
      // The independent renderer sizes the picture by its figures: the frame is filled.
      cases.append({name, makeMapped(dir_.path() + '/' + name, scene)});
    }
    for (const Case& c : cases) {
      const QString file = dir_.path() + '/' + c.name;
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(c.bytes);
      f.close();
      const QSize size(192, 96);
      const QImage theirs = independent(file, size);
      QVERIFY2(!theirs.isNull(), qPrintable(c.name));
      const QImage ours = played(c.bytes, size);
      const double share = differing(ours, theirs);
      QVERIFY2(share <= 0.02, qPrintable(QString("%1: %2 % differ").arg(c.name).arg(share * 100, 0, 'f', 2)));
    }
  }

  // Text placed by its alignment, and an opaque box given left, top, right, bottom.
  void textAlignmentAndOpaqueBox() {
    WmfWriter w(dir_.path() + "/text.wmf", QSizeF(2, 1), 96);
    w.add(U_WMRSETWINDOWEXT_set(point16_set(192, 96)));
    w.add(U_WMRSETBKMODE_set(U_TRANSPARENT));
    w.add(U_WMRSETTEXTCOLOR_set(WmfWriter::colour(kBlue)));
    w.select(w.font(-20, "Liberation Sans"));
    w.add(U_WMRSETTEXTALIGN_set(U_TA_RIGHT | U_TA_BOTTOM));
    char text[] = "WW";
    w.add(U_WMRTEXTOUT_set(point16_set(96, 48), text));
    // EXTTEXTOUT, opaque, no string: y, x, count, options, box.
    w.add(U_WMRSETBKCOLOR_set(WmfWriter::colour(kYellow)));
    const qint16 words[] = {11, 0, 0x0A32, 0, 0, 0, 2, 150, 60, 170, 90};
    QByteArray record(reinterpret_cast<const char*>(words), sizeof words);
    w.add(static_cast<char*>(std::memcpy(std::malloc(size_t(record.size())), record.constData(), size_t(record.size()))));
    auto wmf = WmfPicture::parse(w.finish());
    QVERIFY(wmf);
    QImage image(192, 96, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    wmf->play(p, QRectF(0, 0, 192, 96));
    p.end();
    QVERIFY(countOf(image, QRect(50, 20, 46, 28), kBlue) > 30);   // left of and above (96, 48)
    QCOMPARE(countOf(image, QRect(96, 0, 50, 96), kBlue), 0);
    QCOMPARE(countOf(image, QRect(0, 49, 96, 47), kBlue), 0);
    QCOMPARE(countOf(image, QRect(150, 60, 20, 30), kYellow), 600);
    QCOMPARE(countOf(image, QRect(0, 0, 192, 96), kYellow), 600);
  }

  // Every cut of the file is refused; corrupted bytes play without a crash.
  void damagedMetafiles() {
    for (int n = 0; n < scene_.size(); ++n) QVERIFY2(!WmfPicture::parse(scene_.left(n)), qPrintable(QString::number(n)));
    QRandomGenerator random(5);
    QImage image(64, 32, QImage::Format_RGB32);
    for (int round = 0; round < 300; ++round) {
      QByteArray bytes = scene_;
      const int changes = 1 + int(random.bounded(8));
      for (int i = 0; i < changes; ++i)
        bytes[int(random.bounded(quint32(bytes.size())))] = char(random.bounded(256));
      if (auto wmf = WmfPicture::parse(bytes)) {
        QPainter p(&image);
        wmf->play(p, QRectF(0, 0, 64, 32));
      }
    }
    ScriptedUi ui;
    setDriveTable(DriveTable::fromSetting("C=" + dir_.path()));
    QFile f(dir_.path() + "/cut.wmf");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(scene_.left(scene_.size() - 10));
    f.close();
    TableLangue texts;
    texts.setLines({});
    PictureCells cells;
    ImageControl control;
    control.resize(10, 10);
    QVERIFY(!ChargeImage(control, "C:\\cut.wmf", cells, texts));
    QCOMPARE(ui.messages(), QStringList{"Error 6:  C:\\cut.wmf "});
  }
};

QTEST_MAIN(TestWmf)
#include "test_wmf.moc"
