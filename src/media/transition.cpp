#include "media/transition.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/numeric.h"
#include "platform/ui.h"

namespace ostrivane::media {

using namespace ostrivane::platform;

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

bool continuesShown(TransitionBuffers::Shown& s, int effect, int progressBefore, const TransitionFrame& f, int W,
                    int H) {
  const bool goesOn = s.valid && s.effect == effect && s.progress == progressBefore && progressBefore > 0 &&
                      s.width == W && s.height == H && s.rect == f.rect && s.pageKey == f.page.cacheKey() &&
                      s.sourceKey == f.source.cacheKey();
  s.valid = false;
  return goesOn;
}

void noteShown(TransitionBuffers::Shown& s, int effect, int progress, const TransitionFrame& f, int W, int H) {
  s.effect = effect;
  s.progress = progress;
  s.width = W;
  s.height = H;
  s.rect = f.rect;
  s.pageKey = f.page.cacheKey();
  s.sourceKey = f.source.cacheKey();
  s.valid = true;
}

int arrondi(double value) { return roundHalfEven(value); }

int partDe(int p, int size, double divisor) {
  // The product is a 32-bit integer and wraps before the division.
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

RegionCopier::RegionCopier(const TransitionFrame& f) : page_(f.page), X_(f.rect.left()), Y_(f.rect.top()) {
  ensureFormats(page_);
  source_ = &source32(f, holder_);
  // Within the element, the page and the source.
  const QRect area = QRect(QPoint(0, 0), f.rect.size())
                         .intersected(page_.rect().translated(-f.rect.topLeft()))
                         .intersected(source_->rect());
  left_ = area.left();
  top_ = area.top();
  right_ = area.isEmpty() ? left_ : area.right() + 1;
  bottom_ = area.isEmpty() ? top_ : area.bottom() + 1;
  addAlpha_ = !page_.hasAlphaChannel() && source_->hasAlphaChannel();
  in_ = source_->constBits();
  inStride_ = source_->bytesPerLine();
  outStride_ = page_.bytesPerLine();
}

void RegionCopier::copy(int x1, int y1, int x2, int y2) {
  y1 = std::max(y1, top_);
  y2 = std::min(y2, bottom_);
  for (int y = y1; y < y2; ++y) copyRow(y, x1, x2);
}

void stretchRegion(const TransitionFrame& f, QRect srcRect, QRect elementRect) {
  if (srcRect.isEmpty() || elementRect.isEmpty() || f.source.isNull()) return;
  if (srcRect.size() == elementRect.size() && srcRect.topLeft() == elementRect.topLeft()) {
    RegionCopier(f).copy(elementRect.left(), elementRect.top(), elementRect.right() + 1, elementRect.bottom() + 1);
    return;
  }
  ensureFormats(f.page);
  QImage holder;
  const QImage& src = source32(f, holder);
  const QRect dst = elementRect.translated(f.rect.topLeft());
  const QRect clip = clipOf(f).intersected(dst);
  if (clip.isEmpty()) return;
  const quint32 alpha = f.page.hasAlphaChannel() ? 0 : 0xFF000000u;

  // Nearest pixel, as a stretching block copy does; columns outside the
  // source are left alone.
  std::vector<int> columns(size_t(clip.width()));
  int firstValid = clip.width(), lastValid = -1;
  for (int i = 0; i < clip.width(); ++i) {
    const int sx = srcRect.left() + int(qint64(clip.left() + i - dst.left()) * srcRect.width() / dst.width());
    columns[size_t(i)] = sx;
    if (sx >= 0 && sx < src.width()) {
      firstValid = std::min(firstValid, i);
      lastValid = i;
    }
  }
  if (lastValid < firstValid) return;
  const int* map = columns.data();
  int previousSy = -1;
  const QRgb* previousOut = nullptr;
  for (int y = clip.top(); y <= clip.bottom(); ++y) {
    const int sy = srcRect.top() + int(qint64(y - dst.top()) * srcRect.height() / dst.height());
    if (sy < 0 || sy >= src.height()) continue;
    auto* out = reinterpret_cast<QRgb*>(f.page.scanLine(y)) + clip.left();
    if (sy == previousSy && previousOut) {
      // Rows that enlarge the same source row are the same pixels.
      std::memcpy(out + firstValid, previousOut + firstValid, size_t(lastValid - firstValid + 1) * sizeof(QRgb));
    } else {
      const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
      for (int i = firstValid; i <= lastValid; ++i) out[i] = in[map[i]] | alpha;
    }
    previousSy = sy;
    previousOut = out;
  }
}

void copyRegion(const TransitionFrame& f, int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  RegionCopier(f).copy(x1, y1, x2, y2);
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

}  // namespace ostrivane::media
