#pragma once
// Enhanced metafiles (EMF): a record player of our own on QPainter, over the
// GDI state it shares with the WMF player (media/gdi.h); record layouts from
// libuemf's headers.  The picture's frame (the header's, in hundredths of a
// millimetre on its reference device) fills the target, so the picture keeps
// its own aspect.  Unknown records, EMF+ comments among them, are skipped.
#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <optional>

class QPainter;

namespace ostrivane::media {

class EmfPicture {
 public:
  // Checks the header and that the records run, complete, up to the end
  // record; nothing when the bytes are no whole metafile.
  static std::optional<EmfPicture> parse(const QByteArray& bytes);

  // Size in pixels at 96 dots per inch, from the header's frame.
  QSize size() const { return size_; }
  // Plays the records so that the frame fills target.
  void play(QPainter& painter, const QRectF& target) const;

 private:
  QByteArray data_;
  QSize size_;
  QRectF deviceFrame_;  // the frame in the reference device's pixels
  double unitsPerMm_ = 96 / 25.4;
};

}  // namespace ostrivane::media
