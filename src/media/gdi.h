#pragma once
// The drawing state that Windows metafiles (WMF and EMF) play into, as GDI
// keeps it for a device context: the object table, pens, brushes and fonts
// with their defaults, text colours and alignment, the mapping mode with its
// window and viewport, the world transform, clipping, paths and the saved
// states.  The two record players decode their records and call it.
//
// Coordinates reach it in logical units.  Logical units map through the
// world transform and the mapping mode to the picture's device units, and
// the picture's device frame is placed over the target.  Limits for hostile
// input: the object table, the saved states and font sizes are bounded.
#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QTransform>
#include <optional>
#include <variant>
#include <vector>

class QPainter;

namespace ostrivane::media {

inline constexpr int kMaxGdiObjects = 4096;
inline constexpr int kMaxSavedStates = 256;

struct GdiPen {
  int style = 0;         // the pen style with its end-cap and join flags
  double width = 0;      // logical; 0 draws one device pixel
  QColor colour = Qt::black;
};
struct GdiBrush {
  QBrush brush{Qt::white};
  // A logical brush: solid (0), hollow (1) or hatched (2, with its hatch).
  static GdiBrush of(int style, QColor colour, int hatch);
};
struct GdiFont {
  int height = 0;  // logical; negative: character height, positive: cell height
  int escapement = 0;
  int weight = 400;
  bool italic = false, underline = false, strikeOut = false;
  int charset = 0;
  QString face;
};
struct GdiOther {};  // palettes and regions: kept so that the indices stay right
using GdiObject = std::variant<std::monostate, GdiPen, GdiBrush, GdiFont, GdiOther>;

// How logical units become device units.
enum MapMode { MmText = 1, MmLoMetric, MmHiMetric, MmLoEnglish, MmHiEnglish, MmTwips, MmIsotropic, MmAnisotropic };

class GdiDevice {
 public:
  // painter null: nothing is drawn, only the bounds of what would be are kept.
  // deviceFrame: the part of the picture's device space placed over target.
  // deviceUnitsPerMm: for the metric and English mapping modes.
  GdiDevice(QPainter* painter, const QRectF& target, const QRectF& deviceFrame, double deviceUnitsPerMm);
  ~GdiDevice();

  // Mapping.
  void setMapMode(int mode);
  int mapMode() const { return state_.mapMode; }
  void setWindowOrg(QPointF p);
  void setWindowExt(QSizeF s);
  void setViewportOrg(QPointF p);
  void setViewportExt(QSizeF s);
  void offsetWindowOrg(QPointF d) { setWindowOrg(state_.winOrg + d); }
  void offsetViewportOrg(QPointF d) { setViewportOrg(state_.vpOrg + d); }
  void scaleWindowExt(double xNum, double xDen, double yNum, double yDen);
  void scaleViewportExt(double xNum, double xDen, double yNum, double yDen);
  void setWorldTransform(const QTransform& t) { state_.world = t; }
  // GDI's modes: 1 identity, 2 t before the current, 3 after it, 4 set.
  void modifyWorldTransform(const QTransform& t, int mode);
  QPointF windowOrg() const { return state_.winOrg; }
  QSizeF windowExt() const { return state_.winExt; }
  QRectF viewport() const { return QRectF(state_.vpOrg, state_.vpExt); }
  // Logical to the picture's device units, and to the target.
  QTransform logicalToDevice() const;
  QTransform logicalToTarget() const { return logicalToDevice() * deviceToTarget_; }

  // Objects.  add takes the first free slot (WMF); put a given one (EMF).
  int add(GdiObject o);
  void put(quint32 index, GdiObject o);
  void select(quint32 index);
  void selectStock(quint32 stock);  // the stock object of that number
  void remove(quint32 index);

  // Attributes.
  void setTextColour(QColor c) { state_.textColour = c; }
  void setBkColour(QColor c) { state_.bkColour = c; }
  void setBkOpaque(bool on) { state_.bkOpaque = on; }
  void setTextAlign(int align) { state_.textAlign = align; }
  void setFillRule(Qt::FillRule rule) { state_.fillRule = rule; }
  void setRop2(int rop2) { state_.rop2 = rop2; }
  void setArcClockwise(bool on) { state_.arcClockwise = on; }
  QColor bkColour() const { return state_.bkColour; }
  QBrush brush() const { return state_.brush.brush; }

  // States.
  void save();
  // GDI's numbering: negative counts back from the last saved, positive is absolute.
  void restore(int which);

  // Figures, in logical units.
  void moveTo(QPointF p);
  QPointF position() const { return state_.position; }
  void lineTo(QPointF p);
  void polyline(const QPolygonF& points);
  void polylineTo(const QPolygonF& points);
  void polygon(const QPolygonF& points);
  void polyPolygon(const std::vector<QPolygonF>& polygons);
  void polyPolyline(const std::vector<QPolygonF>& polylines);
  // Cubic Béziers: a start point then three points for each curve.
  void polyBezier(const QPolygonF& points);
  void polyBezierTo(const QPolygonF& points);  // from the current position
  void rectangle(const QRectF& box);
  void roundRect(const QRectF& box, QSizeF corner);
  void ellipse(const QRectF& box);
  enum class ArcKind { Arc, Pie, Chord, ArcTo };
  void arc(const QRectF& box, QPointF start, QPointF end, ArcKind kind);
  void angleArc(QPointF centre, double radius, double startDegrees, double sweepDegrees);
  void setPixel(QPointF p, QColor c);
  // Raster operations without a source over a logical rectangle.
  void patternFill(quint32 rop, const QRectF& area);
  // A bitmap over a logical rectangle (negative sides mirror it); source in
  // the bitmap's pixels (all of it when empty), its rows counted from the
  // bottom when the bitmap is stored bottom-up.
  void bitmap(const QImage& image, quint32 rop, const QRectF& dest, QRectF source, bool rowsFromBottom);
  // Text at a logical point; dx the advances in logical units when given;
  // options ETO_OPAQUE (2) and ETO_CLIPPED (4) with their logical rectangle.
  void text(QPointF at, const QString& s, const std::vector<double>& dx, quint32 options, std::optional<QRectF> rect);

  // Clipping.
  void intersectClip(const QRectF& logical);
  void excludeClip(const QRectF& logical);
  // A region in device units: GDI's modes 1 and, 2 or, 3 xor, 4 diff, 5 copy.
  void combineClip(const QPainterPath& device, int mode);
  void resetClip();

  // Paths.
  void beginPath();
  void endPath() { state_.inPath = false; }
  void abortPath();
  void closeFigure();
  void fillPath() { finishPath(true, false); }
  void strokePath() { finishPath(false, true); }
  void strokeAndFillPath() { finishPath(true, true); }
  void selectClipPath(int mode);

  // Bounds in device units of what has been drawn (or would have been).
  QRectF drawnBounds() const { return bounds_; }
  bool drewAnything() const { return drew_; }

 private:
  struct State {
    int mapMode = MmText;
    QPointF winOrg, vpOrg;
    QSizeF winExt{1, 1}, vpExt{1, 1};
    QTransform world;
    GdiPen pen;
    GdiBrush brush;
    GdiFont font;
    QColor textColour = Qt::black;
    QColor bkColour = Qt::white;
    bool bkOpaque = true;
    int textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    int rop2 = 13;
    bool arcClockwise = false;
    QPointF position;
    std::optional<QPainterPath> clip;  // device units
    bool inPath = false;
    QPainterPath path;  // device units
  };

  // One figure in logical units: filled and stroked as GDI would.
  void output(const QPainterPath& logical, bool fill, bool stroke);
  void finishPath(bool fill, bool stroke);
  void draw(const QPainterPath& device, bool fill, bool stroke);
  // The pen and the spaces it strokes in: device units map to it through
  // deviceToPen, and it maps to the target through penToTarget.
  QPen painterPen(QTransform& deviceToPen, QTransform& penToTarget) const;
  void applyClip();
  void addBounds(const QRectF& device);
  QPainterPath arcPath(const QRectF& box, QPointF start, QPointF end, ArcKind kind) const;
  QFont deviceFont(double& ascent, double& descent, double sx, double sy) const;

  QPainter* p_;
  QRectF target_;
  QTransform deviceToTarget_;
  double unitsPerMm_;
  double maxFontPixels_;
  State state_;
  std::vector<State> saved_;
  std::vector<GdiObject> objects_;
  QRectF bounds_;
  bool drew_ = false;
};

}  // namespace ostrivane::media
