#pragma once
// Thumbnails made off the GUI thread.  A file is read, decoded, fitted into
// the box and drawn centred on its white tile without any widget, so every
// core can decode while the window stays with the GUI thread.  The queue
// keeps a bounded number of files in work ahead of the one the window takes
// next, and hands them over in the folder's order.
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>

#include "browser/mediapicture.h"

class QThreadPool;

namespace ostrivane::browser {

// A file loaded and fitted into a box by the thumbnails' rule.
struct FittedPicture {
  MediaPicture::Status status = MediaPicture::Status::NotAPicture;
  QSize natural;   // as loaded; meaningful when ok
  QSize fitted;    // the size it is shown at
  QImage picture;  // the picture at that size; null when it could not be drawn
};

// Safe on any thread.
FittedPicture fitPicture(const QString& file, QSize maximum, Placeholders& placeholders);

struct Thumbnail {
  bool loaded = false;  // a tile without area loads nothing
  FittedPicture fit;
  QImage tile;  // white, with the picture centred
  bool outOfMemory = false;
  std::exception_ptr error;  // anything else that failed, for the GUI thread to raise
};

// Safe on any thread; never throws.
Thumbnail makeThumbnail(const QString& file, QSize tile, Placeholders& placeholders);

class ThumbnailQueue {
 public:
  ThumbnailQueue(QThreadPool& pool, const QStringList& files, QSize tile, const QString& programFolder);
  // Cancels what is not made yet and waits for the files in work.
  ~ThumbnailQueue();
  ThumbnailQueue(const ThumbnailQueue&) = delete;
  ThumbnailQueue& operator=(const ThumbnailQueue&) = delete;

  bool ready(int index) const;
  // Waits at most ms for file index; whether it is ready.
  bool waitFor(int index, int ms) const;
  // The thumbnail of a ready file, once; the next file goes into work.
  Thumbnail take(int index);
  // The files not started yet are skipped.
  void cancel();

 private:
  struct State;
  void submit(int index);

  QThreadPool& pool_;
  std::shared_ptr<State> state_;
  int submitted_ = 0;
};

}  // namespace ostrivane::browser
