#include "media/placement.h"

#include <QPainter>
#include <QWidget>

#include "media/filter.h"
#include "platform/numeric.h"
#include "platform/ui.h"

namespace ostrivane::media {

using namespace ostrivane::platform;

QSize fittedSize(int w, int h, int cw, int ch) {
  if (w <= cw && h <= ch) return QSize(w, h);
  // Too large: fit the longer side with a margin, then shrink by 1 %, 2 %, ...
  // of the current size until the other side fits too.
  int iw = 0, ih = 0;
  if (w > h) {
    iw = cw - 4;
    ih = roundHalfEven(double(iw) * h / w);
    for (int p = 99; ih > ch && p >= 0; --p) {
      iw = iw * p / 100;
      ih = roundHalfEven(double(iw) * h / w);
    }
  } else {
    ih = ch - 4;
    iw = roundHalfEven(double(ih) * w / h);
    for (int p = 99; iw > cw && p >= 0; --p) {
      ih = ih * p / 100;
      iw = roundHalfEven(double(ih) * w / h);
    }
  }
  return QSize(iw, ih);
}

void PlaceImage(PictureContext& c, QWidget& container, const QString& name, ImageControl& image,
                const std::optional<QString>& filter) {
  BusyCursor busy;
  container.update();
  const int cw = container.width(), ch = container.height();
  image.resize(cw, ch);
  if (!AfficheImage(c, name, image, QString(), QString(), kWhite, kWhite, QString(), filter.value_or(QString())))
    return;
  image.setStretch(true);
  const QSize size = fittedSize(c.cells.LargeurImage, c.cells.HauteurImage, cw, ch);
  image.resize(std::max(size.width(), 0), std::max(size.height(), 0));
  image.move(divTrunc(cw - size.width(), 2), divTrunc(ch - size.height(), 2));
  if (filter) AppliqueTransparence(image, *filter, c.texts, c.cells.CouleurTransparente);
  image.update();
}

void PeintCouleur(QPainter& canvas, QSize area, WinColour colour) {
  canvas.setBrush(toQColor(colour));
  canvas.drawRect(QRect(0, 0, area.width() - 1, area.height() - 1));
}

void RemplaceCouleur(ImageControl& image, WinColour old, WinColour replacement) {
  QImage& picture = image.canvas();
  const QRgb from = toQRgb(old) & 0xFFFFFF, to = toQRgb(replacement);
  for (int x = 0; x < picture.width(); ++x)
    for (int y = 0; y < picture.height(); ++y)
      if ((picture.pixel(x, y) & 0xFFFFFF) == from) picture.setPixel(x, y, to);
  image.update();
}

}  // namespace ostrivane::media
