#pragma once
// Image lists: a row of same-sized pictures, each with its own mask, drawn in
// one of four styles.  This is what the pictures, frame strips and effects use
// in place of the Windows image list.
//
// Masks: a picture added with a mask colour has every pixel of exactly that
// colour transparent; added without one it is opaque everywhere.  There is no
// background colour, so the normal style draws the masked pixels transparently
// too (as a masked Windows list without background colour does).
//
// Blends: the selected style mixes each drawn pixel 50 % with the blend colour,
// the focus style 25 %: out = round(((100 - k) * c + k * b) / 100) per channel,
// halves to even.  With no blend colour set, the pixel is mixed with the
// destination pixel beneath it.
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <optional>
#include <vector>

class QPainter;

namespace ostrivane::platform {

enum class DrawingStyle { Normal, Transparent, Selected, Focus };

class ImageList {
 public:
  ImageList() = default;
  ImageList(int width, int height) : width_(width), height_(height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // Changing the size empties the list.
  void setSize(int width, int height);
  int count() const { return int(images_.size()); }
  void clear() {
    images_.clear();
    opaque_.clear();
  }

  // Adds a picture as the next image: its top-left width() x height() pixels;
  // pixels equal to maskColour (RGB, alpha ignored) become transparent.
  // Returns the new index, or -1 when the picture is null or smaller than the
  // list's size (the list cannot take it).
  int add(const QImage& picture, std::optional<QRgb> maskColour = std::nullopt);

  // Image i as stored: ARGB32, alpha 0 on the masked pixels (their colour kept).
  const QImage& image(int index) const { return images_.at(size_t(index)); }
  bool isOpaque(int index, int x, int y) const { return qAlpha(images_.at(size_t(index)).pixel(x, y)) != 0; }
  // Image i has masked pixels.
  bool hasMask(int index) const { return !opaque_.at(size_t(index)); }

  DrawingStyle drawingStyle() const { return style_; }
  void setDrawingStyle(DrawingStyle style) { style_ = style; }
  std::optional<QRgb> blendColour() const { return blend_; }
  void setBlendColour(std::optional<QRgb> colour) { blend_ = colour; }

  // Draws image i with its top-left corner at (x, y) of target, clipped to
  // the target; the list's style, or the one given.
  void draw(QImage& target, int x, int y, int index) const { draw(target, x, y, index, style_); }
  void draw(QImage& target, int x, int y, int index, DrawingStyle style) const;
  // The same onto any paint device (widgets, printers).  Blending with the
  // destination is not possible there; no blend colour then means black.
  void draw(QPainter& painter, QPoint at, int index) const;

  // One channel of a blend: k = 50 (selected) or 25 (focus).
  static int blendChannel(int c, int b, int k);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<QImage> images_;
  std::vector<bool> opaque_;  // no masked pixel: drawn by plain row copies
  DrawingStyle style_ = DrawingStyle::Normal;
  std::optional<QRgb> blend_;
};

}  // namespace ostrivane::platform
