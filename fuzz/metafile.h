#pragma once
// What the metafile fuzz targets share: parse arbitrary bytes, then play
// them into a small picture, as loading a metafile into an image does.
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(*argc, *argv);  // fonts for the text records
  return 0;
}

template <class Picture>
int playMetafile(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  auto picture = Picture::parse(bytes);
  if (!picture) return 0;
  QImage image(48, 36, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  picture->play(painter, QRectF(0, 0, 48, 36));
  return 0;
}
