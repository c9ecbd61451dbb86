#include "media/transitionshapes.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/imagelist.h"

namespace ostrivane::media {

using namespace ostrivane::platform;

using namespace transitiondraw;

bool EstEffetForme(int numero) { return numero >= 32 && numero <= 39; }

namespace {

struct Shape {
  int cx, cy, a, c, a2, c2, ha, hc;
};

Shape shapeAt(int p, int SW, int SH) {
  Shape s{};
  s.cx = arrondi(SW / 2.0);
  s.cy = arrondi(SH / 2.0);
  s.a = partDe(p, SW, 100.0);
  s.c = partDe(p, SH, 100.0);
  s.a2 = partDe(p, SW, 200.0);
  s.c2 = partDe(p, SH, 200.0);
  s.ha = arrondi(s.a / 2.0);
  s.hc = arrondi(s.c / 2.0);
  return s;
}

// One fill of a shape: an ellipse in the box of corners 0 and 1 (width and
// height from corner 0), a block-copy rectangle from corner 0 to corner 1
// (right and bottom excluded), or a polygon of count corners.
struct Piece {
  enum Kind { Ellipse, Box, Polygon } kind = Polygon;
  int count = 0;
  QPoint at[6];
};

// The fills of the shape of effect numero at progress p, in drawing order.
int pieces(int numero, int p, int SW, int SH, Piece out[2]) {
  const Shape s = shapeAt(p, SW, SH);
  const int cx = s.cx, cy = s.cy, a = s.a, c = s.c;
  int n = 0;
  const auto triangle = [&](QPoint p1, QPoint p2, QPoint p3) { out[n++] = Piece{Piece::Polygon, 3, {p1, p2, p3}}; };
  const auto box = [&](int x1, int y1, int x2, int y2) {
    if (x2 > x1 && y2 > y1) out[n++] = Piece{Piece::Box, 2, {{x1, y1}, {x2, y2}}};
  };
  switch (numero) {
    case 32:
      if (2 * a > 1 && 2 * c > 1) out[n++] = Piece{Piece::Ellipse, 2, {{cx - a, cy - c}, {2 * a - 1, 2 * c - 1}}};
      break;
    case 33:
      box(cx - a, cy - s.c2, cx + a, cy + s.c2);
      box(cx - s.a2, cy - c, cx + s.a2, cy + c);
      break;
    case 34: triangle({cx - s.ha, cy + s.c2}, {cx + s.ha, cy + s.c2}, {cx, cy - s.c2}); break;
    case 35:
      triangle({cx - a, cy}, {cx + a, cy}, {cx, cy - c});
      triangle({cx - a, cy}, {cx + a, cy}, {cx, cy + c});
      break;
    case 36:
      triangle({cx - a, cy + s.hc}, {cx + a, cy + s.hc}, {cx, cy - c});
      triangle({cx - a, cy - s.hc}, {cx + a, cy - s.hc}, {cx, cy + c});
      break;
    case 37:
      triangle({cx - a, cy + c}, {cx + a, cy + c}, {cx, cy});
      triangle({cx - a, cy - c}, {cx + a, cy - c}, {cx, cy});
      break;
    case 38:
      triangle({cx - a, cy + c}, {cx + a, cy + c}, {cx, cy - s.c2});
      triangle({cx - a, cy - c}, {cx + a, cy - c}, {cx, cy + s.c2});
      break;
    case 39:
      out[n++] = Piece{Piece::Polygon, 6, {{cx - a, cy}, {cx - s.ha, cy - c}, {cx + s.ha, cy - c},
                                           {cx + a, cy}, {cx + s.ha, cy + c}, {cx - s.ha, cy + c}}};
      break;
    default: break;
  }
  return n;
}

// The corners of a piece as a convex polygon around everything it paints.
int outline(const Piece& piece, QPoint corners[6]) {
  if (piece.kind == Piece::Polygon) {
    std::copy(piece.at, piece.at + piece.count, corners);
    return piece.count;
  }
  const QPoint from = piece.at[0];
  const QPoint to = piece.kind == Piece::Ellipse ? from + piece.at[1] : piece.at[1];
  corners[0] = from;
  corners[1] = {to.x(), from.y()};
  corners[2] = to;
  corners[3] = {from.x(), to.y()};
  return 4;
}

// Per row of the area, the columns [from, to) the shape can paint there: the
// pieces' extent over the rows around it, widened by a margin that the
// outline and the filling of pixel centres stay within.
std::vector<int> reachOf(int numero, int p, int SW, int SH, QRect area) {
  constexpr int kMargin = 3;
  std::vector<int> reach(size_t(2 * area.height()), 0);
  Piece list[2];
  const int n = pieces(numero, p, SW, SH, list);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const double y0 = y - kMargin, y1 = y + 1 + kMargin;
    double lo = 1e18, hi = -1e18;
    for (int k = 0; k < n; ++k) {
      QPoint c[6];
      const int m = outline(list[k], c);
      for (int i = 0; i < m; ++i) {
        const QPoint u = c[i], v = c[(i + 1) % m];
        if (u.y() >= y0 && u.y() <= y1) lo = std::min(lo, double(u.x())), hi = std::max(hi, double(u.x()));
        if (u.y() == v.y()) continue;
        for (double yy : {y0, y1})
          if (yy >= std::min(u.y(), v.y()) && yy <= std::max(u.y(), v.y())) {
            const double x = u.x() + (yy - u.y()) * (v.x() - u.x()) / double(v.y() - u.y());
            lo = std::min(lo, x);
            hi = std::max(hi, x);
          }
      }
    }
    if (lo > hi) continue;
    int* r = &reach[size_t(2 * (y - area.top()))];
    r[0] = int(std::clamp(std::floor(lo) - kMargin, double(area.left()), double(area.right() + 1)));
    r[1] = int(std::clamp(std::ceil(hi) + 1 + kMargin, double(area.left()), double(area.right() + 1)));
  }
  return reach;
}

void paintMask(QImage& mask, int numero, int p, int SW, int SH, QRect area) {
  QPainter painter(&mask);
  painter.setClipRect(area);
  painter.fillRect(area, QColor::fromRgb(kRougeMasque));
  painter.setPen(QPen(QColor::fromRgb(kVertMasque), 1));
  painter.setBrush(QColor::fromRgb(kVertMasque));
  DessineForme(painter, numero, p, SW, SH);
}

// Everything the shape can paint, with a margin for the outline.
QRect shapeBounds(int numero, int p, int SW, int SH) {
  const Shape s = shapeAt(p, SW, SH);
  // The triangle of 253 is half as wide and half as high as the others.
  const int rx = numero == 34 ? s.ha : std::max(s.a, s.a2);
  const int ry = numero == 34 ? s.c2 : std::max(s.c, s.c2);
  return QRect(QPoint(s.cx - rx - 2, s.cy - ry - 2), QPoint(s.cx + rx + 2, s.cy + ry + 2))
      .intersected(QRect(0, 0, SW, SH));
}

// Rows of the picture holding a pixel of exactly the mask's red (those pixels
// stay transparent inside the shape), each looked at when a shape first
// reaches it, once per picture: a first frame's small shape looks at few rows.
class RedRows {
 public:
  RedRows(const QImage& src, TransitionBuffers& buffers) : src_(src), rows_(buffers.redRows) {
    if (buffers.redRowsFrom == src.cacheKey() && rows_.size() == size_t(src.height())) return;
    rows_.assign(size_t(src.height()), -1);
    buffers.redRowsFrom = src.cacheKey();
  }
  bool has(int y) {
    signed char& known = rows_[size_t(y)];
    if (known < 0) {
      const auto* in = reinterpret_cast<const QRgb*>(src_.constScanLine(y));
      known = 0;
      const int w = src_.width();
      for (int x = 0; x < w && !known; ++x) known = (in[x] & 0xFFFFFF) == (kRougeMasque & 0xFFFFFF);
    }
    return known;
  }

 private:
  const QImage& src_;
  std::vector<signed char>& rows_;
};

// A picture of zeros whose memory the system gives as it is first written,
// so that a mask of a whole screen costs only the part a shape paints.
QImage zeroedPicture(int w, int h) {
  const qsizetype bytesPerLine = qsizetype(w) * 4;
  void* bits = std::calloc(size_t(bytesPerLine) * size_t(h), 1);
  if (!bits) return QImage();
  return QImage(static_cast<uchar*>(bits), w, h, bytesPerLine, QImage::Format_RGB32, [](void* p) { std::free(p); }, bits);
}

// First index in [from, to) whose pixel is (equal) or is not (!equal) c.
int findPixel(const quint32* row, int from, int to, quint32 c, bool equal) {
  int x = from;
#if defined(__SSE2__)
  const __m128i key = _mm_set1_epi32(int(c));
  for (; x + 4 <= to; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const int hits = _mm_movemask_epi8(_mm_cmpeq_epi32(v, key));
    if (equal ? hits != 0 : hits != 0xFFFF) break;
  }
#endif
  while (x < to && (row[x] == c) != equal) ++x;
  return x;
}

// The columns [left, right) of a row of [from, to) outside its part inside
// earlier shapes (inside[0], inside[1]): none, one or two runs.
struct Outside {
  int runs = 0;
  int from[2] = {0, 0}, to[2] = {0, 0};
};
Outside outsideOf(const int* inside, int from, int to) {
  Outside o;
  const int l = std::clamp(inside[0], from, to), r = std::clamp(inside[1], from, to);
  const auto add = [&](int a, int b) {
    if (b > a) {
      o.from[o.runs] = a;
      o.to[o.runs++] = b;
    }
  };
  if (l >= r) {
    add(from, to);
  } else {
    add(from, l);
    add(r, to);
  }
  return o;
}

// Inside the shape the picture, except its pixels of exactly the mask's red;
// outside it the page stays as it is: what the mask, cut-out and composite
// give.  The shape is painted into one reused picture in a colour of its own
// for each frame, so nothing needs clearing, and only its runs are copied.
// Each row is looked at only as far as the shape's pieces reach there, and,
// when the page is as the last frame left it, not on its part inside earlier
// shapes: that shows the picture already (or, for the mask's red, the page
// that no partial frame changes), so it is not copied again.
void composeFast(int numero, int p, int before, const TransitionFrame& f, TransitionBuffers* buffers) {
  const int SW = f.sourceSize.width(), SH = f.sourceSize.height();
  if (SW <= 0 || SH <= 0 || f.rect.isEmpty() || f.source.isNull()) return;
  if (f.page.depth() != 32) f.page = f.page.convertToFormat(QImage::Format_RGB32);
  TransitionBuffers local;
  TransitionBuffers& b = buffers ? *buffers : local;
  if (b.mask.size() != QSize(SW, SH) || b.mask.format() != QImage::Format_RGB32 || b.maskSerial >= 0xFFFFFF) {
    b.mask = zeroedPicture(SW, SH);
    b.maskSerial = 0;
    if (b.mask.isNull()) return;
  }
  const quint32 colour = 0xFF000000u | ++b.maskSerial;
  const QRect area = shapeBounds(numero, p, SW, SH);
  if (area.isEmpty()) return;
  std::vector<int>& inside = b.shown.inside;
  const bool goesOn = continuesShown(b.shown, numero, before, f, SW, SH) && inside.size() == size_t(2 * SH);
  if (!goesOn) inside.assign(size_t(2 * SH), 0);
  const std::vector<int> reach = reachOf(numero, p, SW, SH, area);
  {
    QPainter painter(&b.mask);
    painter.setClipRect(area);
    painter.setPen(QPen(QColor::fromRgb(colour), 1));
    painter.setBrush(QColor::fromRgb(colour));
    DessineForme(painter, numero, p, SW, SH);
  }

  QImage holder;
  const QImage& src = f.source.depth() == 32 ? f.source : (holder = f.source.convertToFormat(QImage::Format_RGB32));
  RedRows red(src, b);
  // Mask pixel (x, y) lands on page pixel (X + x, Y + y), within the element and the page.
  const QRect onPage = area.translated(f.rect.topLeft())
                           .intersected(f.rect)
                           .intersected(f.page.rect())
                           .intersected(QRect(f.rect.topLeft(), src.size()));
  if (onPage.isEmpty()) return;
  const quint32 alpha = f.page.hasAlphaChannel() ? 0 : 0xFF000000u;
  const int mx0 = onPage.left() - f.rect.left(), mx1 = onPage.right() + 1 - f.rect.left();
  for (int y = onPage.top(); y <= onPage.bottom(); ++y) {
    const int my = y - f.rect.top();
    const auto* m = reinterpret_cast<const quint32*>(b.mask.constScanLine(my));
    const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(my));
    auto* out = reinterpret_cast<QRgb*>(f.page.scanLine(y)) + f.rect.left();
    const bool plain = !red.has(my) && (alpha == 0 || !src.hasAlphaChannel());
    int* rowInside = &inside[size_t(2 * my)];
    const int* rowReach = &reach[size_t(2 * (my - area.top()))];
    const Outside todo = outsideOf(rowInside, std::max(mx0, rowReach[0]), std::min(mx1, rowReach[1]));
    int longestFrom = 0, longestTo = 0;  // the longest run, for a row with nothing inside yet
    int& left = rowInside[0];
    int& right = rowInside[1];
    const bool empty = left >= right;
    for (int k = 0; k < todo.runs; ++k) {
      const int to = todo.to[k];
      for (int x = findPixel(m, todo.from[k], to, colour, true); x < to; x = findPixel(m, x, to, colour, true)) {
        const int start = x;
        x = findPixel(m, x, to, colour, false);
        if (plain) {
          std::memcpy(out + start, in + start, size_t(x - start) * sizeof(QRgb));
        } else {
          for (int i = start; i < x; ++i)
            if ((in[i] & 0xFFFFFF) != (kRougeMasque & 0xFFFFFF)) out[i] = in[i] | alpha;
        }
        if (empty) {
          if (x - start > longestTo - longestFrom) longestFrom = start, longestTo = x;
        } else if (x == left) {
          left = start;  // runs are in order: this one ends where the inside begins
        } else if (start == right) {
          right = x;
        }
      }
    }
    if (empty) left = longestFrom, right = longestTo;
  }
  noteShown(b.shown, numero, p, f, SW, SH);
}

// 256 after its hourglass: two doors opening from the sides.
void doors(int q, const TransitionFrame& f) {
  const int SW = f.sourceSize.width(), W = f.rect.width(), H = f.rect.height(), SH = f.sourceSize.height();
  const int r = partDe(q, SW, 200.0);
  const int half = arrondi(r / 2.0);
  if (half > 0) {
    stretchRegion(f, QRect(0, 0, half, SH), QRect(0, 0, half, H));
    const int left = arrondi(W - r / 2.0);
    if (W > left) stretchRegion(f, QRect(SW - half, 0, half, SH), QRect(left, 0, W - left, H));
  }
}

}  // namespace

void DessineForme(QPainter& painter, int numero, int p, int SW, int SH) {
  Piece list[2];
  const int n = pieces(numero, p, SW, SH, list);
  for (int k = 0; k < n; ++k) {
    const Piece& piece = list[k];
    switch (piece.kind) {
      case Piece::Ellipse: painter.drawEllipse(QRect(piece.at[0], QSize(piece.at[1].x(), piece.at[1].y()))); break;
      case Piece::Box: painter.fillRect(QRect(piece.at[0], piece.at[1] - QPoint(1, 1)), painter.brush()); break;
      case Piece::Polygon: painter.drawPolygon(piece.at, piece.count); break;
    }
  }
}

void ComposeFormeParListe(int numero, int p, const TransitionFrame& f) {
  const int SW = f.sourceSize.width(), SH = f.sourceSize.height();
  if (SW <= 0 || SH <= 0 || f.rect.isEmpty()) return;
  ImageList list(SW, SH);
  QImage mask(SW, SH, QImage::Format_RGB32);
  paintMask(mask, numero, p, SW, SH, QRect(0, 0, SW, SH));
  list.add(mask, kVertMasque);
  QImage cutOut = f.source.copy(0, 0, SW, SH).convertToFormat(QImage::Format_RGB32);
  list.draw(cutOut, 0, 0, 0);
  list.add(cutOut, kRougeMasque);
  QImage composite = f.page.copy(f.rect).convertToFormat(QImage::Format_RGB32);
  list.draw(composite, 0, 0, 1);
  const QRect r(0, 0, f.rect.width(), f.rect.height());
  TransitionFrame fromComposite{f.page, composite, f.rect, composite.size(), 0};
  copyRegion(fromComposite, 0, 0, r.width(), r.height());
}

void EffetForme(int numero, TransitionContext& ctx, const TransitionFrame& f) {
  EtatTransition& etat = ctx.etat;
  if (numero == 37) {
    etat.ProgresEffet += etat.PasEffet;
    const int p = etat.ProgresEffet;
    if (p <= 100) {
      composeFast(numero, p, p - etat.PasEffet, f, ctx.buffers);
    } else if (p <= 200) {
      // The editor hurries the doors; the player keeps its step (and so adds nothing below 15).
      if (ctx.flavour == Flavour::Editor && etat.PasEffet < 15) etat.PasEffet = 15;
      etat.ProgresEffet += etat.PasEffet / 15;
      doors(etat.ProgresEffet, f);
    } else {
      finalFrame(f, etat);
    }
    return;
  }
  const Calendrier calendrier = numero <= 35 ? Calendrier::StepFirst : Calendrier::StepFirstTo100;
  const std::optional<int> progress = EtapeCalendrier(calendrier, etat);
  if (!progress) {
    finalFrame(f, etat);
    return;
  }
  composeFast(numero, *progress, *progress - etat.PasEffet, f, ctx.buffers);
}

}  // namespace ostrivane::media
