#pragma once
// Stand-in for the image control the forms were designed with: a widget that
// holds a picture (a bitmap), shows it at its top-left corner or stretched
// over its whole area, and, when transparent, lets one colour of the picture
// show what lies beneath.  Drawing goes to its canvas, which is the picture's
// bitmap, created at the control's size when there is none yet.
#include <QColor>
#include <QImage>
#include <QRgb>
#include <QWidget>
#include <optional>

namespace ostrivane::platform {

// Windows colour values: red in the low byte, green in the next, blue in the third.
using WinColour = quint32;
// The system's "no colour" value.
constexpr WinColour kColourNone = 0x1FFFFFFF;
constexpr WinColour kWhite = 0xFFFFFF;
constexpr WinColour kBlack = 0x000000;

constexpr WinColour winRgb(int r, int g, int b) {
  return WinColour(r & 0xFF) | (WinColour(g & 0xFF) << 8) | (WinColour(b & 0xFF) << 16);
}
constexpr int winRed(WinColour c) { return int(c & 0xFF); }
constexpr int winGreen(WinColour c) { return int((c >> 8) & 0xFF); }
constexpr int winBlue(WinColour c) { return int((c >> 16) & 0xFF); }
// Opaque Qt colour of a Windows colour (the high byte is ignored).
constexpr QRgb toQRgb(WinColour c) { return qRgb(winRed(c), winGreen(c), winBlue(c)); }
constexpr WinColour fromQRgb(QRgb c) { return winRgb(qRed(c), qGreen(c), qBlue(c)); }
inline QColor toQColor(WinColour c) { return QColor(toQRgb(c)); }

// A new, uninitialised bitmap; null when empty or above the bitmap budget
// (platform/bitmapbudget.h).  Large ones sit on huge memory pages where the
// system offers them: filling 48 MB of fresh small pages costs more than
// decoding a photograph into them.
QImage newBitmap(int width, int height, QImage::Format format);

class ImageControl : public QWidget {
 public:
  explicit ImageControl(QWidget* parent = nullptr);

  // The picture: null when cleared.  Bitmaps are kept as RGB32.
  const QImage& picture() const { return picture_; }
  bool hasPicture() const { return !picture_.isNull(); }
  // The picture takes the bitmap and its size (not the control's).
  void setPicture(const QImage& bitmap);
  void clearPicture();
  // The bitmap to draw on; a control without a picture gets a white one of its
  // own size, or a null one when that size is above the bitmap budget.
  QImage& canvas();

  bool stretch() const { return stretch_; }
  void setStretch(bool on);
  bool transparent() const { return transparent_; }
  void setTransparent(bool on);
  // Colour of the bitmap shown see-through while the control is transparent:
  // nothing set means the bitmap's bottom-left pixel (the automatic choice);
  // kColourNone means no colour at all.
  std::optional<WinColour> transparentColour() const { return transparentColour_; }
  void setTransparentColour(std::optional<WinColour> colour);
  // The colour keyed out now, or nothing (opaque control, empty or colourless picture).
  std::optional<QRgb> keyColour() const;

  // What the control shows at its size: ARGB32, the keyed pixels and the
  // area outside an unstretched picture with alpha 0; null when that size is
  // above the bitmap budget.
  QImage rendered() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  bool stretch_ = false;
  bool transparent_ = false;
  std::optional<WinColour> transparentColour_;

  // The picture as ARGB32 with the key colour's pixels at alpha 0.
  QImage keyed() const;
};

}  // namespace ostrivane::platform
