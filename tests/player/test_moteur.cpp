// The page engine on presentations written by the tests: the page picture
// after each element, transitions and pauses counted in ticks, runs of
// columns, jumps, disappearing elements, and closing in the middle.
#include <QtTest>

#include "platform/imagecontrol.h"
#include "platform/singleinstance.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"
#include "player/tform1.h"
#include "support_player.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

namespace {

constexpr quint32 kRouge = 0x0000FF, kBleu = 0xFF0000, kVert = 0x00FF00, kJaune = 0x00FFFF;  // Windows RGB
constexpr quint32 pRouge = 0xFF0000, pBleu = 0x0000FF, pVert = 0x00FF00, pNoir = 0x000000;  // as shown

const QRect kPleinePage(0, 0, 640, 480);
const QRect kRectBleu(100, 100, 200, 100);
const QRect kRectVert(400, 300, 100, 100);

// One player on one presentation.
struct Lecteur {
  Banc banc;
  ScriptedUi ui;
  BouclePas boucle;
  EtatLecteur etat;
  std::unique_ptr<SingleInstance> instance;
  std::unique_ptr<TForm1> form;

  explicit Lecteur(const std::vector<Page>& pages) {
    const QString doc = banc.tmp.path() + "/doc";
    QDir().mkpath(doc);
    writePresentation(doc, "demo", pages, {"x", "640", "480", "1", ""});
    etat.Arguments = QStringList{banc.win(doc + "/demo.OSV")};
    etat.NomProgramme = "tovique";
    instance = std::make_unique<SingleInstance>(QStringLiteral("TestMoteur%1").arg(QCoreApplication::applicationPid()));
    form = std::make_unique<TForm1>(etat, &boucle, *instance);
  }
  void start() {
    form->show();
    boucle.drain();
  }
  quint32 at(int x, int y) { return pixel(form->Im1->picture(), x, y); }
  bool fini() const { return etat.PageFinie; }
};

}  // namespace

class TestMoteur : public QObject {
  Q_OBJECT
 private slots:
  void eachElementInTurnWithItsTransitionAndPause() {
    TEnregElement fond = colourElement(geFond, 1, kRouge, kPleinePage);
    TEnregElement bleu = colourElement(geImage, 2, kBleu, kRectBleu);
    bleu.setEffet(T(222));  // wipe to the right
    bleu.setPause(2.5);
    TEnregElement vert = colourElement(geImage + 1, 3, kVert, kRectVert);
    vert.setPause(1.0);
    TEnregElement jaune = colourElement(geImage + 2, 5, kJaune, QRect(0, 0, 50, 50));  // after an empty column
    Lecteur l({{1, {fond, bleu, vert, jaune}}});
    l.start();

    // The background without transition is on the page at once.
    QCOMPARE(l.at(10, 10), pRouge);
    QCOMPARE(l.at(150, 150), pRouge);
    // Its end of display starts the blue picture's wipe on the next tick.
    QVERIFY(l.boucle.step());
    QCOMPARE(l.etat.IndexJou, 2);
    for (int i = 0; i < 5; ++i) QVERIFY(l.boucle.step());
    QCOMPARE(l.at(105, 150), pBleu);  // 50 %: the left half
    QCOMPARE(l.at(290, 150), pRouge);
    const int wipe = 5 + l.boucle.stepUntil([&] { return l.etat.EnPause; });
    QCOMPARE(wipe, 11);  // ten partial frames and the final one at speed 100
    QCOMPARE(l.at(290, 150), pBleu);
    QCOMPARE(l.at(450, 350), pRouge);

    // 2.5 s of pause, then the green picture at once.
    const double t0 = l.boucle.now;
    QVERIFY(l.boucle.step());
    QCOMPARE(l.boucle.now - t0, 2500.0);
    QCOMPARE(l.at(450, 350), pVert);
    // Drawn at once, it still waits its own pause before the walk goes on.
    l.boucle.stepUntil([&] { return l.etat.EnPause; });
    const double t1 = l.boucle.now;
    l.boucle.stepUntil([&] { return l.fini(); });
    QCOMPARE(l.boucle.now - t1, 1000.0);
    // Column 4 is empty: column 5 never plays.
    QVERIFY(l.fini());
    QCOMPARE(l.at(10, 10), pRouge);
    QVERIFY(l.ui.messages().isEmpty());
  }

  // A text is drawn with its shadow over the page, which shows around the letters.
  void textWithShadowOverThePage() {
    TEnregElement texte = element(geTexte, 2, "HH", QRect(100, 100, 200, 80));
    texte.setTexte1("\"Liberation Sans\"," + T(131) + ",40");
    texte.setFiltre(T(147) + ",0,3,3");
    texte.setValeur1(0xFFFFFF);
    texte.setValeur2(0x000000);
    texte.setEffet(T(223));  // downwards
    Lecteur l({{1, {colourElement(geFond, 1, kRouge, kPleinePage), texte}}});
    l.start();
    l.boucle.stepUntil([&] { return l.fini(); });
    QVERIFY(l.ui.messages().isEmpty());
    int blanc = 0, noir = 0, rouge = 0;
    for (int y = 100; y < 180; ++y)
      for (int x = 100; x < 300; ++x) {
        const quint32 c = l.at(x, y);
        blanc += c == 0xFFFFFF;
        noir += c == 0x000000;
        rouge += c == pRouge;
      }
    QVERIFY(blanc > 100);
    QVERIFY(noir > 100);  // the shadow
    QVERIFY(rouge > 200 * 80 / 2);
    QCOMPARE(blanc + noir + rouge, 200 * 80);  // keyed exactly: nothing else shows
    QCOMPARE(l.at(99, 99), pRouge);
  }

  void runOfColumns_data() {
    QTest::addColumn<int>("premiere");    // column of the first picture
    QTest::addColumn<int>("debut");       // start column given to the page
    QTest::addColumn<bool>("joue");       // the first picture plays
    QTest::newRow("start 3, first element in column 4") << 4 << 3 << true;
    QTest::newRow("start 3, first element in column 5") << 5 << 3 << false;
    QTest::newRow("start 1, first element in column 2") << 2 << 1 << true;
  }
  void runOfColumns() {
    QFETCH(int, premiere);
    QFETCH(int, debut);
    QFETCH(bool, joue);
    Lecteur l({{1, {colourElement(geImage, premiere, kBleu, kRectBleu), colourElement(geImage + 1, premiere + 1, kVert, kRectVert)}}});
    l.form->ShowPage(1, debut);
    l.boucle.stepUntil([&] { return l.fini(); });
    QVERIFY(l.fini());
    QCOMPARE(l.at(150, 150), joue ? pBleu : pNoir);
    QCOMPARE(l.at(450, 350), joue ? pVert : pNoir);
  }

  // A picture whose action runs without a click jumps after its pause; the
  // background stays, and the picture stays unless it disappears by itself.
  void jumpKeepsTheBackgroundAndWhatDoesNotDisappear_data() {
    QTest::addColumn<bool>("disparait");
    QTest::newRow("stays") << false;
    QTest::newRow("disappears") << true;
  }
  void jumpKeepsTheBackgroundAndWhatDoesNotDisappear() {
    QFETCH(bool, disparait);
    TEnregElement bleu = colourElement(geImage, 2, kBleu, kRectBleu);
    bleu.setNomAction(T(281));
    bleu.setParametre1("2");
    bleu.setApresClic(kNon);
    bleu.setPause(0.5);
    bleu.setDisparitionAuto(disparait ? kOui : kNon);
    Lecteur l({{1, {colourElement(geFond, 1, kRouge, kPleinePage), bleu}}, {2, {colourElement(geImage + 1, 1, kVert, kRectVert)}}});
    l.start();
    l.form->Timer2->setEnabled(true);  // a delayed sound action of page 1
    l.boucle.stepUntil([&] { return l.etat.PageCourante == 2 && l.fini(); });
    QCOMPARE(l.etat.PageCourante, 2);
    QVERIFY(!l.form->Timer2->enabled());
    QCOMPARE(l.at(450, 350), pVert);
    QCOMPARE(l.at(10, 10), pRouge);
    QCOMPARE(l.at(150, 150), disparait ? pRouge : pBleu);
  }

  // Without sound devices a sound's action runs from Timer2 after its duration.
  void delayedSoundActionWithoutSoundDevices() {
    TEnregElement son = element(geSon, 1, "\\son.wav", QRect());
    son.setNomAction(T(281));
    son.setParametre1("2");
    Lecteur l({{1, {son}}, {2, {colourElement(geFond, 1, kVert, kPleinePage)}}});
    l.start();
    l.etat.EtatSon = 1;
    l.form->Timer2->setInterval(3000);
    l.form->Timer2->setEnabled(true);
    const double t0 = l.boucle.now;
    l.boucle.stepUntil([&] { return l.etat.PageCourante == 2; });
    QCOMPARE(l.boucle.now - t0, 3000.0);
    l.boucle.stepUntil([&] { return l.fini(); });
    QCOMPARE(l.at(5, 5), pVert);
    QVERIFY(!l.form->Timer2->enabled());
  }

  // An action asking for the reverse transition: the next picture wipes
  // downwards (text 223) instead of upwards (text 221).
  void reverseTransitionAfterAnAction() {
    TEnregElement saut = element(geZone, 1, T(168) + " 1", QRect(0, 0, 10, 10));
    saut.setNomAction(T(281));
    saut.setParametre1("2");
    saut.setApresClic(kNon);
    saut.setTransitionInverse(kOui);
    TEnregElement vert = colourElement(geImage, 1, kVert, kRectVert);
    vert.setEffet(T(221));
    Lecteur l({{1, {saut}}, {2, {vert}}});
    l.start();
    l.boucle.stepUntil([&] { return l.etat.PageCourante == 2 && l.etat.IndexJou == 1; });
    QVERIFY(!l.etat.InverseSuivant);
    QCOMPARE(l.etat.Enreg.Effet(), T(223));
    for (int i = 0; i < 3; ++i) QVERIFY(l.boucle.step());
    QCOMPARE(l.at(450, 305), pVert);  // the top is in
    QCOMPARE(l.at(450, 395), pNoir);  // the bottom not yet
  }

  void disappearElementPaintsTheBackgroundBack() {
    TEnregElement efface = element(geImage, 3, T(122), kRectBleu);
    efface.setEffet(T(222));
    efface.setVitesse(1);  // the disappearing transition always steps by 10
    Lecteur l({{1, {colourElement(geFond, 1, kRouge, kPleinePage), colourElement(geImage, 2, kBleu, kRectBleu), efface}}});
    l.start();
    l.boucle.stepUntil([&] { return l.etat.IndexJou == 3; });
    QCOMPARE(l.at(150, 150), pBleu);
    const int ticks = l.boucle.stepUntil([&] { return l.fini(); });
    QCOMPARE(ticks, 11);
    QCOMPARE(l.at(150, 150), pRouge);
  }

  // A zone that jumps at once to its own page: the loop turns on the event
  // loop, never on the stack, and Escape ends it.
  void pageJumpingToItselfStaysServedAndEscapeCloses() {
    TEnregElement zone = element(geZone, 1, T(168) + " 1", QRect(0, 0, 10, 10));
    zone.setNomAction(T(281));
    zone.setParametre1("1");
    zone.setApresClic(kNon);
    Lecteur l({{1, {zone}}});
    l.start();
    QCOMPARE(l.boucle.drain(5000), 5000);  // still going, one page start at a time
    QVERIFY(l.form->isVisible());
    const QString racine = l.etat.DossierPrive;
    QVERIFY(winfs::folderExists(racine));
    l.form->FormKeyDown(27);
    QVERIFY(!l.form->isVisible());
    QVERIFY(!winfs::exists(racine));
    QVERIFY(l.boucle.drain() <= 1);  // nothing of the loop runs after the close
  }

  // A missing picture closes the presentation, but only once the page's
  // preparation has stopped; the closing wait is measured, not slept.
  void missingPictureClosesAfterThePreparation() {
    Lecteur l({{1, {element(geImage, 1, "\\absent.jpg", kRectBleu), colourElement(geImage + 1, 1, kVert, kRectVert)}}});
    const QString racine = l.etat.DossierPrive;
    const double debut = l.boucle.now;
    l.start();
    QCOMPARE(l.ui.messages(), (QStringList{T(41), "Position 1" + T(43) + " \\absent.jpg " + T(44)}));
    QVERIFY(!l.form->isVisible());
    QVERIFY(l.etat.FermetureDemandee);
    QVERIFY(l.etat.slotImage(geImage + 1).ListesImages.empty());  // the preparation stopped there
    QCOMPARE(l.boucle.waits.size(), size_t(1));
    QVERIFY(l.boucle.waits[0] > debut + 3000);
    QCOMPARE(l.at(320, 240), 0xFFFFFFu);  // the closing picture's white page
    QVERIFY(!winfs::exists(racine));
  }
};

QTEST_MAIN(TestMoteur)
#include "test_moteur.moc"
