#include "platform/windowtimer.h"

#include <algorithm>
#include <cmath>

#include "platform/errorguard.h"

namespace ostrivane::platform {

WindowTimer::WindowTimer(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &WindowTimer::fire);
}

double WindowTimer::effectiveIntervalMs(int requestedMs) { return std::max(double(requestedMs), kResolutionMs); }

double WindowTimer::effectiveIntervalMs() const { return effectiveIntervalMs(interval_); }

void WindowTimer::setInterval(int ms) {
  interval_ = std::max(ms, 0);
  if (enabled_) {
    enabled_ = false;
    setEnabled(true);
  }
}

void WindowTimer::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (!on) {
    timer_.stop();
    return;
  }
  clock_.start();
  nextDueMs_ = effectiveIntervalMs();
  scheduleNext();
}

void WindowTimer::scheduleNext() {
  const double wait = nextDueMs_ - double(clock_.nsecsElapsed()) / 1e6;
  timer_.start(std::max(0, int(std::ceil(wait))));
}

void WindowTimer::fire() {
  if (!enabled_) return;
  ++ticks_;
  // A handler that ran long does not make the timer catch up with a burst of
  // ticks: like window timer messages, late ticks are merged into one.
  const double now = double(clock_.nsecsElapsed()) / 1e6;
  const double period = effectiveIntervalMs();
  while (nextDueMs_ <= now) nextDueMs_ += period;
  guarded([this] {
    emit timeout();
    if (onTimer_) onTimer_();
  });
  if (enabled_ && !timer_.isActive()) scheduleNext();
}

}  // namespace ostrivane::platform
