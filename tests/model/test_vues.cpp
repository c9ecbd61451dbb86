#include <QtTest>
#include <cmath>
#include <cstring>
#include <functional>

#include "model/records.h"
#include "model/vues.h"

using namespace ostrivane::model;

namespace {

// Field places in the 952-byte record as the file format fixes them.
constexpr int kFiltre = 359, kParametre2 = 610, kVitesse = 712, kPause = 720, kValeur1 = 728, kValeur2 = 752,
              kTexte1 = 756, kTexte2 = 907, kParamEffet = 948;

qint32 entierA(const TEnregElement& e, int off) {
  quint32 v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | e.bytes[size_t(off + i)];
  return qint32(v);
}
double reelA(const TEnregElement& e, int off) {
  quint64 v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | e.bytes[size_t(off + i)];
  double d;
  std::memcpy(&d, &v, 8);
  return d;
}
QByteArray texteA(const TEnregElement& e, int off) {
  return QByteArray(reinterpret_cast<const char*>(e.bytes.data()) + off + 1, e.bytes[size_t(off)]);
}

// A record of the row whose every other byte is a pattern, so that a write
// that strays out of its field shows.
TEnregElement enregistrement(int ligne) {
  TEnregElement e;
  e.bytes.fill(0xA5);
  e.setLigne(ligne);
  return e;
}

// How a flag is kept: its field and the two values stored for it.
struct Stockage {
  int off;
  char type;  // 'i' int32, 'd' double, 's' string
  int largeur;
  QVariant oui, non;
};

using Ecrit = std::function<void(TEnregElement&, bool)>;
using Lit = std::function<bool(const TEnregElement&)>;
using Stocke = std::function<void(TEnregElement&)>;

// The bytes the flag's field holds for the value.
bool champVaut(const TEnregElement& e, const Stockage& s, bool v) {
  const QVariant attendu = v ? s.oui : s.non;
  switch (s.type) {
    case 'i': return entierA(e, s.off) == attendu.toInt();
    case 'd': return reelA(e, s.off) == attendu.toDouble();
    default: return texteA(e, s.off) == attendu.toByteArray();
  }
}

}  // namespace

Q_DECLARE_METATYPE(Ecrit)
Q_DECLARE_METATYPE(Lit)
Q_DECLARE_METATYPE(Stocke)
Q_DECLARE_METATYPE(Stockage)

class TestVues : public QObject {
  Q_OBJECT
 private slots:
  // Each kind's flags, set as its dialog sets them, then saved, packed into
  // the data file and read back as the player reads the page.
  void drapeaux_data() {
    QTest::addColumn<int>("ligne");
    QTest::addColumn<Ecrit>("ecrit");
    QTest::addColumn<Lit>("lit");
    QTest::addColumn<Stockage>("stockage");
    const Stockage vitesse{kVitesse, 'i', 4, 1, 0}, pause{kPause, 'd', 8, 1.0, 0.0};
    QTest::newRow("sound repeats") << int(geSon) << Ecrit([](TEnregElement& e, bool v) { VueSon(e).setRepete(v); })
                                   << Lit([](const TEnregElement& e) { return VueSon(e).repete(); }) << vitesse;
    QTest::newRow("sound stops on page change")
        << int(geSon) << Ecrit([](TEnregElement& e, bool v) { VueSon(e).setArretChangementPage(v); })
        << Lit([](const TEnregElement& e) { return VueSon(e).arretChangementPage(); }) << pause;
    QTest::newRow("background music")
        << int(geSon) << Ecrit([](TEnregElement& e, bool v) { VueSon(e).setMusiqueDeFond(v); })
        << Lit([](const TEnregElement& e) { return VueSon(e).musiqueDeFond(); }) << Stockage{kParamEffet, 'i', 4, 1, 0};
    QTest::newRow("video hidden at its end")
        << int(geVideo) << Ecrit([](TEnregElement& e, bool v) { VueVideo(e).setDisparaitALaFin(v); })
        << Lit([](const TEnregElement& e) { return VueVideo(e).disparaitALaFin(); }) << vitesse;
    QTest::newRow("video hidden on page change")
        << int(geVideo) << Ecrit([](TEnregElement& e, bool v) { VueVideo(e).setDisparaitAuChangement(v); })
        << Lit([](const TEnregElement& e) { return VueVideo(e).disparaitAuChangement(); }) << pause;
    QTest::newRow("panorama circle")
        << int(gePanorama) << Ecrit([](TEnregElement& e, bool v) { VuePanorama(e).setCercle(v); })
        << Lit([](const TEnregElement& e) { return VuePanorama(e).cercle(); })
        << Stockage{kTexte1, 's', 5, QByteArray("oui"), QByteArray("non")};
    QTest::newRow("long text framed")
        << int(geTexteLong) << Ecrit([](TEnregElement& e, bool v) { VueTexteLong(e).setCadre(v); })
        << Lit([](const TEnregElement& e) { return VueTexteLong(e).cadre(); }) << vitesse;
  }
  void drapeaux() {
    QFETCH(int, ligne);
    QFETCH(Ecrit, ecrit);
    QFETCH(Lit, lit);
    QFETCH(Stockage, stockage);
    for (bool v : {true, false, true}) {
      TEnregElement e = enregistrement(ligne);
      const TEnregElement avant = e;
      ecrit(e, v);
      QVERIFY2(champVaut(e, stockage, v), v ? "set" : "cleared");
      for (int i = 0; i < TEnregElement::Size; ++i)
        if (i < stockage.off || i >= stockage.off + stockage.largeur)
          QCOMPARE(e.bytes[size_t(i)], avant.bytes[size_t(i)]);

      TEnregElementPaque paque;
      paqueteElement(e, 7, paque);
      TEnregElement lu;
      depaqueteElement(paque, lu);
      QCOMPARE(lit(lu), v);
    }
  }

  // A flag is on only for the very value its dialog stores: anything else a
  // damaged or foreign file holds reads as off, on either side.
  void lectureExacte_data() {
    QTest::addColumn<Lit>("lit");
    QTest::addColumn<Stocke>("stocke");
    QTest::addColumn<bool>("attendu");
    const Lit repete = [](const TEnregElement& e) { return VueSon(e).repete(); };
    const Lit arret = [](const TEnregElement& e) { return VueSon(e).arretChangementPage(); };
    const Lit musique = [](const TEnregElement& e) { return VueSon(e).musiqueDeFond(); };
    const Lit cache = [](const TEnregElement& e) { return VueVideo(e).disparaitALaFin(); };
    const Lit cercle = [](const TEnregElement& e) { return VuePanorama(e).cercle(); };
    QTest::newRow("speed 2") << repete << Stocke([](TEnregElement& e) { e.setVitesse(2); }) << false;
    QTest::newRow("speed -1") << repete << Stocke([](TEnregElement& e) { e.setVitesse(-1); }) << false;
    QTest::newRow("pause 0.5") << arret << Stocke([](TEnregElement& e) { e.setPause(0.5); }) << false;
    QTest::newRow("pause just above 1")
        << arret << Stocke([](TEnregElement& e) { e.setPause(std::nextafter(1.0, 2.0)); }) << false;
    QTest::newRow("pause 1.0 typed in another dialog") << arret << Stocke([](TEnregElement& e) { e.setPause(1.0); })
                                                       << true;
    QTest::newRow("effect parameter 2") << musique << Stocke([](TEnregElement& e) { e.setParamEffet(2); }) << false;
    QTest::newRow("video speed 100") << cache << Stocke([](TEnregElement& e) { e.setVitesse(100); }) << false;
    QTest::newRow("circle in capitals") << cercle << Stocke([](TEnregElement& e) { e.setTexte1("OUI"); }) << false;
    QTest::newRow("circle empty") << cercle << Stocke([](TEnregElement& e) { e.setTexte1(QString()); }) << false;
  }
  void lectureExacte() {
    QFETCH(Lit, lit);
    QFETCH(Stocke, stocke);
    QFETCH(bool, attendu);
    TEnregElement e = enregistrement(geSon);
    stocke(e);
    QCOMPARE(lit(e), attendu);
  }

  // The values each kind keeps in the shared fields: written through the
  // view, they land in the field the file format names, and read back.
  void valeurs() {
    {
      TEnregElement e = enregistrement(geSon);
      VueSon son(e);
      son.setExtrait(120, 4500);
      son.setOption("Loop");
      QCOMPARE(entierA(e, kValeur1), 120);
      QCOMPARE(entierA(e, kValeur2), 4500);
      QCOMPARE(texteA(e, kTexte1), QByteArray("Loop"));
      const VueSon lu(std::as_const(e));
      QCOMPARE(lu.debut(), 120);
      QCOMPARE(lu.fin(), 4500);
      QCOMPARE(lu.option(), QStringLiteral("Loop"));
    }
    {
      TEnregElement e = enregistrement(geVideo);
      VueVideo video(e);
      video.setOptionFin("Close");
      video.setMode("Bar below");
      QCOMPARE(texteA(e, kTexte1), QByteArray("Close"));
      QCOMPARE(texteA(e, kFiltre), QByteArray("Bar below"));
      QCOMPARE(video.optionFin(), QStringLiteral("Close"));
      QCOMPARE(video.mode(), QStringLiteral("Bar below"));
    }
    {
      TEnregElement e = enregistrement(gePersonnage);
      VuePersonnage perso(e);
      perso.setImages(8);
      perso.setFin(3);
      perso.setRepetitions(5);
      perso.setSon("\\sons\\pas.wav");
      perso.setModeJeu("With sound");
      QCOMPARE(entierA(e, kValeur1), 8);
      QCOMPARE(entierA(e, kParamEffet), 3);
      QCOMPARE(entierA(e, kValeur2), 5);
      QCOMPARE(texteA(e, kTexte1), QByteArray("\\sons\\pas.wav"));
      QCOMPARE(texteA(e, kTexte2), QByteArray("With sound"));
      QCOMPARE(perso.images(), 8);
      QCOMPARE(perso.fin(), 3);
      QCOMPARE(perso.repetitions(), 5);
      QCOMPARE(perso.son(), QStringLiteral("\\sons\\pas.wav"));
      QCOMPARE(perso.modeJeu(), QStringLiteral("With sound"));
    }
    {
      TEnregElement e = enregistrement(geAnimation);
      VueAnimation anim(e);
      anim.setSegments(40);
      anim.setArrivee("300", " 12");
      QCOMPARE(entierA(e, kValeur2), 40);
      QCOMPARE(texteA(e, kTexte1), QByteArray("300"));
      QCOMPARE(texteA(e, kTexte2), QByteArray(" 12"));  // kept as typed
      QCOMPARE(anim.arriveeHaut(), QStringLiteral(" 12"));
    }
    {
      TEnregElement e = enregistrement(gePanorama);
      VuePanorama pano(e);
      pano.setPas(20, 30);
      pano.setTailleImage("1600", "");
      QCOMPARE(entierA(e, kValeur1), 20);
      QCOMPARE(entierA(e, kValeur2), 30);
      QCOMPARE(texteA(e, kTexte2), QByteArray("1600"));
      QCOMPARE(texteA(e, kParametre2), QByteArray());
      QCOMPARE(pano.pasLargeur(), 20);
      QCOMPARE(pano.pasHauteur(), 30);
      QCOMPARE(pano.largeurImage(), QStringLiteral("1600"));
    }
    {
      TEnregElement e = enregistrement(geTexte);
      VueTexte texte(e);
      texte.setCouleurs(0x0000FF, 0x808080);
      texte.setPolice("Arial,Bold,12");
      texte.setMiseEnPage("Left,0,2,2");
      QCOMPARE(entierA(e, kValeur1), 0x0000FF);
      QCOMPARE(entierA(e, kValeur2), 0x808080);
      QCOMPARE(texteA(e, kTexte1), QByteArray("Arial,Bold,12"));
      QCOMPARE(texteA(e, kFiltre), QByteArray("Left,0,2,2"));
      QCOMPARE(texte.couleurOmbre(), 0x808080);
    }
    {
      TEnregElement e = enregistrement(geMotsCles);
      VueMotsCles mots(e);
      mots.setPolice(0x112233, 0x445566, "Courier", "Italic", 14);
      mots.setMotsVisibles(6);
      QCOMPARE(entierA(e, kValeur1), 0x112233);
      QCOMPARE(entierA(e, kValeur2), 0x445566);
      QCOMPARE(texteA(e, kTexte1), QByteArray("Courier"));
      QCOMPARE(texteA(e, kTexte2), QByteArray("Italic"));
      QCOMPARE(entierA(e, kParamEffet), 14);
      QCOMPARE(entierA(e, kVitesse), 6);
      QCOMPARE(mots.couleurTexte(), 0x112233);
      QCOMPARE(mots.couleurFond(), 0x445566);
      QCOMPARE(mots.police(), QStringLiteral("Courier"));
      QCOMPARE(mots.style(), QStringLiteral("Italic"));
      QCOMPARE(mots.taille(), 14);
      QCOMPARE(mots.motsVisibles(), 6);
    }
  }
};

QTEST_APPLESS_MAIN(TestVues)
#include "test_vues.moc"
