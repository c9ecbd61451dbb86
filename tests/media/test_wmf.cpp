// Windows metafiles written with libuemf, played by our record player.
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <cstring>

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

  // 2 x 1 inches at 96 units per inch: 192 x 96 pixels, one unit a pixel.
  QByteArray makeScene() {
    WmfWriter w(dir_.path() + "/scene.wmf", QSizeF(2, 1), 96);
    w.add(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
    w.add(U_WMRSETWINDOWEXT_set(point16_set(192, 96)));
    w.add(U_WMRSETBKMODE_set(U_TRANSPARENT));
    const uint32_t none = w.pen(U_PS_NULL, 0, 0);
    w.select(none);
    w.select(w.brush(kRed));
    w.add(U_WMRRECTANGLE_set(WmfWriter::rect(10, 10, 50, 50)));
    w.select(w.brush(kBlue));
    w.add(U_WMRELLIPSE_set(WmfWriter::rect(60, 10, 100, 50)));
    w.select(w.brush(kGreen));
    const U_POINT16 triangle[] = {point16_set(110, 10), point16_set(150, 10), point16_set(130, 50)};
    w.add(U_WMRPOLYGON_set(3, triangle));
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
