#include "media/wmf.h"

#include <QPainter>
#include <cmath>
#include <vector>

#include "media/bmp.h"
#include "media/gdi.h"
#include "platform/codepage.h"

namespace ostrivane::media {

using namespace ostrivane::platform;

namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr int kPlaceableSize = 22;
constexpr int kHeaderSize = 18;

quint16 u16(const char* p) { return quint16(quint8(p[0]) | (quint8(p[1]) << 8)); }
qint16 s16(const char* p) { return qint16(u16(p)); }
quint32 u32(const char* p) { return quint32(u16(p)) | (quint32(u16(p + 2)) << 16); }

// One record: its function and its parameter bytes, every read bounds-checked.
struct Record {
  quint16 function = 0;
  const char* params = nullptr;
  int length = 0;  // bytes of parameters

  bool has(int offset, int bytes) const { return offset >= 0 && bytes >= 0 && offset + qint64(bytes) <= length; }
  qint16 word(int i) const { return has(2 * i, 2) ? s16(params + 2 * i) : 0; }
  quint16 uword(int i) const { return has(2 * i, 2) ? u16(params + 2 * i) : 0; }
  quint32 dword(int i) const { return has(2 * i, 4) ? u32(params + 2 * i) : 0; }
  int words() const { return length / 2; }
};

QColor colorRef(quint32 c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// The pixels of a bitmap record.
void bitmap(GdiDevice& dev, const Record& r, quint32 rop, QRectF dest, QRectF source, int dibWord) {
  if (!r.has(2 * dibWord, 12)) return;
  const char* dib = r.params + 2 * dibWord;
  const bool bottomUp = u32(dib) == 12 || !r.has(2 * dibWord + 8, 4) || qint32(u32(dib + 8)) > 0;
  dev.bitmap(decodePackedDib(dib, r.length - 2 * dibWord), rop, dest, source, bottomUp);
}

void text(GdiDevice& dev, QPointF at, const QByteArray& bytes, const std::vector<double>& dx, quint16 options,
          std::optional<QRectF> rect) {
  dev.text(at, cp1252::decode(bytes), dx, options, rect);
}

void playRecord(GdiDevice& dev, const Record& r) {
  auto point = [&r](int i) { return QPointF(r.word(i + 1), r.word(i)); };  // stored y, x
  // A rectangle stored bottom, right, top, left from word i on.
  auto box = [&r](int i) {
    return QRectF(QPointF(r.word(i + 3), r.word(i + 2)), QPointF(r.word(i + 1), r.word(i))).normalized();
  };
  auto points = [&r](int first, int count) {
    QPolygonF poly;
    if (count <= 0 || !r.has(2 * first, 4 * count)) return poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i) poly.append(QPointF(r.word(first + 2 * i), r.word(first + 2 * i + 1)));
    return poly;
  };
  auto arc = [&](GdiDevice::ArcKind kind) {
    // Stored: yEnd, xEnd, yStart, xStart, bottom, right, top, left.
    dev.arc(box(4), point(2), point(0), kind);
  };
  switch (r.function) {
    case 0x0201: dev.setBkColour(colorRef(r.dword(0))); break;                    // SETBKCOLOR
    case 0x0102: dev.setBkOpaque(r.uword(0) == 2); break;                         // SETBKMODE
    case 0x0209: dev.setTextColour(colorRef(r.dword(0))); break;                  // SETTEXTCOLOR
    case 0x012E: dev.setTextAlign(r.uword(0)); break;                             // SETTEXTALIGN
    case 0x0106: dev.setFillRule(r.uword(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill); break;
    case 0x0104: dev.setRop2(r.uword(0)); break;                                  // SETROP2
    case 0x0103: dev.setMapMode(r.uword(0)); break;                               // SETMAPMODE
    case 0x020B: dev.setWindowOrg(point(0)); break;                               // SETWINDOWORG
    case 0x020C: dev.setWindowExt(QSizeF(point(0).x(), point(0).y())); break;     // SETWINDOWEXT
    case 0x020D: dev.setViewportOrg(point(0)); break;                             // SETVIEWPORTORG
    case 0x020E: dev.setViewportExt(QSizeF(point(0).x(), point(0).y())); break;   // SETVIEWPORTEXT
    case 0x020F: dev.offsetWindowOrg(point(0)); break;                            // OFFSETWINDOWORG
    case 0x0211: dev.offsetViewportOrg(point(0)); break;                          // OFFSETVIEWPORTORG
    case 0x0410: dev.scaleWindowExt(r.word(3), r.word(2), r.word(1), r.word(0)); break;    // SCALEWINDOWEXT
    case 0x0412: dev.scaleViewportExt(r.word(3), r.word(2), r.word(1), r.word(0)); break;  // SCALEVIEWPORTEXT
    case 0x001E: dev.save(); break;                                               // SAVEDC
    case 0x0127: dev.restore(r.word(0)); break;                                   // RESTOREDC
    case 0x02FA:  // CREATEPENINDIRECT: style, width (x, y), colour
      dev.add(GdiPen{r.uword(0), double(std::abs(r.word(1))), colorRef(r.dword(3))});
      break;
    case 0x02FC:  // CREATEBRUSHINDIRECT: style, colour, hatch
      dev.add(GdiBrush::of(r.uword(0), colorRef(r.dword(1)), r.uword(3)));
      break;
    case 0x0142: {  // DIBCREATEPATTERNBRUSH: style, usage, bitmap
      const QImage pattern = r.has(4, 12) ? decodePackedDib(r.params + 4, r.length - 4) : QImage();
      dev.add(GdiBrush{pattern.isNull() ? QBrush(Qt::gray) : QBrush(pattern)});
      break;
    }
    case 0x01F9:  // CREATEPATTERNBRUSH (an old device bitmap): a plain grey will do
      dev.add(GdiBrush{QBrush(Qt::gray)});
      break;
    case 0x02FB: {  // CREATEFONTINDIRECT
      GdiFont f;
      f.height = r.word(0);
      f.escapement = r.word(2);
      f.weight = r.word(4);
      if (r.has(10, 4)) {
        f.italic = r.params[10];
        f.underline = r.params[11];
        f.strikeOut = r.params[12];
        f.charset = quint8(r.params[13]);
      }
      if (r.has(18, 1)) {
        QByteArray face(r.params + 18, std::min(32, r.length - 18));
        const int nul = face.indexOf('\0');
        if (nul >= 0) face.truncate(nul);
        f.face = cp1252::decode(face).trimmed();
      }
      dev.add(f);
      break;
    }
    case 0x00F7:  // CREATEPALETTE
    case 0x06FF:  // CREATEREGION
      dev.add(GdiOther{});
      break;
    case 0x012D: dev.select(r.uword(0)); break;  // SELECTOBJECT
    case 0x01F0: dev.remove(r.uword(0)); break;  // DELETEOBJECT
    case 0x0214: dev.moveTo(point(0)); break;    // MOVETO
    case 0x0213: dev.lineTo(point(0)); break;    // LINETO
    case 0x0324: dev.polygon(points(1, r.word(0))); break;   // POLYGON
    case 0x0325: dev.polyline(points(1, r.word(0))); break;  // POLYLINE
    case 0x0538: {  // POLYPOLYGON: count, counts, points
      const int n = r.word(0);
      if (n <= 0 || !r.has(2, 2 * n)) break;
      std::vector<QPolygonF> polygons;
      int at = 1 + n;
      for (int i = 0; i < n; ++i) {
        const int count = r.word(1 + i);
        QPolygonF poly = points(at, count);
        if (poly.isEmpty()) break;
        polygons.push_back(std::move(poly));
        at += 2 * count;
      }
      dev.polyPolygon(polygons);
      break;
    }
    case 0x041B: dev.rectangle(box(0)); break;  // RECTANGLE
    case 0x061C:                                // ROUNDRECT: height, width, bottom, right, top, left
      dev.roundRect(box(2), QSizeF(r.word(1), r.word(0)));
      break;
    case 0x0418: dev.ellipse(box(0)); break;  // ELLIPSE
    case 0x0817: arc(GdiDevice::ArcKind::Arc); break;
    case 0x081A: arc(GdiDevice::ArcKind::Pie); break;
    case 0x0830: arc(GdiDevice::ArcKind::Chord); break;
    case 0x041F: dev.setPixel(QPointF(r.word(3), r.word(2)), colorRef(r.dword(0))); break;  // SETPIXEL: colour, y, x
    case 0x0416: dev.intersectClip(box(0)); break;  // INTERSECTCLIPRECT
    case 0x0415: dev.excludeClip(box(0)); break;    // EXCLUDECLIPRECT
    case 0x012C: dev.resetClip(); break;            // SELECTCLIPREGION (regions are not kept): no clipping
    case 0x0521: {  // TEXTOUT: count, string (padded), y, x
      const int n = r.word(0);
      if (n <= 0 || !r.has(2, n)) break;
      const int after = 2 + ((n + 1) & ~1);
      const QPointF at(r.has(after + 2, 2) ? s16(r.params + after + 2) : 0, r.has(after, 2) ? s16(r.params + after) : 0);
      text(dev, at, QByteArray(r.params + 2, n), {}, 0, std::nullopt);
      break;
    }
    case 0x0A32: {  // EXTTEXTOUT: y, x, count, options, [rect], string (padded), [dx]
      const QPointF at(r.word(1), r.word(0));
      const int n = r.word(2);
      const quint16 options = r.uword(3);
      int offset = 8;
      std::optional<QRectF> rect;
      if (options & 0x0006) {
        if (!r.has(8, 8)) break;
        // The rectangle is stored left, top, right, bottom.
        rect = QRectF(QPointF(r.word(4), r.word(5)), QPointF(r.word(6), r.word(7))).normalized();
        offset = 16;
      }
      QByteArray bytes;
      std::vector<double> dx;
      if (n > 0 && r.has(offset, n)) {
        bytes = QByteArray(r.params + offset, n);
        const int dxAt = offset + ((n + 1) & ~1);
        if (r.has(dxAt, 2 * n))
          for (int i = 0; i < n; ++i) dx.push_back(s16(r.params + dxAt + 2 * i));
      }
      if (bytes.isEmpty() && rect && (options & 0x0002)) {
        dev.text(at, QString(), {}, options, rect);
        break;
      }
      if (!bytes.isEmpty()) text(dev, at, bytes, dx, options, rect);
      break;
    }
    case 0x061D:  // PATBLT: rop, height, width, y, x
      dev.patternFill(r.dword(0), QRectF(r.word(5), r.word(4), r.word(3), r.word(2)).normalized());
      break;
    case 0x0940: {  // DIBBITBLT
      const quint32 rop = r.dword(0);
      if (r.words() == 9) {  // no bitmap: a pattern fill
        dev.patternFill(rop, QRectF(r.word(8), r.word(7), r.word(6), r.word(5)).normalized());
        break;
      }
      // ySrc, xSrc, height, width, yDst, xDst, bitmap
      const QRectF dest(r.word(7), r.word(6), r.word(5), r.word(4));
      const QRectF source(r.word(3), r.word(2), r.word(5), r.word(4));
      bitmap(dev, r, rop, dest, source, 8);
      break;
    }
    case 0x0B41: {  // DIBSTRETCHBLT
      const quint32 rop = r.dword(0);
      if (r.words() == 11) {
        dev.patternFill(rop, QRectF(r.word(10), r.word(9), r.word(8), r.word(7)).normalized());
        break;
      }
      // srcHeight, srcWidth, ySrc, xSrc, destHeight, destWidth, yDst, xDst, bitmap
      const QRectF source(r.word(5), r.word(4), r.word(3), r.word(2));
      const QRectF dest(r.word(9), r.word(8), r.word(7), r.word(6));
      bitmap(dev, r, rop, dest, source, 10);
      break;
    }
    case 0x0F43: {  // STRETCHDIB: rop, usage, srcHeight, srcWidth, ySrc, xSrc, destHeight, destWidth, yDst, xDst, bitmap
      const quint32 rop = r.dword(0);
      const QRectF source(r.word(6), r.word(5), r.word(4), r.word(3));
      const QRectF dest(r.word(10), r.word(9), r.word(8), r.word(7));
      bitmap(dev, r, rop, dest, source, 11);
      break;
    }
    default: break;  // palettes and the rest: nothing to draw
  }
}

}  // namespace

namespace {

// Calls f with each record from the first up to the end record.
template <class F>
void eachRecord(const QByteArray& data, int first, F f) {
  const char* d = data.constData();
  int at = first;
  while (at + 6 <= data.size()) {
    const quint32 words = u32(d + at);
    Record r;
    r.function = u16(d + at + 4);
    if (r.function == 0 || words < 3) break;
    r.params = d + at + 6;
    r.length = int(words * 2 - 6);
    if (!f(r)) break;
    at += int(words * 2);
  }
}

// The device starts with its window and viewport both on the frame: one
// logical unit a device unit until the records say otherwise.  A window of negative extent turns the picture over, as on a viewport of
// positive extents.
void startOnFrame(GdiDevice& dev, const QRectF& frame) {
  dev.setMapMode(MmAnisotropic);
  dev.setWindowOrg(frame.topLeft());
  dev.setWindowExt(frame.size());
  dev.setViewportOrg(frame.normalized().topLeft());
  dev.setViewportExt(frame.normalized().size());
}

}  // namespace

std::optional<WmfPicture> WmfPicture::parse(const QByteArray& bytes) {
  WmfPicture w;
  const char* d = bytes.constData();
  const qint64 size = bytes.size();
  int at = 0;
  bool placeable = false;
  int inch = 96;
  if (size >= kPlaceableSize && u32(d) == kPlaceableKey) {
    placeable = true;
    const QPoint topLeft(s16(d + 6), s16(d + 8));
    const QPoint bottomRight(s16(d + 10), s16(d + 12));
    w.frame_ = QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
    inch = u16(d + 14);
    if (inch == 0) inch = 1440;
    w.size_ = QSize(int(std::lround(std::abs(w.frame_.width()) * 96.0 / inch)),
                    int(std::lround(std::abs(w.frame_.height()) * 96.0 / inch)));
    at = kPlaceableSize;
  }
  w.unitsPerMm_ = inch / 25.4;
  if (size < at + kHeaderSize) return std::nullopt;
  const quint16 type = u16(d + at), headerWords = u16(d + at + 2);
  if ((type != 1 && type != 2) || headerWords != 9) return std::nullopt;
  at += kHeaderSize;
  w.firstRecord_ = at;
  // The records must run whole up to the end record: a cut file is refused.
  for (;;) {
    if (size - at < 6) return std::nullopt;
    const quint32 words = u32(d + at);
    const quint16 function = u16(d + at + 4);
    if (function == 0x0000) break;
    if (words < 3 || qint64(words) * 2 > size - at) return std::nullopt;
    at += int(words * 2);
  }
  w.data_ = bytes.left(at + 6);

  // The window without a placeable header: the one set when the first
  // figure is drawn.
  const QRectF unit(0, 0, 1, 1);
  w.start_ = placeable ? QRectF(w.frame_) : unit;
  if (!placeable) {
    GdiDevice scan(nullptr, unit, unit, w.unitsPerMm_);
    startOnFrame(scan, unit);
    bool extent = false;
    eachRecord(w.data_, w.firstRecord_, [&](const Record& r) {
      if (r.function == 0x020C && r.word(0) != 0 && r.word(1) != 0) extent = true;
      playRecord(scan, r);
      if (!scan.drewAnything()) return true;
      if (extent) w.start_ = QRectF(scan.windowOrg(), scan.windowExt());
      return false;
    });
    if (extent) {
      w.frame_ = w.start_.toRect();
      w.size_ = QSize(std::abs(w.frame_.width()), std::abs(w.frame_.height()));
    }
  }
  const bool framed = w.start_ != unit;

  // Where the frame lies on the picture's device: the viewport when the
  // first figure is drawn.  A picture without a window takes the bounds of
  // its figures.
  GdiDevice measure(nullptr, unit, w.start_, w.unitsPerMm_);
  startOnFrame(measure, w.start_);
  std::optional<QRectF> first;
  eachRecord(w.data_, w.firstRecord_, [&](const Record& r) {
    playRecord(measure, r);
    if (measure.drewAnything() && !first) {
      const int mode = measure.mapMode();
      first = mode == MmIsotropic || mode == MmAnisotropic ? measure.viewport()
                                                           : measure.logicalToDevice().mapRect(w.start_);
    }
    return !first || !framed;
  });
  if (framed) {
    w.deviceFrame_ = (first ? *first : w.start_).normalized();
    // Without a placeable header, a device unit is a pixel.
    if (!placeable) w.size_ = w.deviceFrame_.size().toSize();
  } else {
    w.deviceFrame_ = measure.drawnBounds();
    w.frame_ = w.deviceFrame_.toAlignedRect();
    w.size_ = w.frame_.size();
  }
  if (w.frame_.width() == 0 || w.frame_.height() == 0 || w.size_.isEmpty()) return std::nullopt;
  if (!(w.deviceFrame_.width() > 0 && w.deviceFrame_.height() > 0)) return std::nullopt;
  return w;
}

void WmfPicture::play(QPainter& painter, const QRectF& target) const {
  if (!painter.isActive() || !(target.width() > 0 && target.height() > 0)) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  {
    GdiDevice dev(&painter, target, deviceFrame_, unitsPerMm_);
    startOnFrame(dev, start_);
    eachRecord(data_, firstRecord_, [&dev](const Record& r) {
      playRecord(dev, r);
      return true;
    });
  }
  painter.restore();
}

}  // namespace ostrivane::media
