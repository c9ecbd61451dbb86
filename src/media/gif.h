#pragma once
// GIF pictures.  An animated GIF is shown as its frame strip: the frames side
// by side, left to right, each as wide as the picture.
#include <QByteArray>
#include <QImage>

namespace ostrivane::media {

struct GifStrip {
  QImage strip;    // RGB32, frames x width wide; null when the file cannot be read
  int frames = 0;  // 1 for a still GIF
  QSize frameSize;
};

// The strip; null when a block of the file is cut, or when its frames
// together are above the bitmap budget (nothing is decoded then).
GifStrip decodeGifStrip(const QByteArray& bytes);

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
