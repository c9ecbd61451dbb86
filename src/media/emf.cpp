#include "media/emf.h"

#include <QPainter>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include <uemf.h>

#include "media/bmp.h"
#include "media/gdi.h"
#include "platform/codepage.h"

namespace ostrivane::media {

using namespace ostrivane::platform;

namespace {

constexpr quint32 kSignature = 0x464D4520;  // " EMF"
constexpr int kMinHeader = 88;

quint32 u32(const char* p) {
  return quint32(quint8(p[0])) | (quint32(quint8(p[1])) << 8) | (quint32(quint8(p[2])) << 16) |
         (quint32(quint8(p[3])) << 24);
}

// One record, every read bounds-checked: what lies outside reads as 0.
struct Record {
  quint32 type = 0;
  const char* p = nullptr;
  qint64 length = 0;  // bytes, the type and size included

  bool has(qint64 offset, qint64 bytes) const { return offset >= 0 && bytes >= 0 && offset + bytes <= length; }
  quint32 u(qint64 offset) const { return has(offset, 4) ? u32(p + offset) : 0; }
  qint32 i(qint64 offset) const { return qint32(u(offset)); }
  float f(qint64 offset) const {
    const quint32 v = u(offset);
    float out;
    std::memcpy(&out, &v, 4);
    return out;
  }
  qint16 i16(qint64 offset) const { return has(offset, 2) ? qint16(quint8(p[offset]) | (quint8(p[offset + 1]) << 8)) : 0; }
  QPointF point(qint64 offset) const { return QPointF(i(offset), i(offset + 4)); }
  QSizeF size(qint64 offset) const { return QSizeF(i(offset), i(offset + 4)); }
  // A RECTL: left, top, right, bottom.
  QRectF rect(qint64 offset) const { return QRectF(point(offset), point(offset + 8)); }
  QColor colour(qint64 offset) const {
    const quint32 c = u(offset);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
  }
  // count points of 32 bits (or 16) from offset; none when they are not all there.
  QPolygonF points(qint64 offset, qint64 count, bool small) const {
    QPolygonF out;
    const int bytes = small ? 4 : 8;
    if (count <= 0 || !has(offset, count * bytes)) return out;
    out.reserve(qsizetype(count));
    for (qint64 k = 0; k < count; ++k) {
      const qint64 at = offset + k * bytes;
      out.append(small ? QPointF(i16(at), i16(at + 2)) : point(at));
    }
    return out;
  }
  // A bitmap given by offsets and sizes of its header and pixels.
  QImage dib(qint64 offBmi, qint64 cbBmi, qint64 offBits, qint64 cbBits, bool& bottomUp) const {
    const quint32 ob = u(offBmi), cb = u(cbBmi), obits = u(offBits), cbits = u(cbBits);
    if (cb < 12 || !has(ob, cb) || !has(obits, cbits)) return QImage();
    bottomUp = u32(p + ob) == 12 || (cb >= 12 && qint32(u32(p + ob + 8)) > 0);
    return decodeDib(p + ob, cb, p + obits, cbits);
  }
};

QTransform transformAt(const Record& r, qint64 offset) {
  const double m[6] = {r.f(offset), r.f(offset + 4), r.f(offset + 8), r.f(offset + 12), r.f(offset + 16), r.f(offset + 20)};
  for (double v : m)
    if (!std::isfinite(v) || std::abs(v) > 1e9) return QTransform();
  return QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

// A region's rectangles (RGNDATA at offset), in device units.
QPainterPath regionAt(const Record& r, qint64 offset) {
  QPainterPath path;
  const qint64 count = r.u(offset + 8);
  const qint64 first = offset + 32;
  if (!r.has(first, count * 16)) return path;
  for (qint64 k = 0; k < count; ++k) path.addRect(r.rect(first + 16 * k).normalized());
  return path;
}

// The text of EXTTEXTOUTA and EXTTEXTOUTW.
void text(GdiDevice& dev, const Record& r, bool wide) {
  constexpr qint64 t = offsetof(U_EMREXTTEXTOUTW, emrtext);
  const qint64 n = r.u(t + 8);
  const quint32 offString = r.u(t + 12);
  const quint32 options = r.u(t + 16);
  if (options & U_ETO_GLYPH_INDEX) return;  // glyph numbers of a font we do not have
  std::optional<QRectF> rect;
  qint64 offDx = t + 20;
  if (!(options & U_ETO_NO_RECT)) {
    rect = r.rect(t + 20).normalized();
    offDx = t + 36;
  }
  QString s;
  if (n > 0 && n <= r.length) {
    if (wide && r.has(offString, 2 * n)) {
      s = QString::fromUtf16(reinterpret_cast<const char16_t*>(r.p + offString), qsizetype(n));
    } else if (!wide && r.has(offString, n)) {
      s = cp1252::decode(QByteArray(r.p + offString, qsizetype(n)));
    }
  }
  std::vector<double> dx;
  const quint32 dxAt = r.u(offDx);
  const int step = options & U_ETO_PDY ? 8 : 4;
  if (!s.isEmpty() && dxAt && r.has(dxAt, qint64(step) * s.size()))
    for (qsizetype k = 0; k < s.size(); ++k) dx.push_back(r.i(dxAt + step * k));
  if (s.isEmpty() && !(rect && (options & U_ETO_OPAQUE))) return;
  dev.text(r.point(t), s, dx, options & (U_ETO_OPAQUE | U_ETO_CLIPPED), rect);
}

// Records of polygons and lines: bounds, count, points.
void polyRecord(GdiDevice& dev, const Record& r, bool small) {
  const QPolygonF points = r.points(28, r.u(24), small);
  switch (r.type) {
    case U_EMR_POLYBEZIER:
    case U_EMR_POLYBEZIER16: dev.polyBezier(points); break;
    case U_EMR_POLYGON:
    case U_EMR_POLYGON16: dev.polygon(points); break;
    case U_EMR_POLYLINE:
    case U_EMR_POLYLINE16: dev.polyline(points); break;
    case U_EMR_POLYBEZIERTO:
    case U_EMR_POLYBEZIERTO16: dev.polyBezierTo(points); break;
    default: dev.polylineTo(points); break;
  }
}

// Records of several polygons or lines: bounds, count, total points, counts, points.
void polyPolyRecord(GdiDevice& dev, const Record& r, bool small) {
  const qint64 n = r.u(24), total = r.u(28);
  if (!r.has(32, 4 * n)) return;
  const QPolygonF all = r.points(32 + 4 * n, total, small);
  std::vector<QPolygonF> figures;
  qint64 at = 0;
  for (qint64 k = 0; k < n; ++k) {
    const qint64 count = r.u(32 + 4 * k);
    if (count > all.size() - at) break;
    figures.push_back(all.mid(qsizetype(at), qsizetype(count)));
    at += count;
  }
  if (r.type == U_EMR_POLYPOLYGON || r.type == U_EMR_POLYPOLYGON16) dev.polyPolygon(figures);
  else dev.polyPolyline(figures);
}

void playRecord(GdiDevice& dev, const Record& r) {
  switch (r.type) {
    case U_EMR_POLYBEZIER:
    case U_EMR_POLYGON:
    case U_EMR_POLYLINE:
    case U_EMR_POLYBEZIERTO:
    case U_EMR_POLYLINETO: polyRecord(dev, r, false); break;
    case U_EMR_POLYBEZIER16:
    case U_EMR_POLYGON16:
    case U_EMR_POLYLINE16:
    case U_EMR_POLYBEZIERTO16:
    case U_EMR_POLYLINETO16: polyRecord(dev, r, true); break;
    case U_EMR_POLYPOLYLINE:
    case U_EMR_POLYPOLYGON: polyPolyRecord(dev, r, false); break;
    case U_EMR_POLYPOLYLINE16:
    case U_EMR_POLYPOLYGON16: polyPolyRecord(dev, r, true); break;
    case U_EMR_SETWINDOWEXTEX: dev.setWindowExt(r.size(8)); break;
    case U_EMR_SETWINDOWORGEX: dev.setWindowOrg(r.point(8)); break;
    case U_EMR_SETVIEWPORTEXTEX: dev.setViewportExt(r.size(8)); break;
    case U_EMR_SETVIEWPORTORGEX: dev.setViewportOrg(r.point(8)); break;
    case U_EMR_SCALEVIEWPORTEXTEX: dev.scaleViewportExt(r.i(8), r.i(12), r.i(16), r.i(20)); break;
    case U_EMR_SCALEWINDOWEXTEX: dev.scaleWindowExt(r.i(8), r.i(12), r.i(16), r.i(20)); break;
    case U_EMR_SETMAPMODE: dev.setMapMode(r.i(8)); break;
    case U_EMR_SETWORLDTRANSFORM: dev.setWorldTransform(transformAt(r, 8)); break;
    case U_EMR_MODIFYWORLDTRANSFORM: dev.modifyWorldTransform(transformAt(r, 8), r.i(32)); break;
    case U_EMR_SETPIXELV: dev.setPixel(r.point(8), r.colour(16)); break;
    case U_EMR_SETBKMODE: dev.setBkOpaque(r.u(8) == U_OPAQUE); break;
    case U_EMR_SETPOLYFILLMODE: dev.setFillRule(r.u(8) == U_WINDING ? Qt::WindingFill : Qt::OddEvenFill); break;
    case U_EMR_SETROP2: dev.setRop2(r.i(8)); break;
    case U_EMR_SETTEXTALIGN: dev.setTextAlign(r.i(8)); break;
    case U_EMR_SETTEXTCOLOR: dev.setTextColour(r.colour(8)); break;
    case U_EMR_SETBKCOLOR: dev.setBkColour(r.colour(8)); break;
    case U_EMR_SETARCDIRECTION: dev.setArcClockwise(r.u(8) == U_AD_CLOCKWISE); break;
    case U_EMR_MOVETOEX: dev.moveTo(r.point(8)); break;
    case U_EMR_LINETO: dev.lineTo(r.point(8)); break;
    case U_EMR_EXCLUDECLIPRECT: dev.excludeClip(r.rect(8)); break;
    case U_EMR_INTERSECTCLIPRECT: dev.intersectClip(r.rect(8)); break;
    case U_EMR_EXTSELECTCLIPRGN:
      if (r.u(8) == 0) {
        if (r.u(12) == U_RGN_COPY) dev.resetClip();
      } else {
        dev.combineClip(regionAt(r, 16), r.i(12));
      }
      break;
    case U_EMR_SAVEDC: dev.save(); break;
    case U_EMR_RESTOREDC: dev.restore(r.i(8)); break;
    case U_EMR_SELECTOBJECT: dev.select(r.u(8)); break;
    case U_EMR_DELETEOBJECT: dev.remove(r.u(8)); break;
    case U_EMR_CREATEPEN: dev.put(r.u(8), GdiPen{r.i(12), double(std::abs(r.i(16))), r.colour(24)}); break;
    case U_EMR_EXTCREATEPEN: {
      constexpr qint64 e = offsetof(U_EMREXTCREATEPEN, elp);
      const int style = r.i(e);
      // A cosmetic pen is one pixel wide; a hollow brush draws nothing.
      const double width = (style & U_PS_TYPE_MASK) == U_PS_COSMETIC ? 0 : std::abs(r.i(e + 4));
      dev.put(r.u(8), GdiPen{r.u(e + 8) == U_BS_NULL ? 5 : style, width, r.colour(e + 12)});
      break;
    }
    case U_EMR_CREATEBRUSHINDIRECT: dev.put(r.u(8), GdiBrush::of(r.i(12), r.colour(16), r.i(20))); break;
    case U_EMR_CREATEMONOBRUSH:
    case U_EMR_CREATEDIBPATTERNBRUSHPT: {
      bool bottomUp = false;
      const QImage pattern = r.dib(16, 20, 24, 28, bottomUp);
      dev.put(r.u(8), GdiBrush{pattern.isNull() ? QBrush(Qt::gray) : QBrush(bottomUp ? pattern : pattern)});
      break;
    }
    case U_EMR_EXTCREATEFONTINDIRECTW: {
      constexpr qint64 f = offsetof(U_EMREXTCREATEFONTINDIRECTW, elfw);
      GdiFont font;
      font.height = r.i(f);
      font.escapement = r.i(f + 8);
      font.weight = r.i(f + 16);
      if (r.has(f + 20, 4)) {
        font.italic = r.p[f + 20];
        font.underline = r.p[f + 21];
        font.strikeOut = r.p[f + 22];
        font.charset = quint8(r.p[f + 23]);
      }
      if (r.has(f + 28, 2)) {
        const qint64 chars = std::min<qint64>(32, (r.length - f - 28) / 2);
        QString face = QString::fromUtf16(reinterpret_cast<const char16_t*>(r.p + f + 28), qsizetype(chars));
        const qsizetype nul = face.indexOf(QChar(0));
        if (nul >= 0) face.truncate(nul);
        font.face = face.trimmed();
      }
      dev.put(r.u(8), font);
      break;
    }
    case U_EMR_CREATEPALETTE: dev.put(r.u(8), GdiOther{}); break;
    case U_EMR_ELLIPSE: dev.ellipse(r.rect(8)); break;
    case U_EMR_RECTANGLE: dev.rectangle(r.rect(8)); break;
    case U_EMR_ROUNDRECT: dev.roundRect(r.rect(8), r.size(24)); break;
    case U_EMR_ARC: dev.arc(r.rect(8), r.point(24), r.point(32), GdiDevice::ArcKind::Arc); break;
    case U_EMR_CHORD: dev.arc(r.rect(8), r.point(24), r.point(32), GdiDevice::ArcKind::Chord); break;
    case U_EMR_PIE: dev.arc(r.rect(8), r.point(24), r.point(32), GdiDevice::ArcKind::Pie); break;
    case U_EMR_ARCTO: dev.arc(r.rect(8), r.point(24), r.point(32), GdiDevice::ArcKind::ArcTo); break;
    case U_EMR_ANGLEARC: dev.angleArc(r.point(8), r.u(16), r.f(20), r.f(24)); break;
    case U_EMR_BEGINPATH: dev.beginPath(); break;
    case U_EMR_ENDPATH: dev.endPath(); break;
    case U_EMR_CLOSEFIGURE: dev.closeFigure(); break;
    case U_EMR_FILLPATH: dev.fillPath(); break;
    case U_EMR_STROKEANDFILLPATH: dev.strokeAndFillPath(); break;
    case U_EMR_STROKEPATH: dev.strokePath(); break;
    case U_EMR_SELECTCLIPPATH: dev.selectClipPath(r.i(8)); break;
    case U_EMR_ABORTPATH: dev.abortPath(); break;
    case U_EMR_EXTTEXTOUTA: text(dev, r, false); break;
    case U_EMR_EXTTEXTOUTW: text(dev, r, true); break;
    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT: {
      const quint32 rop = r.u(offsetof(U_EMRBITBLT, dwRop));
      const QRectF dest(r.point(offsetof(U_EMRBITBLT, Dest)), r.size(offsetof(U_EMRBITBLT, cDest)));
      if (r.u(offsetof(U_EMRBITBLT, cbBmiSrc)) == 0) {  // no bitmap: a pattern fill
        dev.patternFill(rop, dest.normalized());
        break;
      }
      bool bottomUp = false;
      const QImage image = r.dib(offsetof(U_EMRBITBLT, offBmiSrc), offsetof(U_EMRBITBLT, cbBmiSrc),
                                 offsetof(U_EMRBITBLT, offBitsSrc), offsetof(U_EMRBITBLT, cbBitsSrc), bottomUp);
      const QSizeF from = r.type == U_EMR_STRETCHBLT ? r.size(offsetof(U_EMRSTRETCHBLT, cSrc)) : dest.size();
      // The source of a blit is a device bitmap: its rows from the top.
      dev.bitmap(image, rop, dest, QRectF(r.point(offsetof(U_EMRBITBLT, Src)), from), false);
      break;
    }
    case U_EMR_STRETCHDIBITS: {
      bool bottomUp = false;
      const QImage image = r.dib(offsetof(U_EMRSTRETCHDIBITS, offBmiSrc), offsetof(U_EMRSTRETCHDIBITS, cbBmiSrc),
                                 offsetof(U_EMRSTRETCHDIBITS, offBitsSrc), offsetof(U_EMRSTRETCHDIBITS, cbBitsSrc), bottomUp);
      const QRectF dest(r.point(offsetof(U_EMRSTRETCHDIBITS, Dest)), r.size(offsetof(U_EMRSTRETCHDIBITS, cDest)));
      const QRectF source(r.point(offsetof(U_EMRSTRETCHDIBITS, Src)), r.size(offsetof(U_EMRSTRETCHDIBITS, cSrc)));
      dev.bitmap(image, r.u(offsetof(U_EMRSTRETCHDIBITS, dwRop)), dest, source, bottomUp);
      break;
    }
    case U_EMR_SETDIBITSTODEVICE: {
      bool bottomUp = false;
      const QImage image =
          r.dib(offsetof(U_EMRSETDIBITSTODEVICE, offBmiSrc), offsetof(U_EMRSETDIBITSTODEVICE, cbBmiSrc),
                offsetof(U_EMRSETDIBITSTODEVICE, offBitsSrc), offsetof(U_EMRSETDIBITSTODEVICE, cbBitsSrc), bottomUp);
      const QSizeF size = r.size(offsetof(U_EMRSETDIBITSTODEVICE, cSrc));
      const QRectF dest(r.point(offsetof(U_EMRSETDIBITSTODEVICE, Dest)), size);
      dev.bitmap(image, U_SRCCOPY, dest, QRectF(r.point(offsetof(U_EMRSETDIBITSTODEVICE, Src)), size), bottomUp);
      break;
    }
    default: break;  // palettes, comments (EMF+ among them) and the rest: nothing to draw
  }
}

// The length of the records from the header to the end record, or 0 when
// they do not run whole up to it.
qint64 recordsLength(const QByteArray& bytes) {
  const char* d = bytes.constData();
  const qint64 size = bytes.size();
  if (size < kMinHeader || u32(d) != U_EMR_HEADER || u32(d + 40) != kSignature) return 0;
  qint64 at = 0;
  for (;;) {
    if (size - at < 8) return 0;
    const quint32 type = u32(d + at);
    const quint32 length = u32(d + at + 4);
    if (length < 8 || length % 4 || length > size - at) return 0;
    at += length;
    if (type == U_EMR_EOF) return at;
  }
}

}  // namespace

std::optional<EmfPicture> EmfPicture::parse(const QByteArray& bytes) {
  const qint64 length = recordsLength(bytes);
  if (length == 0) return std::nullopt;
  EmfPicture e;
  e.data_ = bytes.left(qsizetype(length));
  Record header{U_EMR_HEADER, e.data_.constData(), u32(e.data_.constData() + 4)};
  // The frame is in hundredths of millimetres; the reference device tells
  // how many of its pixels make a millimetre.
  const QRectF frame = header.rect(24).normalized();
  const QSizeF device = header.size(72), millimetres = header.size(80);
  const bool known = device.width() > 0 && device.height() > 0 && millimetres.width() > 0 && millimetres.height() > 0;
  const double perMmX = known ? device.width() / millimetres.width() : 96 / 25.4;
  const double perMmY = known ? device.height() / millimetres.height() : 96 / 25.4;
  e.unitsPerMm_ = perMmX;
  if (frame.width() > 0 && frame.height() > 0) {
    e.deviceFrame_ = QRectF(frame.left() / 100 * perMmX, frame.top() / 100 * perMmY, frame.width() / 100 * perMmX,
                            frame.height() / 100 * perMmY);
    e.size_ = QSize(int(std::llround(frame.width() * 96.0 / 2540.0)), int(std::llround(frame.height() * 96.0 / 2540.0)));
  } else {
    // No frame: the bounds, in the device's pixels.
    const QRectF bounds = header.rect(8).normalized();
    e.deviceFrame_ = bounds.adjusted(0, 0, 1, 1);
    e.size_ = QSize(int(std::llround(e.deviceFrame_.width() / perMmX * 96 / 25.4)),
                    int(std::llround(e.deviceFrame_.height() / perMmY * 96 / 25.4)));
  }
  if (e.size_.isEmpty() || e.size_.width() > 100000 || e.size_.height() > 100000) return std::nullopt;
  if (!(e.deviceFrame_.width() > 0 && e.deviceFrame_.height() > 0)) return std::nullopt;
  return e;
}

void EmfPicture::play(QPainter& painter, const QRectF& target) const {
  if (!painter.isActive() || !(target.width() > 0 && target.height() > 0)) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  {
    GdiDevice dev(&painter, target, deviceFrame_, unitsPerMm_);
    const char* d = data_.constData();
    qint64 at = 0;
    while (at + 8 <= data_.size()) {
      Record r{u32(d + at), d + at, u32(d + at + 4)};
      if (r.length < 8 || r.length > data_.size() - at) break;
      playRecord(dev, r);
      if (r.type == U_EMR_EOF) break;
      at += r.length;
    }
  }
  painter.restore();
}

}  // namespace ostrivane::media
