// Feeds arbitrary bytes to the WMF record player: parse, then play into a
// small picture, as loading a metafile into an image does.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "media/wmf.h"

using namespace ostrivane::media;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(*argc, *argv);  // fonts for the text records
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  auto wmf = WmfPicture::parse(bytes);
  if (!wmf) return 0;
  QImage image(48, 36, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  wmf->play(painter, QRectF(0, 0, 48, 36));
  return 0;
}
