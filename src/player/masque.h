#pragma once
// A picture with its mask colour applied, as the picture lists keep it: the
// pixels of exactly that colour get alpha 0 (their colour kept).  Without a
// mask colour an opaque (RGB32) picture is kept as it is.
#include <QImage>
#include <QRgb>
#include <optional>

namespace ostrivane::player {

// Converts in place when nobody else holds the picture.
QImage avecMasque(QImage picture, std::optional<QRgb> colour);

}  // namespace ostrivane::player
