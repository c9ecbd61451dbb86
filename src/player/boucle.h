#pragma once
// What the player takes from the event loop: its two window timers, calls
// deferred to the next turn of the loop, and a monotonic clock.  The desktop
// loop is BoucleQt; tests drive a stepped loop of their own, so that ticks
// and pauses are counted, not waited for.
#include <QtGlobal>
#include <functional>
#include <memory>

class QObject;

namespace ostrivane::player {

class Minuteur {
 public:
  virtual ~Minuteur() = default;
  virtual void setInterval(int ms) = 0;  // restarts a running timer
  virtual int interval() const = 0;
  virtual void setEnabled(bool on) = 0;
  virtual bool enabled() const = 0;
  // The tick handler; it runs inside the error guard.
  virtual void setOnTimer(std::function<void()> handler) = 0;
};

class Boucle {
 public:
  virtual ~Boucle() = default;
  virtual std::unique_ptr<Minuteur> createTimer() = 0;
  // Runs work on a later turn of the loop (inside the error guard), so that a
  // chain of elements or pages never grows the stack and input stays served.
  virtual void post(std::function<void()> work) = 0;
  // Milliseconds from a fixed start, never going back.
  virtual qint64 elapsedMs() = 0;
  // Waits until elapsedMs() reaches untilMs while windows keep being painted;
  // user input waits for the end.
  virtual void waitPainting(qint64 untilMs) = 0;
};

// The desktop loop: window timers, queued calls on the context object (dropped
// once it is gone) and the system's monotonic clock.
std::unique_ptr<Boucle> makeBoucleQt(QObject* context);

}  // namespace ostrivane::player
