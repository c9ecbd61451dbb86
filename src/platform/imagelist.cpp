#include "platform/imagelist.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace ostrivane::platform {

void ImageList::setSize(int width, int height) {
  width_ = width;
  height_ = height;
  clear();
}

int ImageList::add(const QImage& picture, std::optional<QRgb> maskColour) {
  if (picture.isNull() || picture.width() < width_ || picture.height() < height_) return -1;
  QImage cell = picture.copy(0, 0, width_, height_).convertToFormat(QImage::Format_ARGB32);
  bool opaque = true;
  for (int y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<QRgb*>(cell.scanLine(y));
    for (int x = 0; x < width_; ++x) {
      const QRgb rgb = row[x] & 0xFFFFFF;
      const bool masked = maskColour && rgb == (*maskColour & 0xFFFFFF);
      opaque = opaque && !masked;
      row[x] = rgb | (masked ? 0u : 0xFF000000u);
    }
  }
  images_.push_back(std::move(cell));
  opaque_.push_back(opaque);
  return count() - 1;
}

int ImageList::blendChannel(int c, int b, int k) {
  // Exact integer rounding, halves to even.
  const int sum = (100 - k) * c + k * b;
  int q = sum / 100;
  const int r = sum % 100;
  if (r > 50 || (r == 50 && (q & 1))) ++q;
  return q;
}

namespace {

QRgb blendPixel(QRgb c, QRgb b, int k) {
  return qRgb(ImageList::blendChannel(qRed(c), qRed(b), k), ImageList::blendChannel(qGreen(c), qGreen(b), k),
              ImageList::blendChannel(qBlue(c), qBlue(b), k));
}

int blendPercent(DrawingStyle style) {
  return style == DrawingStyle::Selected ? 50 : style == DrawingStyle::Focus ? 25 : 0;
}

}  // namespace

void ImageList::draw(QImage& target, int x, int y, int index, DrawingStyle style) const {
  if (index < 0 || index >= count() || target.isNull()) return;
  if (target.depth() != 32) {
    const QImage::Format original = target.format();
    QImage work = target.convertToFormat(QImage::Format_RGB32);
    draw(work, x, y, index, style);
    target = work.convertToFormat(original);
    return;
  }
  const QImage& src = images_[size_t(index)];
  const int x0 = std::max(0, -x), y0 = std::max(0, -y);
  const int x1 = std::min(width_, target.width() - x), y1 = std::min(height_, target.height() - y);
  const int k = blendPercent(style);
  // Opaque targets keep their alpha byte at 0xFF whatever the picture's was.
  const QRgb alpha = target.hasAlphaChannel() ? 0 : 0xFF000000u;
  if (x1 <= x0) return;
  for (int sy = y0; sy < y1; ++sy) {
    const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
    if (k == 0 && opaque_[size_t(index)]) {
      // Stored alpha is 0xFF everywhere: right for opaque and alpha targets alike.
      std::memcpy(reinterpret_cast<QRgb*>(target.scanLine(sy + y)) + x + x0, in + x0, size_t(x1 - x0) * sizeof(QRgb));
      continue;
    }
    auto* out = reinterpret_cast<QRgb*>(target.scanLine(sy + y)) + x;
    for (int sx = x0; sx < x1; ++sx) {
      const QRgb c = in[sx];
      if (qAlpha(c) == 0) continue;
      if (k == 0) out[sx] = c | alpha;
      else out[sx] = blendPixel(c, blend_ ? *blend_ : out[sx], k) | alpha;
    }
  }
}

void ImageList::draw(QPainter& painter, QPoint at, int index) const {
  if (index < 0 || index >= count()) return;
  const int k = blendPercent(style_);
  if (k == 0) {
    painter.drawImage(at, images_[size_t(index)]);
    return;
  }
  QImage work = images_[size_t(index)];
  const QRgb b = blend_ ? *blend_ : qRgb(0, 0, 0);
  for (int y = 0; y < work.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(work.scanLine(y));
    for (int x = 0; x < work.width(); ++x)
      if (qAlpha(row[x]) != 0) row[x] = blendPixel(row[x], b, k);
  }
  painter.drawImage(at, work);
}

}  // namespace ostrivane::platform
