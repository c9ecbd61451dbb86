#pragma once
// A virtual X display of its own for a test that runs real programs in real
// windows (what the window system draws is only seen there), and xdotool
// driven on it.
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace ostrivane::testing {

class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Starts Xvfb with a 1024 x 768 screen; false when it gave no display.
  bool start();
  // ":<n>", empty before start.
  const QString& name() const { return display_; }
  // The environment of a program started on this display: the xcb platform,
  // drive C: as the root, and, when given, a runtime folder of its own (the
  // single-instance lock lives there).
  QProcessEnvironment programEnvironment(const QString& runtimeFolder = QString()) const;
  // Runs xdotool on the display; its output, trimmed.  ok tells its exit status.
  QString xdotool(const QStringList& args, bool* ok = nullptr) const;
  // The first visible window whose name matches the pattern, waited for up
  // to timeoutMs; empty when none came.
  QString window(const QString& pattern, int timeoutMs = 15000) const;
  // The whole screen as the window system shows it (video overlays
  // included); null when it could not be taken.  Saved too when savePath is given.
  QImage screenshot(const QString& savePath = QString()) const;
  // Waits up to timeoutMs for a screenshot that pass accepts; the last one taken.
  QImage waitForScreen(const std::function<bool(const QImage&)>& pass, int timeoutMs = 15000) const;

 private:
  QProcess xvfb_;
  QString display_;
};

}  // namespace ostrivane::testing
