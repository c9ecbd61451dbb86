#include "media/gif.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <vector>

namespace ostrivane::media {

namespace {
// A strip wider than this many pixels is refused rather than allocated.
constexpr qint64 kMaxStripPixels = 150'000'000;

// True when every block of the file is whole.  The reader would return the
// frames of a cut file half drawn; a file ending between two blocks (without
// its trailer) still counts as whole.
bool blocksWhole(const QByteArray& bytes) {
  const auto* d = reinterpret_cast<const quint8*>(bytes.constData());
  const qint64 size = bytes.size();
  if (size < 13 || (bytes.left(6) != "GIF87a" && bytes.left(6) != "GIF89a")) return false;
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
  int images = 0;
  while (at < size) {
    const quint8 kind = d[at++];
    if (kind == 0x3B) break;
    if (kind == 0x21) {
      if (++at > size || !subBlocks()) return false;
    } else if (kind == 0x2C) {
      if (at + 9 > size) return false;
      const quint8 flags = d[at + 8];
      at += 9;
      if (flags & 0x80) at += 3 * (qint64(2) << (flags & 7));
      if (++at > size || !subBlocks()) return false;  // the code size, then the data
      ++images;
    } else {
      return false;
    }
  }
  return images > 0 && at <= size;
}

}  // namespace

GifStrip decodeGifStrip(const QByteArray& bytes) {
  GifStrip out;
  if (!blocksWhole(bytes)) return out;
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  std::vector<QImage> frames;
  QSize size;
  for (;;) {
    QImage frame = reader.read();
    if (frame.isNull()) break;
    if (frames.empty()) size = frame.size();
    if ((qint64(frames.size()) + 1) * size.width() * size.height() > kMaxStripPixels) break;
    frames.push_back(frame);
    if (!reader.canRead()) break;
  }
  if (frames.empty() || size.isEmpty()) return out;
  const int w = size.width(), h = size.height();
  const int n = int(frames.size());
  out.strip = QImage(n * w, h, QImage::Format_RGB32);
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
