#pragma once
// The size a picture is shown at inside a box: never enlarged; a larger one is
// shrunk to the box width (or height, for a portrait) with the ratio kept, and
// while the other side still overflows the length is cut by 1 %, then 2 %, and
// so on.  When 95 cuts do not suffice the natural size is kept.  Thumbnails
// and slides share this rule.
#include <QSize>

namespace ostrivane::browser {

QSize fittedSize(QSize natural, QSize maximum);

}  // namespace ostrivane::browser
