// Fitting pictures into preview areas, swatches and colour swaps.
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "media/placement.h"
#include "model/langue.h"
#include "platform/drives.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::testing;

class TestPlacement : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  TableLangue texts_;
  Lecteurs drives_{"C:", "", "C:", "", "", ""};
  PictureCells cells_;

  QString picture(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString name = QString("p%1x%2.png").arg(size.width()).arg(size.height());
    image.save(dir_.path() + '/' + name);
    return "\\" + name;
  }

 private slots:
  void initTestCase() {
    QStringList lines;
    for (int i = 0; i <= 260; ++i) lines << QString("%1,text %1").arg(i);
    texts_.setLines(lines);
    setDriveTable(DriveTable::fromSetting("C=" + dir_.path()));
    winfs::setCurrentDrive("C:");
  }

  void fitting_data() {
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("container");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("wide, fits at once") << QSize(1600, 1200) << QSize(400, 300) << QRect(2, 1, 396, 297);
    // 396 x 356, then 392 x 353, 384 x 346, 372 x 335, 357 x 321, 339 x 305, 318 x 286.
    QTest::newRow("wide, shrinks six times") << QSize(1000, 900) << QSize(400, 300) << QRect(41, 7, 318, 286);
    QTest::newRow("small keeps its size") << QSize(100, 80) << QSize(400, 300) << QRect(150, 110, 100, 80);
    QTest::newRow("tall") << QSize(300, 900) << QSize(400, 300) << QRect(150, 2, 99, 296);
    QTest::newRow("tall, shrinks") << QSize(900, 1000) << QSize(300, 400) << QRect(7, 41, 286, 318);
  }
  void fitting() {
    QFETCH(QSize, natural);
    QFETCH(QSize, container);
    QFETCH(QRect, placed);
    ScriptedUi ui;
    QWidget box;
    box.resize(container);
    ImageControl image(&box);
    PictureContext c{texts_, drives_, cells_};
    PlaceImage(c, box, picture(natural, Qt::darkCyan), image, std::nullopt);
    QCOMPARE(image.geometry(), placed);
    QVERIFY(image.stretch());
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(ui.busyCount, 1);
    QCOMPARE(ui.busyDepth, 0);
    QCOMPARE(image.rendered().pixel(placed.width() / 2, placed.height() / 2), QColor(Qt::darkCyan).rgb());
  }

  void filterControlAppliesTransparency() {
    ScriptedUi ui;
    QWidget box;
    box.resize(200, 100);
    ImageControl image(&box);
    PictureContext c{texts_, drives_, cells_};
    PlaceImage(c, box, picture({50, 20}, Qt::white), image, QString("text 201"));
    QVERIFY(image.transparent());
    QCOMPARE(cells_.CouleurTransparente, kWhite);
    QCOMPARE(qAlpha(image.rendered().pixel(10, 10)), 0);
    // No filter control: no transparency, whatever the picture.
    cells_.CouleurTransparente = kBlack;
    PlaceImage(c, box, picture({50, 20}, Qt::white), image, std::nullopt);
    QVERIFY(!image.transparent());
    QCOMPARE(cells_.CouleurTransparente, kBlack);
  }

  void missingPictureStopsEarly() {
    ScriptedUi ui;
    QWidget box;
    box.resize(120, 90);
    ImageControl image(&box);
    image.move(5, 5);
    PictureContext c{texts_, drives_, cells_};
    drives_.LecteurCourant = "C:";
    PlaceImage(c, box, "\\nowhere.jpg", image, std::nullopt);
    QCOMPARE(ui.messages(), QStringList{" text 43 \\nowhere.jpg text 44"});
    QCOMPARE(image.geometry(), QRect(5, 5, 120, 90));
    QCOMPARE(ui.busyDepth, 0);
  }

  void swatch() {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PeintCouleur(p, image.size(), winRgb(0, 200, 0));
    p.end();
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));  // the default pen outlines it
    QCOMPARE(image.pixel(5, 3), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(2, 2), qRgb(0, 200, 0));
  }

  void replaceColour() {
    ImageControl image;
    image.resize(3, 2);
    RemplitCouleur(image, winRgb(9, 9, 9));
    image.canvas().setPixel(1, 1, qRgb(1, 2, 3));
    RemplaceCouleur(image, winRgb(9, 9, 9), winRgb(200, 100, 0));
    QCOMPARE(image.picture().pixel(0, 0), qRgb(200, 100, 0));
    QCOMPARE(image.picture().pixel(2, 1), qRgb(200, 100, 0));
    QCOMPARE(image.picture().pixel(1, 1), qRgb(1, 2, 3));
  }
};

QTEST_MAIN(TestPlacement)
#include "test_placement.moc"
