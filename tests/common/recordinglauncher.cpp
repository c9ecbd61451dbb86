#include "common/recordinglauncher.h"

namespace ostrivane::testing {

using namespace ostrivane::platform;

RecordingLauncher::RecordingLauncher() { setLauncher(this); }

RecordingLauncher::~RecordingLauncher() {
  if (&launcher() == this) setLauncher(nullptr);
}

bool RecordingLauncher::startDetached(const QString& hostProgram, const QStringList& arguments,
                                      const QString& workingFolder) {
  started.append({hostProgram, arguments, workingFolder});
  if (onStart) onStart(started.last());
  return result;
}

bool RecordingLauncher::openUrl(const QUrl& url) {
  opened.append(url);
  return result;
}

}  // namespace ostrivane::testing
