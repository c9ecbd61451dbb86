#include "platform/bitmapbudget.h"

#include <QImageReader>
#include <limits>

namespace ostrivane::platform {

qint64 bitmapBytes(qint64 width, qint64 height, int bitsPerPixel) {
  if (width <= 0 || height <= 0 || bitsPerPixel <= 0) return 0;
  // Saturates rather than wraps: a side read from a file can be anything.
  constexpr qint64 kMost = std::numeric_limits<qint64>::max();
  if (width > (kMost - 31) / bitsPerPixel) return kMost;
  const qint64 bytesPerLine = (width * bitsPerPixel + 31) / 32 * 4;
  if (height > kMost / bytesPerLine) return kMost;
  return bytesPerLine * height;
}

bool withinBudget(qint64 width, qint64 height, int bitsPerPixel) {
  return bitmapBytes(width, height, bitsPerPixel) <= kBitmapBudget;
}

bool windowWithinLimits(QSize size) {
  return size.width() <= kMaxWindowSide && size.height() <= kMaxWindowSide && withinBudget(size);
}

QImage readWithinBudget(QImageReader& reader) {
  // Set once, by whichever thread reads first: readers run on worker threads too.
  static const bool limited = [] {
    QImageReader::setAllocationLimit(int(kBitmapBudget >> 20));
    return true;
  }();
  (void)limited;
  const QSize announced = reader.size();  // invalid when the header does not tell
  if (announced.isValid() && !withinBudget(announced)) return QImage();
  return reader.read();
}

}  // namespace ostrivane::platform
