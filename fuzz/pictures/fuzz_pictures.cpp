// Feeds arbitrary bytes to our BMP and GIF readers: they must neither crash
// nor read out of bounds, and a picture they give is whole.
#include <QByteArray>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "media/bmp.h"
#include "media/gif.h"

using namespace ostrivane::media;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QImage bmp = decodeBmp(bytes);
  if (!bmp.isNull() && bmp.sizeInBytes() < qint64(bmp.width()) * bmp.height() * 4) std::abort();
  if (size >= 14) decodePackedDib(bytes.constData() + 14, qint64(size) - 14);
  for (const GifFrame& frame : decodeGifFrames(bytes))
    if (frame.image.isNull()) std::abort();
  return 0;
}
