#include "media/bmp.h"

#include <bit>
#include <vector>

#include "platform/bitmapbudget.h"
#include "platform/imagecontrol.h"

namespace ostrivane::media {

using namespace ostrivane::platform;

namespace {

quint32 u16(const uchar* p) { return quint32(p[0]) | (quint32(p[1]) << 8); }
quint32 u32(const uchar* p) { return u16(p) | (u16(p + 2) << 16); }

constexpr quint32 kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

// One colour channel of a bit-field mask, scaled to 8 bits.
struct Channel {
  quint32 mask = 0;
  int shift = 0;
  int bits = 0;
  explicit Channel(quint32 m = 0) : mask(m) {
    if (!m) return;
    shift = std::countr_zero(m);
    bits = std::popcount(m >> shift);
  }
  int value(quint32 pixel) const {
    if (!bits) return 0;
    const quint64 v = (pixel & mask) >> shift;
    const quint64 most = (quint64(1) << bits) - 1;
    return int((v * 255 + most / 2) / most);
  }
};

struct Header {
  qint64 width = 0, height = 0;
  bool topDown = false;
  int bits = 0;
  quint32 compression = kRgb;
  int colours = 0;
  int entry = 4;  // bytes of a palette entry
  quint32 masks[4] = {0, 0, 0, 0};
  qint64 paletteAt = 0;
};

}  // namespace

QImage decodeBmp(const QByteArray& bytes) {
  const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
  const qint64 size = bytes.size();
  if (size < 14 + 12 || d[0] != 'B' || d[1] != 'M') return QImage();
  const qint64 offBits = u32(d + 10);
  const qint64 headerSize = u32(d + 14);
  const uchar* h = d + 14;
  Header hd;
  if (headerSize == 12) {
    hd.width = u16(h + 4);
    hd.height = u16(h + 6);
    hd.bits = int(u16(h + 10));
    hd.entry = 3;
  } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 64 || headerSize == 108 ||
             headerSize == 124) {
    if (14 + headerSize > size) return QImage();
    hd.width = qint32(u32(h + 4));
    const qint32 height = qint32(u32(h + 8));
    hd.topDown = height < 0;
    hd.height = hd.topDown ? -qint64(height) : height;
    hd.bits = int(u16(h + 14));
    hd.compression = u32(h + 16);
    // OS/2's 64-byte header gives 3 and 4 other meanings (Huffman, RLE24).
    if (headerSize == 64 && hd.compression >= kBitFields) return QImage();
    const quint32 used = u32(h + 32);
    if (hd.bits <= 8) hd.colours = int(used && used < (1u << hd.bits) ? used : 1u << hd.bits);
    else hd.colours = int(std::min<quint32>(used, 256));
    qint64 at = 14 + 40;
    if (hd.compression == kBitFields || hd.compression == kAlphaBitFields) {
      // Masks inside a larger header (52 bytes and more), or just after a 40-byte one.
      const int count = hd.compression == kAlphaBitFields || headerSize >= 56 ? 4 : 3;
      const qint64 masksAt = 14 + 40;
      if (masksAt + 4 * count > size) return QImage();
      for (int i = 0; i < count; ++i) hd.masks[i] = u32(d + masksAt + 4 * i);
      if (headerSize == 40) at += 4 * count;
    }
    if (headerSize > 40) at = 14 + headerSize;
    hd.paletteAt = at;
  } else {
    return QImage();
  }
  if (headerSize == 12) hd.paletteAt = 14 + 12, hd.colours = hd.bits <= 8 ? 1 << hd.bits : 0;
  const int b = hd.bits;
  if (b != 1 && b != 4 && b != 8 && b != 16 && b != 24 && b != 32) return QImage();
  if (hd.width <= 0 || hd.height <= 0) return QImage();
  const bool rle = hd.compression == kRle8 || hd.compression == kRle4;
  if (hd.compression == kRle8 && b != 8) return QImage();
  if (hd.compression == kRle4 && b != 4) return QImage();
  if ((hd.compression == kBitFields || hd.compression == kAlphaBitFields) && b != 16 && b != 32) return QImage();
  if (hd.compression > kBitFields && hd.compression != kAlphaBitFields) return QImage();
  if (rle && hd.topDown) return QImage();
  if (!withinBudget(hd.width, hd.height)) return QImage();

  std::vector<QRgb> palette(256, qRgb(0, 0, 0));
  if (b <= 8) {
    if (hd.paletteAt + qint64(hd.colours) * hd.entry > size) return QImage();
    for (int i = 0; i < hd.colours; ++i) {
      const uchar* e = d + hd.paletteAt + qint64(i) * hd.entry;
      palette[size_t(i)] = qRgb(e[2], e[1], e[0]);
    }
  }
  if (hd.compression == kRgb && b == 16) hd.masks[0] = 0x7C00, hd.masks[1] = 0x03E0, hd.masks[2] = 0x001F;
  if (hd.compression == kRgb && b == 32) hd.masks[0] = 0xFF0000, hd.masks[1] = 0xFF00, hd.masks[2] = 0xFF, hd.masks[3] = 0;
  const Channel red(hd.masks[0]), green(hd.masks[1]), blue(hd.masks[2]), alpha(hd.masks[3]);
  const bool hasAlpha = b >= 16 && hd.masks[3] != 0;

  const int w = int(hd.width), ht = int(hd.height);
  QImage out = newBitmap(w, ht, hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (out.isNull()) return out;
  if (offBits < hd.paletteAt || offBits > size) return QImage();
  const uchar* pixels = d + offBits;
  const qint64 available = size - offBits;
  auto row = [&](int y) { return reinterpret_cast<QRgb*>(out.scanLine(hd.topDown ? y : ht - 1 - y)); };

  if (rle) {
    // Skipped pixels keep palette index 0.
    out.fill(palette[0]);
    qint64 at = 0;
    qint64 x = 0, y = 0;  // wide: a hostile stream of moves could run an int over
    auto put = [&](int index) {
      if (x < w && y < ht) row(y)[x] = palette[size_t(index)];
      ++x;
    };
    const bool four = hd.compression == kRle4;
    for (;;) {
      if (y >= ht) break;
      if (available - at < 2) return QImage();  // cut before the end of the picture
      const int count = pixels[at], value = pixels[at + 1];
      at += 2;
      if (count) {
        for (int i = 0; i < count; ++i) put(four ? (i % 2 ? value & 15 : value >> 4) : value);
      } else if (value == 0) {
        x = 0, ++y;
      } else if (value == 1) {
        break;
      } else if (value == 2) {
        if (available - at < 2) return QImage();
        x += pixels[at], y += pixels[at + 1];
        at += 2;
      } else {
        const qint64 run = four ? (value + 1) / 2 : value;
        if (available - at < run) return QImage();
        for (int i = 0; i < value; ++i) put(four ? (i % 2 ? pixels[at + i / 2] & 15 : pixels[at + i / 2] >> 4) : pixels[at + i]);
        at += (run + 1) / 2 * 2;  // runs keep to 16-bit boundaries
      }
    }
    return out;
  }

  const qint64 stride = bitmapBytes(hd.width, 1, b);
  if (available < stride * hd.height) return QImage();  // cut: refused like a cut JPEG
  for (int y = 0; y < ht; ++y) {
    const uchar* s = pixels + stride * y;
    QRgb* o = row(y);
    for (int x = 0; x < w; ++x) {
      switch (b) {
        case 1: o[x] = palette[(s[x / 8] >> (7 - x % 8)) & 1]; break;
        case 4: o[x] = palette[(s[x / 2] >> (x % 2 ? 0 : 4)) & 15]; break;
        case 8: o[x] = palette[s[x]]; break;
        case 24: o[x] = qRgb(s[3 * x + 2], s[3 * x + 1], s[3 * x]); break;
        default: {
          const quint32 v = b == 16 ? u16(s + 2 * x) : u32(s + 4 * x);
          o[x] = qRgba(red.value(v), green.value(v), blue.value(v), hasAlpha ? alpha.value(v) : 255);
        }
      }
    }
  }
  return out;
}

namespace {

QImage withFileHeader(qint64 offBits, const char* info, qint64 infoLength, const char* bits, qint64 bitsLength) {
  const qint64 total = 14 + infoLength + bitsLength;
  if (!fileWithinBudget(total)) return QImage();
  QByteArray file;
  file.reserve(qsizetype(total));
  file.append("BM", 2);
  auto put32 = [&file](quint32 v) {
    for (int i = 0; i < 4; ++i) file.append(char((v >> (8 * i)) & 0xFF));
  };
  put32(quint32(total));
  put32(0);
  put32(quint32(offBits));
  file.append(info, qsizetype(infoLength));
  if (bitsLength > 0) file.append(bits, qsizetype(bitsLength));
  const QImage image = decodeBmp(file);
  return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

QImage decodePackedDib(const char* p, qint64 length) {
  if (length < 12) return QImage();
  const auto* d = reinterpret_cast<const uchar*>(p);
  const quint32 headerSize = u32(d);
  qint64 colours = 0, entry = 4, masks = 0;
  if (headerSize == 12) {
    const quint32 bits = u16(d + 10);
    colours = bits <= 8 ? 1 << bits : 0;
    entry = 3;
  } else if (headerSize >= 40 && length >= 40) {
    const quint32 bits = u16(d + 14);
    const quint32 compression = u32(d + 16);
    const quint32 used = u32(d + 32);
    colours = used ? std::min<quint32>(used, 256) : (bits <= 8 ? 1 << bits : 0);
    if (headerSize == 40 && (compression == kBitFields || compression == kAlphaBitFields))
      masks = compression == kBitFields ? 12 : 16;
  } else {
    return QImage();
  }
  // The pixels follow the header, its masks and its colours.
  return withFileHeader(14 + qint64(headerSize) + masks + colours * entry, p, length, nullptr, 0);
}

QImage decodeDib(const char* info, qint64 infoLength, const char* bits, qint64 bitsLength) {
  if (infoLength < 12 || bitsLength < 0) return QImage();
  return withFileHeader(14 + infoLength, info, infoLength, bits, bitsLength);
}

}  // namespace ostrivane::media
