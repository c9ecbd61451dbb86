#include "browser/mediapicture.h"

#include <QPainter>

#include "browser/mediafiles.h"
#include "media/emf.h"
#include "media/jpeg.h"
#include "media/picture.h"
#include "media/wmf.h"
#include "platform/bitmapbudget.h"
#include "platform/imagecontrol.h"
#include "platform/errors.h"
#include "platform/winfs.h"

namespace ostrivane::browser {

using namespace ostrivane::platform;
using namespace ostrivane::media;

namespace {

// A picture with transparent parts shows white there, as on a fresh bitmap.
QImage onWhite(const QImage& image) {
  if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
  QImage out(image.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter(&out).drawImage(0, 0, image);
  return out;
}

}  // namespace

const QImage& Placeholders::load(std::optional<QImage>& slot, const QString& name) {
  std::lock_guard lock(mutex_);
  if (!slot) {
    const QString file = winfs::join(folder_, name);
    QImage image;
    if (whyNotReadable(file).isEmpty()) {
      try {
        image = firstImage(winfs::readAll(file), "bmp");
      } catch (const IoError&) {
      }
    }
    slot = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
  }
  return *slot;
}

MediaPicture MediaPicture::fromImage(const QImage& image) {
  MediaPicture p;
  p.status_ = image.isNull() ? Status::Undecodable : Status::Ok;
  p.bitmap_ = image;
  p.natural_ = image.size();
  return p;
}

MediaPicture MediaPicture::load(const QString& file, QSize shownWithin, Placeholders& placeholders) {
  MediaPicture p;
  const MediaKind kind = mediaKind(file);
  if (kind == MediaKind::Video || kind == MediaKind::Sound) {
    const QImage& ph = kind == MediaKind::Video ? placeholders.video() : placeholders.sound();
    if (ph.isNull()) {
      p.status_ = Status::PlaceholderMissing;
      return p;
    }
    return fromImage(ph);
  }
  if (kind == MediaKind::Other) return p;

  QByteArray bytes;
  if (const QString why = whyNotReadable(file); !why.isEmpty()) {
    p.status_ = Status::CannotOpen;
    p.error_ = why;
    return p;
  }
  try {
    bytes = winfs::readAll(file);
  } catch (const IoError& e) {
    p.status_ = Status::CannotOpen;
    p.error_ = e.message();
    return p;
  }
  p.status_ = Status::Undecodable;
  const QString ext = winfs::extension(file).toUpper();
  if (ext == ".JPG" || ext == ".JPEG") {
    const JpegResult jpeg = decodeJpeg(bytes, shownWithin);
    if (jpeg.image.isNull()) {
      p.error_ = jpeg.error;
      return p;
    }
    p.bitmap_ = jpeg.image;
    p.natural_ = jpeg.naturalSize;
  } else if (ext == ".BMP" || ext == ".ICO" || ext == ".GIF" || ext == ".GIFF") {
    const char* format = ext == ".BMP" ? "bmp" : ext == ".ICO" ? "ico" : "gif";
    const QImage image = firstImage(bytes, format);  // a GIF's first frame
    if (image.isNull()) return p;
    p.bitmap_ = onWhite(image);
    p.natural_ = image.size();
  } else {
    // Metafiles: the content tells which kind it is, whatever the extension says.
    if (auto wmf = WmfPicture::parse(bytes)) {
      p.natural_ = wmf->size();
      p.wmf_ = std::make_shared<const WmfPicture>(std::move(*wmf));
    } else if (auto emf = EmfPicture::parse(bytes)) {
      p.natural_ = emf->size();
      p.emf_ = std::make_shared<const EmfPicture>(std::move(*emf));
    } else {
      return p;
    }
  }
  // Shown full size, a picture is drawn as large as its header says.
  if (!shownWithin.isValid() && !platform::withinBudget(p.natural_)) return p;
  p.status_ = Status::Ok;
  return p;
}

void MediaPicture::draw(QPainter& painter, const QRect& target) const {
  if (!ok() || target.isEmpty()) return;
  if (wmf_) {
    wmf_->play(painter, QRectF(target));
  } else if (emf_) {
    emf_->play(painter, QRectF(target));
  } else if (bitmap_.size() == target.size()) {
    painter.drawImage(target.topLeft(), bitmap_);
  } else if (target.width() <= bitmap_.width() && target.height() <= bitmap_.height()) {
    // Shrinking: an area filter, not the painter's sampling, so that fine detail does not alias.
    painter.drawImage(target.topLeft(),
                      bitmap_.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  } else {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, bitmap_);
    painter.restore();
  }
}

QImage MediaPicture::rendered(QSize size) const {
  QImage out = newBitmap(size.width(), size.height(), QImage::Format_RGB32);
  if (out.isNull()) return out;
  out.fill(Qt::white);
  QPainter p(&out);
  draw(p, QRect(QPoint(0, 0), size));
  return out;
}

}  // namespace ostrivane::browser
