#include "media/transitionshapes.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "platform/imagelist.h"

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

void triangle(QPainter& painter, QPoint p1, QPoint p2, QPoint p3) {
  const QPoint points[3] = {p1, p2, p3};
  painter.drawPolygon(points, 3);
}

// A block-copy rectangle: left and top included, right and bottom excluded.
void box(QPainter& painter, int x1, int y1, int x2, int y2) {
  if (x2 > x1 && y2 > y1) painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), painter.brush());
}

// Everything the shape can paint, with a margin for the outline.
QRect shapeBounds(int numero, int p, int SW, int SH) {
  const Shape s = shapeAt(p, SW, SH);
  const int rx = std::max(s.a, s.a2), ry = std::max(s.c, s.c2);
  return QRect(QPoint(s.cx - rx - 2, s.cy - ry - 2), QPoint(s.cx + rx + 2, s.cy + ry + 2))
      .intersected(QRect(0, 0, SW, SH));
}

void paintMask(QImage& mask, int numero, int p, int SW, int SH, QRect area) {
  QPainter painter(&mask);
  painter.setClipRect(area);
  painter.fillRect(area, QColor::fromRgb(kRougeMasque));
  painter.setPen(QPen(QColor::fromRgb(kVertMasque), 1));
  painter.setBrush(QColor::fromRgb(kVertMasque));
  DessineForme(painter, numero, p, SW, SH);
}

// Inside the shape the picture, except its pixels of exactly the mask's red;
// outside it the page stays as it is.
void composeFast(int numero, int p, const TransitionFrame& f, TransitionBuffers* buffers) {
  const int SW = f.sourceSize.width(), SH = f.sourceSize.height();
  if (SW <= 0 || SH <= 0 || f.rect.isEmpty() || f.source.isNull()) return;
  if (f.page.depth() != 32) f.page = f.page.convertToFormat(QImage::Format_RGB32);
  QImage local;
  QImage& mask = buffers ? buffers->mask : local;
  if (mask.size() != QSize(SW, SH) || mask.format() != QImage::Format_RGB32)
    mask = QImage(SW, SH, QImage::Format_RGB32);
  const QRect area = shapeBounds(numero, p, SW, SH);
  if (area.isEmpty()) return;
  paintMask(mask, numero, p, SW, SH, area);

  QImage holder;
  const QImage& src = f.source.depth() == 32 ? f.source : (holder = f.source.convertToFormat(QImage::Format_RGB32));
  // Mask pixel (x, y) lands on page pixel (X + x, Y + y), within the element and the page.
  const QRect onPage = area.translated(f.rect.topLeft())
                           .intersected(f.rect)
                           .intersected(f.page.rect())
                           .intersected(QRect(f.rect.topLeft(), QSize(std::min(SW, src.width()), std::min(SH, src.height()))));
  const quint32 alpha = f.page.hasAlphaChannel() ? 0 : 0xFF000000u;
  for (int y = onPage.top(); y <= onPage.bottom(); ++y) {
    const int my = y - f.rect.top();
    const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(my));
    const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(my));
    auto* out = reinterpret_cast<QRgb*>(f.page.scanLine(y));
    for (int x = onPage.left(); x <= onPage.right(); ++x) {
      const int mx = x - f.rect.left();
      if ((m[mx] & 0xFFFFFF) != (kVertMasque & 0xFFFFFF)) continue;
      const QRgb c = in[mx];
      if ((c & 0xFFFFFF) == (kRougeMasque & 0xFFFFFF)) continue;
      out[x] = c | alpha;
    }
  }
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
  const Shape s = shapeAt(p, SW, SH);
  const int cx = s.cx, cy = s.cy, a = s.a, c = s.c;
  switch (numero) {
    case 32:
      if (2 * a > 1 && 2 * c > 1) painter.drawEllipse(QRect(cx - a, cy - c, 2 * a - 1, 2 * c - 1));
      break;
    case 33:
      box(painter, cx - a, cy - s.c2, cx + a, cy + s.c2);
      box(painter, cx - s.a2, cy - c, cx + s.a2, cy + c);
      break;
    case 34: triangle(painter, {cx - s.ha, cy + s.c2}, {cx + s.ha, cy + s.c2}, {cx, cy - s.c2}); break;
    case 35:
      triangle(painter, {cx - a, cy}, {cx + a, cy}, {cx, cy - c});
      triangle(painter, {cx - a, cy}, {cx + a, cy}, {cx, cy + c});
      break;
    case 36:
      triangle(painter, {cx - a, cy + s.hc}, {cx + a, cy + s.hc}, {cx, cy - c});
      triangle(painter, {cx - a, cy - s.hc}, {cx + a, cy - s.hc}, {cx, cy + c});
      break;
    case 37:
      triangle(painter, {cx - a, cy + c}, {cx + a, cy + c}, {cx, cy});
      triangle(painter, {cx - a, cy - c}, {cx + a, cy - c}, {cx, cy});
      break;
    case 38:
      triangle(painter, {cx - a, cy + c}, {cx + a, cy + c}, {cx, cy - s.c2});
      triangle(painter, {cx - a, cy - c}, {cx + a, cy - c}, {cx, cy + s.c2});
      break;
    case 39: {
      const QPoint points[6] = {{cx - a, cy},         {cx - s.ha, cy - c}, {cx + s.ha, cy - c},
                                {cx + a, cy},         {cx + s.ha, cy + c}, {cx - s.ha, cy + c}};
      painter.drawPolygon(points, 6);
      break;
    }
    default: break;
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
      composeFast(numero, p, f, ctx.buffers);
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
  composeFast(numero, *progress, f, ctx.buffers);
}
