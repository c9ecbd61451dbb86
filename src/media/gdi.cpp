#include "media/gdi.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace ostrivane::media {

namespace {

constexpr quint32 kStockFlag = 0x80000000u;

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

double scaleOf(const QTransform& t) { return std::sqrt(std::abs(t.determinant())); }

}  // namespace

GdiBrush GdiBrush::of(int style, QColor colour, int hatch) {
  if (style == 1) return GdiBrush{QBrush(Qt::NoBrush)};
  if (style == 2) {
    static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                             Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return GdiBrush{QBrush(colour, hatches[std::clamp(hatch, 0, 5)])};
  }
  return GdiBrush{QBrush(colour)};
}

GdiDevice::GdiDevice(QPainter* painter, const QRectF& target, const QRectF& deviceFrame, double deviceUnitsPerMm)
    : p_(painter), target_(target), unitsPerMm_(deviceUnitsPerMm > 0 ? deviceUnitsPerMm : 96 / 25.4) {
  const QRectF frame = deviceFrame.normalized();
  if (frame.width() > 0 && frame.height() > 0) {
    deviceToTarget_.translate(target.left(), target.top());
    deviceToTarget_.scale(target.width() / frame.width(), target.height() / frame.height());
    deviceToTarget_.translate(-frame.left(), -frame.top());
  } else {
    deviceToTarget_.translate(target.left() - frame.left(), target.top() - frame.top());
  }
  maxFontPixels_ = std::max(256.0, 8 * std::max(target.width(), target.height()));
  if (p_) {
    p_->save();
    applyClip();
  }
}

GdiDevice::~GdiDevice() {
  if (p_) p_->restore();
}

void GdiDevice::setMapMode(int mode) {
  if (mode >= MmText && mode <= MmAnisotropic) state_.mapMode = mode;
}
void GdiDevice::setWindowOrg(QPointF p) { state_.winOrg = p; }
void GdiDevice::setViewportOrg(QPointF p) { state_.vpOrg = p; }
namespace {
// An extent a mapping can divide by, and that repeated scaling has not run out of range.
bool usableExtent(QSizeF s) {
  auto usable = [](double v) { return std::abs(v) >= 1e-9 && std::abs(v) < 1e12; };
  return usable(s.width()) && usable(s.height());
}
}  // namespace

void GdiDevice::setWindowExt(QSizeF s) {
  if (usableExtent(s)) state_.winExt = s;
}
void GdiDevice::setViewportExt(QSizeF s) {
  if (usableExtent(s)) state_.vpExt = s;
}
void GdiDevice::scaleWindowExt(double xNum, double xDen, double yNum, double yDen) {
  if (xNum && xDen && yNum && yDen) setWindowExt(QSizeF(state_.winExt.width() * xNum / xDen, state_.winExt.height() * yNum / yDen));
}
void GdiDevice::scaleViewportExt(double xNum, double xDen, double yNum, double yDen) {
  if (xNum && xDen && yNum && yDen) setViewportExt(QSizeF(state_.vpExt.width() * xNum / xDen, state_.vpExt.height() * yNum / yDen));
}

void GdiDevice::modifyWorldTransform(const QTransform& t, int mode) {
  switch (mode) {
    case 1: state_.world = QTransform(); break;
    case 2: state_.world = t * state_.world; break;  // t is applied first
    case 3: state_.world = state_.world * t; break;
    case 4: state_.world = t; break;
    default: break;
  }
}

QTransform GdiDevice::logicalToDevice() const {
  const State& s = state_;
  double sx = 1, sy = 1;
  switch (s.mapMode) {
    case MmText: break;
    case MmLoMetric: sx = unitsPerMm_ * 0.1, sy = -sx; break;
    case MmHiMetric: sx = unitsPerMm_ * 0.01, sy = -sx; break;
    case MmLoEnglish: sx = unitsPerMm_ * 0.254, sy = -sx; break;
    case MmHiEnglish: sx = unitsPerMm_ * 0.0254, sy = -sx; break;
    case MmTwips: sx = unitsPerMm_ * 25.4 / 1440, sy = -sx; break;
    default:
      sx = s.vpExt.width() / s.winExt.width();
      sy = s.vpExt.height() / s.winExt.height();
      if (s.mapMode == MmIsotropic) {
        // The smaller scale on both axes, each keeping its sign.
        const double m = std::min(std::abs(sx), std::abs(sy));
        sx = std::copysign(m, sx);
        sy = std::copysign(m, sy);
      }
      break;
  }
  const QTransform page(sx, 0, 0, sy, s.vpOrg.x() - s.winOrg.x() * sx, s.vpOrg.y() - s.winOrg.y() * sy);
  return s.world * page;
}

int GdiDevice::add(GdiObject o) {
  for (size_t i = 0; i < objects_.size(); ++i)
    if (std::holds_alternative<std::monostate>(objects_[i])) {
      objects_[i] = std::move(o);
      return int(i);
    }
  if (objects_.size() >= size_t(kMaxGdiObjects)) return -1;
  objects_.push_back(std::move(o));
  return int(objects_.size() - 1);
}

void GdiDevice::put(quint32 index, GdiObject o) {
  if (index >= quint32(kMaxGdiObjects)) return;
  if (objects_.size() <= index) objects_.resize(index + 1);
  objects_[index] = std::move(o);
}

void GdiDevice::select(quint32 index) {
  if (index & kStockFlag) {
    selectStock(index & ~kStockFlag);
    return;
  }
  if (index >= objects_.size()) return;
  const GdiObject& o = objects_[index];
  if (auto* pen = std::get_if<GdiPen>(&o)) state_.pen = *pen;
  else if (auto* brush = std::get_if<GdiBrush>(&o)) state_.brush = *brush;
  else if (auto* font = std::get_if<GdiFont>(&o)) state_.font = *font;
}

void GdiDevice::selectStock(quint32 stock) {
  switch (stock) {
    case 0: state_.brush.brush = QBrush(Qt::white); break;
    case 1: state_.brush.brush = QBrush(QColor(192, 192, 192)); break;
    case 2: state_.brush.brush = QBrush(QColor(128, 128, 128)); break;
    case 3: state_.brush.brush = QBrush(QColor(64, 64, 64)); break;
    case 4: state_.brush.brush = QBrush(Qt::black); break;
    case 5: state_.brush.brush = QBrush(Qt::NoBrush); break;
    case 6: state_.pen = GdiPen{0, 0, Qt::white}; break;
    case 7: state_.pen = GdiPen{0, 0, Qt::black}; break;
    case 8: state_.pen = GdiPen{5, 0, Qt::black}; break;
    case 18: state_.brush.brush = QBrush(Qt::white); break;  // DC_BRUSH
    case 19: state_.pen = GdiPen{0, 0, Qt::black}; break;   // DC_PEN
    default:
      if (stock >= 10 && stock <= 17) state_.font = GdiFont{};
      break;
  }
}

void GdiDevice::remove(quint32 index) {
  if (index < objects_.size()) objects_[index] = std::monostate{};
}

void GdiDevice::save() {
  if (saved_.size() < size_t(kMaxSavedStates)) saved_.push_back(state_);
}

void GdiDevice::restore(int which) {
  size_t keep = saved_.size();
  if (which < 0) keep = size_t(std::max<qint64>(0, qint64(saved_.size()) + which));
  else if (which > 0) keep = std::min(saved_.size(), size_t(which - 1));
  if (keep >= saved_.size()) return;
  state_ = saved_[keep];
  saved_.resize(keep);
  applyClip();
}

// ---- figures

void GdiDevice::output(const QPainterPath& logical, bool fill, bool stroke) {
  const QPainterPath device = logicalToDevice().map(logical);
  if (state_.inPath) {
    state_.path.addPath(device);
    return;
  }
  draw(device, fill, stroke);
}

QPen GdiDevice::painterPen(QTransform& deviceToPen, QTransform& penToTarget) const {
  deviceToPen = QTransform();
  penToTarget = deviceToTarget_;
  const GdiPen& g = state_.pen;
  const int style = g.style & 0x0F;
  if (style == 5) return QPen(Qt::NoPen);
  QPen pen(g.colour);
  // GDI draws a pen narrower than one pixel one pixel wide, on each axis on
  // its own: under uneven scales a pen wide enough across horizontal lines
  // can still be too thin for the vertical ones.
  const double device = g.width * scaleOf(logicalToDevice());
  const double across = device * std::abs(deviceToTarget_.m11()), down = device * std::abs(deviceToTarget_.m22());
  if (across < 1 && down < 1) {
    pen.setWidthF(0);
  } else if (across < 1 || down < 1) {
    // Stroked one unit wide in a space that the target stretches to the
    // widths wanted on each axis.
    const QTransform widths = QTransform::fromScale(std::max(1.0, across), std::max(1.0, down));
    deviceToPen = deviceToTarget_ * widths.inverted();
    penToTarget = widths;
    pen.setWidthF(1);
  } else {
    pen.setWidthF(device);
  }
  switch (style) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2:
    case 8: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    default: break;
  }
  switch (g.style & 0x0F00) {
    case 0x100: pen.setCapStyle(Qt::SquareCap); break;
    case 0x200: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
  }
  switch (g.style & 0xF000) {
    case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
    case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
    default: pen.setJoinStyle(Qt::RoundJoin); break;
  }
  return pen;
}

void GdiDevice::addBounds(const QRectF& device) {
  drew_ = true;
  const QRectF r = device.normalized();
  bounds_ = bounds_.isNull() ? r : bounds_.united(r);
}

void GdiDevice::draw(const QPainterPath& device, bool fill, bool stroke) {
  if (state_.rop2 == 11) return;  // R2_NOP
  addBounds(device.boundingRect());
  if (!p_) return;
  QPainterPath path = device;
  path.setFillRule(state_.fillRule);
  p_->setBackground(state_.bkColour);
  p_->setBackgroundMode(state_.bkOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
  if (state_.rop2 == 7) p_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);  // R2_XORPEN
  else if (state_.rop2 == 6) p_->setCompositionMode(QPainter::RasterOp_NotDestination);   // R2_NOT
  if (fill) {
    p_->setTransform(deviceToTarget_);
    p_->setPen(Qt::NoPen);
    p_->setBrush(state_.brush.brush);
    p_->drawPath(path);
  }
  if (stroke) {
    QTransform deviceToPen, penToTarget;
    p_->setPen(painterPen(deviceToPen, penToTarget));
    p_->setBrush(Qt::NoBrush);
    p_->setTransform(penToTarget);
    p_->drawPath(deviceToPen.map(path));
  }
  p_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void GdiDevice::moveTo(QPointF p) {
  state_.position = p;
  if (state_.inPath) state_.path.moveTo(logicalToDevice().map(p));
}

void GdiDevice::lineTo(QPointF p) {
  QPolygonF line;
  line << p;
  polylineTo(line);
}

void GdiDevice::polylineTo(const QPolygonF& points) {
  if (points.isEmpty()) return;
  if (state_.inPath) {
    // The figure goes on from the current position.
    const QTransform t = logicalToDevice();
    if (state_.path.elementCount() == 0) state_.path.moveTo(t.map(state_.position));
    for (QPointF q : points) state_.path.lineTo(t.map(q));
  } else {
    QPolygonF all;
    all << state_.position << points;
    QPainterPath path;
    path.addPolygon(all);
    draw(logicalToDevice().map(path), false, true);
  }
  state_.position = points.last();
}

void GdiDevice::polyline(const QPolygonF& points) {
  if (points.size() < 2) return;
  QPainterPath path;
  path.addPolygon(points);
  output(path, false, true);  // an open figure is never filled
}

void GdiDevice::polyPolyline(const std::vector<QPolygonF>& polylines) {
  QPainterPath path;
  for (const QPolygonF& p : polylines)
    if (p.size() >= 2) path.addPolygon(p);
  output(path, false, true);
}

void GdiDevice::polygon(const QPolygonF& points) {
  if (points.size() < 2) return;
  QPainterPath path;
  path.addPolygon(points);
  path.closeSubpath();
  output(path, true, true);
}

void GdiDevice::polyPolygon(const std::vector<QPolygonF>& polygons) {
  QPainterPath path;
  for (const QPolygonF& p : polygons) {
    if (p.size() < 2) continue;
    path.addPolygon(p);
    path.closeSubpath();
  }
  output(path, true, true);
}

void GdiDevice::polyBezier(const QPolygonF& points) {
  if (points.size() < 4) return;
  QPainterPath path(points[0]);
  for (qsizetype i = 1; i + 2 < points.size(); i += 3) path.cubicTo(points[i], points[i + 1], points[i + 2]);
  output(path, false, true);
}

void GdiDevice::polyBezierTo(const QPolygonF& points) {
  if (points.size() < 3) return;
  QPainterPath path(state_.position);
  qsizetype i = 0;
  for (; i + 2 < points.size(); i += 3) path.cubicTo(points[i], points[i + 1], points[i + 2]);
  if (state_.inPath) {
    const QPainterPath device = logicalToDevice().map(path);
    if (state_.path.elementCount() == 0) state_.path.moveTo(device.elementAt(0));
    for (int e = 1; e < device.elementCount(); e += 3)
      state_.path.cubicTo(device.elementAt(e), device.elementAt(e + 1), device.elementAt(e + 2));
  } else {
    draw(logicalToDevice().map(path), false, true);
  }
  state_.position = points[i - 1];
}

void GdiDevice::rectangle(const QRectF& box) {
  QPainterPath path;
  path.addRect(box.normalized());
  output(path, true, true);
}

void GdiDevice::roundRect(const QRectF& box, QSizeF corner) {
  QPainterPath path;
  path.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
  output(path, true, true);
}

void GdiDevice::ellipse(const QRectF& box) {
  QPainterPath path;
  path.addEllipse(box.normalized());
  output(path, true, true);
}

QPainterPath GdiDevice::arcPath(const QRectF& box, QPointF start, QPointF end, ArcKind kind) const {
  const QRectF bounds = box.normalized();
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
  if (state_.arcClockwise) span -= 360;
  QPainterPath path;
  switch (kind) {
    case ArcKind::Pie:
      path.moveTo(c);
      path.arcTo(bounds, a0, span);
      path.closeSubpath();
      break;
    case ArcKind::Chord:
      path.arcMoveTo(bounds, a0);
      path.arcTo(bounds, a0, span);
      path.closeSubpath();
      break;
    case ArcKind::ArcTo:
      path.moveTo(state_.position);
      path.arcTo(bounds, a0, span);
      break;
    case ArcKind::Arc:
      path.arcMoveTo(bounds, a0);
      path.arcTo(bounds, a0, span);
      break;
  }
  return path;
}

void GdiDevice::arc(const QRectF& box, QPointF start, QPointF end, ArcKind kind) {
  if (box.normalized().isEmpty()) return;
  const QPainterPath path = arcPath(box, start, end, kind);
  const bool closed = kind == ArcKind::Pie || kind == ArcKind::Chord;
  if (kind == ArcKind::ArcTo && state_.inPath) {
    const QPainterPath device = logicalToDevice().map(path);
    if (state_.path.elementCount() == 0) state_.path.moveTo(device.elementAt(0));
    state_.path.connectPath(device);
  } else {
    output(path, closed, true);
  }
  if (kind == ArcKind::ArcTo) state_.position = path.currentPosition();
}

void GdiDevice::angleArc(QPointF centre, double radius, double startDegrees, double sweepDegrees) {
  if (!(radius > 0) || !std::isfinite(startDegrees) || !std::isfinite(sweepDegrees)) return;
  const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  QPainterPath path(state_.position);
  path.arcTo(box, startDegrees, std::clamp(sweepDegrees, -3600.0, 3600.0));
  if (state_.inPath) {
    const QPainterPath device = logicalToDevice().map(path);
    if (state_.path.elementCount() == 0) state_.path.moveTo(device.elementAt(0));
    state_.path.connectPath(device);
  } else {
    output(path, false, true);
  }
  state_.position = path.currentPosition();
}

void GdiDevice::setPixel(QPointF p, QColor c) {
  const QPointF device = logicalToDevice().map(p);
  addBounds(QRectF(device, QSizeF(1, 1)));
  if (!p_) return;
  const QPointF at = deviceToTarget_.map(device);
  p_->setTransform(QTransform());
  p_->fillRect(QRectF(std::floor(at.x()), std::floor(at.y()), 1, 1), c);
}

void GdiDevice::patternFill(quint32 rop, const QRectF& area) {
  if (rop == 0x00AA0029) return;  // the destination unchanged
  const QTransform t = logicalToDevice();
  addBounds(t.mapRect(area));
  if (!p_) return;
  p_->save();
  p_->setTransform(t * deviceToTarget_);
  p_->setPen(Qt::NoPen);
  switch (rop) {
    case 0x00000042: p_->setBrush(Qt::black); break;  // BLACKNESS
    case 0x00FF0062: p_->setBrush(Qt::white); break;  // WHITENESS
    case 0x00550009:                                  // DSTINVERT
      p_->setCompositionMode(QPainter::RasterOp_NotDestination);
      p_->setBrush(Qt::black);
      break;
    case 0x005A0049:  // PATINVERT
      p_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p_->setBrush(state_.brush.brush);
      break;
    default: p_->setBrush(state_.brush.brush); break;
  }
  p_->drawRect(area.normalized());
  p_->restore();
}

void GdiDevice::bitmap(const QImage& image, quint32 rop, const QRectF& dest, QRectF source, bool rowsFromBottom) {
  if (image.isNull()) return;
  if (source.isEmpty()) source = QRectF(image.rect());
  else if (rowsFromBottom) source.moveTop(image.height() - source.top() - source.height());
  const QTransform t = logicalToDevice();
  addBounds(t.mapRect(dest));
  if (!p_) return;
  p_->save();
  p_->setTransform(t * deviceToTarget_);
  p_->setCompositionMode(compositionOf(rop));
  const QImage picture = dest.width() < 0 || dest.height() < 0 ? image.mirrored(dest.width() < 0, dest.height() < 0) : image;
  QRectF from = source;
  if (dest.width() < 0) from.moveLeft(picture.width() - from.right());
  if (dest.height() < 0) from.moveTop(picture.height() - from.bottom());
  p_->drawImage(dest.normalized(), picture, from);
  p_->restore();
}

QFont GdiDevice::deviceFont(double& ascent, double& descent, double sx, double sy) const {
  const GdiFont& f = state_.font;
  QFont font(f.face.isEmpty() ? QStringLiteral("Arial") : f.face);
  double pixels = f.height == 0 ? 12.0 * scaleOf(deviceToTarget_) : std::abs(f.height) * sy;
  pixels = std::clamp(pixels, 1.0, maxFontPixels_);
  font.setPixelSize(std::max(1, int(std::lround(pixels))));
  if (f.height > 0) {
    // A positive height is the cell height, leading included.
    const double cell = QFontMetricsF(font).height();
    if (cell > 0) font.setPixelSize(std::max(1, int(std::lround(pixels * pixels / cell))));
  }
  font.setWeight(QFont::Weight(std::clamp(f.weight ? f.weight : 400, 1, 1000)));
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  font.setStrikeOut(f.strikeOut);
  // Glyphs stretched wider than the largest font would be are cut back: the
  // font engine's glyph cache fails on huge ones.
  if (sy > 0 && std::abs(sx - sy) > 1e-6 * sy) {
    const double widest = std::min(4000.0, 100 * maxFontPixels_ / font.pixelSize());
    font.setStretch(int(std::lround(std::clamp(100 * sx / sy, 1.0, std::max(1.0, widest)))));
  }
  QFontMetricsF m(font);
  ascent = m.ascent();
  descent = m.descent();
  return font;
}

void GdiDevice::text(QPointF at, const QString& s, const std::vector<double>& dx, quint32 options,
                     std::optional<QRectF> rect) {
  const bool updateCp = state_.textAlign & 1;
  if (updateCp) at = state_.position;
  const QTransform toTarget = logicalToTarget();
  const double sx = QLineF(toTarget.map(QPointF(0, 0)), toTarget.map(QPointF(1, 0))).length();
  const double sy = QLineF(toTarget.map(QPointF(0, 0)), toTarget.map(QPointF(0, 1))).length();
  double ascent = 0, descent = 0;
  const QFont font = deviceFont(ascent, descent, sx, sy);
  const QFontMetricsF metrics(font);
  // Character advances in target pixels: the stored ones when there are.
  std::vector<double> advance;
  advance.reserve(size_t(s.size()));
  double width = 0;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const double a = size_t(i) < dx.size() ? dx[size_t(i)] * sx : metrics.horizontalAdvance(s[i]);
    advance.push_back(a);
    width += a;
  }
  const QPointF origin = toTarget.map(at);
  // The text stays upright under flipped axes; a world rotation turns it.
  double angle = 0;
  if (state_.world.isRotating()) {
    const QLineF xAxis(toTarget.map(QPointF(0, 0)), toTarget.map(QPointF(1, 0)));
    angle = -xAxis.angle();
  }
  angle -= state_.font.escapement / 10.0;
  double x = 0;
  switch (state_.textAlign & 6) {
    case 2: x = -width; break;      // TA_RIGHT
    case 6: x = -width / 2; break;  // TA_CENTER
    default: break;
  }
  double baseline = ascent;  // TA_TOP
  if ((state_.textAlign & 24) == 24) baseline = 0;
  else if (state_.textAlign & 8) baseline = -descent;
  QTransform place;
  place.translate(origin.x(), origin.y());
  place.rotate(angle);
  const QRectF box = place.mapRect(QRectF(x, baseline - ascent, width, ascent + descent));
  if (rect && (options & 0x0002)) addBounds(logicalToDevice().mapRect(*rect));
  addBounds(deviceToTarget_.inverted().mapRect(box));
  if (updateCp) state_.position = at + QPointF(sx ? width / sx : 0, 0);
  if (!p_) return;
  p_->save();
  if (rect) {
    p_->setTransform(toTarget);
    if (options & 0x0002) p_->fillRect(rect->normalized(), state_.bkColour);  // ETO_OPAQUE
    if (options & 0x0004) p_->setClipRect(rect->normalized(), Qt::IntersectClip);
  }
  p_->setTransform(place);
  if (state_.bkOpaque && !(rect && (options & 0x0002)))
    p_->fillRect(QRectF(x, baseline - ascent, width, ascent + descent), state_.bkColour);
  p_->setFont(font);
  p_->setPen(state_.textColour);
  p_->setBackgroundMode(Qt::TransparentMode);
  if (dx.empty()) {
    p_->drawText(QPointF(x, baseline), s);
  } else {
    for (qsizetype i = 0; i < s.size(); ++i) {
      p_->drawText(QPointF(x, baseline), QString(s[i]));
      x += advance[size_t(i)];
    }
  }
  p_->restore();
}

// ---- clipping

void GdiDevice::applyClip() {
  if (!p_) return;
  p_->setTransform(deviceToTarget_);
  if (state_.clip) p_->setClipPath(*state_.clip);
  else p_->setClipping(false);
  // Nothing ever reaches past the target.
  p_->setTransform(QTransform());
  p_->setClipRect(target_, state_.clip ? Qt::IntersectClip : Qt::ReplaceClip);
}

void GdiDevice::combineClip(const QPainterPath& device, int mode) {
  QPainterPath current;
  if (state_.clip) {
    current = *state_.clip;
  } else {
    // No clip: everything the target shows.
    current.addRect(deviceToTarget_.inverted().mapRect(target_));
  }
  switch (mode) {
    case 1: state_.clip = current.intersected(device); break;
    case 2: state_.clip = current.united(device); break;
    case 3: state_.clip = current.subtracted(device).united(device.subtracted(current)); break;
    case 4: state_.clip = current.subtracted(device); break;
    case 5: state_.clip = device; break;
    default: return;
  }
  applyClip();
}

void GdiDevice::intersectClip(const QRectF& logical) {
  QPainterPath path;
  path.addRect(logical.normalized());
  combineClip(logicalToDevice().map(path), 1);
}

void GdiDevice::excludeClip(const QRectF& logical) {
  QPainterPath path;
  path.addRect(logical.normalized());
  combineClip(logicalToDevice().map(path), 4);
}

void GdiDevice::resetClip() {
  state_.clip.reset();
  applyClip();
}

// ---- paths

void GdiDevice::beginPath() {
  state_.path = QPainterPath();
  state_.inPath = true;
}

void GdiDevice::abortPath() {
  state_.path = QPainterPath();
  state_.inPath = false;
}

void GdiDevice::closeFigure() {
  if (state_.inPath) state_.path.closeSubpath();
}

void GdiDevice::finishPath(bool fill, bool stroke) {
  const QPainterPath path = state_.path;
  abortPath();
  if (fill) {
    // A filled path closes its open figures.
    QPainterPath closed;
    for (const QPolygonF& figure : path.toSubpathPolygons()) {
      closed.addPolygon(figure);
      closed.closeSubpath();
    }
    draw(closed, true, false);
  }
  if (stroke) draw(path, false, true);
}

void GdiDevice::selectClipPath(int mode) {
  QPainterPath path = state_.path;
  path.setFillRule(state_.fillRule);
  abortPath();
  combineClip(path, mode);
}

}  // namespace ostrivane::media
