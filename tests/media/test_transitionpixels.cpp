// Every geometric effect stepped tick by tick against a model of its regions
// written here from the effect formulas: after each tick the page must show
// the picture exactly where the model's regions (accumulated over the ticks)
// say, and the cover colour everywhere else.
#include <QPainter>
#include <QtTest>
#include <cmath>
#include <functional>
#include <vector>

#include "media/random.h"
#include "media/transitioneffects.h"
#include "media/transitionshapes.h"

using namespace ostrivane::platform;
using namespace ostrivane::media;

namespace {

const QRgb kCover = qRgb(0, 0, 1);
const QPoint kAt(7, 5);  // element's place on the page

int rnd(double v) { return int(std::nearbyint(v)); }

QImage pattern(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(20 + (x * 7 + y * 3) % 200, 30 + (x * 5 + y * 11) % 200, (x + y) % 256));
  return image;
}

// What the model expects of each element pixel so far.
struct Expected {
  int W, H;
  std::vector<char> covered, exact;
  Expected(int w, int h) : W(w), H(h), covered(size_t(w * h), 0), exact(size_t(w * h), 0) {}
  void paint(int x1, int y1, int x2, int y2, bool inPlace) {
    for (int y = std::max(y1, 0); y < std::min(y2, H); ++y)
      for (int x = std::max(x1, 0); x < std::min(x2, W); ++x) {
        covered[size_t(y * W + x)] = 1;
        exact[size_t(y * W + x)] = inPlace;
      }
  }
  void paintMask(const QImage& mask) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (mask.pixel(x, y) == qRgb(0, 255, 0)) paint(x, y, x + 1, y + 1, true);
  }
};

enum class Kind { TestFirst, TestFirstAt99, StepFirst, StepFirstTo100, Hourglass, None };

Kind kindOf(int n) {
  if (n == 1) return Kind::None;
  if (n == 37) return Kind::Hourglass;
  if (n == 36 || n == 38 || n == 39) return Kind::StepFirstTo100;
  if (n == 5 || (n >= 28 && n <= 35)) return Kind::StepFirst;
  if (n >= 25 && n <= 27) return Kind::TestFirstAt99;
  return Kind::TestFirst;
}

// The shapes, from their corner formulas, filled and outlined.
QImage shapeMask(int n, int p, int W, int H) {
  QImage mask(W, H, QImage::Format_RGB32);
  mask.fill(Qt::black);
  QPainter painter(&mask);
  painter.setPen(QPen(QColor(0, 255, 0), 1));
  painter.setBrush(QColor(0, 255, 0));
  const int cx = rnd(W / 2.0), cy = rnd(H / 2.0);
  const int a = rnd(p * W / 100.0), c = rnd(p * H / 100.0);
  const int a2 = rnd(p * W / 200.0), c2 = rnd(p * H / 200.0);
  const int ha = rnd(a / 2.0), hc = rnd(c / 2.0);
  auto tri = [&](QPoint p1, QPoint p2, QPoint p3) { painter.drawPolygon(QPolygon({p1, p2, p3})); };
  auto rect = [&](int x1, int y1, int x2, int y2) {
    if (x2 > x1 && y2 > y1) painter.fillRect(x1, y1, x2 - x1, y2 - y1, QColor(0, 255, 0));
  };
  switch (n) {
    case 32:
      if (a > 0 && c > 0) painter.drawEllipse(cx - a, cy - c, 2 * a - 1, 2 * c - 1);
      break;
    case 33: rect(cx - a, cy - c2, cx + a, cy + c2); rect(cx - a2, cy - c, cx + a2, cy + c); break;
    case 34: tri({cx - ha, cy + c2}, {cx + ha, cy + c2}, {cx, cy - c2}); break;
    case 35: tri({cx - a, cy}, {cx + a, cy}, {cx, cy - c}); tri({cx - a, cy}, {cx + a, cy}, {cx, cy + c}); break;
    case 36: tri({cx - a, cy + hc}, {cx + a, cy + hc}, {cx, cy - c}); tri({cx - a, cy - hc}, {cx + a, cy - hc}, {cx, cy + c}); break;
    case 37: tri({cx - a, cy + c}, {cx + a, cy + c}, {cx, cy}); tri({cx - a, cy - c}, {cx + a, cy - c}, {cx, cy}); break;
    case 38: tri({cx - a, cy + c}, {cx + a, cy + c}, {cx, cy - c2}); tri({cx - a, cy - c}, {cx + a, cy - c}, {cx, cy + c2}); break;
    case 39:
      painter.drawPolygon(QPolygon({{cx - a, cy}, {cx - ha, cy - c}, {cx + ha, cy - c}, {cx + a, cy}, {cx + ha, cy + c}, {cx - ha, cy + c}}));
      break;
    default: break;
  }
  return mask;
}

// Regions of one partial frame at progress p (the random ones draw from model).
void partialFrame(int n, int p, int W, int H, int param, RandomGenerator& model, Expected& e) {
  if (W <= 0 || H <= 0) {
    if (n >= 21 && n <= 24) {  // the strips still draw their numbers
      model.Randomize();
      for (int i = 0; i < 100; ++i) model.Random(100);
    }
    return;
  }
  const bool s = param != 0;
  const int bw = rnd(p * W / 100.0), bh = rnd(p * H / 100.0);
  const int hw = rnd(bw / 2.0), hh = rnd(bh / 2.0);
  const int cw = rnd(W / 2.0), ch = rnd(H / 2.0);
  const int qw = rnd(p * W / 400.0), qh = rnd(p * H / 400.0);
  const int zw = rnd(p * W / 200.0), zh = rnd(p * H / 200.0);
  auto in = [&](int x1, int y1, int x2, int y2) { e.paint(x1, y1, x2, y2, true); };
  auto reg = [&](int x1, int y1, int x2, int y2) { e.paint(x1, y1, x2, y2, !s); };
  auto bands = [&](int bx, int by) { in(0, 0, W, by); in(0, H - by, W, H); in(0, 0, bx, H); in(W - bx, 0, W, H); };
  switch (n) {
    case 2: reg(0, H - bh, W, H); break;
    case 3: reg(0, 0, bw, H); break;
    case 4: reg(0, 0, W, bh); break;
    case 6: reg(W - bw, 0, W, H); break;
    case 7: reg(W - bw, H - bh, W, H); break;
    case 8: reg(0, 0, bw, bh); break;
    case 9: reg(0, H - bh, bw, H); break;
    case 10: reg(W - bw, 0, W, bh); break;
    case 11: reg(W - hw, 0, W, H); reg(0, 0, hw, H); break;
    case 12: reg(rnd((W - bw) / 2.0), 0, cw, H); reg(cw, 0, rnd((W + bw) / 2.0), H); break;
    case 13: reg(0, H - hh, W, H); reg(0, 0, W, hh); break;
    case 14: reg(0, ch - hh, W, ch); reg(0, ch, W, ch + hh); break;
    case 15: in(rnd((W - bw) / 2.0), rnd((H - bh) / 2.0), rnd((W + bw) / 2.0), rnd((H + bh) / 2.0)); break;
    case 16: {
      const int l = rnd(W - bw / 2.0), t = rnd(H - bh / 2.0);
      in(l, t, W, H); in(0, t, hw, H); in(l, 0, W, hh); in(0, 0, hw, hh);
      break;
    }
    case 17: case 18: case 19: case 20: {
      if (param <= 0) break;
      const bool horiz = n <= 18;
      const bool oddStart = n == 17 || n == 19;
      const int a = horiz ? bw : bh;
      const int len = horiz ? W : H, across = horiz ? H : W;
      const long long st = rnd(double(across) / param);
      // Strips narrower than half a pixel round to none: nothing to walk.
      for (long long k = 1; st > 0 && k <= param && (k - 1) * st < across; ++k) {
        const int lo = int((k - 1) * st), hi = int(std::min<long long>(k * st, across + 1));
        const bool start = ((k % 2) == 1) == oddStart;
        const int b1 = start ? 0 : len - a, b2 = start ? a : len;
        if (horiz) in(b1, lo, b2, hi);
        else in(lo, b1, hi, b2);
      }
      break;
    }
    case 21: case 22: case 23: case 24: {
      model.Randomize();
      const double w = (n <= 22 ? W : H) / 100.0;
      for (int i = 0; i < 100; ++i) {
        const int lo = rnd(i * w), hi = rnd((i + 1) * w);
        const int d = rnd(model.Random(100) * (n <= 22 ? H : W) / 100.0);
        if (n == 21) in(lo, d, hi, H);
        if (n == 22) in(lo, 0, hi, d);
        if (n == 23) in(0, lo, d, hi);
        if (n == 24) in(d, lo, W, hi);
      }
      break;
    }
    case 28: e.paint(cw - zw, ch - zh, cw + zw, ch + zh, false); break;
    case 29: bands(bw, bh); break;
    case 30: bands(qw, qh); in(cw - qw, ch - qh, cw + qw, ch + qh); break;
    case 31: bands(qw, qh); e.paint(cw - qw, ch - qh, cw + qw, ch + qh, false); break;
    default:
      if (n >= 32 && n <= 39) e.paintMask(shapeMask(n, p, W, H));
      break;
  }
}

// Random scatter frames, which depend on the step.
void scatterFrame(int n, int step, int W, int H, RandomGenerator& model, Expected& e) {
  model.Randomize();
  if (n == 5) {
    const double bw = std::max(W / 100.0, 1.0), bh = std::max(H / 100.0, 1.0);
    for (int i = 0; i <= 5000 / step; ++i) {
      const int x = model.Random(W);
      const int y = model.Random(H);
      e.paint(x, y, rnd(x + bw), rnd(y + bh), true);
    }
  } else if (n == 25) {
    const int area = W * H;
    const int side = area < 1000 ? 1 : area < 10000 ? 5 : area < 100000 ? 8 : 10;
    for (int i = 0; i <= area / (step * 10); ++i) {
      const int x = model.Random(W);
      const int y = model.Random(H);
      e.paint(x, y, x + side, y + side, true);
    }
  } else {
    for (int i = 0; i < 51; ++i) {
      const int r = model.Random(n == 26 ? H : W);
      if (n == 26) e.paint(0, r, W, r + 1, true);
      else e.paint(r, 0, r + 1, H, true);
    }
  }
}

struct Run {
  int partials = 0;
  int finalTick = 0;
  QString error;
};

// Runs effect n to its end, checking the page after every tick.
Run runAndCheck(int n, int W, int H, int step, int param, Flavour flavour) {
  const QImage source = pattern(W, H);
  QImage page(W + 2 * kAt.x(), H + 2 * kAt.y(), QImage::Format_RGB32);
  page.fill(kCover);
  EtatTransition etat;
  etat.PasEffet = step;
  quint32 effectClock = 0, modelClock = 0;
  RandomGenerator random, model;
  random.setClock([&] { return ++effectClock * 2654435761u; });
  model.setClock([&] { return ++modelClock * 2654435761u; });
  TransitionBuffers buffers;
  TransitionContext ctx{etat, random, nullptr, flavour, &buffers};
  TransitionFrame frame{page, source, QRect(kAt, QSize(W, H)), QSize(W, H), param};
  Expected e(W, H);

  const Kind kind = kindOf(n);
  int P = 0, modelStep = step;
  Run run;
  for (int tick = 1; tick <= 400; ++tick) {
    // The model's schedule: progress of this tick's partial frame, or -1 for the final one.
    int p = -1;
    switch (kind) {
      case Kind::None: break;
      case Kind::TestFirst: if (P <= 99) p = P += modelStep; break;
      case Kind::TestFirstAt99: if (P < 99) p = P += modelStep; break;
      case Kind::StepFirst: P += modelStep; if (P <= 99) p = P; break;
      case Kind::StepFirstTo100: P += modelStep; if (P <= 100) p = P; break;
      case Kind::Hourglass:
        P += modelStep;
        if (P <= 100) p = P;
        else if (P <= 200) {
          if (flavour == Flavour::Editor) modelStep = std::max(modelStep, 15);
          P += modelStep / 15;
          const int r = rnd(P * W / 200.0), half = rnd(r / 2.0), left = rnd(W - r / 2.0);
          e.paint(0, 0, half, H, true);
          e.paint(left, 0, W, H, W - left == half);
          p = 0;  // doors painted already
        }
        break;
    }
    if (p > 0 && (n == 5 || (n >= 25 && n <= 27))) scatterFrame(n, step, W, H, model, e);
    else if (p > 0) partialFrame(n, p, W, H, param, model, e);
    if (p < 0) e.paint(0, 0, W, H, true);

    DessineTransition(n, ctx, frame);
    if (n == 1) transitiondraw::finalFrame(frame, etat);  // what both dispatchers do for it

    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const int ex = x - kAt.x(), ey = y - kAt.y();
        const bool inside = ex >= 0 && ey >= 0 && ex < W && ey < H;
        const QRgb got = page.pixel(x, y);
        const auto where = [&] {
          return QString("effect %1 %2x%3 step %4 param %5 tick %6 at (%7, %8)")
              .arg(n).arg(W).arg(H).arg(step).arg(param).arg(tick).arg(ex).arg(ey);
        };
        if (!inside) {
          if (got != kCover) return {0, 0, where() + ": drawn outside the element"};
          continue;
        }
        const size_t i = size_t(ey * W + ex);
        if (bool(e.covered[i]) != (got != kCover))
          return {0, 0, where() + (e.covered[i] ? ": should be revealed" : ": should be covered")};
        if (e.exact[i] && got != source.pixel(ex, ey)) return {0, 0, where() + ": not the picture's pixel"};
      }
    if (p < 0) {
      if (!etat.FinEffet) return {0, 0, QString("effect %1: final tick without FinEffet").arg(n)};
      run.finalTick = tick;
      return run;
    }
    if (etat.FinEffet) return {0, 0, QString("effect %1: FinEffet on partial tick %2").arg(n).arg(tick)};
    ++run.partials;
  }
  return {0, 0, QString("effect %1 never ended").arg(n)};
}

}  // namespace

class TestTransitionPixels : public QObject {
  Q_OBJECT
 private slots:
  void everyEffectTickByTick_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QSize>("size");
    for (int n = 1; n <= 39; ++n) {
      const QString name = QString("effect %1 (text %2)").arg(n).arg(TexteEffet(n));
      QTest::newRow(qPrintable(name + " odd")) << n << QSize(21, 13);
      QTest::newRow(qPrintable(name + " even")) << n << QSize(24, 16);
    }
    // The scatter effects' sizes pick their block sizes.
    QTest::newRow("squares of 5") << 25 << QSize(101, 61);
    QTest::newRow("squares of 8") << 25 << QSize(150, 80);
    QTest::newRow("squares of 10") << 25 << QSize(400, 300);
    QTest::newRow("dissolve blocks above 1") << 5 << QSize(250, 130);
    QTest::newRow("zero width") << 22 << QSize(0, 10);
    QTest::newRow("zero height shape") << 32 << QSize(10, 0);
  }
  void everyEffectTickByTick() {
    QFETCH(int, numero);
    QFETCH(QSize, size);
    const bool big = size.width() * size.height() > 2000;
    const std::vector<int> steps = big ? std::vector<int>{10} : std::vector<int>{1, 3, 10};
    std::vector<int> params{0};
    if ((numero >= 2 && numero <= 4) || (numero >= 6 && numero <= 14)) params = {0, 1};
    if (numero >= 17 && numero <= 20) params = {2, 3, 0, -1, 1000000};
    for (int step : steps)
      for (int param : params)
        for (Flavour flavour : {Flavour::Editor, Flavour::Player}) {
          if (flavour == Flavour::Player && numero != 37 && step != 3) continue;  // same routines
          const Run run = runAndCheck(numero, size.width(), size.height(), step, param, flavour);
          QVERIFY2(run.error.isEmpty(), qPrintable(run.error));
        }
  }

  void schedules_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("flavour");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("partials");
    QTest::addColumn<int>("finalTick");
    const int editor = int(Flavour::Editor), player = int(Flavour::Player);
    struct Row { const char* name; int n, flavour, step, partials, finalTick; };
    const Row rows[] = {
        {"test first 1", 3, editor, 1, 100, 101},   {"test first 3", 3, editor, 3, 34, 35},
        {"test first 10", 3, editor, 10, 10, 11},   {"test first at 99, 1", 26, editor, 1, 99, 100},
        {"test first at 99, 3", 26, editor, 3, 33, 34}, {"test first at 99, 10", 26, editor, 10, 10, 11},
        {"step first 1", 28, editor, 1, 99, 100},   {"step first 3", 28, editor, 3, 33, 34},
        {"step first 10", 28, editor, 10, 9, 10},   {"dissolve 10", 5, editor, 10, 9, 10},
        {"step first to 100, 1", 36, editor, 1, 100, 101}, {"step first to 100, 3", 36, editor, 3, 33, 34},
        {"step first to 100, 10", 38, editor, 10, 10, 11},
        {"hourglass editor 1", 37, editor, 1, 107, 108}, {"hourglass editor 3", 37, editor, 3, 40, 41},
        {"hourglass editor 10", 37, editor, 10, 16, 17}, {"hourglass player 1", 37, player, 1, 200, 201},
        {"hourglass player 3", 37, player, 3, 66, 67},   {"hourglass player 10", 37, player, 10, 20, 21},
        {"no effect", 1, player, 10, 0, 1},
    };
    for (const Row& r : rows) QTest::newRow(r.name) << r.n << r.flavour << r.step << r.partials << r.finalTick;
  }
  void schedules() {
    QFETCH(int, numero);
    QFETCH(int, flavour);
    QFETCH(int, step);
    QFETCH(int, partials);
    QFETCH(int, finalTick);
    const Run run = runAndCheck(numero, 24, 16, step, 0, Flavour(flavour));
    QVERIFY2(run.error.isEmpty(), qPrintable(run.error));
    QCOMPARE(run.partials, partials);
    QCOMPARE(run.finalTick, finalTick);
  }

  void shapeFramesEqualTheImageListComposition() {
    // Over a page that already shows earlier frames and a picture holding the
    // mask's red, for every shape at a few progresses.
    for (int n = 32; n <= 39; ++n)
      for (int p : {1, 17, 50, 71, 99, 100})
        for (QSize size : {QSize(33, 21), QSize(64, 48)}) {
          QImage source = pattern(size.width(), size.height());
          for (int x = 0; x < size.width(); x += 3) source.setPixel(x, size.height() / 2, qRgb(255, 0, 0));
          QImage page(size.width() + 9, size.height() + 5, QImage::Format_RGB32);
          for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) page.setPixel(x, y, qRgb(x * 3, y * 5, 77));
          QImage reference = page;
          const QRect rect(QPoint(4, 3), size);
          TransitionFrame viaList{reference, source, rect, size, 0};
          ComposeFormeParListe(n, p, viaList);

          EtatTransition etat;
          etat.ProgresEffet = p - 1;
          etat.PasEffet = 1;
          RandomGenerator random;
          TransitionBuffers buffers;
          TransitionContext ctx{etat, random, nullptr, Flavour::Editor, &buffers};
          TransitionFrame fast{page, source, rect, size, 0};
          DessineTransition(n, ctx, fast);
          if ((n <= 35 && p > 99) || p > 100) continue;  // final frames, not compositions
          QVERIFY2(page == reference, qPrintable(QString("effect %1 p %2").arg(n).arg(p)));
        }
  }

  void redPixelsShowThePageUntilTheFinalFrame() {
    QImage source(20, 20, QImage::Format_RGB32);
    source.fill(qRgb(255, 0, 0));
    source.setPixel(10, 10, qRgb(254, 0, 0));
    QImage page(20, 20, QImage::Format_RGB32);
    page.fill(kCover);
    EtatTransition etat;
    etat.PasEffet = 10;
    RandomGenerator random;
    TransitionContext ctx{etat, random, nullptr, Flavour::Player, nullptr};
    TransitionFrame f{page, source, QRect(0, 0, 20, 20), QSize(20, 20), 0};
    for (int tick = 0; tick < 9; ++tick) DessineTransition(32, ctx, f);  // p = 90
    QCOMPARE(page.pixel(10, 10), qRgb(254, 0, 0));
    QCOMPARE(page.pixel(9, 10), kCover);
    DessineTransition(32, ctx, f);  // p = 100: final
    QVERIFY(etat.FinEffet);
    QCOMPARE(page.pixel(9, 10), qRgb(255, 0, 0));
  }

  void stretchedHalvesAreNotMirrored() {
    // 234 stretched: each half holds the whole picture reduced.
    const QImage source = pattern(40, 20);
    QImage page(40, 20, QImage::Format_RGB32);
    page.fill(kCover);
    EtatTransition etat;
    etat.ProgresEffet = 40;
    etat.PasEffet = 10;  // p = 50: halves [10, 20] and [20, 30]
    RandomGenerator random;
    TransitionContext ctx{etat, random, nullptr, Flavour::Editor, nullptr};
    TransitionFrame f{page, source, QRect(0, 0, 40, 20), QSize(40, 20), 1};
    DessineTransition(12, ctx, f);
    QCOMPARE(page.pixel(10, 0), source.pixel(0, 0));
    QCOMPARE(page.pixel(20, 0), source.pixel(0, 0));
    QCOMPARE(page.pixel(19, 19), source.pixel(36, 19));
    QCOMPARE(page.pixel(9, 0), kCover);
    QCOMPARE(page.pixel(30, 0), kCover);
  }
};

QTEST_GUILESS_MAIN(TestTransitionPixels)
#include "test_transitionpixels.moc"
