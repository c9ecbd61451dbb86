// Enhanced metafiles written with libuemf, drawn through the SVG conversion.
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

class TestEmf : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QByteArray picture_;

  // A 200 x 100 pixel picture (frame 5291 x 2646 hundredths of a millimetre):
  // white, with a red rectangle over its left half.
  QByteArray makePicture() {
    const QString path = dir_.path() + "/made.emf";
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;
    emf_start(path.toLocal8Bit().constData(), 1 << 16, 1 << 16, &et);
    emf_htable_create(128, 128, &eht);
    const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(199, 99));
    const U_RECTL frame = rectl_set(pointl_set(0, 0), pointl_set(5292, 2646));
    auto add = [et](char* record) { emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), et, 1); };
    add(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(200, 100), sizel_set(53, 26), 0));
    uint32_t brush = 0, pen = 0;
    add(createbrushindirect_set(&brush, eht, logbrush_set(U_BS_SOLID, U_RGB(255, 255, 255), 0)));
    add(selectobject_set(brush, eht));
    add(createpen_set(&pen, eht, logpen_set(U_PS_NULL, point_set(0, 0), U_RGB(0, 0, 0))));
    add(selectobject_set(pen, eht));
    add(U_EMRRECTANGLE_set(rectl_set(pointl_set(0, 0), pointl_set(200, 100))));
    uint32_t red = 0;
    add(createbrushindirect_set(&red, eht, logbrush_set(U_BS_SOLID, U_RGB(255, 0, 0), 0)));
    add(selectobject_set(red, eht));
    add(U_EMRRECTANGLE_set(rectl_set(pointl_set(0, 0), pointl_set(100, 100))));
    add(U_EMREOF_set(0, nullptr, et));
    emf_finish(et, eht);
    emf_free(&et);
    emf_htable_free(&eht);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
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

  // A cut or corrupted file is refused before the converter sees it.
  void damagedMetafiles() {
    for (int n = 0; n < picture_.size(); n += 3) QVERIFY(!EmfPicture::parse(picture_.left(n)));
    QByteArray bad = picture_;
    bad[4] = char(0xFF);  // the header's length
    bad[5] = char(0xFF);
    QVERIFY(!EmfPicture::parse(bad));
    bad = picture_;
    bad[40] = 'X';  // the signature
    QVERIFY(!EmfPicture::parse(bad));
    // Corrupted record contents reach the converter: no crash.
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
