// Sizes read from the presentation's files above the bitmap budget: each
// element is refused with the message of a picture or video that cannot be
// opened, before any memory is given for it, and the presentation goes on; a
// page size above it ends the player before its window is made.  The
// process's peak memory, measured after each case, shows that nothing of that
// size was ever allocated (every fixture here is a few bytes, or a sparse file).
#include <QtTest>

#include "common/oversized.h"
#include "player/video.h"
#include "support_elements.h"

namespace ostrivane::player {

namespace {

constexpr qint64 kPeakLimitMb = 200;

// Frames of 40 x 30 side by side.
QByteArray petiteBande() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  uni(QSize(160, 30), 0xFF0000).save(&buffer, "BMP");
  return bytes;
}

}  // namespace

class TestBudget : public QObject {
  Q_OBJECT
 private slots:
  void refusedElementsLetThePresentationGoOn_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("frames");       // Valeur1 of a strip
    QTest::addColumn<QString>("largeur");  // a panorama's size, from its texts
    QTest::addColumn<QString>("hauteur");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("sparse");  // the file's size when it is sparse, else 0
    QTest::addColumn<QString>("tag");    // the element's message starts with it

    const QByteArray bande = petiteBande();
    // 1500 x 1000 pixels a frame, 1000 frames: 6 GB of strip.
    QTest::newRow("character strip of 6 GB")
        << int(gePersonnage) << QRect(100, 100, 1500, 1000) << 1000 << "" << "" << "perso.bmp" << bande
        << qint64(0) << "Position 2";
    QTest::newRow("animation whose width times frames passes 2^31")
        << int(geAnimation) << QRect(0, 0, 65536, 1) << 32768 << "" << "" << "anim.bmp" << bande << qint64(0)
        << "Position 2";
    QTest::newRow("picture rectangle of 40000 x 40000")
        << int(geImage) << QRect(0, 0, 40000, 40000) << 0 << "" << "" << "grande.bmp" << bande << qint64(0)
        << "Position 2";
    QTest::newRow("panorama of 100000 x 100000 from its texts")
        << int(gePanorama) << QRect(0, 0, 320, 240) << 0 << "100000" << "100000" << "pano.bmp" << bande
        << qint64(0) << "Position 2";
    QTest::newRow("picture whose header announces 30000 x 30000")
        << int(geImage) << QRect(0, 0, 100, 100) << 0 << "" << "" << "entete.bmp"
        << ostrivane::testing::bmpHeader(30000, 30000) << qint64(0) << "Position 2";
    // Each frame as large as the screen: 96 M pixels together.
    QTest::newRow("GIF of six frames of 4000 x 4000")
        << int(geImage) << QRect(0, 0, 100, 100) << 0 << "" << "" << "images.gif"
        << ostrivane::testing::gifOfFrames(QSize(4000, 4000), 6) << qint64(0) << "Position 2";
    QTest::newRow("picture file of 300 MB read whole")
        << int(geImage) << QRect(0, 0, 100, 100) << 0 << "" << "" << "enorme.bmp" << QByteArray()
        << qint64(300) << "Position 2";
    QTest::newRow("video panel of 32768 x 32768")
        << int(geVideo) << QRect(0, 0, 32768, 32768) << 0 << "" << "" << "film.avi" << QByteArray("x") << qint64(0)
        << "jouvideo2";
    // Within the budget, but wider than X windows can be.
    QTest::newRow("video panel of 40000 x 10")
        << int(geVideo) << QRect(0, 0, 40000, 10) << 0 << "" << "" << "film.avi" << QByteArray("x") << qint64(0)
        << "jouvideo2";
  }
  void refusedElementsLetThePresentationGoOn() {
    QFETCH(int, kind);
    QFETCH(QRect, rect);
    QFETCH(int, frames);
    QFETCH(QString, largeur);
    QFETCH(QString, hauteur);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, sparse);
    QFETCH(QString, tag);
    LecteurElements l;
    QString nom;
    if (sparse > 0) {
      QVERIFY(ostrivane::testing::sparseFile(l.media + "/" + file, sparse << 20));
      nom = l.nom(l.media + "/" + file);
    } else {
      nom = l.fichier(file, bytes);
    }
    TEnregElement e = element(kind, 1, nom, rect);
    e.setValeur1(frames);
    e.setValeur2(1);
    e.setTexte1(kind == geVideo ? T(396) : QString());  // a video the walk does not wait for
    e.setTexte2(kind == gePanorama ? largeur : T(193));
    e.setParametre2(hauteur);
    // Played after it: the presentation goes on.
    const TEnregElement suite = colourElement(geImage + 5, 2, win(0x00FF00), QRect(600, 440, 20, 20));
    l.ouvre({{1, {e, suite}}});
    l.start();
    l.finit();

    QVERIFY(l.etat.PageFinie);
    QVERIFY(l.form->isVisible());
    QCOMPARE(l.at(610, 450), 0x00FF00u);
    const QStringList shown = l.ui.messages();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(tag + T(43) + ' ') && shown[0].endsWith(nom + ' ' + T(45)), qPrintable(shown[0]));
    QVERIFY(!l.form->Video->existe() && !l.form->Video->panneau());
    const qint64 peak = ostrivane::testing::peakMegabytes();
    QVERIFY2(peak < kPeakLimitMb, qPrintable(QStringLiteral("peak %1 MB").arg(peak)));
  }

  void pageSizeFromTheSettings_data() {
    QTest::addColumn<QString>("largeur");
    QTest::addColumn<QString>("hauteur");
    QTest::addColumn<bool>("refused");
    QTest::newRow("30000 x 30000") << "30000" << "30000" << true;
    QTest::newRow("40000 x 100, wider than X windows can be") << "40000" << "100" << true;
    QTest::newRow("0 x 480, a window that never shows") << "0" << "480" << true;
    QTest::newRow("640 x -1") << "640" << "-1" << true;
    QTest::newRow("no size in the settings") << "" << "" << true;
    QTest::newRow("1920 x 1080 plays") << "1920" << "1080" << false;
  }
  void pageSizeFromTheSettings() {
    QFETCH(QString, largeur);
    QFETCH(QString, hauteur);
    QFETCH(bool, refused);
    LecteurElements l;
    l.ouvre({{1, {colourElement(geImage, 1, win(0x00FF00), QRect(0, 0, 20, 20))}}}, {"x", largeur, hauteur, "1", ""});
    if (refused) {
      // Nothing is made: the program ends after the message that the presentation cannot be opened.
      // The message names the settings file and what it holds.
      QCOMPARE(l.ui.messages().size(), 1);
      const QString message = l.ui.messages().first();
      QVERIFY2(message.startsWith(T(16) + '\n'), qPrintable(message));
      QVERIFY2(message.contains(QStringLiteral("demo.INI : %1 x %2").arg(largeur.toInt()).arg(hauteur.toInt())),
               qPrintable(message));
      QVERIFY(!l.form->creationReussie());
      QVERIFY(l.page().isNull());
    } else {
      QVERIFY(l.form->creationReussie());
      l.start();
      l.finit();
      QCOMPARE(l.page().size(), QSize(1920, 1080));
      QCOMPARE(l.at(10, 10), 0x00FF00u);
      QCOMPARE(l.ui.messages(), QStringList());
    }
    const qint64 peak = ostrivane::testing::peakMegabytes();
    QVERIFY2(peak < kPeakLimitMb, qPrintable(QStringLiteral("peak %1 MB").arg(peak)));
  }
};

}  // namespace ostrivane::player

QTEST_MAIN(ostrivane::player::TestBudget)
#include "test_budget.moc"
