#include "media/strip.h"

#include <QPainter>

namespace ostrivane::media {

using namespace ostrivane::platform;

namespace {

void cutFrames(ImageControl& strip, ImageList& list, int n, int w, int h, WinColour maskColour) {
  if (w <= 0 || h <= 0) return;
  if (list.width() != w || list.height() != h) list.setSize(w, h);
  const std::optional<QRgb> mask = maskColour == kColourNone ? std::nullopt : std::optional<QRgb>(toQRgb(maskColour));
  const QImage& picture = strip.canvas();
  for (int i = 0; i < n; ++i) {
    // A frame beyond the strip's picture comes out white, as a fresh bitmap.
    QImage work(w, h, QImage::Format_RGB32);
    work.fill(Qt::white);
    QPainter(&work).drawImage(QPoint(0, 0), picture, QRect(i * w, 0, w, h));
    list.add(work, mask);
  }
}

}  // namespace

void DecoupeAnimation(ImageList& list, ImageControl& strip, const QImage& stage, int left, int top, int w, int h,
                      WinColour maskColour, int n) {
  cutFrames(strip, list, n, w, h, maskColour);
  if (w <= 0 || h <= 0) return;
  strip.clearPicture();
  list.setDrawingStyle(DrawingStyle::Transparent);
  QImage& canvas = strip.canvas();
  if (canvas.isNull()) return;  // a strip control of no size shows nothing
  for (int i = 0; i < n; ++i) {
    {
      QPainter p(&canvas);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(QRect(i * w, 0, w, h), stage, QRect(left, top, w, h));
    }
    if (i < list.count()) list.draw(canvas, i * w, 0, i, DrawingStyle::Transparent);
  }
  strip.update();
}

void DecoupeAnimationMasque(ImageControl& strip, ImageList& list, int n, int w, int h) {
  cutFrames(strip, list, n, w, h, kColourNone);
}

void DecoupeAnimationCouleur(ImageControl& strip, ImageList& list, int n, int w, int h, WinColour maskColour) {
  cutFrames(strip, list, n, w, h, maskColour);
}

}  // namespace ostrivane::media
