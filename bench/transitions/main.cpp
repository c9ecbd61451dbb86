// Times every tick of every effect over whole transitions and prints the
// median, first and slowest tick per effect, at 640 x 480 and 1920 x 1080.  A
// tick must stay well inside the 15.625 ms timer period; the targets at full
// HD are a median under 1 ms, and a first tick and a slowest tick under 4 ms
// for every effect (figures are medians over several whole transitions); the
// shape effects' first tick is a target of its own.  The shape effects are also checked
// pixel for pixel, tick by tick, against the literal image-list composition,
// which is timed beside them.
//
// usage: bench_transitions [step] [effect]   (step 1 by default, the slowest speed:
// most blocks per tick; every effect by default)
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "media/animationeffects.h"
#include "media/random.h"
#include "media/transitioneffects.h"
#include "media/transitionshapes.h"
#include "model/langue.h"
#include "common/scriptedui.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::testing;

namespace {

using Clock = std::chrono::steady_clock;

QImage picture(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
  }
  return image;
}

struct Timing {
  double median = 0, slowest = 0, first = 0;
  int ticks = 0;
};

Timing summarise(std::vector<double>& ms) {
  Timing t;
  if (ms.empty()) return t;
  t.first = ms.front();
  std::sort(ms.begin(), ms.end());
  t.median = ms[ms.size() / 2];
  t.slowest = ms.back();
  t.ticks = int(ms.size());
  return t;
}

// Every tick of effect n from start to end.
Timing timeRun(int n, QSize size, int step, const QImage& source) {
  QImage page(size, QImage::Format_RGB32);
  page.fill(qRgb(20, 20, 40));
  EtatTransition etat;
  etat.PasEffet = step;
  RandomGenerator random;
  TransitionBuffers buffers;
  TransitionContext ctx{etat, random, nullptr, Flavour::Player, &buffers};
  TransitionFrame frame{page, source, QRect(QPoint(0, 0), size), size, n >= 17 && n <= 20 ? 8 : 0};

  EtatAnimation anim;
  PlayerAnimation hooks;
  ImageList frames(size.width(), size.height());
  if (n >= 40) {
    for (int i = 0; i < 4; ++i) frames.add(source);
    hooks.frames = &frames;
    int played = 0;
    hooks.soundPlaying = [played]() mutable { return ++played < 100; };
    anim.RepetitionsPerso = 25;
    anim.SegmentsAnim = 100;
    anim.ArriveeX = size.width() / 2;
    anim.ArriveeY = size.height() / 2;
    // What the page engine keeps when it sets an animation up.
    anim.FondAnim = page.copy(frame.rect).convertToFormat(QImage::Format_RGB32);
  }
  PlayerAnimationTick animation{anim, hooks};
  etat.EffetCourant = n;
  std::vector<double> ms;
  TableLangue none;
  while (!etat.FinEffet && ms.size() < 1000) {
    const auto start = Clock::now();
    EffectTick(none, ctx, frame, &animation);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return summarise(ms);
}

double middle(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The machine may be busy with other work: medians of five whole transitions.
Timing timeEffect(int n, QSize size, int step, const QImage& source) {
  std::vector<double> medians, firsts, slowest;
  Timing t;
  for (int run = 0; run < 5; ++run) {
    t = timeRun(n, size, step, source);
    medians.push_back(t.median);
    firsts.push_back(t.first);
    slowest.push_back(t.slowest);
  }
  t.median = middle(medians);
  t.first = middle(firsts);
  t.slowest = middle(slowest);
  return t;
}

// The shape effects' frames against the image-list composition, tick by
// tick over whole transitions (progress 5, 24, ... 100), each composition
// drawn over the page its own earlier frames left.
bool shapesMatch(QSize size, int only, double& fastMs, double& listMs) {
  const QImage source = picture(size);
  bool same = true;
  std::vector<double> fast, list;
  for (int n = 32; n <= 39; ++n) {
    if (only && n != only) continue;
    QImage a(size, QImage::Format_RGB32);
    a.fill(qRgb(9, 80, 9));
    QImage b = a.copy();
    TransitionFrame fa{a, source, QRect(QPoint(0, 0), size), size, 0};
    TransitionFrame fb{b, source, QRect(QPoint(0, 0), size), size, 0};
    EtatTransition etat;
    etat.PasEffet = 19;
    etat.ProgresEffet = 5 - etat.PasEffet;
    RandomGenerator random;
    TransitionBuffers buffers;
    TransitionContext ctx{etat, random, nullptr, Flavour::Player, &buffers};
    for (int p = 5; p <= 100; p += etat.PasEffet) {
      if (n <= 35 && p > 99) break;  // the final frame, not a composition
      auto t0 = Clock::now();
      ComposeFormeParListe(n, p, fb);
      auto t1 = Clock::now();
      DessineTransition(n, ctx, fa);
      auto t2 = Clock::now();
      list.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      fast.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
      if (a != b) {
        std::printf("  effect %d p %d at %dx%d: frame differs from the image-list composition\n", n, p,
                    size.width(), size.height());
        same = false;
      }
    }
  }
  fastMs = summarise(fast).median;
  listMs = summarise(list).median;
  return same;
}

// Peers at a size: a whole-frame memcpy and a whole-frame drawImage, the
// floor of any effect that puts most of the picture on the page in one tick.
void framePeers(QSize size, const QImage& source) {
  QImage page(size, QImage::Format_RGB32);
  page.fill(0);
  std::vector<double> copy, draw;
  for (int i = 0; i < 51; ++i) {
    auto t0 = Clock::now();
    std::memcpy(page.bits(), source.constBits(), size_t(source.sizeInBytes()));
    auto t1 = Clock::now();
    {
      QPainter painter(&page);
      painter.drawImage(0, 0, source);
    }
    auto t2 = Clock::now();
    copy.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    draw.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  std::printf("peers at %dx%d: memcpy of the frame %.3f ms, drawImage of the frame %.3f ms (medians)\n", size.width(),
              size.height(), summarise(copy).median, summarise(draw).median);
}

}  // namespace

int main(int argc, char** argv) {
  ScriptedUi quiet;  // the hourglass goes nowhere
  const int step = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  const int only = argc > 2 ? std::atoi(argv[2]) : 0;
  const QSize sizes[] = {QSize(640, 480), QSize(1920, 1080)};
  const QImage small = picture(sizes[0]), large = picture(sizes[1]);
  std::printf("step %d; times in ms per tick\n", step);
  std::printf("| text | effect | ticks | 640x480 median | 640x480 max | 1920x1080 median | 1920x1080 first | 1920x1080 slowest |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  double worstMedian = 0, worstFirst = 0, worstShapeFirst = 0, worstSlowest = 0;
  int worstEffect = 0, worstFirstEffect = 0, worstShapeEffect = 0, worstSlowestEffect = 0;
  for (int n = 1; n <= kDernierEffet; ++n) {
    if (only && n != only) continue;
    const Timing a = timeEffect(n, sizes[0], step, small);
    const Timing b = timeEffect(n, sizes[1], step, large);
    std::printf("| %d | %d | %d | %.3f | %.3f | %.3f | %.3f | %.3f |\n", TexteEffet(n), n, b.ticks, a.median,
                a.slowest, b.median, b.first, b.slowest);
    if (b.median > worstMedian) {
      worstMedian = b.median;
      worstEffect = n;
    }
    if (b.first > worstFirst) {
      worstFirst = b.first;
      worstFirstEffect = n;
    }
    if (b.slowest > worstSlowest) {
      worstSlowest = b.slowest;
      worstSlowestEffect = n;
    }
    if (EstEffetForme(n) && b.first > worstShapeFirst) {
      worstShapeFirst = b.first;
      worstShapeEffect = n;
    }
  }
  framePeers(sizes[1], large);
  const bool mediansMet = worstMedian < 1.0, firstsMet = worstFirst < 4.0, slowestMet = worstSlowest < 4.0;
  const bool shapeFirstsMet = !worstShapeEffect || worstShapeFirst < 4.0;
  std::printf("target: every median tick at 1920x1080 under 1 ms: %s (slowest: effect %d, text %d, %.3f ms)\n",
              mediansMet ? "met" : "MISSED", worstEffect, TexteEffet(worstEffect), worstMedian);
  if (worstShapeEffect)
    std::printf("target: every shape effect's first tick at 1920x1080 under 4 ms: %s (slowest: effect %d, text %d, %.3f ms)\n",
                shapeFirstsMet ? "met" : "MISSED", worstShapeEffect, TexteEffet(worstShapeEffect), worstShapeFirst);
  std::printf("target: every first tick at 1920x1080 under 4 ms: %s (slowest: effect %d, text %d, %.3f ms)\n",
              firstsMet ? "met" : "MISSED", worstFirstEffect, TexteEffet(worstFirstEffect), worstFirst);
  std::printf("target: every slowest tick at 1920x1080 under 4 ms: %s (slowest: effect %d, text %d, %.3f ms)\n",
              slowestMet ? "met" : "MISSED", worstSlowestEffect, TexteEffet(worstSlowestEffect), worstSlowest);
  bool allSame = true;
  for (QSize size : sizes) {
    if (only && !EstEffetForme(only)) break;  // one effect timed, and not a shape
    double fastMs = 0, listMs = 0;
    const bool same = shapesMatch(size, only, fastMs, listMs);
    std::printf("shape frames at %dx%d: %s; median %.3f ms, image-list composition %.3f ms\n", size.width(),
                size.height(), same ? "pixel-identical to the image-list composition" : "DIFFERENT", fastMs, listMs);
    allSame = allSame && same;
  }
  if (!allSame) std::printf("target: shape frames pixel-identical to the image-list composition: MISSED\n");
  return allSame && mediansMet && firstsMet && slowestMet && shapeFirstsMet ? 0 : 1;
}
