#pragma once
// A picture with its mask colour applied, as the picture lists keep it: the
// pixels of exactly that colour get alpha 0 (their colour kept).
#include <QImage>
#include <QRgb>
#include <optional>

namespace ostrivane::player {

// Converts in place when nobody else holds the picture.
QImage avecMasque(QImage picture, std::optional<QRgb> colour);

}  // namespace ostrivane::player
