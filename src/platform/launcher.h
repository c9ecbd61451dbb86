#pragma once
// Starting programs and opening documents.  A program is started detached
// with an argument list, never through a shell, so nothing in a file name can
// change what runs.  A command line in the Windows form ("WinExec") is split
// by the Windows quoting rules first; a document or a web page ("ShellExecute")
// goes to the desktop's default application.  Tests install a stand-in
// that records the requests instead of starting anything.
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace ostrivane::platform {

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts a host program detached; workingFolder (host) empty means ours.
  // False when it could not be started.
  virtual bool startDetached(const QString& hostProgram, const QStringList& arguments,
                             const QString& workingFolder) = 0;
  // Opens a file or a web address with the desktop's default application.
  virtual bool openUrl(const QUrl& url) = 0;
  // The same start, giving the process's id to a caller that waits for the
  // program's answer and must know when it has ended; 0 when this launcher
  // cannot tell (it then started nothing that can be watched).
  virtual bool startDetachedWatched(const QString& hostProgram, const QStringList& arguments,
                                    const QString& workingFolder, qint64& processId);
  // Opens it as openUrl does, and runs failed when no program opened it:
  // there was none to open it with, or the opener said it failed (then a
  // moment later, from the event loop).
  virtual void openUrlReporting(const QUrl& url, std::function<void()> failed);
};

Launcher& launcher();
// Installs the implementation used from now on (not owned); nullptr restores the desktop one.
void setLauncher(Launcher* implementation);

// Splits a command line as Windows programs do: blanks separate arguments,
// double quotes group them, backslashes escape a quote only in front of one,
// and the program name (the first word) is taken without escapes.
QStringList splitCommandLine(const QString& commandLine);

// Host path of a program named in Windows form: the path is mapped and a
// ".exe" the host program does not have is dropped.  A bare name is looked for
// in the program folder, then on the search path.  Empty when not found.
QString programHostPath(const QString& winProgram);

// Starts a program given in Windows form with its arguments, detached;
// winWorkingFolder empty means the current folder.  False when it did not start.
bool startProgram(const QString& winProgram, const QStringList& arguments,
                  const QString& winWorkingFolder = QString());

// Runs a Windows command line: split, the program mapped, started detached.
// An unquoted program path with blanks is taken as long as it names a file,
// as Windows does ("C:\Program Files\x.exe arg").
bool winExec(const QString& commandLine);

// Opens a document (Windows path) or a web address with the default application.
bool shellOpen(const QString& winPathOrUrl);
// Opens a document (Windows path) that exists, and runs failed with its
// host path when no program opened it (see Launcher::openUrlReporting).
// False, with nothing run, when there is no such file.
bool shellOpenReporting(const QString& winPath, std::function<void(const QString& hostPath)> failed);

// Whether the process of that id (from startDetachedWatched) still runs.
bool processRunning(qint64 processId);

}  // namespace ostrivane::platform
