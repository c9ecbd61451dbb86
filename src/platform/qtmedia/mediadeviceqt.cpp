// The media device's work over Qt Multimedia, built as a module of its own
// that the device loads when the first one is made (see platform/mediabackend.h).
#include <QAudioDevice>
#include <QFile>
#include <QAudioOutput>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLibrary>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QStandardPaths>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <algorithm>

#include "platform/mediabackend.h"

namespace ostrivane::platform {

namespace {

// The FFmpeg backend of this Qt crashes without a sound device and plays no
// MIDI; the choices have to be made before the first player exists.
void chooseBackend() {
  static const bool done = [] {
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
    // Sounds of low sample rates (8 to 22 kHz, common in presentations)
    // stall for over a second at their start on the sound server's default
    // buffering; a fixed latency keeps them in time.
    if (!qEnvironmentVariableIsSet("PULSE_LATENCY_MSEC")) qputenv("PULSE_LATENCY_MSEC", "100");
    return true;
  }();
  (void)done;
}

// Runs the event loop until done() holds or the time is up; user input
// waits, so that no click reaches the program in the middle of a command.
template <class Done>
bool waitFor(int timeoutMs, Done done) {
  if (done()) return true;
  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  QTimer poll;  // the player's signals wake the loop; this catches the rest
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  timeout.start(timeoutMs);
  poll.start(10);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  return done();
}

bool hasSoundFont() {
  const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
  for (const QString& dir : dirs) {
    if (!QDir(dir + "/sounds/sf2").entryList({"*.sf2"}, QDir::Files).isEmpty()) return true;
    if (!QDir(dir + "/sounds/sf3").entryList({"*.sf3"}, QDir::Files).isEmpty()) return true;
  }
  return false;
}

// The MIDI synthesiser is the media framework's fluidsynth decoder; asked of
// the framework itself, which the media backend has loaded anyway.
bool hasMidiSynth() {
  static const bool present = [] {
    if (!hasSoundFont()) return false;
    QLibrary gst(QStringLiteral("gstreamer-1.0"), 0);
    using InitCheck = int (*)(int*, char***, void**);
    using FactoryFind = void* (*)(const char*);
    using ObjectUnref = void (*)(void*);
    auto init = reinterpret_cast<InitCheck>(gst.resolve("gst_init_check"));
    auto find = reinterpret_cast<FactoryFind>(gst.resolve("gst_element_factory_find"));
    auto unref = reinterpret_cast<ObjectUnref>(gst.resolve("gst_object_unref"));
    if (!init || !find || !unref) return false;
    if (!init(nullptr, nullptr, nullptr)) return false;
    void* factory = find("fluiddec");
    if (!factory) return false;
    unref(factory);
    return true;
  }();
  return present;
}

}  // namespace

// The media device over Qt Multimedia.  The underlying player opens files
// asynchronously; open() waits for it (with a bound) so that callers see the
// synchronous open, length and position they were written for.  Stop keeps
// the position, as the media control did.
class MediaDeviceQt final : public MediaBackend {
  Q_OBJECT
 public:
  MediaDeviceQt(Guard guard, int openTimeoutMs);
  ~MediaDeviceQt() override;

  bool open(const QUrl& source, QString& error) override;
  void close() override;
  bool isOpen() const override { return player_ != nullptr; }
  MediaMode mode() const override { return mode_; }
  bool hasVideo() const override { return hasVideo_; }
  qint64 length() const override { return open_ ? length_ : 0; }
  qint64 position() const override;
  void setPosition(qint64 ms) override;
  void setStartPos(qint64 ms) override { startPos_ = ms; }
  void setEndPos(qint64 ms) override { endPos_ = ms; }
  bool autoRewind() const override { return autoRewind_; }
  void setAutoRewind(bool on) override { autoRewind_ = on; }
  void play() override;
  void pause() override;
  void stop() override;
  void setNotifyHandler(NotifyHandler handler) override { notifyHandler_ = std::move(handler); }
  bool notify() const override { return notify_; }
  void setNotify(bool on) override { notify_ = on; }
  QWidget* display() const override { return display_; }
  void setDisplay(QWidget* display) override;
  QRect displayRect() const override;
  void setDisplayRect(const QRect& rect) override;
  QSize videoSize() const override { return videoSize_; }
  QVideoSink* videoSink() const override;
  int framesShown() const override { return frames_; }

 private:
  using Mode = MediaMode;
  using NotifyValue = MediaNotifyValue;
  template <class F>
  void guarded(F&& work) {
    guard_(std::function<void()>(std::forward<F>(work)));
  }
  void createPlayer(const QUrl& source);
  void destroyPlayer();
  bool waitLoaded(QString& error);
  void learnVideoSize();
  void rewindToStart();
  void holdAt(qint64 ms);
  qint64 rawPosition() const;
  void attachVideoOutput();
  void placeVideoWindow();
  void armEndWatch();
  void checkEnd();
  void finishPlay(NotifyValue why);
  void postNotify(NotifyValue why);

  Guard guard_;
  int openTimeoutMs_;
  QUrl source_;
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* audio_ = nullptr;
  QVideoSink* ownSink_ = nullptr;
  QVideoWidget* videoWindow_ = nullptr;
  QVideoSink* watchedSink_ = nullptr;
  QTimer* endTimer_ = nullptr;
  QWidget* display_ = nullptr;
  QRect displayRect_;
  bool displayRectSet_ = false;
  QSize videoSize_;
  int frames_ = 0;
  bool open_ = false;
  bool hasVideo_ = false;
  bool endOfMedia_ = false;
  qint64 length_ = 0;
  qint64 offset_ = 0;  // some MPEG streams report positions from their first time stamp
  qint64 startPos_ = -1;
  qint64 endPos_ = -1;
  qint64 playTo_ = -1;  // end of the play in progress, -1 for the end of the file
  qint64 heldPosition_ = -1;  // where a stop or an end position left the play
  bool autoRewind_ = true;
  bool notify_ = true;
  NotifyHandler notifyHandler_;
  Mode mode_ = Mode::NotReady;
};

MediaDeviceQt::MediaDeviceQt(Guard guard, int openTimeoutMs) : guard_(guard), openTimeoutMs_(openTimeoutMs) {
  chooseBackend();
  endTimer_ = new QTimer(this);
  endTimer_->setSingleShot(true);
  endTimer_->setTimerType(Qt::PreciseTimer);
  connect(endTimer_, &QTimer::timeout, this, [this] { guarded([this] { checkEnd(); }); });
}

MediaDeviceQt::~MediaDeviceQt() {
  notifyHandler_ = nullptr;
  destroyPlayer();
}

void MediaDeviceQt::createPlayer(const QUrl& source) {
  player_ = new QMediaPlayer(this);
  // Without an audio output, files that hold only sound do not load.
  audio_ = new QAudioOutput(player_);
  player_->setAudioOutput(audio_);
  attachVideoOutput();
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (status != QMediaPlayer::EndOfMedia) return;
    endOfMedia_ = true;
    if (mode_ == Mode::Playing) finishPlay(NotifyValue::Successful);
  });
  connect(player_, &QMediaPlayer::positionChanged, this, [this](qint64) {
    if (mode_ == Mode::Playing && playTo_ >= 0) guarded([this] { checkEnd(); });
  });
  player_->setSource(source);
}

void MediaDeviceQt::destroyPlayer() {
  endTimer_->stop();
  if (player_) {
    player_->disconnect(this);
    player_->stop();
    delete player_;  // owns the audio output
  }
  player_ = nullptr;
  audio_ = nullptr;
  delete videoWindow_;
  videoWindow_ = nullptr;
  delete ownSink_;
  ownSink_ = nullptr;
  watchedSink_ = nullptr;
  open_ = false;
  hasVideo_ = false;
  endOfMedia_ = false;
  length_ = 0;
  offset_ = 0;
  playTo_ = -1;
  heldPosition_ = -1;
  mode_ = Mode::NotReady;
}

void MediaDeviceQt::attachVideoOutput() {
  if (!player_) return;
  if (watchedSink_) disconnect(watchedSink_, nullptr, this, nullptr);
  watchedSink_ = nullptr;
  QVideoSink* sink = nullptr;
  if (display_) {
    if (!videoWindow_ || videoWindow_->parentWidget() != display_) {
      delete videoWindow_;
      videoWindow_ = new QVideoWidget(display_);
      videoWindow_->hide();
    }
    player_->setVideoOutput(videoWindow_);
    sink = videoWindow_->videoSink();
    delete ownSink_;
    ownSink_ = nullptr;
  } else {
    if (!ownSink_) ownSink_ = new QVideoSink(this);
    player_->setVideoOutput(ownSink_);
    sink = ownSink_;
    delete videoWindow_;
    videoWindow_ = nullptr;
  }
  if (sink) {
    watchedSink_ = sink;
    connect(sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
      if (!frame.isValid()) return;
      ++frames_;
      if (!videoSize_.isValid() || videoSize_.isEmpty()) {
        videoSize_ = frame.size();
        placeVideoWindow();
      }
    });
  }
  placeVideoWindow();
}

QVideoSink* MediaDeviceQt::videoSink() const {
  if (videoWindow_) return videoWindow_->videoSink();
  return ownSink_;
}

bool MediaDeviceQt::waitLoaded(QString& error) {
  auto settled = [this] {
    const auto status = player_->mediaStatus();
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia ||
           status == QMediaPlayer::InvalidMedia || player_->error() != QMediaPlayer::NoError;
  };
  if (!waitFor(openTimeoutMs_, settled)) {
    error = tr("the file did not load in time");
    return false;
  }
  if (player_->error() != QMediaPlayer::NoError || player_->mediaStatus() == QMediaPlayer::InvalidMedia) {
    error = player_->errorString();
    if (error.isEmpty()) error = tr("the file cannot be played");
    return false;
  }
  // Some demuxers report the duration a little after the load.
  waitFor(1000, [this] { return player_->duration() > 0; });
  return true;
}

bool MediaDeviceQt::open(const QUrl& source, QString& error) {
  if (player_) close();
  displayRectSet_ = false;
  videoSize_ = QSize();
  frames_ = 0;
  source_ = source;
  createPlayer(source_);
  if (!waitLoaded(error)) {
    destroyPlayer();
    return false;
  }
  open_ = true;
  length_ = std::max<qint64>(0, player_->duration());
  offset_ = std::max<qint64>(0, player_->position());
  hasVideo_ = player_->hasVideo();
  mode_ = Mode::Stopped;
  if (hasVideo_) learnVideoSize();
  frames_ = 0;
  placeVideoWindow();
  return true;
}

// The natural size comes from the stream's description when it has one, else
// from the first decoded picture.
void MediaDeviceQt::learnVideoSize() {
  QSize size = player_->metaData().value(QMediaMetaData::Resolution).toSize();
  const auto tracks = player_->videoTracks();
  for (const QMediaMetaData& track : tracks) {
    if (size.isValid() && !size.isEmpty()) break;
    size = track.value(QMediaMetaData::Resolution).toSize();
  }
  if (size.isValid() && !size.isEmpty()) {
    videoSize_ = size;
    return;
  }
  auto gotFrame = [this] { return videoSize_.isValid() && !videoSize_.isEmpty(); };
  // Pausing prerolls the first picture, except in streams that start above
  // zero, which a pause sends to their end: those play muted for a moment.
  if (offset_ <= 0) {
    player_->pause();
    waitFor(1500, gotFrame);
  }
  if (!gotFrame()) {
    audio_->setMuted(true);
    player_->play();
    waitFor(2000, gotFrame);
    player_->pause();
    audio_->setMuted(false);
  }
  rewindToStart();
}

// Streams whose positions start above zero seek badly; reloading them is the
// reliable way back to their start.
void MediaDeviceQt::rewindToStart() {
  heldPosition_ = -1;
  const bool atEnd = endOfMedia_;
  endOfMedia_ = false;
  if (offset_ <= 0 && !atEnd) {
    if (rawPosition() > 0) player_->setPosition(0);
    return;
  }
  // Some decoders (MIDI) cannot seek once they reached the end either.
  player_->setSource(QUrl());
  player_->setSource(source_);
  QString error;
  waitLoaded(error);
}

qint64 MediaDeviceQt::rawPosition() const { return player_ ? player_->position() : 0; }

qint64 MediaDeviceQt::position() const {
  if (!open_) return 0;
  if (heldPosition_ >= 0) return heldPosition_;
  if (endOfMedia_ && length_ > 0) return length_;
  // MPEG streams may report a final position past their duration.
  const qint64 at = std::max<qint64>(0, rawPosition() - offset_);
  return length_ > 0 ? std::min(at, length_) : at;
}

void MediaDeviceQt::setPosition(qint64 ms) {
  if (!open_) return;  // the device says so before it gets here
  ms = std::max<qint64>(ms, 0);
  if (length_ > 0) ms = std::min(ms, length_);
  const bool playing = mode_ == Mode::Playing;
  if (ms == 0) {
    rewindToStart();
    if (playing) player_->play();
  } else {
    endOfMedia_ = false;
    heldPosition_ = -1;
    player_->setPosition(ms + offset_);
  }
  if (playing) armEndWatch();
}

void MediaDeviceQt::play() {
  if (!open_) return;  // the device says so before it gets here
  const bool resume = mode_ == Mode::Paused && startPos_ < 0 && endPos_ < 0;
  if (mode_ == Mode::Playing) postNotify(NotifyValue::Superseded);
  endTimer_->stop();
  qint64 from = startPos_;
  if (from < 0 && autoRewind_ && length_ > 0 && position() >= length_) from = 0;
  if (from < 0 && heldPosition_ >= 0) from = heldPosition_;
  if (!resume) playTo_ = endPos_ >= 0 ? std::min(endPos_, length_) : -1;
  startPos_ = -1;
  endPos_ = -1;
  if (from >= 0 && (from != position() || heldPosition_ >= 0)) setPosition(from);
  mode_ = Mode::Playing;
  placeVideoWindow();
  // Nothing left to play: the play ends at once, as it would on the device.
  // A file of unknown length plays until the player reports its end.
  const qint64 limit = playTo_ >= 0 ? playTo_ : length_;
  if ((playTo_ >= 0 || length_ > 0) && position() >= limit) {
    finishPlay(NotifyValue::Successful);
    return;
  }
  endOfMedia_ = false;
  player_->play();
  armEndWatch();
}

void MediaDeviceQt::pause() {
  if (mode_ != Mode::Playing) return;
  endTimer_->stop();
  holdAt(position());
  mode_ = Mode::Paused;
}

void MediaDeviceQt::stop() {
  if (!open_) return;
  endTimer_->stop();
  if (mode_ == Mode::Playing) {
    holdAt(position());
    finishPlay(NotifyValue::Aborted);
  } else if (mode_ == Mode::Paused) {
    mode_ = Mode::Stopped;
  }
}

// Halts the player and keeps the given position as the device's: the halt
// takes hold a little later than asked.  Streams that start above zero are
// reloaded instead, since a pause sends them to their end.
void MediaDeviceQt::holdAt(qint64 ms) {
  if (offset_ > 0)
    rewindToStart();
  else
    player_->pause();
  heldPosition_ = ms;
}

void MediaDeviceQt::close() {
  if (mode_ == Mode::Playing) postNotify(NotifyValue::Aborted);
  destroyPlayer();
  displayRectSet_ = false;
  videoSize_ = QSize();
}

// A play to an end position before the end of the file is ended here: the
// position is checked when the player reports it and at the expected moment.
void MediaDeviceQt::armEndWatch() {
  if (playTo_ < 0 || mode_ != Mode::Playing) return;
  const qint64 remaining = playTo_ - position();
  endTimer_->start(int(std::clamp<qint64>(remaining, 1, 60 * 60 * 1000)));
}

void MediaDeviceQt::checkEnd() {
  if (mode_ != Mode::Playing || playTo_ < 0) return;
  const qint64 remaining = playTo_ - position();
  if (remaining <= 5) {
    holdAt(playTo_);
    finishPlay(NotifyValue::Successful);
  } else if (!endTimer_->isActive()) {
    endTimer_->start(int(std::min<qint64>(remaining, 60 * 60 * 1000)));
  }
}

void MediaDeviceQt::finishPlay(NotifyValue why) {
  endTimer_->stop();
  mode_ = Mode::Stopped;
  playTo_ = -1;
  postNotify(why);
}

// The notification comes later from the event loop, as the device's message
// did, and goes to whatever handler is attached by then.
void MediaDeviceQt::postNotify(NotifyValue why) {
  if (!notify_) return;
  QMetaObject::invokeMethod(this, [this, why] {
    if (!notifyHandler_) return;
    NotifyHandler handler = notifyHandler_;  // the handler may detach itself
    guarded([&] { handler(why); });
  }, Qt::QueuedConnection);
}

void MediaDeviceQt::setDisplay(QWidget* display) {
  if (display == display_) return;
  display_ = display;
  attachVideoOutput();
}

QRect MediaDeviceQt::displayRect() const {
  if (displayRectSet_) return displayRect_;
  return QRect(QPoint(0, 0), videoSize_.isValid() ? videoSize_ : QSize(0, 0));
}

void MediaDeviceQt::setDisplayRect(const QRect& rect) {
  displayRect_ = rect;
  displayRectSet_ = true;
  placeVideoWindow();
}

void MediaDeviceQt::placeVideoWindow() {
  if (!videoWindow_) return;
  videoWindow_->setGeometry(displayRect());
  videoWindow_->setVisible(open_ && hasVideo_);
}

int waveOutputCount() {
  chooseBackend();
  return int(QMediaDevices::audioOutputs().size());
}

}  // namespace ostrivane::platform

using namespace ostrivane::platform;

extern "C" {

Q_DECL_EXPORT MediaBackend* ostrivane_media_create(MediaBackend::Guard guard, int openTimeoutMs) {
  return new MediaDeviceQt(guard, openTimeoutMs);
}

Q_DECL_EXPORT int ostrivane_media_wave_outputs() { return waveOutputCount(); }

Q_DECL_EXPORT int ostrivane_media_midi_outputs() {
  const int outputs = waveOutputCount();
  return outputs > 0 && hasMidiSynth() ? outputs : 0;
}

}

#include "mediadeviceqt.moc"
