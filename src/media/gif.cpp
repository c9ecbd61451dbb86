#include "media/gif.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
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

namespace {

// The LZW codes of one frame, each colour index given to put with its pixel
// number; pixels the codes leave out are not drawn.
template <class Put>
void decodeLzw(const QByteArray& data, int minimumCodeSize, qint64 pixels, Put put) {
  if (minimumCodeSize < 1 || minimumCodeSize > 11) return;
  constexpr int kMostCodes = 4096;
  std::vector<quint16> prefix(kMostCodes);
  std::vector<quint8> suffix(kMostCodes), first(kMostCodes);
  std::vector<quint8> stack(kMostCodes + 1);
  const int clear = 1 << minimumCodeSize, end = clear + 1;
  for (int i = 0; i < clear; ++i) suffix[size_t(i)] = first[size_t(i)] = quint8(i);
  int codeSize = minimumCodeSize + 1, next = clear + 2, previous = -1;
  quint32 bits = 0;
  int count = 0;
  qint64 at = 0, written = 0;
  const auto* d = reinterpret_cast<const quint8*>(data.constData());
  while (written < pixels) {
    while (count < codeSize && at < data.size()) bits |= quint32(d[at++]) << count, count += 8;
    if (count < codeSize) break;
    const int code = int(bits & ((1u << codeSize) - 1));
    bits >>= codeSize;
    count -= codeSize;
    if (code == clear) {
      codeSize = minimumCodeSize + 1, next = clear + 2, previous = -1;
      continue;
    }
    if (code == end) break;
    int depth = 0, c = code;
    if (previous < 0) {
      if (code >= clear) break;  // a stream must begin with a colour
    } else if (code > next || (code == next && next >= kMostCodes)) {
      break;
    } else if (code == next) {
      stack[size_t(depth++)] = first[size_t(previous)];
      c = previous;
    }
    while (c >= clear) {
      stack[size_t(depth++)] = suffix[size_t(c)];
      c = prefix[size_t(c)];
    }
    stack[size_t(depth++)] = quint8(c);
    if (previous >= 0 && next < kMostCodes) {
      prefix[size_t(next)] = quint16(previous);
      suffix[size_t(next)] = quint8(c);
      first[size_t(next)] = first[size_t(previous)];
      ++next;
      if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
    }
    if (previous < 0) first[size_t(code)] = quint8(c);
    previous = code;
    while (depth > 0 && written < pixels) put(written++, stack[size_t(--depth)]);
  }
}

}  // namespace

namespace {

// Composes the frames one after the other on one canvas (ARGB32, the size
// of every frame) and hands each to shown, which may stop the walk by
// returning false.  First the canvas's size and the frame count go to
// sized, which may refuse them.  False when the blocks are cut, a budget
// is passed or the walk was stopped.
bool composeFrames(const QByteArray& bytes, const std::function<bool(QSize canvas, int frames)>& sized,
                   const std::function<bool(const QImage& canvas, int delayMs)>& shown) {
  const GifBlocks blocks = scanGifBlocks(bytes);
  if (!blocks.whole || blocks.pixels > kBitmapBudgetPixels) return false;
  const auto* d = reinterpret_cast<const quint8*>(bytes.constData());
  const qint64 size = bytes.size();
  auto u16 = [d](qint64 at) { return int(d[at]) | (int(d[at + 1]) << 8); };
  auto readTable = [&](qint64 at, int entries) {
    std::vector<QRgb> table(256, qRgb(0, 0, 0));
    for (int i = 0; i < entries; ++i) table[size_t(i)] = qRgb(d[at + 3 * i], d[at + 3 * i + 1], d[at + 3 * i + 2]);
    return table;
  };
  // The canvas: the logical screen, or the largest frame reaching beyond it.
  int width = u16(6), height = u16(8);
  qint64 at = 13;
  std::vector<QRgb> global(256, qRgb(0, 0, 0));
  if (d[10] & 0x80) {
    global = readTable(13, 2 << (d[10] & 7));
    at += 3 * (qint64(2) << (d[10] & 7));
  }
  const qint64 firstBlock = at;
  int count = 0;
  std::vector<quint8> indexes;
  for (int pass = 0; pass < 2; ++pass) {
    at = firstBlock;
    QImage canvas;
    if (pass == 1) {
      if (!sized(QSize(width, height), count)) return false;
      canvas = newBitmap(width, height, QImage::Format_ARGB32);
      if (canvas.isNull()) return false;
      canvas.fill(Qt::transparent);
    }
    int disposal = 0, transparent = -1, delay = 0;
    auto skipSubBlocks = [&](QByteArray* into) {
      while (at < size) {
        const int n = d[at++];
        if (n == 0) return;
        if (into) into->append(reinterpret_cast<const char*>(d + at), int(std::min<qint64>(n, size - at)));
        at += n;
      }
    };
    while (at < size) {
      const quint8 kind = d[at++];
      if (kind == 0x3B) break;
      if (kind == 0x21) {
        const quint8 label = d[at++];
        if (label == 0xF9 && at + 5 <= size && d[at] >= 4) {
          const quint8 flags = d[at + 1];
          disposal = (flags >> 2) & 7;
          delay = u16(at + 2) * 10;
          transparent = flags & 1 ? d[at + 4] : -1;
        }
        skipSubBlocks(nullptr);
        continue;
      }
      // An image descriptor (the scan has vouched for the blocks).
      const int left = u16(at), top = u16(at + 2), w = u16(at + 4), h = u16(at + 6);
      const quint8 flags = d[at + 8];
      at += 9;
      std::vector<QRgb> local = global;
      if (flags & 0x80) {
        local = readTable(at, 2 << (flags & 7));
        at += 3 * (qint64(2) << (flags & 7));
      }
      const int minimumCodeSize = d[at++];
      QByteArray data;
      skipSubBlocks(pass == 1 ? &data : nullptr);
      if (pass == 0) {
        width = std::max(width, left + w);
        height = std::max(height, top + h);
        ++count;
        continue;
      }
      const QImage before = disposal == 3 ? canvas.copy() : QImage();
      // Rows of an interlaced frame come in four passes.
      std::vector<int> rows;
      if (flags & 0x40) {
        for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
          for (int y = start; y < h; y += step) rows.push_back(y);
      } else {
        for (int y = 0; y < h; ++y) rows.push_back(y);
      }
      // The indexes first, then row by row onto the canvas.
      indexes.resize(size_t(w) * size_t(h));
      qint64 written = 0;
      decodeLzw(data, minimumCodeSize, qint64(w) * h, [&](qint64 pixel, int index) {
        indexes[size_t(pixel)] = quint8(index);
        written = pixel + 1;
      });
      for (int r = 0; r < h && qint64(r) * w < written; ++r) {
        const quint8* in = indexes.data() + size_t(r) * size_t(w);
        const int n = int(std::min<qint64>(w, written - qint64(r) * w));
        QRgb* line = reinterpret_cast<QRgb*>(canvas.scanLine(top + rows[size_t(r)])) + left;
        for (int x = 0; x < n; ++x)
          if (in[x] != transparent) line[x] = local[in[x]];
      }
      if (!shown(canvas, delay)) return false;
      if (disposal == 2) {
        // Viewers clear to transparent, not to the background colour.
        for (int y = top; y < top + h; ++y)
          std::fill_n(reinterpret_cast<QRgb*>(canvas.scanLine(y)) + left, w, qRgba(0, 0, 0, 0));
      } else if (disposal == 3) {
        canvas = before;
      }
      disposal = 0, transparent = -1, delay = 0;
    }
  }
  return true;
}

}  // namespace

std::vector<GifFrame> decodeGifFrames(const QByteArray& bytes) {
  std::vector<GifFrame> frames;
  // Every frame is a whole canvas, and the strip as large again.
  const auto sized = [](QSize canvas, int count) {
    return qint64(count) * canvas.width() * canvas.height() <= kBitmapBudgetPixels;
  };
  const auto shown = [&frames](const QImage& canvas, int delayMs) {
    frames.push_back({canvas.copy(), delayMs});
    return true;
  };
  if (!composeFrames(bytes, sized, shown)) return {};
  return frames;
}

GifStrip decodeGifStrip(const QByteArray& bytes) {
  GifStrip out;
  const std::vector<GifFrame> frames = decodeGifFrames(bytes);
  if (frames.empty()) return out;
  const QSize size = frames.front().image.size();
  const int w = size.width(), h = size.height();
  const int n = int(frames.size());
  out.strip = newBitmap(n * w, h, QImage::Format_RGB32);
  if (out.strip.isNull()) return GifStrip{};
  // Transparent parts of a frame show the white of a fresh bitmap.
  out.strip.fill(Qt::white);
  QPainter p(&out.strip);
  for (int i = 0; i < n; ++i) p.drawImage(QRect(i * w, 0, w, h), frames[size_t(i)].image);
  p.end();
  out.frames = n;
  out.frameSize = size;
  return out;
}

namespace {

// The source pixel that each of count target pixels takes when a picture
// of source pixels is stretched over them to the nearest pixel, as the
// painter stretches with 16-bit fractions; in 64 bits, where the painter's
// 32 bits wrap past 65,536 source pixels and show the start again.
std::vector<qint64> nearestSources(qint64 source, int count) {
  const double scale = double(source) / count;
  const qint64 step = qint64(0x00010000 * scale);
  const qint64 first = qint64(std::ceil(0.5 * scale * 65536)) - 1;
  std::vector<qint64> at(size_t(std::max(count, 0)));
  for (int i = 0; i < count; ++i) at[size_t(i)] = std::clamp<qint64>((first + i * step) >> 16, 0, source - 1);
  return at;
}

}  // namespace

GifStrip decodeGifStripOver(const QByteArray& bytes, QSize size, const std::atomic<bool>* cancel) {
  GifStrip out;
  if (size.isEmpty()) return out;
  std::vector<qint64> columns;
  std::vector<qint64> rows;
  int w = 0;
  size_t column = 0;  // the first target column still to fill
  const auto sized = [&](QSize canvas, int count) {
    // The files that the whole strip takes, though it is never made.
    if (qint64(count) * canvas.width() * canvas.height() > kBitmapBudgetPixels) return false;
    out.strip = newBitmap(size.width(), size.height(), QImage::Format_RGB32);
    if (out.strip.isNull()) return false;
    out.frames = count;
    out.frameSize = canvas;
    w = canvas.width();
    columns = nearestSources(qint64(count) * w, size.width());
    rows = nearestSources(canvas.height(), size.height());
    return true;
  };
  int frame = 0;
  const auto shown = [&](const QImage& canvas, int) {
    if (cancel && cancel->load(std::memory_order_relaxed)) return false;
    // The target columns that fall in this frame's cell of the strip; its
    // transparent parts show the white of a fresh bitmap.
    const qint64 left = qint64(frame) * w, right = left + w;
    size_t last = column;
    while (last < columns.size() && columns[last] < right) ++last;
    for (int y = 0; y < size.height() && last > column; ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(canvas.constScanLine(int(rows[size_t(y)])));
      auto* line = reinterpret_cast<QRgb*>(out.strip.scanLine(y));
      for (size_t x = column; x < last; ++x) {
        const QRgb c = columns[x] >= left ? in[columns[x] - left] : qRgba(0, 0, 0, 0);
        line[x] = qAlpha(c) ? (c | 0xFF000000u) : 0xFFFFFFFFu;
      }
    }
    column = last;
    ++frame;
    return true;
  };
  if (!composeFrames(bytes, sized, shown)) return GifStrip{};
  return out;
}

}  // namespace ostrivane::media
