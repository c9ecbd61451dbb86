// Picture rows on the page: every picture with its own element even when
// one of them cannot be loaded, and pictures read from page archives made
// by the export's writer giving the same page as the loose files.
#include <QtTest>

#include "common/gifwriter.h"
#include "media/gif.h"
#include "model/archive.h"
#include "platform/winfs.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

namespace {

// A picture whose pixels differ everywhere, so that a shifted or rescaled copy shows.
QImage degrade(QSize size) {
  QImage i(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) i.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 90));
  return i;
}

// White frame around a green square: with filter 201 the page shows through the white.
QImage cadreBlanc() {
  QImage i = uni(QSize(80, 80), 0xFFFFFF);
  for (int y = 20; y < 60; ++y)
    for (int x = 20; x < 60; ++x) i.setPixel(x, y, qRgb(0, 200, 0));
  return i;
}

struct Fichiers {
  QString fond, image;
};

std::vector<Page> pages(const Fichiers& f) {
  TEnregElement fond = element(geFond, 1, f.fond, QRect(0, 0, 640, 480));
  TEnregElement image = element(geImage, 2, f.image, QRect(100, 100, 80, 80));
  image.setFiltre(T(201));
  return {{1, {fond, image}}};
}

}  // namespace

class TestImages : public QObject {
  Q_OBJECT
 private slots:
  void rowWithAPictureThatCannotBeLoaded() {
    LecteurElements l;
    const QString rouge = l.image("rouge.bmp", uni(QSize(100, 100), 0xFF0000));
    const QString abime = l.fichier("abime.bmp", "no picture in here");
    const QString bleu = l.image("bleu.bmp", uni(QSize(50, 50), 0x0000FF));  // stretched to its rectangle
    const int row = geImage + 1;
    l.ouvre({{1,
              {element(row, 1, rouge, QRect(0, 0, 100, 100)), element(row, 2, abime, QRect(200, 0, 100, 100)),
               element(row, 3, bleu, QRect(400, 0, 100, 100))}}});
    l.start();
    l.finit();
    QVERIFY(l.etat.PageFinie);
    QCOMPARE(l.at(50, 50), 0xFF0000u);
    QCOMPARE(l.at(250, 50), 0x000000u);  // nothing drawn in the failed picture's place
    QCOMPARE(l.at(401, 1), 0x0000FFu);
    QCOMPARE(l.at(499, 99), 0x0000FFu);
    QCOMPARE(l.at(500, 50), 0x000000u);
    const QStringList shown = l.ui.messages();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].startsWith("Position 2T43 "));
    QVERIFY(shown[0].endsWith("T45"));
  }

  void backgroundThatCannotBeLoadedLeavesTheCurrentOne() {
    LecteurElements l;
    const QString rouge = l.image("rouge.bmp", uni(QSize(64, 48), 0xFF0000));
    const QString abime = l.fichier("abime.bmp", "no picture in here");
    const QString bleu = l.image("bleu.bmp", uni(QSize(64, 48), 0x0000FF));
    const QRect page(0, 0, 640, 480), coin(0, 0, 50, 50);
    TEnregElement disparition = element(geImage, 3, T(122), coin);
    disparition.setPause(1.0);
    l.ouvre({{1,
              {element(geFond, 1, rouge, page), colourElement(geImage, 1, win(0x00FF00), coin), element(geFond, 2, abime, page),
               disparition, element(geFond, 4, bleu, page)}}});
    l.start();
    l.boucle.stepUntil([&] { return l.etat.IndexJou == 4 && l.etat.EnPause; });
    // The disappear element repaints from the background, which is still the red one.
    QCOMPARE(l.at(10, 10), 0xFF0000u);
    QCOMPARE(l.at(300, 300), 0xFF0000u);
    l.finit();
    QCOMPARE(l.at(300, 300), 0x0000FFu);
    QCOMPARE(l.ui.messages().size(), 1);
  }

  void transparentColours_data() {
    QTest::addColumn<int>("filtre");
    QTest::addColumn<quint32>("cle");      // colour around the square
    QTest::addColumn<quint32>("visible");  // what shows there
    QTest::newRow("white (201)") << 201 << 0xFFFFFFu << 0x0000FFu;
    QTest::newRow("black (202)") << 202 << 0x000000u << 0x0000FFu;
    QTest::newRow("bottom-left pixel (203)") << 203 << 0xFF00FFu << 0x0000FFu;
    QTest::newRow("no filter (200)") << 200 << 0xFF00FFu << 0xFF00FFu;
  }
  void transparentColours() {
    QFETCH(int, filtre);
    QFETCH(quint32, cle);
    QFETCH(quint32, visible);
    LecteurElements l;
    QImage i = uni(QSize(80, 80), cle);
    for (int y = 20; y < 60; ++y)
      for (int x = 20; x < 60; ++x) i.setPixel(x, y, qRgb(0, 200, 0));
    TEnregElement fond = colourElement(geFond, 1, win(0x0000FF), QRect(0, 0, 640, 480));
    TEnregElement image = element(geImage, 2, l.image("cle.bmp", i), QRect(100, 100, 80, 80));
    image.setFiltre(T(filtre));
    l.ouvre({{1, {fond, image}}});
    l.start();
    l.finit();
    QCOMPARE(l.at(105, 105), visible);
    QCOMPARE(l.at(179, 179), visible);
    QCOMPARE(l.at(140, 140), 0x00C800u);
  }

  // Animated GIFs of a picture row are decoded while the page plays: what
  // the page shows is the strip stretched over each element (the row's
  // size), filtered and keyed as any picture, each with its own element.
  void animatedPicturesOfARow_data() {
    QTest::addColumn<int>("filtre");
    QTest::newRow("no filter (200)") << 200;
    QTest::newRow("inverted (216)") << 216;
    QTest::newRow("bottom-left pixel transparent (203)") << 203;
  }
  void animatedPicturesOfARow() {
    QFETCH(int, filtre);
    LecteurElements l;
    const QByteArray a = movingSquareGif(QSize(40, 30), 24), b = movingSquareGif(QSize(16, 16), 7);
    const QRect ra(10, 10, 100, 80), rb(300, 200, 100, 80);
    TEnregElement ea = element(geImage, 2, l.fichier("a.gif", a), ra), eb = element(geImage, 3, l.fichier("b.gif", b), rb);
    ea.setFiltre(T(filtre));
    eb.setFiltre(T(filtre));
    const quint32 fond = 0x0000FF;
    l.ouvre({{1, {colourElement(geFond, 1, win(fond), QRect(0, 0, 640, 480)), ea, eb}}});
    l.start();
    l.finit();
    QVERIFY(l.etat.PageFinie);
    QVERIFY(l.ui.messages().isEmpty());
    for (const auto& [gif, r] : {std::pair{a, ra}, std::pair{b, rb}}) {
      const QImage strip = decodeGifStripOver(gif, r.size()).strip;
      const QRgb key = strip.pixel(0, r.height() - 1) & 0xFFFFFF;
      for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
          const quint32 c = strip.pixel(x, y) & 0xFFFFFF;
          const quint32 expected = filtre == 216 ? (~c & 0xFFFFFF) : filtre == 203 && c == key ? fond : c;
          QVERIFY2(l.at(r.left() + x, r.top() + y) == expected,
                   qPrintable(QString("at %1, %2: %3 for %4").arg(r.left() + x).arg(r.top() + y).arg(l.at(r.left() + x, r.top() + y), 6, 16).arg(expected, 6, 16)));
        }
    }
  }

  void pageLeftWhileItsAnimatedPictureIsDecoded() {
    // The next page comes before the picture's element: its work is dropped.
    LecteurElements l;
    TEnregElement saut = colourElement(geImage, 1, win(0x00FF00), QRect(0, 0, 20, 20));
    saut.setNomAction(T(281));  // go to a page
    saut.setParametre1("2");
    saut.setApresClic(kNon);
    TEnregElement gif = element(geImage + 1, 2, l.fichier("long.gif", movingSquareGif(QSize(320, 240), 200)),
                                QRect(100, 100, 100, 80));
    l.ouvre({{1, {saut, gif}}, {2, {colourElement(geFond, 1, win(0xFF0000), QRect(0, 0, 640, 480))}}});
    l.start();
    l.boucle.stepUntil([&] { return l.etat.PageCourante == 2 && l.etat.PageFinie; });
    QCOMPARE(l.etat.PageCourante, 2);
    QCOMPARE(l.at(150, 150), 0xFF0000u);
    QVERIFY(l.ui.messages().isEmpty());
  }

  void archiveAndLooseFilesGiveTheSamePage() {
    // Loose files.
    LecteurElements loose;
    Fichiers f{loose.image("fond.jpg", degrade(QSize(320, 240)), "JPG"), loose.image("cadre.bmp", cadreBlanc())};
    loose.ouvre(pages(f));
    loose.start();
    loose.finit();
    const QImage attendu = loose.page();
    QCOMPARE(pixel(attendu, 140, 140), 0x00C800u);
    QVERIFY(pixel(attendu, 105, 105) != 0xFFFFFFu);  // the background through the white

    // The same files packed into the page's archive, the loose copies gone.
    LecteurElements packed;
    const QString archives = packed.banc.tmp.path() + "/images";
    QDir().mkpath(archives);
    Fichiers g{packed.image("fond.jpg", degrade(QSize(320, 240)), "JPG"), packed.image("cadre.bmp", cadreBlanc())};
    {
      FichierCds cds;
      cds.create(packed.banc.win(archives + "/1.cds"));
      cds.EnvoiPageCds(packed.banc.win(packed.media + "/cadre.bmp"), g.image);
      cds.EnvoiPageCds(packed.banc.win(packed.media + "/fond.jpg"), g.fond);
      cds.close();
    }
    QFile::remove(packed.media + "/fond.jpg");
    QFile::remove(packed.media + "/cadre.bmp");
    packed.ouvre(pages(g), {"x", "640", "480", "1", "1", "", packed.banc.win(archives)});
    QVERIFY(packed.etat.ImagesArchivees);
    packed.start();
    packed.finit();
    QCOMPARE(packed.ui.messages(), QStringList());
    QCOMPARE(packed.page(), attendu);
  }

  void pictureMissingFromTheArchiveEndsThePresentation() {
    LecteurElements l;
    const QString archives = l.banc.tmp.path() + "/images";
    QDir().mkpath(archives);
    const QString autre = l.image("autre.bmp", uni(QSize(8, 8), 0xFF0000));
    {
      FichierCds cds;
      cds.create(l.banc.win(archives + "/1.cds"));
      cds.EnvoiPageCds(l.banc.win(l.media + "/autre.bmp"), autre);
      cds.close();
    }
    l.ouvre({{1, {element(geImage, 1, "\\absent.bmp", QRect(0, 0, 10, 10))}}},
            {"x", "640", "480", "1", "1", "", l.banc.win(archives)});
    l.start();
    QCOMPARE(l.ui.messages(), QStringList({T(41), "Position 1" + T(43) + " \\absent.bmp " + T(50)}));
    QVERIFY(!l.form->isVisible());
  }

  void damagedArchiveEntries() {
    LecteurElements l;
    const QString archives = l.banc.tmp.path() + "/images";
    QDir().mkpath(archives);
    const QString abime = "\\abime.bmp", tronque = "\\tronque.bmp";
    auto entree = [](const QString& key, const QByteArray& size, const QByteArray& bytes) {
      QByteArray e(cds::HeaderSize, '\0');
      const QByteArray k = key.toLatin1();
      std::memcpy(e.data(), k.constData(), size_t(k.size()));
      std::memcpy(e.data() + cds::KeyField, size.constData(), size_t(size.size()));
      return e + bytes;
    };
    QFile f(archives + "/1.cds");
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Bytes that are no picture, then an entry claiming more bytes than the file holds.
    f.write(entree(abime, "8", "garbage!"));
    f.write(entree(tronque, "99999", "short"));
    f.close();
    const int row = geImage;
    l.ouvre({{1, {element(row, 1, abime, QRect(0, 0, 10, 10)), element(row + 1, 1, tronque, QRect(20, 0, 10, 10))}}},
            {"x", "640", "480", "1", "1", "", l.banc.win(archives)});
    l.start();
    l.finit();
    // Both pictures are passed over, and the page plays on.
    QCOMPARE(l.ui.messages(), QStringList({T(42), T(42)}));
    QVERIFY(l.form->isVisible());
  }
};

QTEST_MAIN(TestImages)
#include "test_images.moc"
