#include "media/transitionstrips.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "media/random.h"
#include "platform/windowtimer.h"

namespace ostrivane::media {

using namespace ostrivane::platform;

using namespace transitiondraw;

bool EstEffetBandes(int numero) { return numero == 5 || (numero >= 17 && numero <= 27); }

namespace {

// Where many copies of one frame land, one bit a pixel.  The copies all take
// the same picture in place, so the frame is their union: each covered pixel
// is copied once, in runs, the same pixels as copying region after region.
class Coverage {
 public:
  // Reuses the buffers' memory when there are buffers.
  Coverage(int W, int H, TransitionBuffers* buffers)
      : W_(std::max(W, 0)), H_(std::max(H, 0)), words_((W_ + 63) / 64), marks_(buffers ? buffers->coverage : own_) {
    marks_.assign(size_t(words_) * size_t(H_), 0);
  }
  int width() const { return W_; }
  int height() const { return H_; }
  // Through data(): a picture of no width has no words, and a row of it no element.
  std::uint64_t* row(int y) { return marks_.data() + size_t(y) * words_; }
  int words() const { return words_; }

  void mark(int x, int y) { row(y)[x >> 6] |= std::uint64_t(1) << (x & 63); }

  // Left and top included, right and bottom excluded, clipped.
  void fill(int x1, int y1, int x2, int y2) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, W_);
    y2 = std::min(y2, H_);
    if (x2 <= x1 || y2 <= y1) return;
    const int w1 = x1 >> 6, w2 = (x2 - 1) >> 6;
    const std::uint64_t first = ~std::uint64_t(0) << (x1 & 63);
    const std::uint64_t last = ~std::uint64_t(0) >> (63 - ((x2 - 1) & 63));
    for (int y = y1; y < y2; ++y) {
      std::uint64_t* line = row(y);
      if (w1 == w2) {
        line[w1] |= first & last;
        continue;
      }
      line[w1] |= first;
      for (int wi = w1 + 1; wi < w2; ++wi) line[wi] = ~std::uint64_t(0);
      line[w2] |= last;
    }
  }

  // Copies the covered runs of each row.
  void copyRuns(RegionCopier& copier) const {
    for (int y = 0; y < H_; ++y) {
      const std::uint64_t* line = marks_.data() + size_t(y) * words_;
      int x = 0;
      while (x < W_) {
        // Start of the next run: first set bit from x.
        int wi = x >> 6;
        std::uint64_t bits = line[wi] & (~std::uint64_t(0) << (x & 63));
        while (bits == 0 && ++wi < words_) bits = line[wi];
        if (bits == 0) break;
        const int start = wi * 64 + __builtin_ctzll(bits);
        // End of the run: first clear bit from start.
        wi = start >> 6;
        std::uint64_t gaps = ~line[wi] & (~std::uint64_t(0) << (start & 63));
        while (gaps == 0 && ++wi < words_) gaps = ~line[wi];
        const int end = gaps == 0 ? W_ : std::min(W_, wi * 64 + __builtin_ctzll(gaps));
        copier.copyRow(y, start, end);
        x = end;
      }
    }
  }

 private:
  int W_, H_, words_;
  std::vector<std::uint64_t> own_;
  std::vector<std::uint64_t>& marks_;
};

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

// 243 to 246: 100 strips, each to a random length on every frame.  Columns
// are gathered and copied row by row, as the picture lies in memory.
void randomStrips(int numero, RandomGenerator& random, const TransitionFrame& f, TransitionBuffers* buffers) {
  const int W = f.rect.width(), H = f.rect.height();
  const bool columns = numero == 21 || numero == 22;
  const double w = (columns ? f.sourceSize.width() : f.sourceSize.height()) / 100.0;
  RegionCopier copier(f);
  std::optional<Coverage> cover;
  if (columns) cover.emplace(W, H, buffers);
  for (int i = 0; i < 100; ++i) {
    const int lo = arrondi(i * w), hi = arrondi((i + 1) * w);
    const int r = random.Random(100);
    const int d = partDe(r, columns ? H : W, 100.0);
    switch (numero) {
      case 21: cover->fill(lo, d, hi, H); break;
      case 22: cover->fill(lo, 0, hi, d); break;
      case 23: copier.copy(0, lo, d, hi); break;
      case 24: copier.copy(d, lo, W, hi); break;
      default: break;
    }
  }
  if (cover) cover->copyRuns(copier);
}

// Draws two numbers for each of count places, as count pairs of Random(SW),
// Random(SH) would, and hands each place to at.
template <typename At>
void randomPlaces(RandomGenerator& random, int count, int SW, int SH, At at) {
  constexpr int kChunk = 4096;  // even: a place's two draws stay in one chunk
  quint32 states[kChunk];
  for (qint64 left = 2 * qint64(std::max(count, 0)); left > 0;) {
    const int drawn = int(std::min<qint64>(left, kChunk));
    random.NextStates(states, drawn);
    for (int k = 0; k < drawn; k += 2) at(RandomGenerator::Scaled(states[k], SW), RandomGenerator::Scaled(states[k + 1], SH));
    left -= drawn;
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
  Coverage cover(f.rect.width(), f.rect.height(), ctx.buffers);
  randomPlaces(ctx.random, n + 1, SW, SH,
               [&](int x, int y) { cover.fill(x, y, arrondi(x + bw), arrondi(y + bh)); });
  RegionCopier copier(f);
  cover.copyRuns(copier);
}

// 226: n squares of side s: mark where squares start, widen the marks by the
// side in both directions, and copy the union.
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
  Coverage cover(std::min(f.rect.width(), SW), std::min(f.rect.height(), SH), ctx.buffers);
  const int W = cover.width(), H = cover.height(), words = cover.words();
  randomPlaces(ctx.random, n + 1, SW, SH, [&](int x, int y) {
    if (x < W && y < H) cover.mark(x, y);
  });
  if (W <= 0 || H <= 0) return;
  // A mark at x, y covers x .. x + s - 1 and y .. y + s - 1.  Windows double
  // (1, 2, 4, ...) and a last pass overlaps two windows to reach s.
  std::vector<int> shifts;
  for (int w = 1; w < s; w *= 2) shifts.push_back(std::min(w, s - w));
  for (int y = 0; y < H; ++y) {
    std::uint64_t* line = cover.row(y);
    for (int k : shifts)
      for (int wi = words - 1; wi >= 0; --wi)
        line[wi] |= (line[wi] << k) | (wi > 0 ? line[wi - 1] >> (64 - k) : 0);
  }
  // From the bottom row up, so that each row reads rows not yet widened in this pass.
  for (int k : shifts)
    for (int y = H - 1; y >= k; --y) {
      std::uint64_t* line = cover.row(y);
      const std::uint64_t* above = cover.row(y - k);
      for (int wi = 0; wi < words; ++wi) line[wi] |= above[wi];
    }
  RegionCopier copier(f);
  cover.copyRuns(copier);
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
    randomStrips(numero, ctx.random, f, ctx.buffers);
  }
}

}  // namespace ostrivane::media
