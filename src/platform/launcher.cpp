#include "platform/launcher.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>

#include "platform/winfs.h"

namespace ostrivane::platform {

namespace {

class DesktopLauncher : public Launcher {
 public:
  bool startDetached(const QString& hostProgram, const QStringList& arguments,
                     const QString& workingFolder) override {
    return QProcess::startDetached(hostProgram, arguments, workingFolder);
  }
  bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
  bool startDetachedWatched(const QString& hostProgram, const QStringList& arguments, const QString& workingFolder,
                            qint64& processId) override {
    processId = 0;
    return QProcess::startDetached(hostProgram, arguments, workingFolder, &processId);
  }
  // The desktop's opener is run and watched, since it tells a failure only by
  // its exit status.  Where it runs the browser itself it ends with it: what
  // it says after a while is no longer about the opening.
  void openUrlReporting(const QUrl& url, std::function<void()> failed) override {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
      if (!openUrl(url)) failed();
      return;
    }
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QElapsedTimer started;
    started.start();
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed, started](int code, QProcess::ExitStatus status) {
                       if ((status != QProcess::NormalExit || code != 0) && started.elapsed() < kOpenerVerdictMs) failed();
                       process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
      if (error != QProcess::FailedToStart) return;
      failed();
      process->deleteLater();
    });
    process->start(opener, {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
  }

 private:
  static constexpr qint64 kOpenerVerdictMs = 10000;
};

DesktopLauncher& desktop() {
  static DesktopLauncher d;
  return d;
}

Launcher*& current() {
  static Launcher* l = nullptr;
  return l;
}

bool isBlank(QChar c) { return c == ' ' || c == '\t'; }

bool isExecutableFile(const QString& host) {
  const QFileInfo info(host);
  return info.isFile() && info.isExecutable();
}

// The program word: up to the closing quote when quoted, else up to a blank;
// backslashes are part of the name (a folder path may end with one).
QString takeProgramWord(const QString& line, int& i) {
  QString word;
  if (i < line.size() && line[i] == '"') {
    ++i;
    while (i < line.size() && line[i] != '"') word.append(line[i++]);
    if (i < line.size()) ++i;
  } else {
    while (i < line.size() && !isBlank(line[i])) word.append(line[i++]);
  }
  return word;
}

QStringList splitArguments(const QString& line, int i) {
  QStringList out;
  while (true) {
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i >= line.size()) break;
    QString arg;
    bool quoted = false;
    while (i < line.size() && (quoted || !isBlank(line[i]))) {
      if (line[i] == '\\') {
        int slashes = 0;
        while (i < line.size() && line[i] == '\\') {
          ++slashes;
          ++i;
        }
        if (i < line.size() && line[i] == '"') {
          arg.append(QString(slashes / 2, '\\'));
          if (slashes % 2 == 1) {
            arg.append('"');
            ++i;
          }
        } else {
          arg.append(QString(slashes, '\\'));
        }
      } else if (line[i] == '"') {
        // Inside quotes a doubled quote is one literal quote.
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          arg.append('"');
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        arg.append(line[i++]);
      }
    }
    out.append(arg);
  }
  return out;
}

}  // namespace

void Launcher::openUrlReporting(const QUrl& url, std::function<void()> failed) {
  if (!openUrl(url)) failed();
}

bool Launcher::startDetachedWatched(const QString& hostProgram, const QStringList& arguments,
                                    const QString& workingFolder, qint64& processId) {
  processId = 0;
  return startDetached(hostProgram, arguments, workingFolder);
}

Launcher& launcher() { return current() ? *current() : desktop(); }

void setLauncher(Launcher* implementation) { current() = implementation; }

QStringList splitCommandLine(const QString& commandLine) {
  int i = 0;
  while (i < commandLine.size() && isBlank(commandLine[i])) ++i;
  if (i >= commandLine.size()) return {};
  QStringList out{takeProgramWord(commandLine, i)};
  out += splitArguments(commandLine, i);
  return out;
}

QString programHostPath(const QString& winProgram) {
  if (winProgram.isEmpty()) return QString();
  // The name as given, then without the ".exe" Linux programs do not have.
  const QStringList names{winProgram, withoutExe(winProgram)};
  const bool bare = !winProgram.contains('\\') && !winProgram.contains('/') && !winProgram.contains(':');
  if (!bare) {
    for (const QString& name : names)
      if (const QString host = winfs::toHost(name); isExecutableFile(host)) return host;
    return QString();
  }
  // A bare name: our own folder first, never the current one (which may be a
  // folder of someone else's files), then the search path.
  for (const QString& name : names)
    if (const QString host = winfs::toHost(winfs::join(programFolder(), name)); isExecutableFile(host)) return host;
  for (const QString& name : names)
    if (const QString found = QStandardPaths::findExecutable(name); !found.isEmpty()) return found;
  return QString();
}

bool startProgram(const QString& winProgram, const QStringList& arguments, const QString& winWorkingFolder) {
  const QString host = programHostPath(winProgram);
  if (host.isEmpty()) return false;
  const QString folder = winWorkingFolder.isEmpty() ? QString() : winfs::toHost(winWorkingFolder);
  return launcher().startDetached(host, arguments, folder);
}

bool winExec(const QString& commandLine) {
  int i = 0;
  while (i < commandLine.size() && isBlank(commandLine[i])) ++i;
  if (i >= commandLine.size()) return false;
  if (commandLine[i] != '"') {
    // Unquoted: the longest run of words that names a program, like Windows.
    QList<int> ends;
    for (int j = i; j <= commandLine.size(); ++j)
      if (j == commandLine.size() || isBlank(commandLine[j])) ends.append(j);
    for (int k = int(ends.size()) - 1; k > 0; --k) {
      const QString candidate = commandLine.mid(i, ends[k] - i);
      if (!programHostPath(candidate).isEmpty())
        return startProgram(candidate, splitArguments(commandLine, ends[k]));
    }
  }
  const QString program = takeProgramWord(commandLine, i);
  return startProgram(program, splitArguments(commandLine, i));
}

bool shellOpen(const QString& winPathOrUrl) {
  const QUrl url(winPathOrUrl);
  const bool web = url.isValid() && url.scheme().size() > 1 && !url.isLocalFile();
  if (web) return launcher().openUrl(url);
  const QString host = winfs::toHost(winPathOrUrl);
  if (host.isEmpty() || !QFileInfo::exists(host)) return false;
  return launcher().openUrl(QUrl::fromLocalFile(host));
}

bool shellOpenReporting(const QString& winPath, std::function<void(const QString& hostPath)> failed) {
  const QString host = winfs::toHost(winPath);
  if (host.isEmpty() || !QFileInfo::exists(host)) return false;
  launcher().openUrlReporting(QUrl::fromLocalFile(host), [failed, host] { failed(host); });
  return true;
}

bool processRunning(qint64 processId) {
  if (processId <= 0) return false;
  if (::kill(pid_t(processId), 0) != 0 && errno != EPERM) return false;
  // A detached program has no parent of ours to reap it, but a zombie is no longer running either.
  QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = stat.readAll();
  const int close = line.lastIndexOf(')');
  return close < 0 || close + 2 >= line.size() || (line[close + 2] != 'Z' && line[close + 2] != 'X');
}

}  // namespace ostrivane::platform
