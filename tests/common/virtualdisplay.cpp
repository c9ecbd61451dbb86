#include "common/virtualdisplay.h"

#include <QElapsedTimer>
#include <QThread>

namespace ostrivane::testing {

VirtualDisplay::~VirtualDisplay() {
  if (xvfb_.state() == QProcess::NotRunning) return;
  xvfb_.terminate();
  if (!xvfb_.waitForFinished(5000)) {
    xvfb_.kill();
    xvfb_.waitForFinished();
  }
}

bool VirtualDisplay::start() {
  xvfb_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
  if (!xvfb_.waitForStarted(10000)) return false;
  QElapsedTimer t;
  t.start();
  while (!xvfb_.canReadLine() && xvfb_.state() == QProcess::Running && t.elapsed() < 10000) xvfb_.waitForReadyRead(100);
  const QString n = QString::fromLatin1(xvfb_.readLine()).trimmed();
  if (n.isEmpty()) return false;
  display_ = ':' + n;
  return true;
}

QProcessEnvironment VirtualDisplay::programEnvironment(const QString& runtimeFolder) const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display_);
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("OSTRIVANE_DRIVES", "C=/");
  if (!runtimeFolder.isEmpty()) env.insert("XDG_RUNTIME_DIR", runtimeFolder);
  return env;
}

QString VirtualDisplay::xdotool(const QStringList& args, bool* ok) const {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display_);
  p.setProcessEnvironment(env);
  p.start("xdotool", args);
  const bool finished = p.waitForFinished(10000);
  if (!finished) {
    p.kill();
    p.waitForFinished();
  }
  if (ok) *ok = finished && p.exitCode() == 0;
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QString VirtualDisplay::window(const QString& pattern, int timeoutMs) const {
  QElapsedTimer t;
  t.start();
  do {
    const QString found = xdotool({"search", "--onlyvisible", "--name", pattern}).section('\n', 0, 0);
    if (!found.isEmpty()) return found;
    QThread::msleep(100);
  } while (t.elapsed() < timeoutMs);
  return QString();
}

QImage VirtualDisplay::screenshot(const QString& savePath) const {
  QProcess p;
  p.start("import", {"-display", display_, "-window", "root", "png:-"});
  if (!p.waitForFinished(15000)) {
    p.kill();
    p.waitForFinished();
    return QImage();
  }
  QImage shot = QImage::fromData(p.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
  if (!savePath.isEmpty() && !shot.isNull()) shot.save(savePath);
  return shot;
}

QImage VirtualDisplay::waitForScreen(const std::function<bool(const QImage&)>& pass, int timeoutMs) const {
  QElapsedTimer t;
  t.start();
  QImage shot;
  do {
    shot = screenshot();
    if (!shot.isNull() && pass(shot)) return shot;
    QThread::msleep(200);
  } while (t.elapsed() < timeoutMs);
  return shot;
}

}  // namespace ostrivane::testing
