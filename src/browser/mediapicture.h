#pragma once
// What the browser shows for a media file: the picture of a picture file, or
// the placeholder picture of a video or a sound.  The picture keeps its
// natural size and is drawn stretched into any rectangle; metafiles are
// played at the size they are drawn, bitmaps are shrunk smoothly.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>

class QPainter;

namespace ostrivane::media {
class WmfPicture;
class EmfPicture;
}  // namespace ostrivane::media

namespace ostrivane::browser {

// video.bmp and son.bmp of the program folder, read at their first use, by
// whichever thread needs one first.
class Placeholders {
 public:
  explicit Placeholders(const QString& programFolder) : folder_(programFolder) {}
  // Null when the file is missing or unreadable.
  const QImage& video() { return load(video_, QStringLiteral("video.bmp")); }
  const QImage& sound() { return load(sound_, QStringLiteral("son.bmp")); }

 private:
  const QImage& load(std::optional<QImage>& slot, const QString& name);
  QString folder_;
  std::mutex mutex_;
  std::optional<QImage> video_, sound_;
};

class MediaPicture {
 public:
  enum class Status {
    Ok,
    CannotOpen,          // the file could not be read
    Undecodable,         // read, but no picture of its kind
    PlaceholderMissing,  // a video or sound whose placeholder is missing
    NotAPicture,         // an extension with no picture
  };

  Status status() const { return status_; }
  bool ok() const { return status_ == Status::Ok; }
  QSize naturalSize() const { return natural_; }
  QString error() const { return error_; }

  // Draws the picture stretched over target.
  void draw(QPainter& painter, const QRect& target) const;
  // The picture at a size, on white where it is transparent.
  QImage rendered(QSize size) const;

  // Loads a file (Windows path) by its extension.  A JPEG is decoded only as
  // large as needed to cover shownWithin (invalid: full size).  At full size,
  // a picture whose natural size is above the bitmap budget is undecodable.
  static MediaPicture load(const QString& file, QSize shownWithin, Placeholders& placeholders);
  static MediaPicture fromImage(const QImage& image);

 private:
  Status status_ = Status::NotAPicture;
  QSize natural_;
  QString error_;
  QImage bitmap_;
  std::shared_ptr<const media::WmfPicture> wmf_;
  std::shared_ptr<const media::EmfPicture> emf_;
};

}  // namespace ostrivane::browser
