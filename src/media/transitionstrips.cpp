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

// Whether the first W bits of each of H rows, words a row apart, are all set.
bool allSet(const std::uint64_t* bits, int words, int W, int H) {
  if (W <= 0 || H <= 0) return true;
  const std::uint64_t last = W % 64 == 0 ? ~std::uint64_t(0) : (std::uint64_t(1) << (W % 64)) - 1;
  for (int y = 0; y < H; ++y, bits += words) {
    for (int wi = 0; wi + 1 < words; ++wi)
      if (bits[wi] != ~std::uint64_t(0)) return false;
    if ((bits[words - 1] & last) != last) return false;
  }
  return true;
}

// The pixels that earlier ticks of a random block effect copied onto the
// page.  A tick that goes on from the last one, over a page and picture that
// nothing touched since, copies only its blocks' pixels not shown yet: the
// others hold the picture's pixel already, so the page ends the same.
class ShownPixels {
 public:
  ShownPixels(TransitionBuffers* buffers, int effect, int progressBefore, const TransitionFrame& f, int W, int H)
      : shown_(buffers ? &buffers->shown : nullptr), effect_(effect) {
    if (shown_) goesOn_ = continuesShown(*shown_, effect, progressBefore, f, W, H);
  }
  bool goesOn() const { return goesOn_; }
  // Nothing is left to show: the tick's blocks change no pixel.
  bool complete() const { return goesOn_ && shown_->complete; }

  // Leaves in cover only the pixels still to show, and counts them as shown.
  void keepNew(Coverage& cover) {
    if (!shown_) return;
    auto& bits = shown_->bits;
    const size_t words = size_t(cover.words()) * size_t(cover.height());
    if (!goesOn_) {
      bits.assign(cover.row(0), cover.row(0) + words);
    } else {
      std::uint64_t* c = cover.row(0);
      for (size_t i = 0; i < words; ++i) {
        const std::uint64_t fresh = c[i] & ~bits[i];
        bits[i] |= c[i];
        c[i] = fresh;
      }
    }
    shown_->complete = allSet(bits.data(), cover.words(), cover.width(), cover.height());
  }

  // After the tick's copies: the page and picture as they are now.
  void note(int progress, const TransitionFrame& f, int W, int H) {
    if (shown_) noteShown(*shown_, effect_, progress, f, W, H);
  }

 private:
  TransitionBuffers::Shown* shown_;
  int effect_;
  bool goesOn_ = false;
};

// A partial frame of a random block effect: the blocks marked into a
// coverage of W x H by mark, which takes draws numbers from the generator;
// when every pixel shows already nothing is marked and the numbers are stepped over.
template <typename Mark>
void blockFrame(TransitionContext& ctx, const TransitionFrame& f, int effect, int before, int progress, int W, int H,
                quint64 draws, Mark mark) {
  ShownPixels shown(ctx.buffers, effect, before, f, W, H);
  if (shown.complete()) {
    ctx.random.Skip(draws);
    shown.note(progress, f, W, H);
    return;
  }
  Coverage cover(W, H, ctx.buffers);
  mark(cover);
  shown.keepNew(cover);
  RegionCopier copier(f);
  cover.copyRuns(copier);
  shown.note(progress, f, W, H);
}

// The final frame of a random block effect: the whole picture, of which only
// the pixels not shown yet need copying when the page is as the last tick left it.
void finalBlocks(TransitionContext& ctx, const TransitionFrame& f, int effect, int before, int W, int H) {
  ShownPixels shown(ctx.buffers, effect, before, f, W, H);
  if (!shown.goesOn() || f.sourceSize != f.rect.size()) {
    finalFrame(f, ctx.etat);
    return;
  }
  ctx.etat.FinEffet = true;
  if (shown.complete()) return;
  Coverage all(W, H, ctx.buffers);
  all.fill(0, 0, W, H);
  shown.keepNew(all);
  RegionCopier copier(f);
  all.copyRuns(copier);
}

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
void randomStrips(int numero, int before, int progress, TransitionContext& ctx, const TransitionFrame& f) {
  const int W = f.rect.width(), H = f.rect.height();
  const bool columns = numero == 21 || numero == 22;
  const double w = (columns ? f.sourceSize.width() : f.sourceSize.height()) / 100.0;
  const auto strip = [&](int i, int& lo, int& hi, int& d) {
    lo = arrondi(i * w);
    hi = arrondi((i + 1) * w);
    d = partDe(ctx.random.Random(100), columns ? H : W, 100.0);
  };
  int lo = 0, hi = 0, d = 0;
  if (columns) {
    blockFrame(ctx, f, numero, before, progress, W, H, 100, [&](Coverage& cover) {
      for (int i = 0; i < 100; ++i) {
        strip(i, lo, hi, d);
        if (numero == 21) cover.fill(lo, d, hi, H);
        else cover.fill(lo, 0, hi, d);
      }
    });
    return;
  }
  RegionCopier copier(f);
  for (int i = 0; i < 100; ++i) {
    strip(i, lo, hi, d);
    if (numero == 23) copier.copy(0, lo, d, hi);
    else copier.copy(d, lo, W, hi);
  }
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

// The draws of count places.
quint64 placeDraws(int count) { return 2 * quint64(std::max(count, 0)); }

// 225: blocks of a hundredth of the picture at random places.
void dissolve(TransitionContext& ctx, const TransitionFrame& f) {
  const int SW = f.sourceSize.width(), SH = f.sourceSize.height();
  const double bw = std::max(SW / 100.0, 1.0), bh = std::max(SH / 100.0, 1.0);
  const int before = ctx.etat.ProgresEffet;
  const int W = f.rect.width(), H = f.rect.height();
  const std::optional<int> progress = EtapeCalendrier(Calendrier::StepFirst, ctx.etat);
  if (!progress) {
    finalBlocks(ctx, f, 5, before, W, H);
    return;
  }
  ctx.random.Randomize();
  const int n = 5000 / ctx.etat.PasEffet;
  blockFrame(ctx, f, 5, before, *progress, W, H, placeDraws(n + 1), [&](Coverage& cover) {
    randomPlaces(ctx.random, n + 1, SW, SH,
                 [&](int x, int y) { cover.fill(x, y, arrondi(x + bw), arrondi(y + bh)); });
  });
}

// 226: n squares of side s: mark where squares start, widen the marks by the
// side in both directions, and copy the union.
void squares(TransitionContext& ctx, const TransitionFrame& f) {
  const int SW = f.sourceSize.width(), SH = f.sourceSize.height();
  const qint32 area = qint32(quint32(SW) * quint32(SH));
  const int s = area < 1000 ? 1 : area < 10000 ? 5 : area < 100000 ? 8 : 10;
  const int before = ctx.etat.ProgresEffet;
  const int W = std::max(std::min(f.rect.width(), SW), 0), H = std::max(std::min(f.rect.height(), SH), 0);
  const std::optional<int> progress = EtapeCalendrier(Calendrier::TestFirstAt99, ctx.etat);
  if (!progress) {
    finalBlocks(ctx, f, 25, before, W, H);
    return;
  }
  ctx.random.Randomize();
  const int n = area / (ctx.etat.PasEffet * 10);
  blockFrame(ctx, f, 25, before, *progress, W, H, placeDraws(n + 1), [&](Coverage& cover) {
    const int words = cover.words();
    // Plain values in the loop: the marks' stores cannot then be taken to change them.
    std::uint64_t* const marks = cover.row(0);
    const size_t stride = size_t(words);
    randomPlaces(ctx.random, n + 1, SW, SH, [marks, stride, W, H](int x, int y) {
      if (x < W && y < H) marks[size_t(y) * stride + size_t(x >> 6)] |= std::uint64_t(1) << (x & 63);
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
  });
}

// 227, 228: 51 one-pixel rows or columns.  What is shown is kept a line a
// bit, and each line is copied whole, down its column for 228: a column's
// pixels lie a row apart, which the processor fetches ahead of time.
void lines(int numero, TransitionContext& ctx, const TransitionFrame& f) {
  const bool rows = numero == 26;
  const int W = f.rect.width(), H = f.rect.height();
  const int count = rows ? H : W;
  const auto copyLines = [&](Coverage& drawn) {
    RegionCopier copier(f);
    const std::uint64_t* bits = drawn.row(0);
    for (int wi = 0; wi < drawn.words(); ++wi)
      for (std::uint64_t b = bits[wi]; b; b &= b - 1) {
        const int r = wi * 64 + __builtin_ctzll(b);
        if (rows) copier.copy(0, r, W, r + 1);
        else copier.copy(r, 0, r + 1, H);
      }
  };
  const int before = ctx.etat.ProgresEffet;
  const std::optional<int> progress = EtapeCalendrier(Calendrier::TestFirstAt99, ctx.etat);
  ShownPixels shown(ctx.buffers, numero, before, f, count, 1);
  if (!progress) {
    if (!shown.goesOn() || f.sourceSize != f.rect.size()) {
      finalFrame(f, ctx.etat);
      return;
    }
    ctx.etat.FinEffet = true;
    Coverage all(count, 1, ctx.buffers);
    all.fill(0, 0, count, 1);
    shown.keepNew(all);
    copyLines(all);
    return;
  }
  ctx.random.Randomize();
  if (shown.complete()) {
    ctx.random.Skip(51);
    shown.note(*progress, f, count, 1);
    return;
  }
  Coverage drawn(count, 1, ctx.buffers);
  for (int i = 0; i < 51; ++i) {
    const int r = ctx.random.Random(rows ? f.sourceSize.height() : f.sourceSize.width());
    drawn.fill(r, 0, r + 1, 1);
  }
  shown.keepNew(drawn);
  copyLines(drawn);
  shown.note(*progress, f, count, 1);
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
  const int before = ctx.etat.ProgresEffet;
  const std::optional<int> progress = EtapeCalendrier(Calendrier::TestFirst, ctx.etat);
  if (!progress) {
    if (numero == 21 || numero == 22) finalBlocks(ctx, f, numero, before, f.rect.width(), f.rect.height());
    else finalFrame(f, ctx.etat);
    return;
  }
  if (numero >= 17 && numero <= 20) {
    strips(numero, *progress, f);
  } else {
    ctx.random.Randomize();
    randomStrips(numero, before, *progress, ctx, f);
  }
}

}  // namespace ostrivane::media
