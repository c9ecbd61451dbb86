// Character and animation frames, in the editor's and the player's versions,
// stepped tick by tick: which frame is on the page where, and what is left
// behind.
#include <QtTest>

#include "media/animationeffects.h"
#include "media/transition.h"
#include "model/langue.h"
#include "platform/windowtimer.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

namespace {

const QSize kSize(10, 8);
const QRgb kKey = qRgb(255, 255, 255);

QRgb frameColour(int i) { return qRgb(40 + 50 * i, 200 - 30 * i, 90); }

// n frames of one colour each; the left column of each is the key colour.
std::unique_ptr<ImageList> frames(int n, bool masked) {
  auto list = std::make_unique<ImageList>(kSize.width(), kSize.height());
  for (int i = 0; i < n; ++i) {
    QImage frame(kSize, QImage::Format_RGB32);
    frame.fill(frameColour(i));
    for (int y = 0; y < kSize.height(); ++y) frame.setPixel(0, y, kKey);
    list->add(frame, masked ? std::optional<QRgb>(kKey) : std::nullopt);
  }
  return list;
}

QImage background() {
  QImage page(200, 100, QImage::Format_RGB32);
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) page.setPixel(x, y, qRgb(x, y, 3));
  return page;
}

// The frame shown at (x, y): its index, -1 for none (the frame's body is at x + 5).
int frameAt(const QImage& page, int x, int y) {
  for (int i = 0; i < 8; ++i)
    if (page.pixel(x + 5, y + 3) == frameColour(i)) return i;
  return -1;
}

// The page equals the background except the rectangle r.
bool untouchedOutside(const QImage& page, QRect r) {
  const QImage bg = background();
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (!r.contains(x, y) && page.pixel(x, y) != bg.pixel(x, y)) return false;
  return true;
}

struct Rig {
  QImage page = background();
  QImage element{kSize, QImage::Format_RGB32};
  EtatTransition etat;
  EtatAnimation anim;
  WindowTimer timer;
  Rig() { element.fill(Qt::black); }
  AnimationFrame frame(QPoint at, int endMode) { return AnimationFrame{page, QRect(at, kSize), &timer, endMode}; }
};

}  // namespace

class TestAnimationEffects : public QObject {
  Q_OBJECT
 private slots:
  void editorCharacterRepeated_data() {
    QTest::addColumn<int>("repetitions");
    QTest::addColumn<int>("endMode");
    QTest::addColumn<QList<int>>("shown");  // frame on the page after each tick before the end
    QTest::addColumn<int>("endFrame");      // -1: nothing more drawn
    QTest::newRow("twice, last frame") << 2 << 2 << QList<int>{1, 2, 3, 0, 1, 2, 3} << 3;
    QTest::newRow("once, first frame") << 1 << 1 << QList<int>{1, 2, 3} << 0;
    QTest::newRow("none, where it stopped") << 0 << 0 << QList<int>{} << -1;
  }
  void editorCharacterRepeated() {
    QFETCH(int, repetitions);
    QFETCH(int, endMode);
    QFETCH(QList<int>, shown);
    QFETCH(int, endFrame);
    Rig rig;
    rig.anim.ListeImagesAnim = frames(4, false);
    rig.anim.RepetitionsPerso = repetitions;
    rig.timer.setEnabled(true);
    const QPoint at(20, 30);
    for (int expected : shown) {
      EffetPersoRepete(rig.etat, rig.anim, rig.frame(at, endMode), &rig.element);
      QVERIFY(!rig.etat.FinEffet);
      QCOMPARE(frameAt(rig.page, at.x(), at.y()), expected);
      QVERIFY(rig.timer.enabled());
    }
    const int before = frameAt(rig.page, at.x(), at.y());
    EffetPersoRepete(rig.etat, rig.anim, rig.frame(at, endMode), &rig.element);
    QVERIFY(rig.etat.FinEffet);
    QVERIFY(!rig.anim.ListeImagesAnim);  // freed at the end
    QCOMPARE(frameAt(rig.page, at.x(), at.y()), endFrame < 0 ? before : endFrame);
    QCOMPARE(rig.element.pixel(5, 3), endFrame < 0 ? qRgb(0, 0, 0) : frameColour(endFrame));
    QVERIFY(untouchedOutside(rig.page, QRect(at, kSize)));
    QVERIFY(rig.timer.enabled());
  }

  void editorCharacterWithSound() {
    Rig rig;
    rig.anim.ListeImagesAnim = frames(3, false);
    int playingTicks = 2;
    bool closed = false;
    SonPersonnage son{[&] { return playingTicks-- > 0; }, [&] { closed = true; }};
    const QPoint at(0, 0);
    EffetPersoSon(rig.etat, rig.anim, rig.frame(at, 1), son, &rig.element);
    QCOMPARE(frameAt(rig.page, 0, 0), 1);
    EffetPersoSon(rig.etat, rig.anim, rig.frame(at, 1), son, &rig.element);
    QCOMPARE(frameAt(rig.page, 0, 0), 2);
    QVERIFY(!closed);
    EffetPersoSon(rig.etat, rig.anim, rig.frame(at, 1), son, &rig.element);
    QVERIFY(rig.etat.FinEffet);
    QVERIFY(closed);
    QCOMPARE(frameAt(rig.page, 0, 0), 0);
    QCOMPARE(rig.element.pixel(5, 3), frameColour(0));

    // A sound shorter than one frame: the first tick ends with the end frame.
    Rig quick;
    quick.anim.ListeImagesAnim = frames(3, false);
    SonPersonnage silent{[] { return false; }, nullptr};
    EffetPersoSon(quick.etat, quick.anim, quick.frame(at, 2), silent, &quick.element);
    QVERIFY(quick.etat.FinEffet);
    QCOMPARE(frameAt(quick.page, 0, 0), 2);
  }

  void animationMovesToItsArrival_data() {
    QTest::addColumn<bool>("player");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<QPoint>("end");
    QTest::newRow("editor") << false << QList<QPoint>{{0, 0}, {33, 16}, {66, 32}} << QPoint(99, 48);
    QTest::newRow("player") << true << QList<QPoint>{{0, 0}, {33, 17}, {67, 33}, {100, 50}} << QPoint(100, 50);
  }
  void animationMovesToItsArrival() {
    QFETCH(bool, player);
    QFETCH(QList<QPoint>, moves);
    QFETCH(QPoint, end);
    for (int endMode : {2, 3}) {
      Rig rig;
      auto list = frames(2, false);
      PlayerAnimation hooks;
      hooks.frames = list.get();
      QList<QPoint> zones;
      int released = 0;
      hooks.zoneMoved = [&](int x, int y) { zones << QPoint(x, y); };
      hooks.release = [&] { ++released; };
      if (!player) rig.anim.ListeImagesAnim = std::move(list);
      rig.anim.ArriveeX = 100;
      rig.anim.ArriveeY = 50;
      rig.anim.SegmentsAnim = 3;
      rig.anim.FondAnim = rig.page.copy(QRect(QPoint(0, 0), kSize));
      const auto tick = [&] {
        if (player) EffetAnimationJoueur(rig.etat, rig.anim, rig.frame({0, 0}, endMode), hooks);
        else EffetAnimation(rig.etat, rig.anim, rig.frame({0, 0}, endMode));
      };
      for (int k = 0; k < moves.size(); ++k) {
        tick();
        QVERIFY(!rig.etat.FinEffet);
        QCOMPARE(frameAt(rig.page, moves[k].x(), moves[k].y()), k % 2);
        // Only the current position differs from the page: earlier frames were erased.
        QVERIFY(untouchedOutside(rig.page, QRect(moves[k], kSize)));
      }
      tick();
      QVERIFY(rig.etat.FinEffet);
      if (endMode == 3) {
        QVERIFY(untouchedOutside(rig.page, QRect()));
      } else {
        QCOMPARE(frameAt(rig.page, end.x(), end.y()), 1);
        QVERIFY(untouchedOutside(rig.page, QRect(end, kSize)));
      }
      if (player) {
        QList<QPoint> expected = moves;
        expected << end;
        QCOMPARE(zones, expected);
        QCOMPARE(released, 1);
        QVERIFY(rig.anim.FondAnim.isNull());
      } else {
        QVERIFY(!rig.anim.ListeImagesAnim);
      }
    }
  }

  void aFrameAsLargeAsThePageLeavesThePageAsItWas() {
    // The frame covers the whole page where it sets off: what it uncovers
    // and what is left at the end is the page as it was.
    // The player's page engine keeps the page under the frame when it sets
    // the animation up; the page may have changed since.
    enum Kept { None, Same, Stale };
    struct Case {
      bool player;
      Kept kept;
    };
    for (const Case& c : {Case{false, None}, Case{true, None}, Case{true, Same}, Case{true, Stale}})
      for (int endMode : {2, 3}) {
        const bool player = c.player;
        const Kept kept = c.kept;
        Rig rig;
        rig.page = background().copy(QRect(QPoint(0, 0), kSize));
        const QImage before = rig.page.copy();
        if (kept == Same) rig.anim.FondAnim = rig.page.copy();
        if (kept == Stale) {
          rig.anim.FondAnim = rig.page.copy();
          rig.anim.FondAnim.setPixel(3, 3, qRgb(1, 2, 3));
        }
        auto list = frames(2, false);
        PlayerAnimation hooks;
        hooks.frames = list.get();
        if (!player) rig.anim.ListeImagesAnim = std::move(list);
        rig.anim.ArriveeX = 4;
        rig.anim.ArriveeY = 2;
        rig.anim.SegmentsAnim = 2;
        for (int tick = 0; !rig.etat.FinEffet && tick < 10; ++tick) {
          if (player) EffetAnimationJoueur(rig.etat, rig.anim, rig.frame({0, 0}, endMode), hooks);
          else EffetAnimation(rig.etat, rig.anim, rig.frame({0, 0}, endMode));
          if (rig.etat.FinEffet) break;
          if (tick == 0) QCOMPARE(rig.anim.FondAnim, before);  // the page under the frame's start
          const QPoint at(tick * 2, tick);
          for (int y = 0; y < kSize.height(); ++y)
            for (int x = 0; x < kSize.width(); ++x)
              if (!QRect(at, kSize).contains(x, y))
                QVERIFY2(rig.page.pixel(x, y) == before.pixel(x, y), qPrintable(QString("tick %1 at %2, %3").arg(tick).arg(x).arg(y)));
          QCOMPARE(rig.page.pixel(at.x() + 5 > 9 ? 9 : at.x() + 5, 7), frameColour(tick % 2));
        }
        QVERIFY(rig.etat.FinEffet);
        const QPoint end(4, 2);  // the arrival, in both versions
        for (int y = 0; y < kSize.height(); ++y)
          for (int x = 0; x < kSize.width(); ++x) {
            const bool underFrame = endMode == 2 && QRect(end, kSize).contains(x, y);
            if (!underFrame) QVERIFY2(rig.page.pixel(x, y) == before.pixel(x, y), qPrintable(QString("end at %1, %2").arg(x).arg(y)));
            else QCOMPARE(rig.page.pixel(x, y), x == end.x() ? kKey : frameColour(1));
          }
      }
  }

  void playerAnimationEndMergedOrNot_data() {
    QTest::addColumn<int>("endMode");
    QTest::addColumn<QPoint>("arrival");
    QTest::newRow("first frame") << 1 << QPoint(100, 50);
    QTest::newRow("last frame") << 2 << QPoint(100, 50);
    QTest::newRow("no frame") << 3 << QPoint(100, 50);
    QTest::newRow("last frame, arrival over the edge") << 2 << QPoint(192, 94);
  }
  void playerAnimationEndMergedOrNot() {
    // The page at the end is the same whether the end frame is merged into
    // the background or not, and what is merged is what the page shows.
    QFETCH(int, endMode);
    QFETCH(QPoint, arrival);
    QImage pages[2];
    for (bool merge : {false, true}) {
      Rig rig;
      auto list = frames(3, true);
      PlayerAnimation hooks;
      hooks.frames = list.get();
      rig.anim.FiltreTransparent = true;
      QList<QRect> merged;
      hooks.InsereFond = merge;
      hooks.insereFinDansFond = [&](const QImage& drawn, QRect at) {
        merged << at;
        for (int y = 0; y < kSize.height(); ++y)
          for (int x = 0; x < kSize.width(); ++x)
            if (rig.page.rect().contains(at.topLeft() + QPoint(x, y)))
              QCOMPARE(drawn.pixel(x, y), rig.page.pixel(at.topLeft() + QPoint(x, y)));
      };
      rig.anim.ArriveeX = arrival.x();
      rig.anim.ArriveeY = arrival.y();
      rig.anim.SegmentsAnim = 3;
      rig.anim.FondAnim = rig.page.copy(QRect(QPoint(0, 0), kSize));
      for (int tick = 0; !rig.etat.FinEffet && tick < 10; ++tick)
        EffetAnimationJoueur(rig.etat, rig.anim, rig.frame({0, 0}, endMode), hooks);
      QVERIFY(rig.etat.FinEffet);
      QCOMPARE(merged, merge ? QList<QRect>{QRect(arrival, kSize)} : QList<QRect>{});
      if (endMode == 3) QVERIFY(untouchedOutside(rig.page, QRect()));
      else QCOMPARE(frameAt(rig.page, arrival.x(), arrival.y()), endMode == 1 ? 0 : 2);
      QVERIFY(untouchedOutside(rig.page, QRect(arrival, kSize)));
      pages[merge] = rig.page;
    }
    QCOMPARE(pages[1], pages[0]);
  }

  void transparentFramesShowThePageAround() {
    for (bool player : {false, true}) {
      Rig rig;
      auto list = frames(2, true);
      PlayerAnimation hooks;
      hooks.frames = list.get();
      if (!player) rig.anim.ListeImagesAnim = std::move(list);
      rig.anim.FiltreTransparent = true;
      rig.anim.ArriveeX = 40;
      rig.anim.SegmentsAnim = 4;
      const QImage bg = background();
      for (int k = 0; k < 3; ++k) {
        if (player) EffetAnimationJoueur(rig.etat, rig.anim, rig.frame({0, 0}, 0), hooks);
        else EffetAnimation(rig.etat, rig.anim, rig.frame({0, 0}, 0));
        const int x = 10 * k;
        QCOMPARE(rig.page.pixel(x, 2), bg.pixel(x, 2));  // the key column shows the page
        QCOMPARE(rig.page.pixel(x + 1, 2), frameColour(k % 2));
      }
      // Opaque frames paint their whole rectangle.
      Rig opaque;
      opaque.anim.ListeImagesAnim = frames(1, false);
      opaque.anim.SegmentsAnim = 2;
      EffetAnimation(opaque.etat, opaque.anim, opaque.frame({0, 0}, 0));
      QCOMPARE(opaque.page.pixel(0, 2), kKey);
    }
  }

  void playerCharacterDrawsFirstThenAdvances() {
    Rig rig;
    auto list = frames(4, false);
    PlayerAnimation hooks;
    hooks.frames = list.get();
    int released = 0;
    QList<QRect> merged;
    hooks.release = [&] { ++released; };
    hooks.InsereFond = true;
    hooks.insereFinDansFond = [&](const QImage& drawn, QRect at) {
      merged << at;
      QCOMPARE(drawn.pixel(5, 3), frameColour(0));
    };
    rig.anim.RepetitionsPerso = 2;
    rig.anim.FondAnim = rig.page.copy(QRect(QPoint(50, 50), kSize));
    const QList<int> shown{0, 1, 2, 3, 0, 1, 2, 3};
    for (int expected : shown) {
      EffetPersoRepeteJoueur(rig.etat, rig.anim, rig.frame({50, 50}, 1), hooks);
      QCOMPARE(frameAt(rig.page, 50, 50), expected);
      QVERIFY(!rig.etat.FinEffet);
    }
    QCOMPARE(rig.anim.CompteurPerso, 2);
    EffetPersoRepeteJoueur(rig.etat, rig.anim, rig.frame({50, 50}, 1), hooks);
    QVERIFY(rig.etat.FinEffet);
    QCOMPARE(frameAt(rig.page, 50, 50), 0);
    QCOMPARE(merged, QList<QRect>{QRect(QPoint(50, 50), kSize)});
    QCOMPARE(released, 1);
  }

  void playerCharacterEndModes() {
    // 3 erases the character; 0 leaves it and merges the current picture.
    Rig erased;
    auto list = frames(2, false);
    PlayerAnimation hooks;
    hooks.frames = list.get();
    bool playing = true;
    hooks.soundPlaying = [&] { return playing; };
    erased.anim.FondAnim = erased.page.copy(QRect(QPoint(5, 5), kSize));
    EffetPersoSonJoueur(erased.etat, erased.anim, erased.frame({5, 5}, 3), hooks);
    QCOMPARE(frameAt(erased.page, 5, 5), 0);
    playing = false;
    EffetPersoSonJoueur(erased.etat, erased.anim, erased.frame({5, 5}, 3), hooks);
    QVERIFY(erased.etat.FinEffet);
    QVERIFY(untouchedOutside(erased.page, QRect()));

    Rig kept;
    kept.anim.FondAnim = kept.page.copy(QRect(QPoint(5, 5), kSize));
    bool mergedCurrent = false;
    hooks.InsereFond = true;
    hooks.insereDansFond = [&] { mergedCurrent = true; };
    playing = true;
    EffetPersoSonJoueur(kept.etat, kept.anim, kept.frame({5, 5}, 0), hooks);
    playing = false;
    EffetPersoSonJoueur(kept.etat, kept.anim, kept.frame({5, 5}, 0), hooks);
    QVERIFY(kept.etat.FinEffet);
    QVERIFY(mergedCurrent);
    QCOMPARE(frameAt(kept.page, 5, 5), 0);
  }

  void damagedCountsDoNotCrash() {
    Rig rig;
    rig.anim.ListeImagesAnim = frames(2, false);
    rig.anim.SegmentsAnim = 0;
    rig.anim.ArriveeX = 30;
    EffetAnimation(rig.etat, rig.anim, rig.frame({0, 0}, 2));
    QVERIFY(!rig.etat.FinEffet);
    EffetAnimation(rig.etat, rig.anim, rig.frame({0, 0}, 2));
    QVERIFY(rig.etat.FinEffet);
    QCOMPARE(frameAt(rig.page, 30, 0), 1);
    QCOMPARE(IntervalleAnimation(0), 3000);
    QCOMPARE(IntervalleAnimation(-4), 3000);
    QCOMPARE(IntervalleAnimation(100), 30);
    QCOMPARE(IntervalleAnimation(7), 428);
  }

  void transparentFilters() {
    TableLangue langue;
    QStringList lines;
    for (int n = 0; n <= 210; ++n) lines << QString("%1,Filtre %1").arg(n);
    langue.setLines(lines);
    QVERIFY(!EstFiltreTransparent("Filtre 200", langue));
    QVERIFY(EstFiltreTransparent("Filtre 201", langue));
    QVERIFY(EstFiltreTransparent("Filtre 203", langue));
    QVERIFY(!EstFiltreTransparent("Filtre 204", langue));
  }
};

QTEST_GUILESS_MAIN(TestAnimationEffects)
#include "test_animationeffects.moc"
