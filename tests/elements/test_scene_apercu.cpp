// The stage's previews stepped tick by tick: a transition, an animation
// along its segments, and Escape ending a preview.
#include <QTest>

#include "platform/windowtimer.h"
#include "test_scene_banc.h"

using namespace scenetest;
using namespace ostrivane::platform;

namespace {

constexpr QRect kRect(200, 100, 80, 60);
constexpr QRgb kBleu = qRgb(0, 0, 255);

int couverts(const QImage& page, QRect r, QRgb c) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += (page.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
  return n;
}

}  // namespace

class TestSceneApercu : public QObject {
  Q_OBJECT

 private slots:
  void transition_data() {
    QTest::addColumn<QString>("effet");
    QTest::addColumn<int>("vitesse");
    QTest::addColumn<int>("pas");
    QTest::newRow("221 at 5") << "T221" << 5 << 1;
    QTest::newRow("221 at 100") << "T221" << 100 << 10;
    QTest::newRow("230 at 50") << "T230" << 50 << 5;
    QTest::newRow("244 at 100") << "T244" << 100 << 10;
  }
  void transition() {
    QFETCH(QString, effet);
    QFETCH(int, vitesse);
    QFETCH(int, pas);
    Banc b;
    TEnregElement e = colourElement(geImage, 1, 0xFF0000, kRect);
    e.setEffet(effet);
    e.setVitesse(vitesse);
    b.page({e});
    b.ouvre(1, true);
    TForm200& s = *b.scene;
    QVERIFY(s.Timer1->enabled());
    QVERIFY(s.OccupePosi2);
    QVERIFY(!b.outils());
    // Ticks at the platform's window timer period, as the player's.
    QCOMPARE(s.Timer1->effectiveIntervalMs(), WindowTimer::kResolutionMs);
    s.Timer1Timer();
    QCOMPARE(s.Transition.ProgresEffet, pas);
    int avant = couverts(s.Image2->picture(), kRect, kBleu), ticks = 1;
    bool partiel = avant > 0 && avant < kRect.width() * kRect.height();
    while (s.Timer1->enabled() && ticks < 1000) {
      s.Timer1Timer();
      ++ticks;
      if (!s.Timer1->enabled()) break;
      const int n = couverts(s.Image2->picture(), kRect, kBleu);
      partiel = partiel || (n > 0 && n < kRect.width() * kRect.height());
      avant = n;
    }
    QVERIFY(!s.Timer1->enabled());
    QVERIFY(partiel);
    QVERIFY2(ticks >= 100 / pas && ticks <= 100 / pas + 3, qPrintable(QString::number(ticks)));
    // At rest: the stage as it was, the element in its own picture with its tool window.
    QVERIFY(!b.p.etat.Passage.ApercuPosi2);
    QCOMPARE(couverts(s.Image2->picture(), kRect, kBleu), 0);
    QVERIFY(s.Image1->isVisible());
    QCOMPARE(s.Image1->geometry(), kRect);
    QCOMPARE(s.Image1->rendered().pixel(10, 10) & 0xFFFFFF, kBleu & 0xFFFFFF);
    QVERIFY(b.outils());
    QVERIFY(!s.OccupePosi2);
  }

  // "Apply effet" commits and plays the transition at once.
  void applyEffet() {
    Banc b;
    b.page({colourElement(geImage, 1, 0xFF0000, kRect)});
    b.ouvre(1);
    TForm101* o = b.outils();
    Banc::choisit(o->ComboBox3, "T222");
    Banc::choisit(o->ComboBox4, "20");
    o->Beffet->click();
    QCOMPARE(b.jou(1).Effet(), QStringLiteral("T222"));
    QVERIFY(b.scene->Timer1->enabled());
    int ticks = 0;
    while (b.scene->Timer1->enabled() && ++ticks < 500) b.scene->Timer1Timer();
    QVERIFY(!b.scene->Timer1->enabled());
    QVERIFY(b.outils());
    QVERIFY(b.outils()->x() > -10000);
  }

  void animationAlongItsSegments() {
    Banc b;
    QImage frame(20, 20, QImage::Format_RGB32);
    frame.fill(Qt::red);
    frame.save(b.p.host("T:\\rouge.bmp"), "BMP");
    TEnregElement a = element(geAnimation, 1, "\\rouge.bmp", QRect(0, 100, 20, 20));
    a.setValeur1(1);
    a.setValeur2(4);
    a.setTexte1("100");
    a.setTexte2("100");
    a.setParamEffet(1);
    b.page({a});
    b.ouvre(1, true);
    TForm200& s = *b.scene;
    QVERIFY(s.Timer1->enabled());
    QCOMPARE(s.Timer1->interval(), 30);
    for (int k = 0; k < 4; ++k) {
      s.Timer1Timer();
      const QImage& page = s.Image2->picture();
      QCOMPARE(page.pixel(25 * k + 10, 110) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
      // What the frame left is the stage again.
      if (k > 0) QCOMPARE(page.pixel(25 * k - 15, 110) & 0xFFFFFF, 0u);
      QCOMPARE(s.Anim.SegmentAnim, k + 1);
    }
    s.Timer1Timer();
    QVERIFY(!s.Timer1->enabled());
    // Back at rest at its start, the stage as before.
    QCOMPARE(s.Image1->pos(), QPoint(0, 100));
    QCOMPARE(s.Image2->picture().pixel(110, 110) & 0xFFFFFF, 0u);
    QVERIFY(b.outils());
  }

  // Escape ends an animation's movement at the next tick, and a transition at once.
  void escapeEndsThePreview_data() {
    QTest::addColumn<bool>("animation");
    QTest::newRow("transition") << false;
    QTest::newRow("animation") << true;
  }
  void escapeEndsThePreview() {
    QFETCH(bool, animation);
    Banc b;
    TEnregElement e = colourElement(animation ? geAnimation : geImage, 1, 0xFF0000, kRect);
    e.setVitesse(1);
    e.setEffet("T221");
    if (animation) {
      e.setValeur1(1);
      e.setValeur2(50);
      e.setTexte1("400");
      e.setTexte2("300");
    }
    b.page({e});
    b.ouvre(1, true);
    TForm200& s = *b.scene;
    s.Timer1Timer();
    QVERIFY(s.Timer1->enabled());
    QTest::keyClick(&s, Qt::Key_Escape);
    QVERIFY(s.isVisible());
    s.Timer1Timer();
    QVERIFY(!s.Timer1->enabled());
    QVERIFY(b.outils());
    // A close request during a preview only ends the preview too.
    b.p.etat.Passage.ApercuPosi2 = true;
    b.outils()->Beffet->click();
    QVERIFY(s.Timer1->enabled());
    s.close();
    QVERIFY(s.isVisible());
  }
};

QTEST_MAIN(TestSceneApercu)
#include "test_scene_apercu.moc"
