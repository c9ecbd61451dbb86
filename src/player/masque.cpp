#include "player/masque.h"

namespace ostrivane::player {

QImage avecMasque(const QImage& picture, std::optional<QRgb> colour) {
  QImage out = picture.convertToFormat(QImage::Format_ARGB32);
  if (!colour) return out;
  const QRgb key = *colour & 0xFFFFFF;
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if ((line[x] & 0xFFFFFF) == key) line[x] &= 0x00FFFFFF;
  }
  return out;
}

}  // namespace ostrivane::player
