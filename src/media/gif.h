#pragma once
// GIF pictures.  An animated GIF is shown as its frame strip: the frames side
// by side, left to right, each as wide as the picture.
#include <QByteArray>
#include <QImage>
#include <atomic>
#include <vector>

namespace ostrivane::media {

struct GifStrip {
  QImage strip;    // RGB32, frames x width wide; null when the file cannot be read
  int frames = 0;  // 1 for a still GIF
  QSize frameSize;
};

// The frames of a GIF as a viewer shows them, each as large as the logical
// screen (or the largest frame reaching beyond it), ARGB32.  A frame disposed
// to the background leaves its rectangle transparent; to the previous, the
// canvas as it was before it.  Empty when a block is cut or the frames
// together are above the bitmap budget.
struct GifFrame {
  QImage image;
  int delayMs = 0;  // as the file gives it: 0 when it gives none
};
std::vector<GifFrame> decodeGifFrames(const QByteArray& bytes);

// The strip; null when a block of the file is cut, or when its frames
// together are above the bitmap budget (nothing is decoded then).
GifStrip decodeGifStrip(const QByteArray& bytes);

// The strip stretched over a bitmap of size to the nearest pixel, as the
// image control's canvas stretches it, made frame by frame without the strip
// or the frames ever being held: strip is that bitmap, frames and frameSize
// those of the file.  Null on the same files as decodeGifStrip, and when
// cancel is set while it works.
GifStrip decodeGifStripOver(const QByteArray& bytes, QSize size, const std::atomic<bool>* cancel = nullptr);

// What the blocks of a GIF tell before any frame is decoded.
struct GifBlocks {
  // Every block is whole: the reader would return the frames of a cut file
  // half drawn.  A file ending between two blocks (without its trailer) still
  // counts as whole.
  bool whole = false;
  int frames = 0;     // the frames up to the first cut block
  qint64 pixels = 0;  // those frames together, each as large as the reader makes it
};
GifBlocks scanGifBlocks(const QByteArray& bytes);

}  // namespace ostrivane::media
