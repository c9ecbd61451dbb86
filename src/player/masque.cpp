#include "player/masque.h"

namespace ostrivane::player {

QImage avecMasque(QImage picture, std::optional<QRgb> colour) {
  // Nothing to mask on an opaque picture: drawn, it is the same in either
  // format, and it can become an element's bitmap without a conversion.
  if (!colour && picture.format() == QImage::Format_RGB32) return picture;
  picture.convertTo(QImage::Format_ARGB32);
  if (!colour) return picture;
  const QRgb key = *colour & 0xFFFFFF;
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      if ((line[x] & 0xFFFFFF) == key) line[x] &= 0x00FFFFFF;
  }
  return picture;
}

}  // namespace ostrivane::player
