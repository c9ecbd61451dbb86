#include "media/wmf.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>
#include <variant>
#include <vector>

#include "media/picture.h"
#include "platform/codepage.h"

namespace ostrivane::media {

using namespace ostrivane::platform;

namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr int kPlaceableSize = 22;
constexpr int kHeaderSize = 18;
constexpr int kMaxObjects = 4096;
constexpr int kMaxSavedStates = 256;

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

// A device-independent bitmap as Qt's BMP reader sees it: a file header in front.
QImage decodeDib(const char* p, qint64 length) {
  if (length < 12) return QImage();
  const quint32 headerSize = u32(p);
  int colours = 0, entry = 4, masks = 0;
  if (headerSize == 12) {
    const int bits = u16(p + 10);
    colours = bits <= 8 ? 1 << bits : 0;
    entry = 3;
  } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124) {
    if (length < 40) return QImage();
    const int bits = u16(p + 14);
    const quint32 compression = u32(p + 16);
    const quint32 used = u32(p + 32);
    colours = used ? int(std::min<quint32>(used, 256)) : (bits <= 8 ? 1 << bits : 0);
    if (headerSize == 40 && (compression == 3 || compression == 6)) masks = compression == 3 ? 12 : 16;
  } else {
    return QImage();
  }
  const qint64 offBits = 14 + qint64(headerSize) + masks + qint64(colours) * entry;
  QByteArray file;
  file.reserve(int(14 + length));
  file.append("BM", 2);
  auto put32 = [&file](quint32 v) {
    for (int i = 0; i < 4; ++i) file.append(char((v >> (8 * i)) & 0xFF));
  };
  put32(quint32(14 + length));
  put32(0);
  put32(quint32(offBits));
  file.append(p, int(length));
  const QImage image = firstImage(file, "bmp");
  return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

struct PenObject {
  QPen pen;
};
struct BrushObject {
  QBrush brush;
};
struct FontObject {
  int height = 0;  // logical; negative: character height, positive: cell height
  int escapement = 0;
  int weight = 400;
  bool italic = false, underline = false, strikeOut = false;
  QString face;
};
struct OtherObject {};  // palettes and regions: kept so that the indices stay right
using Object = std::variant<std::monostate, PenObject, BrushObject, FontObject, OtherObject>;

struct DcState {
  QPen pen{QColor(Qt::black), 0};
  QBrush brush{Qt::white};
  FontObject font;
  QColor textColour = Qt::black;
  QColor bkColour = Qt::white;
  bool bkOpaque = true;
  int textAlign = 0;
  Qt::FillRule fillRule = Qt::OddEvenFill;
  QPointF position;
  QPointF winOrg;
  QSizeF winExt;
  std::optional<QPainterPath> clip;  // device coordinates
  quint16 rop2 = 13;
};

class Player {
 public:
  Player(QPainter& painter, const QRectF& target, const QRect& frame, int objects)
      : p_(painter), target_(target) {
    state_.winOrg = frame.topLeft();
    state_.winExt = frame.size();
    objects_.resize(size_t(std::clamp(objects, 0, kMaxObjects)));
    maxFontPixels_ = std::max(256.0, 8 * std::max(target.width(), target.height()));
    applyTransform();
    applyState();
  }

  void play(const Record& r);

 private:
  QPainter& p_;
  QRectF target_;
  DcState state_;
  std::vector<DcState> saved_;
  std::vector<Object> objects_;
  double maxFontPixels_;

  double scaleX() const { return state_.winExt.width() ? target_.width() / state_.winExt.width() : 1; }
  double scaleY() const { return state_.winExt.height() ? target_.height() / state_.winExt.height() : 1; }
  QTransform transform() const {
    QTransform t;
    t.translate(target_.left(), target_.top());
    t.scale(scaleX(), scaleY());
    t.translate(-state_.winOrg.x(), -state_.winOrg.y());
    return t;
  }
  QPointF toDevice(QPointF logical) const { return transform().map(logical); }
  void applyTransform() { p_.setTransform(transform()); }
  void applyState() {
    p_.setPen(state_.pen);
    p_.setBrush(state_.brush);
    p_.setBackground(state_.bkColour);
    p_.setBackgroundMode(state_.bkOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
    // The clip is kept in device coordinates and never reaches past the target.
    p_.setTransform(QTransform());
    if (state_.clip) p_.setClipPath(*state_.clip);
    else p_.setClipRect(target_);
    applyTransform();
  }
  QPointF point(const Record& r, int i) const { return QPointF(r.word(i + 1), r.word(i)); }  // stored y, x
  // A rectangle stored bottom, right, top, left from word i on.
  QRectF box(const Record& r, int i) const {
    return QRectF(QPointF(r.word(i + 3), r.word(i + 2)), QPointF(r.word(i + 1), r.word(i))).normalized();
  }
  int addObject(Object o) {
    for (size_t i = 0; i < objects_.size(); ++i)
      if (std::holds_alternative<std::monostate>(objects_[i])) {
        objects_[i] = std::move(o);
        return int(i);
      }
    if (objects_.size() < size_t(kMaxObjects)) {
      objects_.push_back(std::move(o));
      return int(objects_.size() - 1);
    }
    return -1;
  }
  void clipTo(const QPainterPath& device, bool exclude) {
    QPainterPath current;
    if (state_.clip) {
      current = *state_.clip;
    } else {
      current.addRect(target_);
    }
    state_.clip = exclude ? current.subtracted(device) : current.intersected(device);
    applyState();
  }
  QPolygonF points(const Record& r, int first, int count) const {
    QPolygonF poly;
    if (count <= 0 || !r.has(2 * first, 4 * count)) return poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i) poly.append(QPointF(r.word(first + 2 * i), r.word(first + 2 * i + 1)));
    return poly;
  }
  void bitmap(const Record& r, quint32 rop, QRectF dest, QRectF source, int dibWord);
  void fillRop(quint32 rop, const QRectF& area);
  void text(QPointF at, const QString& s, const std::vector<int>& dx, quint16 options, std::optional<QRectF> rect);
  void arc(const Record& r, int kind);
  QFont deviceFont(double& ascent, double& descent) const;
};

QPainter::CompositionMode compositionOf(quint32 rop) {
  switch (rop) {
    case 0x00EE0086: return QPainter::RasterOp_SourceOrDestination;   // SRCPAINT
    case 0x008800C6: return QPainter::RasterOp_SourceAndDestination;  // SRCAND
    case 0x00660046: return QPainter::RasterOp_SourceXorDestination;  // SRCINVERT
    case 0x00330008: return QPainter::RasterOp_NotSource;             // NOTSRCCOPY
    case 0x00440328: return QPainter::RasterOp_SourceAndNotDestination;
    case 0x00BB0226: return QPainter::RasterOp_NotSourceOrDestination;
    case 0x001100A6: return QPainter::RasterOp_NotSourceAndNotDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

void Player::fillRop(quint32 rop, const QRectF& area) {
  p_.save();
  p_.setPen(Qt::NoPen);
  switch (rop) {
    case 0x00000042: p_.setBrush(Qt::black); break;  // BLACKNESS
    case 0x00FF0062: p_.setBrush(Qt::white); break;  // WHITENESS
    case 0x00550009:                                 // DSTINVERT
      p_.setCompositionMode(QPainter::RasterOp_NotDestination);
      p_.setBrush(Qt::black);
      break;
    case 0x005A0049:  // PATINVERT
      p_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p_.setBrush(state_.brush);
      break;
    case 0x00AA0029: p_.restore(); return;  // the destination unchanged
    default: p_.setBrush(state_.brush); break;
  }
  p_.drawRect(area);
  p_.restore();
}

void Player::bitmap(const Record& r, quint32 rop, QRectF dest, QRectF source, int dibWord) {
  if (!r.has(2 * dibWord, 12)) return;
  QImage dib = decodeDib(r.params + 2 * dibWord, r.length - 2 * dibWord);
  if (dib.isNull()) return;
  // Source rectangles count rows from the bottom of a bottom-up bitmap.
  const qint32 storedHeight = qint32(r.has(2 * dibWord + 8, 4) && u32(r.params + 2 * dibWord) != 12
                                         ? u32(r.params + 2 * dibWord + 8)
                                         : 1);
  if (source.isEmpty()) source = QRectF(0, 0, dib.width(), dib.height());
  if (storedHeight > 0) source.moveTop(dib.height() - source.top() - source.height());
  p_.save();
  p_.setCompositionMode(compositionOf(rop));
  QRectF d = dest.normalized();
  QImage picture = dib;
  if (dest.width() < 0 || dest.height() < 0) picture = dib.mirrored(dest.width() < 0, dest.height() < 0);
  p_.drawImage(d, picture, source);
  p_.restore();
}

QFont Player::deviceFont(double& ascent, double& descent) const {
  QFont font(state_.font.face.isEmpty() ? QStringLiteral("Arial") : state_.font.face);
  const double sy = std::abs(scaleY());
  double pixels = state_.font.height == 0 ? 12.0 : std::abs(state_.font.height) * sy;
  pixels = std::clamp(pixels, 1.0, maxFontPixels_);
  font.setPixelSize(std::max(1, int(std::lround(pixels))));
  if (state_.font.height > 0) {
    // A positive height is the cell height, leading included.
    const double cell = QFontMetricsF(font).height();
    if (cell > 0) font.setPixelSize(std::max(1, int(std::lround(pixels * pixels / cell))));
  }
  font.setWeight(QFont::Weight(std::clamp(state_.font.weight ? state_.font.weight : 400, 1, 1000)));
  font.setItalic(state_.font.italic);
  font.setUnderline(state_.font.underline);
  font.setStrikeOut(state_.font.strikeOut);
  const double sx = std::abs(scaleX());
  if (sy > 0 && std::abs(sx - sy) > 1e-6 * sy)
    font.setStretch(std::clamp(int(std::lround(100 * sx / sy)), 1, 4000));
  QFontMetricsF m(font);
  ascent = m.ascent();
  descent = m.descent();
  return font;
}

void Player::text(QPointF at, const QString& s, const std::vector<int>& dx, quint16 options,
                  std::optional<QRectF> rect) {
  const bool updateCp = state_.textAlign & 1;
  if (updateCp) at = state_.position;
  double ascent = 0, descent = 0;
  const QFont font = deviceFont(ascent, descent);
  QFontMetricsF metrics(font);
  const double sx = scaleX();
  // Character advances in device units: the stored ones when there are.
  std::vector<double> advance;
  advance.reserve(size_t(s.size()));
  double width = 0;
  for (int i = 0; i < s.size(); ++i) {
    const double a = size_t(i) < dx.size() ? dx[size_t(i)] * std::abs(sx) : metrics.horizontalAdvance(s[i]);
    advance.push_back(a);
    width += a;
  }
  QPointF origin = toDevice(at);
  p_.save();
  p_.setTransform(QTransform());
  if (rect) {
    const QRectF r = transform().mapRect(*rect);
    if (options & 0x0002) p_.fillRect(r, state_.bkColour);  // ETO_OPAQUE
    if (options & 0x0004) p_.setClipRect(r, Qt::IntersectClip);
  }
  p_.translate(origin);
  if (state_.font.escapement) p_.rotate(-state_.font.escapement / 10.0);
  double x = 0;
  switch (state_.textAlign & 6) {
    case 2: x = -width; break;      // TA_RIGHT
    case 6: x = -width / 2; break;  // TA_CENTER
    default: break;
  }
  double baseline = ascent;  // TA_TOP
  if ((state_.textAlign & 24) == 24) baseline = 0;
  else if (state_.textAlign & 8) baseline = -descent;
  if (state_.bkOpaque && !(rect && (options & 0x0002)))
    p_.fillRect(QRectF(x, baseline - ascent, width, ascent + descent), state_.bkColour);
  p_.setFont(font);
  p_.setPen(state_.textColour);
  p_.setBackgroundMode(Qt::TransparentMode);
  if (dx.empty()) {
    p_.drawText(QPointF(x, baseline), s);
  } else {
    for (int i = 0; i < s.size(); ++i) {
      p_.drawText(QPointF(x, baseline), QString(s[i]));
      x += advance[size_t(i)];
    }
  }
  p_.restore();
  if (updateCp) state_.position = at + QPointF(sx ? width / sx : 0, 0);
}

void Player::arc(const Record& r, int kind) {
  // Stored: yEnd, xEnd, yStart, xStart, bottom, right, top, left.
  const QPointF end(r.word(1), r.word(0));
  const QPointF start(r.word(3), r.word(2));
  const QRectF bounds = box(r, 4);
  if (bounds.isEmpty()) return;
  const QPointF c = bounds.center();
  auto angle = [&](QPointF q) {
    // Angles on the ellipse itself, counter-clockwise as seen on the screen.
    const double nx = (q.x() - c.x()) / (bounds.width() / 2);
    const double ny = (q.y() - c.y()) / (bounds.height() / 2);
    return qRadiansToDegrees(std::atan2(-ny, nx));
  };
  const double a0 = angle(start);
  double span = angle(end) - a0;
  while (span <= 0) span += 360;
  const int qa = int(std::lround(a0 * 16)), qs = int(std::lround(span * 16));
  if (kind == 0) p_.drawArc(bounds, qa, qs);
  else if (kind == 1) p_.drawPie(bounds, qa, qs);
  else p_.drawChord(bounds, qa, qs);
}

void Player::play(const Record& r) {
  switch (r.function) {
    case 0x0201: state_.bkColour = colorRef(r.dword(0)); applyState(); break;        // SETBKCOLOR
    case 0x0102: state_.bkOpaque = r.uword(0) == 2; applyState(); break;            // SETBKMODE
    case 0x0209: state_.textColour = colorRef(r.dword(0)); break;                   // SETTEXTCOLOR
    case 0x012E: state_.textAlign = r.uword(0); break;                              // SETTEXTALIGN
    case 0x0106: state_.fillRule = r.uword(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
    case 0x0104: state_.rop2 = r.uword(0); break;                                   // SETROP2
    case 0x020B: state_.winOrg = point(r, 0); applyTransform(); break;              // SETWINDOWORG
    case 0x020C: {                                                                  // SETWINDOWEXT
      const QPointF e = point(r, 0);
      if (e.x() != 0 && e.y() != 0) state_.winExt = QSizeF(e.x(), e.y());
      applyTransform();
      break;
    }
    case 0x020F: state_.winOrg += point(r, 0); applyTransform(); break;  // OFFSETWINDOWORG
    case 0x0410: {                                                       // SCALEWINDOWEXT
      const int yDen = r.word(0), yNum = r.word(1), xDen = r.word(2), xNum = r.word(3);
      if (yDen && xDen && yNum && xNum)
        state_.winExt = QSizeF(state_.winExt.width() * xNum / xDen, state_.winExt.height() * yNum / yDen);
      applyTransform();
      break;
    }
    case 0x001E:  // SAVEDC
      if (saved_.size() < size_t(kMaxSavedStates)) saved_.push_back(state_);
      break;
    case 0x0127: {  // RESTOREDC
      const int n = r.word(0);
      size_t keep = saved_.size();
      if (n < 0) keep = size_t(std::max<qint64>(0, qint64(saved_.size()) + n));
      else if (n > 0) keep = std::min(saved_.size(), size_t(n - 1));
      if (keep < saved_.size()) {
        state_ = saved_[keep];
        saved_.resize(keep);
        applyTransform();
        applyState();
      }
      break;
    }
    case 0x02FA: {  // CREATEPENINDIRECT: style, width (x, y), colour
      const int style = r.uword(0) & 0x0F;
      QPen pen(colorRef(r.dword(3)));
      pen.setWidthF(std::abs(r.word(1)));
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
      switch (style) {
        case 1: pen.setStyle(Qt::DashLine); break;
        case 2: pen.setStyle(Qt::DotLine); break;
        case 3: pen.setStyle(Qt::DashDotLine); break;
        case 4: pen.setStyle(Qt::DashDotDotLine); break;
        case 5: pen.setStyle(Qt::NoPen); break;
        default: break;
      }
      addObject(PenObject{pen});
      break;
    }
    case 0x02FC: {  // CREATEBRUSHINDIRECT: style, colour, hatch
      const int style = r.uword(0);
      const QColor colour = colorRef(r.dword(1));
      QBrush brush(colour);
      if (style == 1) {
        brush = Qt::NoBrush;
      } else if (style == 2) {
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        brush = QBrush(colour, hatches[std::min<int>(r.uword(3), 5)]);
      }
      addObject(BrushObject{brush});
      break;
    }
    case 0x0142: {  // DIBCREATEPATTERNBRUSH: style, usage, bitmap
      QImage pattern = r.has(4, 12) ? decodeDib(r.params + 4, r.length - 4) : QImage();
      addObject(BrushObject{pattern.isNull() ? QBrush(Qt::gray) : QBrush(pattern)});
      break;
    }
    case 0x01F9:  // CREATEPATTERNBRUSH (an old device bitmap): a plain grey will do
      addObject(BrushObject{QBrush(Qt::gray)});
      break;
    case 0x02FB: {  // CREATEFONTINDIRECT
      FontObject f;
      f.height = r.word(0);
      f.escapement = r.word(2);
      f.weight = r.word(4);
      if (r.has(10, 3)) {
        f.italic = r.params[10];
        f.underline = r.params[11];
        f.strikeOut = r.params[12];
      }
      if (r.has(18, 1)) {
        const int n = std::min(32, r.length - 18);
        QByteArray face(r.params + 18, n);
        const int nul = face.indexOf('\0');
        if (nul >= 0) face.truncate(nul);
        f.face = cp1252::decode(face).trimmed();
      }
      addObject(f);
      break;
    }
    case 0x00F7:  // CREATEPALETTE
    case 0x06FF:  // CREATEREGION
      addObject(OtherObject{});
      break;
    case 0x012D: {  // SELECTOBJECT
      const int i = r.uword(0);
      if (size_t(i) >= objects_.size()) break;
      const Object& o = objects_[size_t(i)];
      if (auto* pen = std::get_if<PenObject>(&o)) state_.pen = pen->pen;
      else if (auto* brush = std::get_if<BrushObject>(&o)) state_.brush = brush->brush;
      else if (auto* font = std::get_if<FontObject>(&o)) state_.font = *font;
      applyState();
      break;
    }
    case 0x01F0: {  // DELETEOBJECT
      const int i = r.uword(0);
      if (size_t(i) < objects_.size()) objects_[size_t(i)] = std::monostate{};
      break;
    }
    case 0x0214: state_.position = point(r, 0); break;  // MOVETO
    case 0x0213: {                                       // LINETO
      const QPointF to = point(r, 0);
      p_.drawLine(state_.position, to);
      state_.position = to;
      break;
    }
    case 0x0324:  // POLYGON
    case 0x0325: {  // POLYLINE
      const QPolygonF poly = points(r, 1, r.word(0));
      if (poly.isEmpty()) break;
      if (r.function == 0x0325) p_.drawPolyline(poly);
      else p_.drawPolygon(poly, state_.fillRule);
      break;
    }
    case 0x0538: {  // POLYPOLYGON: count, counts, points
      const int n = r.word(0);
      if (n <= 0 || !r.has(2, 2 * n)) break;
      QPainterPath path;
      path.setFillRule(state_.fillRule);
      int at = 1 + n;
      for (int i = 0; i < n; ++i) {
        const int count = r.word(1 + i);
        const QPolygonF poly = points(r, at, count);
        if (poly.isEmpty()) break;
        path.addPolygon(poly);
        path.closeSubpath();
        at += 2 * count;
      }
      p_.drawPath(path);
      break;
    }
    case 0x041B: p_.drawRect(box(r, 0)); break;  // RECTANGLE
    case 0x061C: {                               // ROUNDRECT: height, width, bottom, right, top, left
      p_.drawRoundedRect(box(r, 2), std::abs(r.word(1)) / 2.0, std::abs(r.word(0)) / 2.0);
      break;
    }
    case 0x0418: p_.drawEllipse(box(r, 0)); break;  // ELLIPSE
    case 0x0817: arc(r, 0); break;                  // ARC
    case 0x081A: arc(r, 1); break;                  // PIE
    case 0x0830: arc(r, 2); break;                  // CHORD
    case 0x041F: {                                  // SETPIXEL: colour, y, x
      const QPointF at(r.word(3), r.word(2));
      p_.fillRect(QRectF(at, QSizeF(1 / std::abs(scaleX()), 1 / std::abs(scaleY()))), colorRef(r.dword(0)));
      break;
    }
    case 0x0416: {  // INTERSECTCLIPRECT
      QPainterPath path;
      path.addRect(transform().mapRect(box(r, 0)));
      clipTo(path, false);
      break;
    }
    case 0x0415: {  // EXCLUDECLIPRECT
      QPainterPath path;
      path.addRect(transform().mapRect(box(r, 0)));
      clipTo(path, true);
      break;
    }
    case 0x012C:  // SELECTCLIPREGION (regions are not kept): no clipping
      state_.clip.reset();
      applyState();
      break;
    case 0x0521: {  // TEXTOUT: count, string (padded), y, x
      const int n = r.word(0);
      if (n <= 0 || !r.has(2, n)) break;
      const int after = 2 + ((n + 1) & ~1);
      const QString s = cp1252::decode(r.params + 2, n);
      text(QPointF(r.has(after + 2, 2) ? s16(r.params + after + 2) : 0, r.has(after, 2) ? s16(r.params + after) : 0), s,
           {}, 0, std::nullopt);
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
      QString s;
      std::vector<int> dx;
      if (n > 0 && r.has(offset, n)) {
        s = cp1252::decode(r.params + offset, n);
        const int dxAt = offset + ((n + 1) & ~1);
        if (r.has(dxAt, 2 * n))
          for (int i = 0; i < n; ++i) dx.push_back(s16(r.params + dxAt + 2 * i));
      }
      if (s.isEmpty() && rect && (options & 0x0002)) {
        p_.fillRect(*rect, state_.bkColour);
        break;
      }
      if (!s.isEmpty()) text(at, s, dx, options, rect);
      break;
    }
    case 0x061D: {  // PATBLT: rop, height, width, y, x
      fillRop(r.dword(0), QRectF(r.word(5), r.word(4), r.word(3), r.word(2)).normalized());
      break;
    }
    case 0x0940: {  // DIBBITBLT
      const quint32 rop = r.dword(0);
      if (r.words() == 9) {  // no bitmap: a pattern fill
        fillRop(rop, QRectF(r.word(8), r.word(7), r.word(6), r.word(5)).normalized());
        break;
      }
      // ySrc, xSrc, height, width, yDst, xDst, bitmap
      const QRectF dest(r.word(7), r.word(6), r.word(5), r.word(4));
      const QRectF source(r.word(3), r.word(2), r.word(5), r.word(4));
      bitmap(r, rop, dest, source, 8);
      break;
    }
    case 0x0B41: {  // DIBSTRETCHBLT
      const quint32 rop = r.dword(0);
      if (r.words() == 11) {
        fillRop(rop, QRectF(r.word(10), r.word(9), r.word(8), r.word(7)).normalized());
        break;
      }
      // srcHeight, srcWidth, ySrc, xSrc, destHeight, destWidth, yDst, xDst, bitmap
      const QRectF source(r.word(5), r.word(4), r.word(3), r.word(2));
      const QRectF dest(r.word(9), r.word(8), r.word(7), r.word(6));
      bitmap(r, rop, dest, source, 10);
      break;
    }
    case 0x0F43: {  // STRETCHDIB: rop, usage, srcHeight, srcWidth, ySrc, xSrc, destHeight, destWidth, yDst, xDst, bitmap
      const quint32 rop = r.dword(0);
      const QRectF source(r.word(6), r.word(5), r.word(4), r.word(3));
      const QRectF dest(r.word(10), r.word(9), r.word(8), r.word(7));
      bitmap(r, rop, dest, source, 11);
      break;
    }
    default: break;  // mapping mode, viewport, palette and the rest: nothing to draw
  }
}

}  // namespace

std::optional<WmfPicture> WmfPicture::parse(const QByteArray& bytes) {
  WmfPicture w;
  const char* d = bytes.constData();
  const qint64 size = bytes.size();
  int at = 0;
  bool placeable = false;
  if (size >= kPlaceableSize && u32(d) == kPlaceableKey) {
    placeable = true;
    const QPoint topLeft(s16(d + 6), s16(d + 8));
    const QPoint bottomRight(s16(d + 10), s16(d + 12));
    w.frame_ = QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
    int inch = u16(d + 14);
    if (inch == 0) inch = 1440;
    w.size_ = QSize(int(std::lround(std::abs(w.frame_.width()) * 96.0 / inch)),
                    int(std::lround(std::abs(w.frame_.height()) * 96.0 / inch)));
    at = kPlaceableSize;
  }
  if (size < at + kHeaderSize) return std::nullopt;
  const quint16 type = u16(d + at), headerWords = u16(d + at + 2);
  if ((type != 1 && type != 2) || headerWords != 9) return std::nullopt;
  w.objects_ = u16(d + at + 10);
  at += kHeaderSize;
  w.firstRecord_ = at;
  // The records must run whole up to the end record: a cut file is refused.
  std::optional<QRect> window;
  QPoint origin;
  for (;;) {
    if (size - at < 6) return std::nullopt;
    const quint32 words = u32(d + at);
    const quint16 function = u16(d + at + 4);
    if (function == 0x0000) break;
    if (words < 3 || qint64(words) * 2 > size - at) return std::nullopt;
    if (function == 0x020B && words >= 5) origin = QPoint(s16(d + at + 8), s16(d + at + 6));
    if (function == 0x020C && words >= 5 && !window)
      window = QRect(origin, QSize(s16(d + at + 8), s16(d + at + 6)));
    at += int(words * 2);
  }
  if (!placeable) {
    if (!window || window->width() == 0 || window->height() == 0) return std::nullopt;
    w.frame_ = *window;
    w.size_ = QSize(std::abs(window->width()), std::abs(window->height()));
  }
  if (w.frame_.width() == 0 || w.frame_.height() == 0 || w.size_.isEmpty()) return std::nullopt;
  w.data_ = bytes.left(at + 6);
  return w;
}

void WmfPicture::play(QPainter& painter, const QRectF& target) const {
  if (!painter.isActive() || !(target.width() > 0 && target.height() > 0)) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setClipRect(target, Qt::IntersectClip);
  {
    Player player(painter, target, frame_, objects_);
    const char* d = data_.constData();
    int at = firstRecord_;
    while (at + 6 <= data_.size()) {
      const quint32 words = u32(d + at);
      Record r;
      r.function = u16(d + at + 4);
      if (r.function == 0 || words < 3) break;
      r.params = d + at + 6;
      r.length = int(words * 2 - 6);
      player.play(r);
      at += int(words * 2);
    }
  }
  painter.restore();
}

}  // namespace ostrivane::media
