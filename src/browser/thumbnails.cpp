#include "browser/thumbnails.h"

#include <QPainter>
#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <vector>

#include "browser/fitting.h"

namespace ostrivane::browser {

FittedPicture fitPicture(const QString& file, QSize maximum, Placeholders& placeholders) {
  FittedPicture out;
  const MediaPicture picture = MediaPicture::load(file, maximum, placeholders);
  out.status = picture.status();
  if (!picture.ok()) return out;
  out.natural = picture.naturalSize();
  out.fitted = fittedSize(out.natural, maximum);
  out.picture = picture.rendered(out.fitted);
  return out;
}

Thumbnail makeThumbnail(const QString& file, QSize tileSize, Placeholders& placeholders) {
  Thumbnail t;
  try {
    if (tileSize.isEmpty()) return t;
    QImage tile(tileSize, QImage::Format_RGB32);
    if (tile.isNull()) {
      t.outOfMemory = true;
      return t;
    }
    tile.fill(Qt::white);
    t.loaded = true;
    t.fit = fitPicture(file, tileSize, placeholders);
    if (!t.fit.picture.isNull()) {
      const int w = t.fit.fitted.width(), h = t.fit.fitted.height();
      const int tw = tile.width(), th = tile.height();
      QPainter p(&tile);
      p.drawImage(QRect(QPoint((tw - w) / 2, (th - h) / 2), QPoint((tw + w) / 2 - 1, (th + h) / 2 - 1)), t.fit.picture);
    }
    t.tile = std::move(tile);
  } catch (const std::bad_alloc&) {
    t = Thumbnail();
    t.outOfMemory = true;
  } catch (...) {
    t = Thumbnail();
    t.error = std::current_exception();
  }
  return t;
}

struct ThumbnailQueue::State {
  State(const QStringList& f, QSize t, const QString& programFolder)
      : files(f), tile(t), placeholders(programFolder), results(size_t(f.size())) {}
  const QStringList files;
  const QSize tile;
  Placeholders placeholders;
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::vector<std::optional<Thumbnail>> results;
  int inWork = 0;
  bool cancelled = false;
};

namespace {

// Enough files ahead to keep every worker busy while the window takes one,
// few enough that the tiles waiting for it stay small.
int filesAhead(const QThreadPool& pool) { return std::max(16, 4 * pool.maxThreadCount()); }

}  // namespace

ThumbnailQueue::ThumbnailQueue(QThreadPool& pool, const QStringList& files, QSize tile, const QString& programFolder)
    : pool_(pool), state_(std::make_shared<State>(files, tile, programFolder)) {
  const int first = std::min(int(files.size()), filesAhead(pool));
  for (int i = 0; i < first; ++i) submit(i);
}

ThumbnailQueue::~ThumbnailQueue() {
  cancel();
  // A file in work still reads the drive table and the folder: it ends before the build does.
  std::unique_lock lock(state_->mutex);
  state_->changed.wait(lock, [this] { return state_->inWork == 0; });
}

void ThumbnailQueue::submit(int index) {
  {
    std::lock_guard lock(state_->mutex);
    ++state_->inWork;
  }
  submitted_ = std::max(submitted_, index + 1);
  pool_.start([state = state_, index] {
    bool skip;
    {
      std::lock_guard lock(state->mutex);
      skip = state->cancelled;
    }
    Thumbnail t;
    if (!skip) t = makeThumbnail(state->files[index], state->tile, state->placeholders);
    {
      std::lock_guard lock(state->mutex);
      state->results[size_t(index)] = std::move(t);
      --state->inWork;
    }
    state->changed.notify_all();
  });
}

bool ThumbnailQueue::ready(int index) const {
  std::lock_guard lock(state_->mutex);
  return state_->results[size_t(index)].has_value();
}

bool ThumbnailQueue::waitFor(int index, int ms) const {
  std::unique_lock lock(state_->mutex);
  return state_->changed.wait_for(lock, std::chrono::milliseconds(std::max(0, ms)),
                                  [&] { return state_->results[size_t(index)].has_value(); });
}

Thumbnail ThumbnailQueue::take(int index) {
  Thumbnail t;
  {
    std::lock_guard lock(state_->mutex);
    t = std::move(*state_->results[size_t(index)]);
    state_->results[size_t(index)].reset();
  }
  if (submitted_ < int(state_->files.size())) submit(submitted_);
  return t;
}

void ThumbnailQueue::cancel() {
  std::lock_guard lock(state_->mutex);
  state_->cancelled = true;
}

}  // namespace ostrivane::browser
