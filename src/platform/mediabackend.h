#pragma once
// What the media device asks of the media framework, behind a module loaded
// when the first device is made: a program starts without Qt Multimedia and
// its sound libraries, and loads them only once it has something to play.
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>
#include <functional>

class QVideoSink;
class QWidget;

namespace ostrivane::platform {

enum class MediaMode { NotReady, Stopped, Playing, Paused };
// Why a play ended: it reached its end, another play replaced it, or stop
// or close cut it short.
enum class MediaNotifyValue { Successful, Superseded, Aborted };

class MediaBackend : public QObject {
 public:
  using NotifyHandler = std::function<void(MediaNotifyValue)>;
  // Runs work inside the program's error guard (the module has none of its own).
  using Guard = void (*)(const std::function<void()>& work);

  // Opens source, a host file that exists and was checked; false with error set when it does not load.
  virtual bool open(const QUrl& source, QString& error) = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  virtual MediaMode mode() const = 0;
  virtual bool hasVideo() const = 0;
  virtual qint64 length() const = 0;
  virtual qint64 position() const = 0;
  virtual void setPosition(qint64 ms) = 0;  // open only
  virtual void setStartPos(qint64 ms) = 0;
  virtual void setEndPos(qint64 ms) = 0;
  virtual bool autoRewind() const = 0;
  virtual void setAutoRewind(bool on) = 0;
  virtual void play() = 0;  // open only
  virtual void pause() = 0;
  virtual void stop() = 0;
  virtual void setNotifyHandler(NotifyHandler handler) = 0;
  virtual bool notify() const = 0;
  virtual void setNotify(bool on) = 0;
  virtual QWidget* display() const = 0;
  virtual void setDisplay(QWidget* display) = 0;
  virtual QRect displayRect() const = 0;
  virtual void setDisplayRect(const QRect& rect) = 0;
  virtual QSize videoSize() const = 0;
  virtual QVideoSink* videoSink() const = 0;
  virtual int framesShown() const = 0;
};

// The module's entry points, by these names.
using MediaBackendCreate = MediaBackend* (*)(MediaBackend::Guard guard, int openTimeoutMs);
using MediaOutputCount = int (*)();

}  // namespace ostrivane::platform
