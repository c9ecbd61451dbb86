// Naming and dispatching effects: the step of a speed, NumeroEffet,
// EffetInverse and what both dispatchers do with unknown names.
#include <QtTest>

#include "media/random.h"
#include "media/transitioneffects.h"
#include "model/langue.h"
#include "common/scriptedui.h"
#include "platform/windowtimer.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::testing;

namespace {

// Text n is "Effet n"; 40 is the unknown-effect message, 125 the player's no-effect name.
TableLangue table() {
  QStringList lines;
  for (int n = 0; n <= 270; ++n) lines << QString("%1,Effet %1").arg(n);
  lines[40] = "40,Effet introuvable";
  lines[125] = "125,Aucun";
  TableLangue langue;
  langue.setLines(lines);
  return langue;
}

QString text(int n) { return QString("Effet %1").arg(n); }

struct Fixture {
  TableLangue langue = table();
  EtatTransition etat;
  RandomGenerator random;
  WindowTimer timer;
  QImage source{8, 6, QImage::Format_RGB32};
  QImage page{20, 20, QImage::Format_RGB32};
  TransitionContext ctx{etat, random, &timer, Flavour::Player, nullptr};
  TransitionFrame frame{page, source, QRect(3, 4, 8, 6), QSize(8, 6), 0};
  Fixture() {
    source.fill(qRgb(200, 100, 50));
    page.fill(qRgb(0, 0, 0));
  }
};

}  // namespace

class TestTransitionDispatch : public QObject {
  Q_OBJECT
 private slots:
  void stepOfEverySpeed() {
    for (int vitesse = 0; vitesse <= 100; ++vitesse) {
      const int expected = vitesse < 10 ? 1 : vitesse / 10;
      QCOMPARE(PasEffetPourVitesse(vitesse), expected);
      EtatTransition etat{55, 3, true};
      DebutTransition(etat, vitesse);
      QCOMPARE(etat.ProgresEffet, 0);
      QCOMPARE(etat.PasEffet, expected);
      QVERIFY(!etat.FinEffet);
    }
    QCOMPARE(PasEffetPourVitesse(-5), 1);
  }

  void numeroEffetOfEveryName() {
    ScriptedUi scripted;
    Fixture fx;
    // Texts in dispatch order and their numbers.
    const QList<int> texts = {220, 221, 222, 223, 225, 224, 229, 230, 231, 232, 233, 234, 235, 236,
                              237, 238, 239, 240, 241, 242, 243, 244, 245, 246, 226, 227, 228, 247,
                              248, 249, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261};
    for (int i = 0; i < texts.size(); ++i) {
      QCOMPARE(NumeroEffet(text(texts[i]), fx.langue, fx.ctx), i + 1);
      QCOMPARE(TexteEffet(i + 1), texts[i]);
      QCOMPARE(NumeroTexte(texts[i]), i + 1);
    }
    QCOMPARE(NumeroEffet("Aucun", fx.langue, fx.ctx), 1);
    QVERIFY(scripted.messages().isEmpty());
    // A known name leaves the hourglass on, once however often it is asked.
    QCOMPARE(scripted.busyDepth, 1);
    // Compared exactly: case and blanks count.
    QCOMPARE(NumeroEffet("effet 221", fx.langue, fx.ctx), 0);
    QCOMPARE(NumeroEffet("Effet 221 ", fx.langue, fx.ctx), 0);
    QCOMPARE(NumeroEffet(text(219), fx.langue, fx.ctx), 0);
    QCOMPARE(NumeroEffet(text(262), fx.langue, fx.ctx), 0);
    QCOMPARE(scripted.busyDepth, 0);
  }

  void effetInverseOfEveryName() {
    const TableLangue langue = table();
    const QList<QPair<int, int>> pairs = {{221, 223}, {222, 224}, {225, 226}, {227, 228}, {229, 230},
                                          {231, 232}, {233, 234}, {235, 236}, {237, 238}, {239, 240},
                                          {241, 242}, {243, 244}, {245, 246}, {247, 248}, {249, 250}};
    QSet<int> paired;
    for (const auto& [a, b] : pairs) {
      QCOMPARE(EffetInverse(text(a), langue), text(b));
      QCOMPARE(EffetInverse(text(b), langue), text(a));
      paired << a << b;
    }
    for (int n = 220; n <= 261; ++n)
      if (!paired.contains(n)) QCOMPARE(EffetInverse(text(n), langue), text(225));
    QCOMPARE(EffetInverse("Aucun", langue), text(225));
    QCOMPARE(EffetInverse("", langue), text(225));
    QCOMPARE(EffetInverse("nothing like it", langue), text(225));
  }

  void playerUnknownNameStopsFirstAndSaysSoOnce() {
    ScriptedUi scripted;
    Fixture fx;
    fx.timer.setInterval(2);
    fx.timer.setEnabled(true);
    // The starter: NumeroEffet reports the name once.
    const int n = NumeroEffet("", fx.langue, fx.ctx);
    QCOMPARE(n, 0);
    QCOMPARE(scripted.messages(), QStringList{"Effet introuvable"});
    QVERIFY(fx.timer.enabled());  // given back as it was
    QCOMPARE(scripted.busyDepth, 0);
    // The driver starts the transition; the first tick ends it without a second box.
    fx.etat.EffetCourant = n;
    DebutTransition(fx.etat, 50);
    EffectTick(fx.langue, fx.ctx, fx.frame, nullptr);
    QVERIFY(fx.etat.FinEffet);
    QCOMPARE(scripted.messages().size(), 1);
    QVERIFY(fx.timer.enabled());
    QCOMPARE(fx.page.pixel(3, 4), qRgb(0, 0, 0));  // nothing drawn

    // An element whose number was never looked up still gets its box, once.
    EtatTransition fresh;
    TransitionContext ctx{fresh, fx.random, &fx.timer, Flavour::Player, nullptr};
    EffectTick(fx.langue, ctx, fx.frame, nullptr);
    EffectTick(fx.langue, ctx, fx.frame, nullptr);
    QCOMPARE(scripted.messages().size(), 2);
    QVERIFY(fresh.FinEffet);
  }

  void boxIsShownWithTheTimerOffAndTheEndSet() {
    // A scripted answer that looks at the state when the box comes up.
    struct Watching : ScriptedUi {
      std::function<void()> onMessage;
      int message(MessageKind kind, const QString& text) override {
        if (onMessage) onMessage();
        return ScriptedUi::message(kind, text);
      }
    } scripted;
    Fixture fx;
    fx.timer.setEnabled(true);
    bool timerOff = false, endSet = false;
    scripted.onMessage = [&] {
      timerOff = !fx.timer.enabled();
      endSet = fx.etat.FinEffet;
    };
    EffectTick(fx.langue, fx.ctx, fx.frame, nullptr);  // EffetCourant 0
    QVERIFY(timerOff);
    QVERIFY(endSet);
    QVERIFY(fx.timer.enabled());

    timerOff = endSet = false;
    fx.etat.FinEffet = false;
    EffetTransition("unknown", fx.langue, fx.ctx, fx.frame, nullptr);
    QVERIFY(timerOff);
    QVERIFY(endSet);
    QVERIFY(!fx.timer.enabled());  // the editor leaves it off
    QCOMPARE(scripted.messages(), (QStringList{"Effet introuvable", "Effet introuvable"}));
  }

  void noEffectDrawsEverythingAtOnce() {
    ScriptedUi scripted;
    Fixture fx;
    EffetTransition(text(220), fx.langue, fx.ctx, fx.frame, nullptr);
    QVERIFY(fx.etat.FinEffet);
    QCOMPARE(fx.page.pixel(3, 4), qRgb(200, 100, 50));
    QCOMPARE(fx.page.pixel(10, 9), qRgb(200, 100, 50));
    QCOMPARE(fx.page.pixel(11, 9), qRgb(0, 0, 0));

    Fixture player;
    player.etat.EffetCourant = NumeroEffet("Aucun", player.langue, player.ctx);
    EffectTick(player.langue, player.ctx, player.frame, nullptr);
    QVERIFY(player.etat.FinEffet);
    QCOMPARE(player.page.pixel(10, 9), qRgb(200, 100, 50));
    // Numbers past the last effect draw nothing and never end.
    Fixture beyond;
    beyond.etat.EffetCourant = 43;
    EffectTick(beyond.langue, beyond.ctx, beyond.frame, nullptr);
    QVERIFY(!beyond.etat.FinEffet);
    QVERIFY(scripted.messages().isEmpty());
  }

  void dispatchersDrawTheNamedEffect() {
    // The editor by name and the player by number reach the same routine.
    ScriptedUi scripted;
    for (int n = 2; n <= 39; ++n) {
      Fixture editor, player;
      editor.ctx.flavour = Flavour::Editor;
      editor.random.setClock([] { return 7u; });
      player.random.setClock([] { return 7u; });
      player.etat.EffetCourant = NumeroEffet(text(TexteEffet(n)), player.langue, player.ctx);
      QCOMPARE(player.etat.EffetCourant, n);
      for (int tick = 0; tick < 4; ++tick) {
        EffetTransition(text(TexteEffet(n)), editor.langue, editor.ctx, editor.frame, nullptr);
        EffectTick(player.langue, player.ctx, player.frame, nullptr);
      }
      QCOMPARE(editor.etat.ProgresEffet, player.etat.ProgresEffet);
      QVERIFY2(editor.page == player.page, qPrintable(QString::number(n)));
    }
    QVERIFY(scripted.messages().isEmpty());
  }

  void eachDispatcherKeepsItsOwnDoors() {
    // Text 256 at speed 100: the editor hurries the doors (q = 111), the player does not (q = 110).
    ScriptedUi scripted;
    Fixture editor, player;
    editor.etat.PasEffet = player.etat.PasEffet = 10;
    player.etat.EffetCourant = 37;
    for (int tick = 0; tick < 11; ++tick) {
      EffetTransition(text(256), editor.langue, editor.ctx, editor.frame, nullptr);  // ctx says player
      EffectTick(player.langue, player.ctx, player.frame, nullptr);
    }
    QCOMPARE(editor.etat.ProgresEffet, 111);
    QCOMPARE(editor.etat.PasEffet, 15);
    QCOMPARE(player.etat.ProgresEffet, 110);
    QCOMPARE(player.etat.PasEffet, 10);
  }

  void dissolveSwitchesItsTimerOffWhileDrawing() {
    ScriptedUi scripted;
    Fixture fx;
    fx.timer.setEnabled(true);
    fx.etat.EffetCourant = 5;
    EffectTick(fx.langue, fx.ctx, fx.frame, nullptr);
    QVERIFY(fx.timer.enabled());
    fx.timer.setEnabled(false);
    fx.etat.ProgresEffet = 99;
    EffectTick(fx.langue, fx.ctx, fx.frame, nullptr);  // final tick enables it too
    QVERIFY(fx.etat.FinEffet);
    QVERIFY(fx.timer.enabled());
  }
};

QTEST_MAIN(TestTransitionDispatch)
#include "test_transitiondispatch.moc"
