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

GifStrip decodeGifStrip(const QByteArray& bytes);

}  // namespace ostrivane::media
