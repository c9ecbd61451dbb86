// Record fields at the limits of their numbers: positions and sizes of
// pictures, animation arrivals, text shadows and spacing, long-text and
// keyword-list sizes.  None may overflow (the sanitizer build stops on it);
// each element shows what fits of it or nothing, and the presentation goes
// on with the element after it.
#include <QtTest>
#include <climits>

#include "support_elements.h"

namespace {

constexpr quint32 kVert = 0x00FF00;

struct Champs {
  int kind;
  qint32 gauche, haut, largeur, hauteur;
  qint32 valeur1, valeur2, paramEffet;
  QString texte1, texte2, filtre, nom;
};

}  // namespace

Q_DECLARE_METATYPE(Champs)

class TestExtremes : public QObject {
  Q_OBJECT
 private slots:
  void fieldsAtTheLimits_data() {
    QTest::addColumn<Champs>("c");
    const QString pic = "@pic", txt = "@txt";
    const QString t200 = T(200);
    const QString font = "\"Liberation Sans\"," + T(131) + ",12";
    // kind, left, top, width, height, Valeur1, Valeur2, ParamEffet, Texte1, Texte2, Filtre, Nom
    QTest::newRow("picture at the far right and bottom")
        << Champs{geImage, INT_MAX - 5, INT_MAX - 5, 10, 10, 0, 0, 0, "", T(193), t200, pic};
    QTest::newRow("picture at the far left and top")
        << Champs{geImage, INT_MIN, INT_MIN, 10, 10, 0, 0, 0, "", T(193), t200, pic};
    QTest::newRow("picture of negative sides at the far left")
        << Champs{geImage, INT_MIN, 0, INT_MIN, -5, 0, 0, 0, "", T(193), t200, pic};
    QTest::newRow("animation arriving at the limits")
        << Champs{geAnimation, 10, 20, 20, 20, 2, 7, 0, "2147483647", "-2147483648", t200, pic};
    QTest::newRow("animation leaving from the limits")
        << Champs{geAnimation, INT_MIN, INT_MAX - 5, 20, 20, 2, 7, 0, "0", "0", t200, pic};
    QTest::newRow("animation of frames at the limit")
        << Champs{geAnimation, 10, 20, 1, 1, INT_MAX, 3, 0, "30", "30", t200, pic};
    QTest::newRow("character at the far right")
        << Champs{gePersonnage, INT_MAX - 1, 0, 20, 20, 2, 1, 0, "", T(193), t200, pic};
    QTest::newRow("text with shadows at the limits")
        << Champs{geTexte, 10, 10, 200, 60, 0, 0xFFFFFF, 0, font, "", "a,0,2147483647,-2147483648", "HH"};
    QTest::newRow("text with negative shadows at the limits")
        << Champs{geTexte, 10, 10, 200, 60, 0, 0xFFFFFF, 0, font, "", "a,0,-2147483648,2147483647", "HH"};
    QTest::newRow("text lines spaced at the limit")
        << Champs{geTexte, 10, 10, 200, 60, 0, 0xFFFFFF, 0, font, "", "a,2147483647,1,1", "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R"};
    QTest::newRow("text at the far right")
        << Champs{geTexte, INT_MAX - 1, INT_MAX - 1, 200, 60, 0, 0xFFFFFF, 0, font, "", "a,0,2,2", "HH"};
    QTest::newRow("long text of size and place at the limits")
        << Champs{geTexteLong, INT_MAX - 5, INT_MIN, 200, 100, 0, 0xFFFFFF, INT_MAX, "Liberation Mono", T(131), t200, txt};
    QTest::newRow("keyword list of size and place at the limits")
        << Champs{geMotsCles, INT_MIN, INT_MAX - 5, 200, 100, 0, 0xFFFFFF, INT_MAX, "Liberation Sans", "", t200, T(170)};
    QTest::newRow("panorama at the far left")
        << Champs{gePanorama, INT_MIN, INT_MIN, 40, 30, INT_MAX, INT_MIN, 0, "oui", "64", t200, pic};
    QTest::newRow("click zone at the limits")
        << Champs{geZone, INT_MAX - 1, INT_MIN, INT_MAX, INT_MAX, 0, 0, 0, "", "", t200, "zone"};
  }
  void fieldsAtTheLimits() {
    QFETCH(Champs, c);
    LecteurElements l;
    QString nom = c.nom;
    if (nom == "@pic") nom = l.image("a.bmp", uni(QSize(80, 20), 0xFF0000));
    if (nom == "@txt") nom = l.fichier("t.txt", "Une ligne\r\nune autre\r\n");
    TEnregElement e = element(c.kind, 1, nom, QRect(0, 0, 1, 1));
    e.setGauche(c.gauche);
    e.setHaut(c.haut);
    e.setLargeur(c.largeur);
    e.setHauteur(c.hauteur);
    e.setValeur1(c.valeur1);
    e.setValeur2(c.valeur2);
    e.setParamEffet(c.paramEffet);
    e.setTexte1(c.texte1);
    e.setTexte2(c.texte2);
    e.setFiltre(c.filtre);
    if (c.kind == gePanorama) e.setParametre2("48");
    const TEnregElement suite = colourElement(geImage + 5, 2, win(kVert), QRect(600, 440, 20, 20));
    l.ouvre({{1, {e, suite}}});
    l.start();
    l.finit();
    QVERIFY(l.etat.PageFinie);
    QVERIFY(l.form->isVisible());
    QCOMPARE(l.at(610, 450), kVert);
  }
};

QTEST_MAIN(TestExtremes)
#include "test_extremes.moc"
