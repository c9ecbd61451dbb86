#pragma once
// A temporary media folder of every kind the browser shows, a program folder
// with the placeholder pictures, and a drive table over them.
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace browsertest {

// Solid colours of the pictures, so that a tile tells which file it shows.
inline const QColor kPhoto{200, 30, 30};
inline const QColor kTall{30, 160, 30};
inline const QColor kWide{30, 30, 200};
inline const QColor kIcon{240, 200, 0};
inline const QColor kGif{0, 180, 180};
inline const QColor kWmf{255, 0, 255};

class MediaFolder {
 public:
  // Makes the media files (with sound and video unless pictureOnly).
  explicit MediaFolder(bool withMedia = true);
  bool ok() const { return why_.isEmpty(); }
  QString why() const { return why_; }

  QString host() const { return media_.path(); }
  QString win() const;  // Windows form of the media folder
  QString programHost() const { return program_.path(); }
  QString programWin() const;
  // A folder of its own under the media folder's parent drive.
  QString makeFolder(const QString& name, const QStringList& files = {}) const;

  // The names the browser lists, in its order.
  QStringList listed() const { return listed_; }

 private:
  QTemporaryDir media_;
  QTemporaryDir program_;
  QString why_;
  QStringList listed_;
};

// Writes a picture of one colour.
bool writePicture(const QString& hostPath, QSize size, QColor colour, const char* format);
// Two-inch by one-inch placeable metafile filled with one colour (192 x 96 at 96 dpi).
bool writeMetafile(const QString& hostPath, QColor colour);
// An animated GIF of three frames, the first of colour; made with ImageMagick.
bool writeAnimatedGif(const QString& hostPath, QSize size, QColor first);
// Copies video.bmp and son.bmp of the built program folder into folder.
bool copyPlaceholders(const QString& hostFolder, const QStringList& which = {"video.bmp", "son.bmp"});

// True when every pixel of rect in image has the colour (within tolerance).
bool allOf(const QImage& image, const QRect& rect, QColor colour, int tolerance = 0);

}  // namespace browsertest
