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
#include <functional>
#include <memory>

#include "platform/errors.h"
#include "platform/mediabackend.h"

class QVideoSink;
class QWidget;

namespace ostrivane::platform {

// The module that plays sounds and videos, loaded from beside the program
// when the first device is made.
inline constexpr char kMediaModule[] = "libostrivane_qtmedia.so";

// A command the device cannot carry out (for instance play while closed).
class MediaError : public AppError {
 public:
  using AppError::AppError;
};

// The device's work goes to the media module, loaded with the first device
// (platform/mediabackend.h); a device that cannot load it raises IoError when made.
class MediaDevice : public QObject {
  Q_OBJECT
 public:
  using Mode = MediaMode;
  using NotifyValue = MediaNotifyValue;
  using NotifyHandler = MediaBackend::NotifyHandler;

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
  void close() { backend_->close(); }
  bool isOpen() const { return backend_->isOpen(); }
  Mode mode() const { return backend_->mode(); }
  bool hasVideo() const { return backend_->hasVideo(); }

  // Milliseconds; 0 while closed.  The position never passes the length.
  qint64 length() const { return backend_->length(); }
  qint64 position() const { return backend_->position(); }
  // Seeks; raises MediaError while closed.
  void setPosition(qint64 ms);
  // Start and end of the next play only; a play without them runs from the
  // position to the end.
  void setStartPos(qint64 ms) { backend_->setStartPos(ms); }
  void setEndPos(qint64 ms) { backend_->setEndPos(ms); }
  // Play from the start when the position is at the end (on by default).
  bool autoRewind() const { return backend_->autoRewind(); }
  void setAutoRewind(bool on) { backend_->setAutoRewind(on); }

  void play();  // raises MediaError while closed
  void pause() { backend_->pause(); }  // keeps the position; play() goes on from it
  void stop() { backend_->stop(); }    // keeps the position
  // The devices played here have no eject mechanism: nothing happens.
  void eject() {}

  // The end notification: the handler runs from the event loop, inside the
  // error guard, when a play ends, unless notifications are switched off.
  void setNotifyHandler(NotifyHandler handler) { backend_->setNotifyHandler(std::move(handler)); }
  bool notify() const { return backend_->notify(); }
  void setNotify(bool on) { backend_->setNotify(on); }

  // The control a video is shown in (not owned), nullptr for none; the video
  // window covers displayRect inside it.
  QWidget* display() const { return backend_->display(); }
  void setDisplay(QWidget* display) { backend_->setDisplay(display); }
  // The video's natural size at (0, 0) until a rectangle is set.
  QRect displayRect() const { return backend_->displayRect(); }
  void setDisplayRect(const QRect& rect) { backend_->setDisplayRect(rect); }
  QSize videoSize() const { return backend_->videoSize(); }

  // Where decoded frames arrive: the video window's sink, or the device's own
  // when there is no display.  Null while closed.
  QVideoSink* videoSink() const { return backend_->videoSink(); }
  int framesShown() const { return backend_->framesShown(); }

  // How long open() waits for the file to load.
  static constexpr int kOpenTimeoutMs = 8000;

  // Output devices present: wave outputs are the sound outputs; MIDI is
  // synthesised onto them, so it counts them when the synthesiser and a
  // General MIDI sound font are installed, and is 0 otherwise.
  static int waveOutputCount();
  static int midiOutputCount();

 private:
  QString fileName_;
  std::unique_ptr<MediaBackend> backend_;
};

}  // namespace ostrivane::platform
