#include "platform/imagecontrol.h"

#include <QPainter>
#include <cstdlib>
#include <limits>

#include <sys/mman.h>

#include "platform/bitmapbudget.h"

namespace ostrivane::platform {

QImage newBitmap(int width, int height, QImage::Format format) {
  constexpr qint64 kHugePage = 2 << 20;
  if (width <= 0 || height <= 0) return QImage();
  const int depth = QImage::toPixelFormat(format).bitsPerPixel();
  if (!platform::withinBudget(width, height, depth)) return QImage();
  const qint64 bytesPerLine = ((qint64(width) * depth + 31) / 32) * 4;
  const qint64 bytes = bytesPerLine * height;
  if (bytes < 4 * kHugePage || bytesPerLine > std::numeric_limits<int>::max()) return QImage(width, height, format);
  const size_t rounded = size_t((bytes + kHugePage - 1) / kHugePage * kHugePage);
  void* data = std::aligned_alloc(size_t(kHugePage), rounded);
  if (!data) return QImage();
  madvise(data, rounded, MADV_HUGEPAGE);  // a hint only: without huge pages this is a plain buffer
  return QImage(static_cast<uchar*>(data), width, height, qsizetype(bytesPerLine), format,
                [](void* p) { std::free(p); }, data);
}

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {}

void ImageControl::setPicture(const QImage& bitmap) {
  picture_ = bitmap.isNull() ? QImage() : bitmap.convertToFormat(QImage::Format_RGB32);
  update();
}

void ImageControl::clearPicture() {
  picture_ = QImage();
  update();
}

QImage& ImageControl::canvas() {
  if (picture_.isNull()) {
    // A control sized from a file above the bitmap budget gets no canvas.
    picture_ = newBitmap(width(), height(), QImage::Format_RGB32);
    picture_.fill(Qt::white);
  }
  update();
  return picture_;
}

void ImageControl::setStretch(bool on) {
  stretch_ = on;
  update();
}

void ImageControl::setTransparent(bool on) {
  transparent_ = on;
  update();
}

void ImageControl::setTransparentColour(std::optional<WinColour> colour) {
  transparentColour_ = colour;
  update();
}

std::optional<QRgb> ImageControl::keyColour() const {
  if (!transparent_ || picture_.isNull() || picture_.width() == 0 || picture_.height() == 0)
    return std::nullopt;
  if (!transparentColour_) return picture_.pixel(0, picture_.height() - 1) | 0xFF000000u;
  if (*transparentColour_ == kColourNone) return std::nullopt;
  return toQRgb(*transparentColour_);
}

QImage ImageControl::keyed() const {
  QImage source = picture_.convertToFormat(QImage::Format_ARGB32);
  if (auto key = keyColour()) {
    const QRgb k = *key & 0xFFFFFF;
    for (int y = 0; y < source.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(source.scanLine(y));
      for (int x = 0; x < source.width(); ++x)
        if ((line[x] & 0xFFFFFF) == k) line[x] = 0;
    }
  }
  return source;
}

QImage ImageControl::rendered() const {
  // A control sized from a file above the bitmap budget renders nothing.
  if (!withinBudget(width(), height())) return QImage();
  QImage out(std::max(width(), 0), std::max(height(), 0), QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  if (picture_.isNull() || out.isNull()) return out;
  QPainter p(&out);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  if (stretch_)
    p.drawImage(QRect(0, 0, out.width(), out.height()), keyed());  // nearest pixel, as the control stretched
  else
    p.drawImage(0, 0, keyed());
  return out;
}

void ImageControl::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  // Drawn straight over what is on screen, keyed at the picture's own size:
  // the same pixels as rendered(), without a copy of the control's size,
  // whatever size a file gave the control.
  const QImage source = keyColour() ? keyed() : picture_;
  if (stretch_) p.drawImage(rect(), source);
  else p.drawImage(0, 0, source);
}

}  // namespace ostrivane::platform
