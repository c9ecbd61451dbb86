#include "media/emf.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <cstdlib>

#include <emf2svg.h>

namespace ostrivane::media {

namespace {

quint32 u32(const char* p) {
  return quint32(quint8(p[0])) | (quint32(quint8(p[1])) << 8) | (quint32(quint8(p[2])) << 16) |
         (quint32(quint8(p[3])) << 24);
}
qint32 s32(const char* p) { return qint32(u32(p)); }

constexpr quint32 kHeader = 1;
constexpr quint32 kEof = 14;
constexpr quint32 kSignature = 0x464D4520;  // " EMF"
constexpr int kMinHeader = 88;

// The length of the records from the header to the end record, or 0 when
// they do not run whole up to it.
qint64 recordsLength(const QByteArray& bytes) {
  const char* d = bytes.constData();
  const qint64 size = bytes.size();
  if (size < kMinHeader || u32(d) != kHeader || u32(d + 40) != kSignature) return 0;
  qint64 at = 0;
  for (;;) {
    if (size - at < 8) return 0;
    const quint32 type = u32(d + at);
    const quint32 length = u32(d + at + 4);
    if (length < 8 || length % 4 || length > size - at) return 0;
    at += length;
    if (type == kEof) return at;
  }
}

}  // namespace

std::optional<EmfPicture> EmfPicture::parse(const QByteArray& bytes) {
  const qint64 length = recordsLength(bytes);
  if (length == 0) return std::nullopt;
  const char* d = bytes.constData();
  // The frame is in hundredths of millimetres.
  const qint64 left = s32(d + 24), top = s32(d + 28), right = s32(d + 32), bottom = s32(d + 36);
  EmfPicture e;
  e.size_ = QSize(int(std::llround(std::abs(double(right - left)) * 96.0 / 2540.0)),
                  int(std::llround(std::abs(double(bottom - top)) * 96.0 / 2540.0)));
  if (e.size_.isEmpty() || e.size_.width() > 100000 || e.size_.height() > 100000) return std::nullopt;

  QByteArray records = bytes.left(int(length));
  generatorOptions options{};
  char nameSpace[] = "";
  options.nameSpace = nameSpace;
  options.verbose = false;
  options.emfplus = true;
  options.svgDelimiter = true;
  options.imgWidth = e.size_.width();
  options.imgHeight = e.size_.height();
  char* out = nullptr;
  size_t outLength = 0;
  const int ok = emf2svg(records.data(), size_t(records.size()), &out, &outLength, &options);
  if (out) {
    e.svg_ = QByteArray(out, qsizetype(outLength));
    std::free(out);
  }
  if (!ok || e.svg_.isEmpty()) return std::nullopt;
  e.renderer_ = std::make_shared<QSvgRenderer>(e.svg_);
  if (!e.renderer_->isValid()) return std::nullopt;
  return e;
}

void EmfPicture::play(QPainter& painter, const QRectF& target) const {
  if (renderer_ && painter.isActive() && target.width() > 0 && target.height() > 0) renderer_->render(&painter, target);
}

}  // namespace ostrivane::media
