#pragma once
// The media control the programs play sounds and videos with: open a file,
// its length and position in milliseconds, play from a start to an end
// position, stop, close, a notification when a play ends, the window a video
// is shown in, and the counts of wave and MIDI output devices.
//
// The underlying player opens files asynchronously; open() waits for it (with
// a bound) so that callers see the synchronous open, length and position they
// were written for.  Stop keeps the position, as the media control did.
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/errors.h"

class QAudioOutput;
class QMediaPlayer;
class QTimer;
class QVideoSink;
class QVideoWidget;
class QWidget;

namespace ostrivane::platform {

// A command the device cannot carry out (for instance play while closed).
class MediaError : public AppError {
 public:
  using AppError::AppError;
};

class MediaDevice : public QObject {
  Q_OBJECT
 public:
  enum class Mode { NotReady, Stopped, Playing, Paused };
  // Why a play ended: it reached its end, another play replaced it, or stop
  // or close cut it short.
  enum class NotifyValue { Successful, Superseded, Aborted };
  using NotifyHandler = std::function<void(NotifyValue)>;

  explicit MediaDevice(QObject* parent = nullptr);
  ~MediaDevice() override;
  MediaDevice(const MediaDevice&) = delete;
  MediaDevice& operator=(const MediaDevice&) = delete;

  // Windows-form path of the file the next open() opens.
  QString fileName() const { return fileName_; }
  void setFileName(const QString& winPath) { fileName_ = winPath; }

  // Opens fileName: raises IoError when the file is missing or cannot be
  // played.  A device that was open is closed first.
  void open();
  // Ends any play (notifying it as aborted) and releases the file.
  void close();
  bool isOpen() const { return player_ != nullptr; }
  Mode mode() const { return mode_; }
  bool hasVideo() const { return hasVideo_; }

  // Milliseconds; 0 while closed.  The position never passes the length.
  qint64 length() const { return open_ ? length_ : 0; }
  qint64 position() const;
  // Seeks; raises MediaError while closed.
  void setPosition(qint64 ms);
  // Start and end of the next play only; a play without them runs from the
  // position to the end.
  void setStartPos(qint64 ms) { startPos_ = ms; }
  void setEndPos(qint64 ms) { endPos_ = ms; }
  // Play from the start when the position is at the end (on by default).
  bool autoRewind() const { return autoRewind_; }
  void setAutoRewind(bool on) { autoRewind_ = on; }

  void play();   // raises MediaError while closed
  void pause();  // keeps the position; play() goes on from it
  void stop();   // keeps the position
  // The devices played here have no eject mechanism: nothing happens.
  void eject() {}

  // The end notification: the handler runs from the event loop, inside the
  // error guard, when a play ends, unless notifications are switched off.
  void setNotifyHandler(NotifyHandler handler) { notifyHandler_ = std::move(handler); }
  bool notify() const { return notify_; }
  void setNotify(bool on) { notify_ = on; }

  // The control a video is shown in (not owned), nullptr for none; the video
  // window covers displayRect inside it.
  QWidget* display() const { return display_; }
  void setDisplay(QWidget* display);
  // The video's natural size at (0, 0) until a rectangle is set.
  QRect displayRect() const;
  void setDisplayRect(const QRect& rect);
  QSize videoSize() const { return videoSize_; }

  // Where decoded frames arrive: the video window's sink, or the device's own
  // when there is no display.  Null while closed.
  QVideoSink* videoSink() const;
  int framesShown() const { return frames_; }

  // How long open() waits for the file to load.
  static constexpr int kOpenTimeoutMs = 8000;

  // Output devices present: wave outputs are the sound outputs; MIDI is
  // synthesised onto them, so it counts them when the synthesiser and a
  // General MIDI sound font are installed, and is 0 otherwise.
  static int waveOutputCount();
  static int midiOutputCount();

 private:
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

  QString fileName_;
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
  qint64 playTo_ = -1;
  qint64 heldPosition_ = -1;  // where a stop or an end position left the play  // end of the play in progress, -1 for the end of the file
  bool autoRewind_ = true;
  bool notify_ = true;
  NotifyHandler notifyHandler_;
  Mode mode_ = Mode::NotReady;
};

}  // namespace ostrivane::platform
