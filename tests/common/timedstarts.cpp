#include "common/timedstarts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace ostrivane::testing {

namespace {

// Peak resident memory of a running process, MB; 0 when it has gone.
double peakMegabytes(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

}  // namespace

double median(std::vector<double> times) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

QProcessEnvironment firstPageEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("OSTRIVANE_DRIVES", "C=/");
  env.insert("OSTRIVANE_BENCH_FIRST_PAGE", "1");
  return env;
}

TimedStarts::TimedStarts(const QString& root, const QProcessEnvironment& env, int pauseMs)
    : root_(root), env_(env), pauseMs_(pauseMs) {}

TimedStart TimedStarts::start(const QString& program, const QStringList& args, const QString& expected, bool peak) {
  const QString runtime = root_ + QStringLiteral("/run%1").arg(++count_);
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QProcessEnvironment env = env_;
  env.insert("XDG_RUNTIME_DIR", runtime);
  QThread::msleep(pauseMs_);

  TimedStart run;
  QProcess process;
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  process.start(program, args);
  if (!process.waitForStarted(10000)) return run;
  if (expected.isEmpty()) {
    if (process.waitForFinished(30000) && process.exitCode() == 0) run.ms = clock.nsecsElapsed() / 1e6;
    return run;
  }
  QByteArray out;
  while (!out.contains('\n') && process.waitForReadyRead(30000)) out += process.readAllStandardOutput();
  if (out.contains('\n')) run.ms = clock.nsecsElapsed() / 1e6;
  const qint64 pid = process.processId();
  // One that never says it (a message box waiting for an answer) is ended, not waited for.
  while (!process.waitForFinished(peak ? 20 : 30000)) {
    if (peak) run.peakMb = std::max(run.peakMb, peakMegabytes(pid));
    if (!peak || clock.elapsed() > 30000) {
      process.kill();
      process.waitForFinished(5000);
      break;
    }
  }
  const QString line = QString::fromLocal8Bit(out).trimmed();
  if (line != expected) {
    std::fprintf(stderr, "%s said \"%s\", not \"%s\"\n", qPrintable(program), qPrintable(line), qPrintable(expected));
    run.ms = -1;
  }
  return run;
}

}  // namespace ostrivane::testing
