#pragma once
// Windows metafiles (WMF): a small record player of our own on QPainter,
// over the GDI state it shares with the EMF player (media/gdi.h).  It plays
// the records pictures are usually made of: pens, brushes, fonts, mapping
// modes, window and viewport, lines, polygons, rectangles, ellipses, arcs,
// text, device-independent bitmaps, clipping and the saved device states.
// Unknown records are skipped.
#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <optional>

class QPainter;

namespace ostrivane::media {

class WmfPicture {
 public:
  // Checks the header and that the records run, complete, up to the end
  // record; nothing when the bytes are no whole metafile.
  static std::optional<WmfPicture> parse(const QByteArray& bytes);

  // Size in pixels at 96 dots per inch.
  QSize size() const { return size_; }
  // The picture's logical frame: the placeable header's box, the window set
  // when the first figure is drawn, or without either the bounds of its figures.
  QRect frame() const { return frame_; }
  // Plays the records so that the frame fills target.
  void play(QPainter& painter, const QRectF& target) const;

 private:
  QByteArray data_;
  int firstRecord_ = 0;
  QRect frame_;
  QRectF start_;        // the window and viewport the device starts with
  QRectF deviceFrame_;  // the frame on the picture's device
  double unitsPerMm_ = 96 / 25.4;
  QSize size_;
};

}  // namespace ostrivane::media
