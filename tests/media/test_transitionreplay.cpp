// Whole transitions replayed tick by tick against the plain way of drawing
// them: the random block effects copying every block of every tick, one
// rectangle at a time, and the shape effects composing each frame through
// the image list.  Between ticks something else may draw on the page or give
// another picture; the frames must stay the same whatever the effects
// remember from one tick to the next.
#include <QPainter>
#include <QtTest>
#include <cmath>
#include <functional>

#include "media/random.h"
#include "media/transitioneffects.h"
#include "media/transitionshapes.h"

using namespace ostrivane::media;

namespace {

int rnd(double v) { return int(std::nearbyint(v)); }

QImage pattern(int w, int h, int seed) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.setPixel(x, y, qRgb((x * 7 + y * 3 + seed) % 256, (x * 5 + y * 11) % 256, (x + y + 3 * seed) % 256));
  return image;
}

// The region x1..x2 x y1..y2 (right and bottom excluded) of the source, in
// place, clipped to the element, the source and the page.
void copyBlock(QImage& page, const QImage& source, QRect rect, int x1, int y1, int x2, int y2) {
  for (int y = std::max(y1, 0); y < std::min({y2, rect.height(), source.height()}); ++y)
    for (int x = std::max(x1, 0); x < std::min({x2, rect.width(), source.width()}); ++x) {
      const QPoint at = rect.topLeft() + QPoint(x, y);
      if (page.rect().contains(at)) page.setPixel(at, source.pixel(x, y));
    }
}

// One tick of a random block effect (225, 226, 243, 244, 227, 228) drawn
// block by block; false on the final tick.
bool plainBlockTick(int n, EtatTransition& e, RandomGenerator& random, QImage& page, const QImage& source,
                    QRect rect) {
  const int SW = source.width(), SH = source.height(), W = rect.width(), H = rect.height();
  if (n == 5) {
    e.ProgresEffet += e.PasEffet;
    if (e.ProgresEffet > 99) return false;
  } else if (n == 21 || n == 22) {
    if (e.ProgresEffet > 99) return false;
    e.ProgresEffet += e.PasEffet;
  } else {
    if (e.ProgresEffet >= 99) return false;
    e.ProgresEffet += e.PasEffet;
  }
  random.Randomize();
  if (n == 21 || n == 22) {
    const double w = SW / 100.0;
    for (int i = 0; i < 100; ++i) {
      const int lo = rnd(i * w), hi = rnd((i + 1) * w), d = rnd(random.Random(100) * H / 100.0);
      if (n == 21) copyBlock(page, source, rect, lo, d, hi, H);
      else copyBlock(page, source, rect, lo, 0, hi, d);
    }
    return true;
  }
  if (n == 26 || n == 27) {
    for (int i = 0; i < 51; ++i) {
      const int r = random.Random(n == 26 ? SH : SW);
      if (n == 26) copyBlock(page, source, rect, 0, r, W, r + 1);
      else copyBlock(page, source, rect, r, 0, r + 1, H);
    }
    return true;
  }
  const int area = SW * SH;
  const int side = area < 1000 ? 1 : area < 10000 ? 5 : area < 100000 ? 8 : 10;
  const double bw = std::max(SW / 100.0, 1.0), bh = std::max(SH / 100.0, 1.0);
  const int count = n == 5 ? 5000 / e.PasEffet : area / (e.PasEffet * 10);
  for (int i = 0; i <= count; ++i) {
    const int x = random.Random(SW);
    const int y = random.Random(SH);
    if (n == 5) copyBlock(page, source, rect, x, y, rnd(x + bw), rnd(y + bh));
    else copyBlock(page, source, rect, x, y, x + side, y + side);
  }
  return true;
}

// What happens to the pages (both alike) and the picture before a tick.
using Between = std::function<void(int tick, QImage& page, QImage& reference, QImage& source)>;

struct Disturbance {
  const char* name;
  Between before;
};

QList<Disturbance> disturbances() {
  return {
      {"untouched", [](int, QImage&, QImage&, QImage&) {}},
      {"painted over",
       [](int tick, QImage& page, QImage& reference, QImage&) {
         if (tick % 3 != 2) return;
         for (QImage* image : {&page, &reference}) {
           QPainter painter(image);
           painter.fillRect(QRect(tick * 7, 10, 60, 40), QColor(250, 0, tick));
         }
       }},
      {"one pixel set",
       [](int tick, QImage& page, QImage& reference, QImage&) {
         if (tick != 2) return;
         page.setPixel(30, 30, qRgb(1, 2, 3));
         reference.setPixel(30, 30, qRgb(1, 2, 3));
       }},
      {"another picture",
       [](int tick, QImage&, QImage&, QImage& source) {
         if (tick == 3) source = pattern(source.width(), source.height(), 99);
       }},
      {"page shared then changed",
       [](int tick, QImage& page, QImage& reference, QImage&) {
         if (tick != 2) return;
         const QImage held = page;  // the page detaches from it when next drawn on
         page.fill(qRgb(0, 0, 200));
         reference.fill(qRgb(0, 0, 200));
       }},
  };
}

}  // namespace

class TestTransitionReplay : public QObject {
  Q_OBJECT
 private slots:
  void blocksAsDrawnOneByOne_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("step");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("disturbance");
    const QList<Disturbance> all = disturbances();
    struct Case {
      const char* name;
      QSize page;
      QRect rect;
    };
    const Case cases[] = {
        {"inside the page", QSize(340, 260), QRect(13, 9, 320, 240)},
        {"past the page's edges", QSize(300, 200), QRect(-17, -11, 320, 240)},
    };
    for (int n : {5, 25, 21, 22, 26, 27})
      for (int step : {1, 4, 10})
        for (const Case& c : cases)
          for (int d = 0; d < all.size(); ++d) {
            if (step == 1 && (d != 0 || n == 25)) continue;  // keep the slow reference to a few runs
            if (n != 5 && n != 25 && step == 4) continue;
            QTest::newRow(qPrintable(QString("effect %1 step %2 %3, %4").arg(n).arg(step).arg(c.name).arg(all[d].name)))
                << n << step << c.page << c.rect << d;
          }
  }
  void blocksAsDrawnOneByOne() {
    QFETCH(int, numero);
    QFETCH(int, step);
    QFETCH(QSize, size);
    QFETCH(QRect, rect);
    QFETCH(int, disturbance);
    const Between before = disturbances()[disturbance].before;

    QImage source = pattern(rect.width(), rect.height(), 1);
    QImage page(size, QImage::Format_RGB32);
    page.fill(qRgb(0, 0, 1));
    QImage reference = page;
    quint32 clock = 0, referenceClock = 0;
    RandomGenerator random, referenceRandom;
    random.setClock([&] { return ++clock * 2654435761u; });
    referenceRandom.setClock([&] { return ++referenceClock * 2654435761u; });
    EtatTransition etat, referenceEtat;
    etat.PasEffet = referenceEtat.PasEffet = step;
    TransitionBuffers buffers;
    TransitionContext ctx{etat, random, nullptr, Flavour::Player, &buffers};
    for (int tick = 1; tick <= 200; ++tick) {
      before(tick, page, reference, source);
      TransitionFrame frame{page, source, rect, source.size(), 0};
      DessineTransition(numero, ctx, frame);
      const bool partial = plainBlockTick(numero, referenceEtat, referenceRandom, reference, source, rect);
      if (!partial) copyBlock(reference, source, rect, 0, 0, rect.width(), rect.height());
      QVERIFY2(page == reference, qPrintable(QString("tick %1").arg(tick)));
      QCOMPARE(etat.FinEffet, !partial);
      if (!partial) return;
    }
    QFAIL("never ended");
  }

  void shapesAsComposedThroughTheImageList_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("step");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("disturbance");
    const QList<Disturbance> all = disturbances();
    for (int n = 32; n <= 39; ++n) {
      for (int step : {3, 10})
        for (int d = 0; d < all.size(); ++d)
          QTest::newRow(qPrintable(QString("effect %1 step %2, %3").arg(n).arg(step).arg(all[d].name)))
              << n << step << QSize(180, 130) << QRect(6, 4, 160, 120) << d;
      QTest::newRow(qPrintable(QString("effect %1 step 7 past the page's edges").arg(n)))
          << n << 7 << QSize(130, 100) << QRect(-21, -9, 161, 119) << 1;
      QTest::newRow(qPrintable(QString("effect %1 step 1, large").arg(n)))
          << n << 1 << QSize(643, 481) << QRect(1, 0, 641, 479) << 0;
    }
  }
  void shapesAsComposedThroughTheImageList() {
    QFETCH(int, numero);
    QFETCH(int, step);
    QFETCH(QSize, size);
    QFETCH(QRect, rect);
    QFETCH(int, disturbance);
    const Between before = disturbances()[disturbance].before;
    QImage source = pattern(rect.width(), rect.height(), 1);
    for (int x = 0; x < rect.width(); x += 5) source.setPixel(x, rect.height() / 2, qRgb(255, 0, 0));  // shows the page
    QImage page(size, QImage::Format_RGB32);
    page.fill(qRgb(0, 0, 1));
    QImage reference = page;
    EtatTransition etat;
    etat.PasEffet = step;
    RandomGenerator random;
    TransitionBuffers buffers;
    TransitionContext ctx{etat, random, nullptr, Flavour::Player, &buffers};
    const int last = numero <= 35 ? 99 : 100;
    for (int tick = 1; tick <= 200; ++tick) {
      before(tick, page, reference, source);
      TransitionFrame frame{page, source, rect, source.size(), 0};
      const int p = etat.ProgresEffet + step;
      DessineTransition(numero, ctx, frame);
      if (numero == 37 && p > 100) return;  // the doors are not a composition
      TransitionFrame referenceFrame{reference, source, rect, source.size(), 0};
      if (p <= last) ComposeFormeParListe(numero, p, referenceFrame);
      else copyBlock(reference, source, rect, 0, 0, rect.width(), rect.height());
      QVERIFY2(page == reference, qPrintable(QString("tick %1, p %2").arg(tick).arg(p)));
      QCOMPARE(etat.FinEffet, p > last);
      if (p > last) return;
    }
    QFAIL("never ended");
  }
};

QTEST_GUILESS_MAIN(TestTransitionReplay)
#include "test_transitionreplay.moc"
