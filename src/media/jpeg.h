#pragma once
// JPEG decoding straight through libjpeg-turbo.  The decoder can scale by
// 1/2, 1/4 or 1/8 while it decodes (DCT scaling), which makes thumbnails of
// large photographs cheap.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace ostrivane::media {

struct JpegResult {
  QImage image;       // RGB32; null on failure
  QSize naturalSize;  // size stored in the file, whatever the scale
  QString error;      // the decoder's message on failure
};

// Decodes bytes.  With a target size, the largest DCT scale whose result still
// covers the target is used (for a picture that is only shown that large).
JpegResult decodeJpeg(const QByteArray& bytes, QSize target = QSize());
// The stored size read from the header alone; invalid when it is no JPEG.
QSize jpegSize(const QByteArray& bytes);

}  // namespace ostrivane::media
