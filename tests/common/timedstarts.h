#pragma once
// Whole processes timed for the start-up benchmarks, on fair terms: every
// start after the previous process has ended and the same pause, each in a
// runtime folder of its own, new.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <vector>

namespace ostrivane::testing {

// The middle one of the times (the upper middle of an even count).
double median(std::vector<double> times);

// The environment in which the player, offscreen with C: as /, prints
// "first page <n> <colour of its middle pixel>" once its first page is on
// screen, and ends.
QProcessEnvironment firstPageEnvironment();

struct TimedStart {
  double ms = -1;       // from the start to the expected line (or to the end); -1 when it failed
  double peakMb = 0;    // the process's peak resident memory, when asked for
};

class TimedStarts {
 public:
  // Runtime folders go under root; env is every start's environment.
  TimedStarts(const QString& root, const QProcessEnvironment& env, int pauseMs);
  int pauseMs() const { return pauseMs_; }
  // Starts program after the pause, in a new runtime folder, and times it to
  // its first line of output, which must be expected (or, when expected is
  // empty, to its successful end).  One that never says it is ended.  With
  // peak, the peak memory is read until it ends.
  TimedStart start(const QString& program, const QStringList& args, const QString& expected, bool peak = false);

 private:
  QString root_;
  QProcessEnvironment env_;
  int pauseMs_;
  int count_ = 0;
};

}  // namespace ostrivane::testing
