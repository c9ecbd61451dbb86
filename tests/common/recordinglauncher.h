#pragma once
// The launcher as tests see it: every start and every opened document is
// recorded, and nothing is started.
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "platform/launcher.h"

namespace ostrivane::testing {

// The test stand-in: installs itself, records every request and answers with result.
class RecordingLauncher : public platform::Launcher {
 public:
  struct Start {
    QString program;  // host path
    QStringList arguments;
    QString workingFolder;  // host path, empty for the current folder
  };

  RecordingLauncher();
  ~RecordingLauncher() override;
  RecordingLauncher(const RecordingLauncher&) = delete;
  RecordingLauncher& operator=(const RecordingLauncher&) = delete;

  bool result = true;
  QList<Start> started;
  QList<QUrl> opened;
  // Runs at each start, after it is recorded: a test may answer as the started program would.
  std::function<void(const Start&)> onStart;

  bool startDetached(const QString& hostProgram, const QStringList& arguments,
                     const QString& workingFolder) override;
  bool openUrl(const QUrl& url) override;
};

}  // namespace ostrivane::testing
