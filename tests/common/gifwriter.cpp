#include "common/gifwriter.h"

#include <unordered_map>

namespace ostrivane::testing {

namespace {

void put16(QByteArray& b, int v) {
  b.append(char(v & 0xFF));
  b.append(char((v >> 8) & 0xFF));
}

// Variable-width LZW of the colour indexes, codes up to 12 bits, a clear
// code when the table is full.
QByteArray lzw(const std::vector<quint8>& indexes, int minimumCodeSize) {
  QByteArray out;
  quint32 bits = 0;
  int count = 0;
  int codeSize = minimumCodeSize + 1;
  const auto put = [&](int code) {
    bits |= quint32(code) << count;
    for (count += codeSize; count >= 8; count -= 8, bits >>= 8) out.append(char(bits & 0xFF));
  };
  const int clear = 1 << minimumCodeSize, end = clear + 1;
  std::unordered_map<quint32, int> table;
  int next = clear + 2;
  put(clear);
  int prefix = -1;
  for (quint8 c : indexes) {
    if (prefix < 0) {
      prefix = c;
      continue;
    }
    const quint32 key = (quint32(prefix) << 8) | c;
    const auto found = table.find(key);
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    put(prefix);
    if (next < 4096) {
      table[key] = next++;
      if (next > (1 << codeSize) && codeSize < 12) ++codeSize;
    } else {
      put(clear);
      table.clear();
      next = clear + 2;
      codeSize = minimumCodeSize + 1;
    }
    prefix = c;
  }
  if (prefix >= 0) put(prefix);
  put(end);
  if (count) out.append(char(bits & 0xFF));
  return out;
}

}  // namespace

QByteArray gifOfPictures(const std::vector<QImage>& frames, const std::vector<QRgb>& palette, int delayMs) {
  const QSize size = frames.empty() ? QSize(1, 1) : frames.front().size();
  int depth = 1;
  while ((1 << depth) < int(palette.size())) ++depth;
  QByteArray g("GIF89a");
  put16(g, size.width());
  put16(g, size.height());
  g.append(char(0x80 | ((depth - 1) << 4) | (depth - 1)));
  g.append(char(0));
  g.append(char(0));
  for (int i = 0; i < (1 << depth); ++i) {
    const QRgb c = i < int(palette.size()) ? palette[size_t(i)] : 0;
    g.append(char(qRed(c)));
    g.append(char(qGreen(c)));
    g.append(char(qBlue(c)));
  }
  if (frames.size() > 1) g.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  std::unordered_map<QRgb, quint8> index;
  for (size_t i = 0; i < palette.size(); ++i) index[palette[i] | 0xFF000000u] = quint8(i);
  for (const QImage& frame : frames) {
    g.append("\x21\xF9\x04\x00", 4);
    put16(g, delayMs / 10);
    g.append(QByteArray("\x00\x00", 2));
    g.append(char(0x2C));
    put16(g, 0);
    put16(g, 0);
    put16(g, size.width());
    put16(g, size.height());
    g.append(char(0));
    const int minimumCodeSize = std::max(depth, 2);
    g.append(char(minimumCodeSize));
    std::vector<quint8> pixels;
    pixels.reserve(size_t(size.width()) * size.height());
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) pixels.push_back(index[frame.pixel(x, y) | 0xFF000000u]);
    const QByteArray data = lzw(pixels, minimumCodeSize);
    for (qsizetype at = 0; at < data.size(); at += 255) {
      const qsizetype n = std::min<qsizetype>(255, data.size() - at);
      g.append(char(n));
      g.append(data.mid(at, n));
    }
    g.append(char(0));
  }
  g.append(char(0x3B));
  return g;
}

QByteArray movingSquareGif(QSize size, int count) {
  std::vector<QRgb> palette;
  for (int i = 0; i < 16; ++i) palette.push_back(qRgb((i * 53) % 256, (i * 97) % 256, (i * 151) % 256));
  std::vector<QImage> frames;
  const int side = std::max(1, std::min(size.width(), size.height()) / 4);
  for (int f = 0; f < count; ++f) {
    QImage frame(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) frame.setPixel(x, y, palette[size_t((y / 8) % 2)]);
    const int left = (f * 3) % std::max(1, size.width() - side), top = (f * 2) % std::max(1, size.height() - side);
    for (int y = top; y < top + side && y < size.height(); ++y)
      for (int x = left; x < left + side && x < size.width(); ++x) frame.setPixel(x, y, palette[size_t(2 + f % 14)]);
    frames.push_back(frame);
  }
  return gifOfPictures(frames, palette);
}

}  // namespace ostrivane::testing
