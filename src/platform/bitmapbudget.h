#pragma once
// One budget for every size read from a file before memory is given for it:
// a picture or canvas (element rectangles, strips of frames, panoramas, page
// sizes, picture headers, the frames of a GIF together), a window, or a file
// read whole.  A size above it is refused and nothing is allocated; the caller
// shows the message it shows for a picture that cannot be loaded.  Sizes are
// multiplied in 64 bits: two numbers of a record can overflow an int.  The
// platform's bitmap allocation (newBitmap, the image control's canvas) checks
// it too, for any size that reaches it unchecked.
#include <QImage>
#include <QSize>
#include <QtGlobal>

class QImageReader;

namespace ostrivane::platform {

// 256 MiB, one 32-bit bitmap of 64 Mi pixels.  Real pages and strips are far
// below it: a 1920 x 1080 page takes 8 MB, a strip of 200 frames of 400 x 300
// 96 MB, a panorama of 16,000 x 4,000 244 MiB.  It is no larger because the
// player holds several bitmaps of one element at once (the picture loaded,
// stretched to its zone and cut into frames): an element at the budget still
// costs about a gigabyte.  JPEG decoding scales a photograph down to what is
// shown, so only the browser's full-size slide show meets one above it.
inline constexpr qint64 kBitmapBudget = qint64(256) << 20;
// The budget in pixels of 32 bits, the depth every picture is drawn at.
inline constexpr qint64 kBitmapBudgetPixels = kBitmapBudget / 4;
// X11 keeps a window's sides in 16 signed bits.
inline constexpr int kMaxWindowSide = 32767;

// Positions, sides and offsets read from a file are kept within this, so
// that sums and differences of a few of them stay within an int.  Any side
// above it is far above the budget, and a position beyond it is off any page.
inline constexpr int kMaxCoordinate = 1 << 27;
inline constexpr int clampCoordinate(qint64 v) {
  return int(v < -kMaxCoordinate ? -kMaxCoordinate : v > kMaxCoordinate ? kMaxCoordinate : v);
}

// Bytes of a width x height bitmap of bitsPerPixel with rows padded to 32
// bits, as QImage lays them out; 0 when a side is 0 or less.
qint64 bitmapBytes(qint64 width, qint64 height, int bitsPerPixel = 32);
// A bitmap of that size may be given memory.
bool withinBudget(qint64 width, qint64 height, int bitsPerPixel = 32);
inline bool withinBudget(QSize size) { return withinBudget(size.width(), size.height()); }
// A window of that size may be made: within the budget and what the window
// system takes.  Sides of 0 or less make no window and are let through.
bool windowWithinLimits(QSize size);
// A file of that many bytes may be read whole.
inline bool fileWithinBudget(qint64 bytes) { return bytes <= kBitmapBudget; }

// The next picture of reader, decoded only when the size its header
// announces is within the budget; null otherwise.  Qt's own allocation limit
// is set to the budget too, for what the header does not tell.
QImage readWithinBudget(QImageReader& reader);

}  // namespace ostrivane::platform
