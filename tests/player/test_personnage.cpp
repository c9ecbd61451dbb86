// Characters on the page: the strip cut into its frames, the frames cycling
// a given number of times, and the end modes.
#include <QtTest>

#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

namespace {

const QList<quint32> kCouleurs{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};

// Frames of 40 x 30 side by side, each one colour.
QImage bande(const QList<quint32>& couleurs = kCouleurs) {
  QImage strip(40 * int(couleurs.size()), 30, QImage::Format_RGB32);
  for (int i = 0; i < couleurs.size(); ++i)
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) strip.setPixel(i * 40 + x, y, couleurs[i] | 0xFF000000u);
  return strip;
}

TEnregElement personnage(int colonne, const QString& nom, int frames) {
  TEnregElement p = element(gePersonnage, colonne, nom, QRect(100, 100, 40, 30));
  p.setValeur1(frames);
  p.setValeur2(1);
  p.setTexte2(T(193));
  p.setParamEffet(0);
  return p;
}

}  // namespace

class TestPersonnage : public QObject {
  Q_OBJECT
 private slots:
  void framesCycleTheirCount_data() {
    QTest::addColumn<int>("mode");       // Texte2: play mode text
    QTest::addColumn<int>("repeats");    // Valeur2
    QTest::addColumn<int>("endMode");    // ParamEffet
    QTest::addColumn<int>("cycles");     // cycles shown
    QTest::addColumn<quint32>("last");   // what stays in the rectangle
    QTest::newRow("three times, ends on its last frame") << 193 << 3 << 2 << 3 << 0xFFFF00u;
    QTest::newRow("once, ends on its first frame") << 193 << 1 << 1 << 1 << 0xFF0000u;
    QTest::newRow("twice, erased at the end") << 193 << 2 << 3 << 2 << 0x000000u;
    // With its sound but no sound file: twice, whatever the count says.
    QTest::newRow("sound mode without a sound") << 194 << 5 << 2 << 2 << 0xFFFF00u;
  }
  void framesCycleTheirCount() {
    QFETCH(int, mode);
    QFETCH(int, repeats);
    QFETCH(int, endMode);
    QFETCH(int, cycles);
    QFETCH(quint32, last);
    LecteurElements l;
    TEnregElement perso = element(gePersonnage, 1, l.image("perso.bmp", bande()), QRect(100, 100, 40, 30));
    perso.setValeur1(4);
    perso.setValeur2(repeats);
    perso.setTexte2(T(mode));
    perso.setParamEffet(endMode);
    perso.setVitesse(100);
    l.ouvre({{1, {perso}}});
    l.start();
    QCOMPARE(l.form->Timer1->interval(), 30);  // 3000 div Vitesse
    QCOMPARE(l.etat.Zones.ZoneLargeur[size_t(gePersonnage - 2)], 40);

    QList<quint32> seen;
    while (!l.etat.PageFinie && seen.size() < 100) {
      QVERIFY(l.boucle.step());
      seen << l.at(120, 115);
    }
    QList<quint32> expected;
    for (int c = 0; c < cycles; ++c) expected << kCouleurs;
    expected << last;
    QCOMPARE(seen, expected);
    QCOMPARE(l.at(99, 115), 0x000000u);
    QCOMPARE(l.at(140, 115), 0x000000u);
  }

  void eachCharacterOfTheRowPlaysItsOwnStrip() {
    // One strip is loaded per row at a time: the next one comes when its element starts.
    LecteurElements l;
    const QString a = l.image("a.bmp", bande({0xFF0000, 0x00FF00}));
    const QString b = l.image("b.bmp", bande({0x0000FF, 0xFFFF00, 0xFF00FF}));
    l.ouvre({{1, {personnage(1, a, 2), personnage(2, b, 3), personnage(3, a, 2)}}});
    l.start();
    QList<quint32> seen;
    while (!l.etat.PageFinie && seen.size() < 100) {
      if (!l.boucle.step()) break;
      seen << l.at(120, 115);
    }
    // Each character shows its cycle, then its end tick leaves the frame where it stopped.
    const QList<quint32> expected{0xFF0000, 0x00FF00, 0x00FF00, 0x0000FF, 0xFFFF00,
                                  0xFF00FF, 0xFF00FF, 0xFF0000, 0x00FF00, 0x00FF00};
    QCOMPARE(seen, expected);
    QCOMPARE(l.ui.messages(), QStringList());
  }

  void aStripThatCannotBeLoadedKeepsItsPlace() {
    LecteurElements l;
    const QString abime = l.fichier("abime.bmp", "no picture in here");
    const QString b = l.image("b.bmp", bande({0x0000FF, 0xFFFF00}));
    l.ouvre({{1, {personnage(1, abime, 2), personnage(2, b, 2), personnage(3, abime, 2)}}});
    l.start();
    QList<quint32> seen;
    while (!l.etat.PageFinie && seen.size() < 100) {
      if (!l.boucle.step()) break;
      seen << l.at(120, 115);
    }
    // Only the character whose strip loaded plays, with its own frames.
    QCOMPARE(seen, QList<quint32>({0x0000FF, 0xFFFF00, 0xFFFF00}));
    QVERIFY(l.etat.PageFinie);
    QCOMPARE(l.ui.messages().size(), 2);  // each damaged strip when its turn comes
  }
};

QTEST_MAIN(TestPersonnage)
#include "test_personnage.moc"
