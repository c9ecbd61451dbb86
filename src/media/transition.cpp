#include "media/transition.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/numeric.h"
#include "platform/ui.h"

int PasEffetPourVitesse(int vitesse) {
  const int pas = vitesse / 10;
  return pas < 1 ? 1 : pas;
}

void DebutTransition(EtatTransition& etat, int vitesse) {
  etat.ProgresEffet = 0;
  etat.PasEffet = PasEffetPourVitesse(vitesse);
  etat.FinEffet = false;
}

void CurseurSablier(EtatTransition& etat, bool on) {
  if (etat.Sablier == on) return;
  etat.Sablier = on;
  ui().setBusy(on);
}

std::optional<int> EtapeCalendrier(Calendrier calendrier, EtatTransition& etat) {
  switch (calendrier) {
    case Calendrier::TestFirst:
      if (etat.ProgresEffet > 99) return std::nullopt;
      etat.ProgresEffet += etat.PasEffet;
      return etat.ProgresEffet;
    case Calendrier::TestFirstAt99:
      if (etat.ProgresEffet >= 99) return std::nullopt;
      etat.ProgresEffet += etat.PasEffet;
      return etat.ProgresEffet;
    case Calendrier::StepFirst:
      etat.ProgresEffet += etat.PasEffet;
      if (etat.ProgresEffet > 99) return std::nullopt;
      return etat.ProgresEffet;
    case Calendrier::StepFirstTo100:
      etat.ProgresEffet += etat.PasEffet;
      if (etat.ProgresEffet > 100) return std::nullopt;
      return etat.ProgresEffet;
  }
  return std::nullopt;
}

int arrondi(double value) { return roundHalfEven(value); }

int partDe(int p, int size, double divisor) {
  // The product wraps like the 32-bit original before the division.
  const qint32 product = qint32(quint32(p) * quint32(size));
  return arrondi(double(product) / divisor);
}

namespace transitiondraw {

namespace {

// The element's rectangle on the page, within the page.
QRect clipOf(const TransitionFrame& f) { return f.rect.intersected(f.page.rect()); }

void ensureFormats(QImage& page) {
  if (page.depth() != 32) page = page.convertToFormat(QImage::Format_RGB32);
}

const QImage& source32(const TransitionFrame& f, QImage& holder) {
  if (f.source.depth() == 32) return f.source;
  holder = f.source.convertToFormat(QImage::Format_RGB32);
  return holder;
}

}  // namespace

void stretchRegion(const TransitionFrame& f, QRect srcRect, QRect elementRect) {
  if (srcRect.isEmpty() || elementRect.isEmpty() || f.source.isNull()) return;
  ensureFormats(f.page);
  QImage holder;
  const QImage& src = source32(f, holder);
  const QRect dst = elementRect.translated(f.rect.topLeft());
  const QRect clip = clipOf(f).intersected(dst);
  if (clip.isEmpty()) return;
  const bool opaquePage = !f.page.hasAlphaChannel();
  const quint32 alpha = opaquePage ? 0xFF000000u : 0;

  if (srcRect.size() == dst.size()) {
    // Plain copy: clip the source side as well.
    const QPoint offset = srcRect.topLeft() - dst.topLeft();
    const QRect area = clip.intersected(src.rect().translated(-offset));
    if (area.isEmpty()) return;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y + offset.y())) + area.left() + offset.x();
      auto* out = reinterpret_cast<QRgb*>(f.page.scanLine(y)) + area.left();
      if (alpha == 0 || !src.hasAlphaChannel()) {
        std::memcpy(out, in, size_t(area.width()) * sizeof(QRgb));
      } else {
        for (int x = 0; x < area.width(); ++x) out[x] = in[x] | alpha;
      }
    }
    return;
  }

  // Nearest pixel, as a stretching block copy does.
  std::vector<int> columns(size_t(clip.width()));
  for (int x = clip.left(); x <= clip.right(); ++x)
    columns[size_t(x - clip.left())] =
        srcRect.left() + int(qint64(x - dst.left()) * srcRect.width() / dst.width());
  for (int y = clip.top(); y <= clip.bottom(); ++y) {
    const int sy = srcRect.top() + int(qint64(y - dst.top()) * srcRect.height() / dst.height());
    if (sy < 0 || sy >= src.height()) continue;
    const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
    auto* out = reinterpret_cast<QRgb*>(f.page.scanLine(y)) + clip.left();
    for (int i = 0; i < clip.width(); ++i) {
      const int sx = columns[size_t(i)];
      if (sx >= 0 && sx < src.width()) out[i] = in[sx] | alpha;
    }
  }
}

void copyRegion(const TransitionFrame& f, int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  const QRect r(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
  stretchRegion(f, r, r);
}

void scaledRegion(const TransitionFrame& f, int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  stretchRegion(f, QRect(QPoint(0, 0), f.sourceSize), QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void region(const TransitionFrame& f, bool scaled, int x1, int y1, int x2, int y2) {
  if (scaled) scaledRegion(f, x1, y1, x2, y2);
  else copyRegion(f, x1, y1, x2, y2);
}

void finalFrame(const TransitionFrame& f, EtatTransition& etat) {
  stretchRegion(f, QRect(QPoint(0, 0), f.sourceSize), QRect(0, 0, f.rect.width(), f.rect.height()));
  etat.FinEffet = true;
}

}  // namespace transitiondraw
