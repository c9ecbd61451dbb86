#include "browser/animatedpicture.h"

#include <QPainter>

#include "browser/mediafiles.h"
#include "media/gif.h"
#include "platform/windowtimer.h"
#include "platform/winfs.h"

namespace ostrivane::browser {

using namespace ostrivane::platform;

namespace {
// Browsers show a GIF frame without a delay for 100 ms; so do we.
constexpr int kDefaultDelayMs = 100;
}  // namespace

AnimatedPicture::AnimatedPicture(QWidget* parent) : QWidget(parent), timer_(new WindowTimer(this)) {
  timer_->setOnTimer([this] { nextFrame(); });
}

bool AnimatedPicture::load(const QString& file) {
  clear();
  if (!whyNotReadable(file).isEmpty()) return false;
  // Every frame is kept: a file whose frames together are above the bitmap
  // budget is refused before any is decoded.
  for (const media::GifFrame& frame : media::decodeGifFrames(winfs::readAll(file))) {
    frames_.append(frame.image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    delays_.append(frame.delayMs > 0 ? frame.delayMs : kDefaultDelayMs);
  }
  if (frames_.isEmpty()) return false;
  size_ = frames_.first().size();
  resize(size_);
  schedule();
  update();
  return true;
}

void AnimatedPicture::clear() {
  timer_->setEnabled(false);
  frames_.clear();
  delays_.clear();
  current_ = 0;
  size_ = QSize();
  update();
}

void AnimatedPicture::setStretch(bool on) {
  stretch_ = on;
  update();
}

void AnimatedPicture::nextFrame() {
  if (frames_.size() < 2) return;
  current_ = (current_ + 1) % int(frames_.size());
  update();
  schedule();
}

void AnimatedPicture::schedule() {
  timer_->setEnabled(false);
  if (frames_.size() < 2 || !isVisible()) return;
  timer_->setInterval(delays_.at(current_));
  timer_->setEnabled(true);
}

void AnimatedPicture::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  schedule();
}

void AnimatedPicture::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  timer_->setEnabled(false);
}

void AnimatedPicture::paintEvent(QPaintEvent*) {
  if (frames_.isEmpty()) return;
  QPainter p(this);
  const QImage& f = frames_.at(current_);
  if (stretch_) {
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(rect(), f);
  } else {
    p.drawImage(0, 0, f);
  }
}

}  // namespace ostrivane::browser
