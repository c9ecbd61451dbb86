#pragma once
// The window timer: ticks on the GUI thread, like a Windows window timer.
// Intervals below the Windows timer resolution (15.625 ms, 64 ticks a second)
// are raised to it, so that a transition of N ticks lasts as long as its author
// saw it.  Ticks are scheduled against a clock, so the fractional interval
// holds on average (64 ticks a second, not 62.5).  The handler runs inside
// guarded(): a failure is shown and the timer goes on.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace ostrivane::platform {

class WindowTimer : public QObject {
  Q_OBJECT
 public:
  static constexpr double kResolutionMs = 15.625;

  explicit WindowTimer(QObject* parent = nullptr);

  // The requested interval in milliseconds; setting it restarts a running timer.
  int interval() const { return interval_; }
  void setInterval(int ms);
  // What the timer really waits between ticks.
  double effectiveIntervalMs() const;
  static double effectiveIntervalMs(int requestedMs);

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);

  void setOnTimer(std::function<void()> handler) { onTimer_ = std::move(handler); }
  int ticks() const { return ticks_; }  // ticks delivered since creation

 signals:
  void timeout();

 private:
  void scheduleNext();
  void fire();

  QTimer timer_;
  QElapsedTimer clock_;
  double nextDueMs_ = 0;
  int interval_ = 1000;
  bool enabled_ = false;
  int ticks_ = 0;
  std::function<void()> onTimer_;
};

}  // namespace ostrivane::platform
