#pragma once
// Enhanced metafiles (EMF): converted to SVG by libemf2svg and drawn by Qt's
// SVG renderer.  The records are checked first, since the converter trusts them.
#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <memory>
#include <optional>

class QPainter;
class QSvgRenderer;

namespace ostrivane::media {

class EmfPicture {
 public:
  // Nothing when the bytes are no whole metafile or the conversion fails.
  static std::optional<EmfPicture> parse(const QByteArray& bytes);

  // Size in pixels at 96 dots per inch, from the header's frame.
  QSize size() const { return size_; }
  void play(QPainter& painter, const QRectF& target) const;
  const QByteArray& svg() const { return svg_; }

 private:
  QSize size_;
  QByteArray svg_;
  std::shared_ptr<QSvgRenderer> renderer_;
};

}  // namespace ostrivane::media
