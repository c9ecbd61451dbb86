#include <QtTest>
#include <QtWidgets>

#include "dialogs/transitions.h"
#include "platform/errors.h"
#include "platform/winfs.h"
#include "common/projet.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;
using namespace ostrivane::testing;

namespace {

QRgb colourOf(int i) { return qRgb(6 * i, 255 - 6 * i, (i * 37) % 256); }

// Picture i of one colour of its own, so that a picture in the wrong place shows.
void writePictures(ProjetTemporaire& p) {
  for (int i = 0; i < ImagesTransitions::Nombre; ++i) {
    QImage picture(48, 36, QImage::Format_RGB32);
    picture.fill(colourOf(i));
    QVERIFY(picture.save(p.host(p.win(QString("prog\\transitions\\%1.bmp").arg(i))), "BMP"));
  }
}

QRgb iconColour(const QComboBox& liste, int i) {
  const QIcon icon = liste.itemIcon(i);
  if (icon.isNull()) return 0;
  return icon.pixmap(QSize(48, 36)).toImage().pixel(24, 18);
}

}  // namespace

class TestTransitions : public QObject {
  Q_OBJECT

 private slots:
  void listsHoldTheThirtyNineOfferedTransitions() {
    ProjetTemporaire p;
    QDir(p.dir.path()).mkpath("prog/transitions");
    writePictures(p);
    ImagesTransitions images;
    images.ChargeTransitions(p.etat.DossierProg);
    QVERIFY(images.chargees());

    QComboBox pictures, texts;
    for (QComboBox* liste : {&pictures, &texts}) liste->addItems({"old 1", "old 2", "old 3"});
    RemplitTransitions(pictures, p.etat.Langue, images);
    RemplitTransitionsTexte(texts, p.etat.Langue);
    for (QComboBox* liste : {&pictures, &texts}) {
      QCOMPARE(liste->count(), 39);
      QCOMPARE(liste->itemText(0), QString("T220"));
      QCOMPARE(liste->itemText(38), QString("T258"));
      for (int i = 0; i < 39; ++i) QCOMPARE(liste->itemText(i), QString("T%1").arg(220 + i));
      for (int n : {259, 260, 261}) QCOMPARE(liste->findText(QString("T%1").arg(n)), -1);
    }
    for (int i = 0; i < 39; ++i) {
      QCOMPARE(iconColour(pictures, i), colourOf(i));
      QVERIFY(texts.itemIcon(i).isNull());
    }
    QCOMPARE(pictures.iconSize(), QSize(48, 36));

    // Filled again, the list still holds the 39 alone.
    RemplitTransitions(pictures, p.etat.Langue, images);
    QCOMPARE(pictures.count(), 39);

    TableLangue empty;
    RemplitTransitionsTexte(texts, empty);
    QCOMPARE(texts.count(), 39);
    QCOMPARE(texts.itemText(0), QString());

    images.LibereTransitions();
    QVERIFY(!images.chargees());
    QVERIFY(images.image(0).isNull());
  }

  void aPictureThatCannotBeLoadedIsNamed_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("bytes");  // empty: the file is missing
    QTest::newRow("missing first") << 0 << QByteArray();
    QTest::newRow("missing last") << 38 << QByteArray();
    QTest::newRow("not a picture") << 17 << QByteArray("BM this is no bitmap");
  }
  void aPictureThatCannotBeLoadedIsNamed() {
    QFETCH(int, index);
    QFETCH(QByteArray, bytes);
    ProjetTemporaire p;
    QDir(p.dir.path()).mkpath("prog/transitions");
    writePictures(p);
    ImagesTransitions images;
    images.ChargeTransitions(p.etat.DossierProg);
    const QString file = QString("T:\\prog\\transitions\\%1.bmp").arg(index);
    if (bytes.isEmpty())
      winfs::removeFile(file);
    else
      p.write(file, bytes);
    try {
      images.ChargeTransitions(p.etat.DossierProg);
      QFAIL("no error");
    } catch (const IoError& e) {
      QVERIFY2(e.message().contains("\"" + file + "\""), qPrintable(e.message()));
    }
    QVERIFY(!images.chargees());
    QVERIFY(images.image(0).isNull());
  }

  void theShippedPicturesLoad() {
    ProjetTemporaire p;  // C: is the host's root
    ImagesTransitions images;
    images.ChargeTransitions(winfs::fromHost(PROGRAM_DIR));
    for (int i = 0; i < 39; ++i) QVERIFY(!images.image(i).isNull());
  }
};

QTEST_MAIN(TestTransitions)
#include "test_transitions.moc"
