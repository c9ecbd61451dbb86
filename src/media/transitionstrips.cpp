#include "media/transitionstrips.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "media/random.h"
#include "platform/windowtimer.h"

namespace ostrivane::media {

using namespace ostrivane::platform;

using namespace transitiondraw;

bool EstEffetBandes(int numero) { return numero == 5 || (numero >= 17 && numero <= 27); }

namespace {

// 239 to 242: ParamEffet equal strips, alternately wiped from opposite edges.
void strips(int numero, int p, const TransitionFrame& f) {
  const int L = f.ParamEffet;
  if (L <= 0) return;
  const int W = f.rect.width(), H = f.rect.height();
  const bool horizontal = numero == 17 || numero == 18;
  const bool oddFromStart = numero == 17 || numero == 19;  // odd strips from the left / top edge
  const int length = horizontal ? W : H;
  const int across = horizontal ? H : W;
  const int a = partDe(p, length, 100.0);
  const qint64 s = arrondi(double(across) / L);
  RegionCopier copier(f);
  // Strips past the element draw nothing: stop there, so a huge count costs nothing.
  for (qint64 k = 1; k <= L; ++k) {
    const qint64 from = (k - 1) * s;
    if (s <= 0 || from >= across) break;
    const int lo = int(from), hi = int(std::min<qint64>(k * s, across + 1));
    const bool fromStart = ((k & 1) == 1) == oddFromStart;
    const int b1 = fromStart ? 0 : length - a, b2 = fromStart ? a : length;
    if (horizontal) copier.copy(b1, lo, b2, hi);
    else copier.copy(lo, b1, hi, b2);
  }
}

// 243 to 246: 100 strips, each to a random length on every frame.
void randomStrips(int numero, RandomGenerator& random, const TransitionFrame& f) {
  const int W = f.rect.width(), H = f.rect.height();
  const bool columns = numero == 21 || numero == 22;
  const double w = (columns ? f.sourceSize.width() : f.sourceSize.height()) / 100.0;
  RegionCopier copier(f);
  for (int i = 0; i < 100; ++i) {
    const int lo = arrondi(i * w), hi = arrondi((i + 1) * w);
    const int r = random.Random(100);
    const int d = partDe(r, columns ? H : W, 100.0);
    switch (numero) {
      case 21: copier.copy(lo, d, hi, H); break;
      case 22: copier.copy(lo, 0, hi, d); break;
      case 23: copier.copy(0, lo, d, hi); break;
      case 24: copier.copy(d, lo, W, hi); break;
      default: break;
    }
  }
}

// 225: blocks of a hundredth of the picture at random places.
void dissolve(TransitionContext& ctx, const TransitionFrame& f) {
  const int SW = f.sourceSize.width(), SH = f.sourceSize.height();
  const double bw = std::max(SW / 100.0, 1.0), bh = std::max(SH / 100.0, 1.0);
  const std::optional<int> progress = EtapeCalendrier(Calendrier::StepFirst, ctx.etat);
  if (!progress) {
    finalFrame(f, ctx.etat);
    return;
  }
  ctx.random.Randomize();
  const int n = 5000 / ctx.etat.PasEffet;
  RegionCopier copier(f);
  for (int i = 0; i <= n; ++i) {
    const int x = ctx.random.Random(SW);
    const int y = ctx.random.Random(SH);
    copier.copy(x, y, arrondi(x + bw), arrondi(y + bh));
  }
}

// 226: n squares of side s.  They all copy the same picture in place, so the
// frame is their union: mark where squares start, widen the marks by the side
// in both directions, and copy each covered pixel once.  Same pixels as
// copying square after square, without touching each pixel ten times over.
void squares(TransitionContext& ctx, const TransitionFrame& f) {
  const int SW = f.sourceSize.width(), SH = f.sourceSize.height();
  const qint32 area = qint32(quint32(SW) * quint32(SH));
  const int s = area < 1000 ? 1 : area < 10000 ? 5 : area < 100000 ? 8 : 10;
  const std::optional<int> progress = EtapeCalendrier(Calendrier::TestFirstAt99, ctx.etat);
  if (!progress) {
    finalFrame(f, ctx.etat);
    return;
  }
  ctx.random.Randomize();
  const int n = area / (ctx.etat.PasEffet * 10);
  const int W = std::min(f.rect.width(), SW), H = std::min(f.rect.height(), SH);
  const int words = (W + 63) / 64;
  std::vector<std::uint64_t> marks(size_t(std::max(words, 0)) * size_t(std::max(H, 0)), 0);
  for (int i = 0; i <= n; ++i) {
    const int x = ctx.random.Random(SW);
    const int y = ctx.random.Random(SH);
    if (x < W && y < H) marks[size_t(y) * words + size_t(x >> 6)] |= std::uint64_t(1) << (x & 63);
  }
  if (W <= 0 || H <= 0) return;
  // Widen to the right: a mark at x covers x .. x + s - 1.
  std::vector<std::uint64_t> row(static_cast<size_t>(words));
  for (int y = 0; y < H; ++y) {
    std::uint64_t* line = &marks[size_t(y) * words];
    std::copy(line, line + words, row.begin());
    for (int k = 1; k < s; ++k) {
      for (int wi = words - 1; wi >= 0; --wi) {
        const std::uint64_t carry = wi > 0 ? row[size_t(wi - 1)] >> (64 - k) : 0;
        line[wi] |= (row[size_t(wi)] << k) | carry;
      }
    }
  }
  // Widen downwards, from the bottom row up so that each row reads unwidened rows.
  for (int y = H - 1; y >= 0; --y) {
    std::uint64_t* line = &marks[size_t(y) * words];
    for (int k = 1; k < s && y - k >= 0; ++k) {
      const std::uint64_t* above = &marks[size_t(y - k) * words];
      for (int wi = 0; wi < words; ++wi) line[wi] |= above[wi];
    }
  }
  // Copy the covered runs of each row.
  RegionCopier copier(f);
  for (int y = 0; y < H; ++y) {
    const std::uint64_t* line = &marks[size_t(y) * words];
    int x = 0;
    while (x < W) {
      // Start of the next run: first set bit from x.
      int wi = x >> 6;
      std::uint64_t bits = line[wi] & (~std::uint64_t(0) << (x & 63));
      while (bits == 0 && ++wi < words) bits = line[wi];
      if (bits == 0) break;
      const int start = wi * 64 + __builtin_ctzll(bits);
      // End of the run: first clear bit from start.
      wi = start >> 6;
      std::uint64_t gaps = ~line[wi] & (~std::uint64_t(0) << (start & 63));
      while (gaps == 0 && ++wi < words) gaps = ~line[wi];
      const int end = gaps == 0 ? W : std::min(W, wi * 64 + __builtin_ctzll(gaps));
      copier.copy(start, y, end, y + 1);
      x = end;
    }
  }
}

// 227, 228: 51 one-pixel rows or columns.
void lines(int numero, TransitionContext& ctx, const TransitionFrame& f) {
  const std::optional<int> progress = EtapeCalendrier(Calendrier::TestFirstAt99, ctx.etat);
  if (!progress) {
    finalFrame(f, ctx.etat);
    return;
  }
  ctx.random.Randomize();
  const int W = f.rect.width(), H = f.rect.height();
  RegionCopier copier(f);
  for (int i = 0; i < 51; ++i) {
    if (numero == 26) {
      const int y = ctx.random.Random(f.sourceSize.height());
      copier.copy(0, y, W, y + 1);
    } else {
      const int x = ctx.random.Random(f.sourceSize.width());
      copier.copy(x, 0, x + 1, H);
    }
  }
}

}  // namespace

void EffetBandes(int numero, TransitionContext& ctx, const TransitionFrame& f) {
  switch (numero) {
    case 5: {
      // Its frames are the longest: no tick may arrive while it draws.
      if (ctx.timer) ctx.timer->setEnabled(false);
      dissolve(ctx, f);
      if (ctx.timer) ctx.timer->setEnabled(true);
      return;
    }
    case 25: squares(ctx, f); return;
    case 26:
    case 27: lines(numero, ctx, f); return;
    default: break;
  }
  const std::optional<int> progress = EtapeCalendrier(Calendrier::TestFirst, ctx.etat);
  if (!progress) {
    finalFrame(f, ctx.etat);
    return;
  }
  if (numero >= 17 && numero <= 20) {
    strips(numero, *progress, f);
  } else {
    ctx.random.Randomize();
    randomStrips(numero, ctx.random, f);
  }
}

}  // namespace ostrivane::media
