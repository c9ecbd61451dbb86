#include "media/gif.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "platform/bitmapbudget.h"
#include "platform/imagecontrol.h"

namespace ostrivane::media {

using namespace ostrivane::platform;

GifBlocks scanGifBlocks(const QByteArray& bytes) {
  GifBlocks out;
  const auto* d = reinterpret_cast<const quint8*>(bytes.constData());
  const qint64 size = bytes.size();
  if (size < 13 || (bytes.left(6) != "GIF87a" && bytes.left(6) != "GIF89a")) return out;
  auto u16 = [d](qint64 at) { return qint64(d[at]) | (qint64(d[at + 1]) << 8); };
  const qint64 screenWidth = u16(6), screenHeight = u16(8);
  qint64 at = 13;
  if (d[10] & 0x80) at += 3 * (qint64(2) << (d[10] & 7));
  auto subBlocks = [&]() {
    for (;;) {
      if (at >= size) return false;
      const int n = d[at++];
      if (n == 0) return true;
      at += n;
    }
  };
  while (at < size) {
    const quint8 kind = d[at++];
    if (kind == 0x3B) break;
    if (kind == 0x21) {
      if (++at > size || !subBlocks()) return out;
    } else if (kind == 0x2C) {
      if (at + 9 > size) return out;
      // The reader makes each frame as large as the logical screen; one reaching
      // beyond the screen counts at its own extent, so that nothing is left out.
      const qint64 width = std::max(screenWidth, u16(at) + u16(at + 4));
      const qint64 height = std::max(screenHeight, u16(at + 2) + u16(at + 6));
      ++out.frames;
      out.pixels += width * height;
      const quint8 flags = d[at + 8];
      at += 9;
      if (flags & 0x80) at += 3 * (qint64(2) << (flags & 7));
      if (++at > size || !subBlocks()) return out;  // the code size, then the data
    } else {
      return out;
    }
  }
  out.whole = out.frames > 0 && at <= size;
  return out;
}

GifStrip decodeGifStrip(const QByteArray& bytes) {
  GifStrip out;
  // The frames together are counted before any is decoded: the strip is as large as all of them.
  const media::GifBlocks blocks = media::scanGifBlocks(bytes);
  if (!blocks.whole || blocks.pixels > platform::kBitmapBudgetPixels) return out;
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  std::vector<QImage> frames;
  QSize size;
  for (;;) {
    QImage frame = platform::readWithinBudget(reader);
    if (frame.isNull()) break;
    if (frames.empty()) size = frame.size();
    const qint64 pixels = (qint64(frames.size()) + 1) * size.width() * size.height();
    if (pixels > platform::kBitmapBudgetPixels) return out;
    frames.push_back(frame);
    if (!reader.canRead()) break;
  }
  if (frames.empty() || size.isEmpty()) return out;
  const int w = size.width(), h = size.height();
  const int n = int(frames.size());
  out.strip = newBitmap(n * w, h, QImage::Format_RGB32);
  if (out.strip.isNull()) return GifStrip{};
  // Transparent parts of a frame show the white of a fresh bitmap.
  out.strip.fill(Qt::white);
  QPainter p(&out.strip);
  for (int i = 0; i < n; ++i) p.drawImage(QRect(i * w, 0, w, h), frames[size_t(i)], QRect(0, 0, w, h));
  p.end();
  out.frames = n;
  out.frameSize = size;
  return out;
}

}  // namespace ostrivane::media
