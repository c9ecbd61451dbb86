#include "media/animationeffects.h"

#include <QRegion>
#include <algorithm>
#include <optional>
#include <cstring>

#include "media/transition.h"
#include "model/langue.h"
#include "platform/imagecontrol.h"
#include "platform/numeric.h"
#include "platform/windowtimer.h"

namespace ostrivane::media {

using namespace ostrivane::platform;
using namespace ostrivane::model;

bool EstFiltreTransparent(const QString& filtre, const TableLangue& langue) {
  return filtre == langue.Traduction(201) || filtre == langue.Traduction(202) || filtre == langue.Traduction(203);
}

int IntervalleAnimation(int vitesse) { return 3000 / std::max(vitesse, 1); }

namespace {

// No tick may arrive while a frame is fetched and copied.
class TimerPause {
 public:
  explicit TimerPause(WindowTimer* timer) : timer_(timer) {
    if (timer_) timer_->setEnabled(false);
  }
  ~TimerPause() {
    if (timer_) timer_->setEnabled(true);
  }
  TimerPause(const TimerPause&) = delete;
  TimerPause& operator=(const TimerPause&) = delete;

 private:
  WindowTimer* timer_;
};

// The picture under a rectangle of the page (black where it leaves the page).
QImage pageUnder(const QImage& page, QRect r) {
  QImage copy = page.copy(r);
  return copy.depth() == 32 ? copy : copy.convertToFormat(QImage::Format_RGB32);
}

// A work picture onto the page at r, clipped to the page.
void paste(QImage& page, const QImage& picture, QRect r) {
  if (picture.isNull()) return;
  if (page.depth() != 32) page = page.convertToFormat(QImage::Format_RGB32);
  const QImage src = picture.depth() == 32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
  const QRect area = r.intersected(page.rect()).intersected(QRect(r.topLeft(), src.size()));
  if (area.isEmpty()) return;
  const bool addAlpha = !page.hasAlphaChannel() && src.hasAlphaChannel();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y - r.top())) + (area.left() - r.left());
    auto* out = reinterpret_cast<QRgb*>(page.scanLine(y)) + area.left();
    if (!addAlpha) {
      std::memcpy(out, in, size_t(area.width()) * sizeof(QRgb));
    } else {
      for (int x = 0; x < area.width(); ++x) out[x] = in[x] | 0xFF000000u;
    }
  }
}

int lastFrame(const ImageList* list) { return list ? list->count() - 1 : -1; }

// Next frame index, to 0 after the last one; true when it wrapped.
bool advance(int& index, const ImageList* list) {
  const int count = list ? list->count() : 0;
  if (index + 1 >= count) {
    index = 0;
    return true;
  }
  ++index;
  return false;
}

// Frame index drawn over base (whose size is the element's), with the list's style.
QImage withFrame(QImage base, const ImageList* list, int index) {
  if (list && index >= 0 && index < list->count()) list->draw(base, 0, 0, index);
  return base;
}

// Editor: a frame onto the page at r.  The frame bitmap starts as the page
// under it, so this is the frame drawn straight onto the page.
void drawFrame(QImage& page, QRect r, const ImageList* list, int index) {
  if (!list || index < 0 || index >= list->count()) return;
  if (page.depth() != 32) page = page.convertToFormat(QImage::Format_RGB32);
  if (list->width() <= r.width() && list->height() <= r.height()) list->draw(page, r.left(), r.top(), index);
  else paste(page, withFrame(pageUnder(page, r), list, index), r);
}

// The part r of the page put back as it was before the animation.
void restore(QImage& page, const QImage& before, QRect r) {
  const QRect area = r.intersected(page.rect()).intersected(before.rect());
  if (area.isEmpty() || before.format() != page.format()) return;
  for (int y = area.top(); y <= area.bottom(); ++y)
    std::memcpy(reinterpret_cast<QRgb*>(page.scanLine(y)) + area.left(),
                reinterpret_cast<const QRgb*>(before.constScanLine(y)) + area.left(), size_t(area.width()) * sizeof(QRgb));
}

// Does frame index paint every pixel of its rectangle?
bool coversAll(const ImageList* list, int index, QRect r) {
  return list && index >= 0 && index < list->count() && !list->hasMask(index) &&
         (list->drawingStyle() == DrawingStyle::Normal || list->drawingStyle() == DrawingStyle::Transparent) &&
         list->width() == r.width() && list->height() == r.height();
}

// Both pictures hold the same bytes.
bool sameBytes(const QImage& a, const QImage& b) {
  if (a.isNull() || a.size() != b.size() || a.format() != b.format() || a.bytesPerLine() != b.bytesPerLine())
    return false;
  return std::memcmp(a.constBits(), b.constBits(), size_t(a.sizeInBytes())) == 0;
}

// A copy of the whole (32-bit) page: kept, when it holds the page still,
// which costs a comparison where a copy would take fresh memory; otherwise on
// huge memory pages where the system has them, since a full-screen copy into
// fresh small pages costs several times the copy.
QImage snapshot(const QImage& page, const QImage& kept = QImage()) {
  if (sameBytes(kept, page)) return kept;
  QImage copy = newBitmap(page.width(), page.height(), page.format());
  if (copy.isNull() || copy.bytesPerLine() != page.bytesPerLine()) return page.copy();
  std::memcpy(copy.bits(), page.constBits(), size_t(page.sizeInBytes()));
  return copy;
}

// One move of 261: the frame leaves from (none on the first move) for to.
// The page outside to goes back to what it was, and so does the page under
// to when the frame lets some of it show; then the frame is drawn.
void move(QImage& page, EtatAnimation& anim, const ImageList* list, std::optional<QRect> from, QRect to,
          const QImage& kept) {
  if (!from || anim.pageBefore.size() != page.size()) {
    if (page.depth() != 32) page = page.convertToFormat(QImage::Format_RGB32);
    if (from) paste(page, anim.FondAnim, *from);  // a page changed under us: put back what lay under the old frame
    anim.pageBefore = snapshot(page, from ? QImage() : kept);
  } else {
    for (const QRect& uncovered : QRegion(*from).subtracted(QRegion(to))) restore(page, anim.pageBefore, uncovered);
  }
  if (!coversAll(list, anim.ImageAnim, to)) restore(page, anim.pageBefore, to);
  drawFrame(page, to, list, anim.ImageAnim);
}

// A move of 261 by its segment: the first one also keeps the page under the
// frame's start.  When the frame covers the whole page that is the page as it
// was, shared.  The player's page engine copies the page under the frame
// when it sets the animation up (keptAtSetup): the page as it was is then
// that copy, if the page is still the same.
void moveTo(QImage& page, EtatAnimation& anim, const ImageList* list, std::optional<QRect> from, QRect to,
            bool keptAtSetup) {
  const bool first = anim.SegmentAnim == 0;
  const bool wholePage = first && to == page.rect() && page.depth() == 32;
  const QImage kept = wholePage && keptAtSetup ? anim.FondAnim : QImage();
  if (first) anim.FondAnim = wholePage ? QImage() : pageUnder(page, to);
  move(page, anim, list, from, to, kept);
  if (wholePage) anim.FondAnim = anim.pageBefore;
}

// The end of 261: the page under the last position put back.  The page as
// it was before the animation holds it, so it is copied from there in place;
// the editor keeps that part in FondAnim too.
void eraseLast(QImage& page, EtatAnimation& anim, QRect last, bool keepUnder) {
  if (anim.pageBefore.size() == page.size() && anim.pageBefore.format() == page.format()) {
    restore(page, anim.pageBefore, last);
    anim.FondAnim = keepUnder ? pageUnder(anim.pageBefore, last) : QImage();
  } else {
    if (anim.pageBefore.size() == page.size()) anim.FondAnim = pageUnder(anim.pageBefore, last);
    paste(page, anim.FondAnim, last);
  }
  anim.pageBefore = QImage();
}

// Editor end of 259 and 260: the end mode's frame on the page and on the element's picture.
void endCharacterEditor(EtatTransition& etat, EtatAnimation& anim, const AnimationFrame& f, QImage* elementPicture) {
  const ImageList* list = anim.ListeImagesAnim.get();
  if (f.ParamEffet == FinPremiereImage) anim.ImageAnim = 0;
  if (f.ParamEffet == FinDerniereImage) anim.ImageAnim = lastFrame(list);
  if (f.ParamEffet == FinPremiereImage || f.ParamEffet == FinDerniereImage) {
    drawFrame(f.page, f.rect, list, anim.ImageAnim);
    if (elementPicture && !elementPicture->isNull()) {
      const QRect own(0, 0, f.rect.width(), f.rect.height());
      paste(*elementPicture, withFrame(pageUnder(*elementPicture, own), list, anim.ImageAnim), own);
    }
  }
  anim.ListeImagesAnim.reset();
  etat.FinEffet = true;
}

}  // namespace

void EffetPersoSon(EtatTransition& etat, EtatAnimation& anim, const AnimationFrame& f, SonPersonnage& son,
                   QImage* elementPicture) {
  TimerPause pause(f.timer);
  if (son.isPlaying && son.isPlaying()) {
    advance(anim.ImageAnim, anim.ListeImagesAnim.get());
    drawFrame(f.page, f.rect, anim.ListeImagesAnim.get(), anim.ImageAnim);
    return;
  }
  endCharacterEditor(etat, anim, f, elementPicture);
  if (son.close) son.close();
}

void EffetPersoRepete(EtatTransition& etat, EtatAnimation& anim, const AnimationFrame& f, QImage* elementPicture) {
  TimerPause pause(f.timer);
  if (advance(anim.ImageAnim, anim.ListeImagesAnim.get())) ++anim.CompteurPerso;
  if (anim.CompteurPerso >= anim.RepetitionsPerso) {
    endCharacterEditor(etat, anim, f, elementPicture);
    return;
  }
  drawFrame(f.page, f.rect, anim.ListeImagesAnim.get(), anim.ImageAnim);
}

void EffetAnimation(EtatTransition& etat, EtatAnimation& anim, const AnimationFrame& f) {
  TimerPause pause(f.timer);
  // A damaged file may hold 0 steps: count it as one.
  const int segments = std::max(anim.SegmentsAnim, 1);
  const int dx = divTrunc(anim.ArriveeX - f.rect.left(), segments);
  const int dy = divTrunc(anim.ArriveeY - f.rect.top(), segments);
  const auto position = [&](int k) { return QRect(f.rect.left() + k * dx, f.rect.top() + k * dy, f.rect.width(), f.rect.height()); };
  ImageList* list = anim.ListeImagesAnim.get();
  if (list) list->setDrawingStyle(anim.FiltreTransparent ? DrawingStyle::Transparent : DrawingStyle::Normal);

  if (anim.SegmentAnim < segments) {
    const std::optional<QRect> from =
        anim.SegmentAnim > 0 ? std::optional<QRect>(position(anim.SegmentAnim - 1)) : std::nullopt;
    const QRect at = position(anim.SegmentAnim);
    moveTo(f.page, anim, list, from, at, false);
    advance(anim.ImageAnim, list);
    ++anim.SegmentAnim;
    return;
  }
  eraseLast(f.page, anim, position(anim.SegmentAnim - 1), true);
  if (f.ParamEffet == FinPremiereImage) anim.ImageAnim = 0;
  if (f.ParamEffet == FinDerniereImage) anim.ImageAnim = lastFrame(list);
  if (f.ParamEffet != FinSansImage) drawFrame(f.page, position(anim.SegmentAnim), list, anim.ImageAnim);
  anim.ListeImagesAnim.reset();
  etat.FinEffet = true;
}

namespace {

// Player: the work bitmap starts as the page the character stands on when
// the frames are transparent, so the previous frame does not show through;
// then the frame over it.
void drawPlayerFrame(QImage& page, const EtatAnimation& anim, QRect r, const ImageList* frames, int index) {
  if (anim.FiltreTransparent && anim.FondAnim.size() == r.size()) paste(page, anim.FondAnim, r);
  drawFrame(page, r, frames, index);
}

void prepareList(const EtatAnimation& anim, PlayerAnimation& player) {
  if (player.frames && anim.FiltreTransparent) player.frames->setDrawingStyle(DrawingStyle::Transparent);
}

void finishPlayer(EtatTransition& etat, EtatAnimation& anim, PlayerAnimation& player) {
  if (player.release) player.release();
  anim.FondAnim = QImage();
  etat.FinEffet = true;
}

void endCharacterPlayer(EtatTransition& etat, EtatAnimation& anim, const AnimationFrame& f, PlayerAnimation& player) {
  const int mode = f.ParamEffet;
  if (mode >= FinPremiereImage && mode <= FinSansImage) {
    if (mode == FinPremiereImage) anim.ImageAnim = 0;
    if (mode == FinDerniereImage) anim.ImageAnim = lastFrame(player.frames);
    QImage work = (anim.FiltreTransparent || mode == FinSansImage) && anim.FondAnim.size() == f.rect.size()
                      ? anim.FondAnim.convertToFormat(QImage::Format_RGB32)
                      : pageUnder(f.page, f.rect);
    if (mode != FinSansImage) work = withFrame(work, player.frames, anim.ImageAnim);
    paste(f.page, work, f.rect);
    if (player.InsereFond && player.insereFinDansFond) player.insereFinDansFond(work, f.rect);
  } else if (player.InsereFond && player.insereDansFond) {
    player.insereDansFond();
  }
  finishPlayer(etat, anim, player);
}

}  // namespace

void EffetPersoSonJoueur(EtatTransition& etat, EtatAnimation& anim, const AnimationFrame& f, PlayerAnimation& player) {
  TimerPause pause(f.timer);
  prepareList(anim, player);
  if (player.soundPlaying && player.soundPlaying()) {
    drawPlayerFrame(f.page, anim, f.rect, player.frames, anim.ImageAnim);
    advance(anim.ImageAnim, player.frames);
    return;
  }
  endCharacterPlayer(etat, anim, f, player);
}

void EffetPersoRepeteJoueur(EtatTransition& etat, EtatAnimation& anim, const AnimationFrame& f,
                            PlayerAnimation& player) {
  TimerPause pause(f.timer);
  prepareList(anim, player);
  if (anim.CompteurPerso < anim.RepetitionsPerso) {
    drawPlayerFrame(f.page, anim, f.rect, player.frames, anim.ImageAnim);
    if (advance(anim.ImageAnim, player.frames)) ++anim.CompteurPerso;
    return;
  }
  endCharacterPlayer(etat, anim, f, player);
}

void EffetAnimationJoueur(EtatTransition& etat, EtatAnimation& anim, const AnimationFrame& f, PlayerAnimation& player) {
  TimerPause pause(f.timer);
  prepareList(anim, player);
  const int segments = std::max(anim.SegmentsAnim, 1);
  const double dx = double(anim.ArriveeX - f.rect.left()) / segments;
  const double dy = double(anim.ArriveeY - f.rect.top()) / segments;
  const auto position = [&](int k) {
    return QRect(f.rect.left() + roundHalfEven(k * dx), f.rect.top() + roundHalfEven(k * dy), f.rect.width(),
                 f.rect.height());
  };
  const auto moved = [&](QRect at) {
    if (player.zoneMoved) player.zoneMoved(at.left(), at.top());
  };

  if (anim.SegmentAnim <= segments) {
    const std::optional<QRect> from =
        anim.SegmentAnim > 0 ? std::optional<QRect>(position(anim.SegmentAnim - 1)) : std::nullopt;
    const QRect at = position(anim.SegmentAnim);
    moveTo(f.page, anim, player.frames, from, at, true);
    moved(at);
    advance(anim.ImageAnim, player.frames);
    ++anim.SegmentAnim;
    return;
  }
  eraseLast(f.page, anim, position(anim.SegmentAnim - 1), false);
  const int mode = f.ParamEffet;
  if (mode == FinPremiereImage) anim.ImageAnim = 0;
  else if (mode == FinDerniereImage) anim.ImageAnim = lastFrame(player.frames);
  else if (mode == FinSansImage) advance(anim.ImageAnim, player.frames);
  const QRect arrival(anim.ArriveeX, anim.ArriveeY, f.rect.width(), f.rect.height());
  if (player.InsereFond && player.insereFinDansFond) {
    QImage work = pageUnder(f.page, arrival);
    if (mode != FinSansImage) work = withFrame(work, player.frames, anim.ImageAnim);
    paste(f.page, work, arrival);
    player.insereFinDansFond(work, arrival);
  } else if (mode != FinSansImage) {
    // Nothing keeps the drawn bitmap: the frame goes straight onto the page,
    // which spares two page-sized copies on a full-screen animation.
    drawFrame(f.page, arrival, player.frames, anim.ImageAnim);
  }
  moved(arrival);
  finishPlayer(etat, anim, player);
}

}  // namespace ostrivane::media
