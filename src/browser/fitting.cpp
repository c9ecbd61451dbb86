#include "browser/fitting.h"

#include "platform/numeric.h"

namespace ostrivane::browser {

using namespace ostrivane::platform;

namespace {

// The rule along the longer side: that side starts at the box and is cut
// while the shorter one, which follows the picture's ratio, overflows.
QSize alongLongSide(QSize natural, QSize maximum) {
  const int W = natural.width(), H = natural.height();
  int w = maximum.width(), n = 100;
  int h = roundHalfEven(double(w) * H / W);
  while (h > maximum.height() && n > 5) {
    --n;
    w = w * n / 100;
    h = roundHalfEven(double(w) * H / W);
  }
  return h > maximum.height() ? natural : QSize(w, h);
}

}  // namespace

QSize fittedSize(QSize natural, QSize maximum) {
  if (maximum.width() >= natural.width() && maximum.height() >= natural.height()) return natural;
  if (natural.width() <= 0 || natural.height() <= 0) return natural;
  if (natural.width() > natural.height()) return alongLongSide(natural, maximum);
  return alongLongSide(natural.transposed(), maximum.transposed()).transposed();
}

}  // namespace ostrivane::browser
