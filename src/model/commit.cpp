#include "model/commit.h"

#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <utility>

#include "model/messageboxes.h"
#include "platform/errors.h"
#include "platform/winfs.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

namespace {

const QByteArray kHeader = "ostrivane-commit 1";

// OSTRIVANE_COMMIT_STOP=n ends the process, as a kill would, right after the
// n-th step of a commit (0: all staged, 1: journal written, then each
// rename, last: journal removed), so that every point between two steps
// can be tried.
void stopPoint(int step) {
  bool ok = false;
  const int stopAt = qEnvironmentVariableIntValue("OSTRIVANE_COMMIT_STOP", &ok);
  if (ok && step == stopAt) std::raise(SIGKILL);
}

QString stagedName(const QString& finalName) { return finalName + QStringLiteral(".part"); }

}  // namespace

QString journalOf(const QString& base) { return base + QStringLiteral(".JNL"); }

FileSetCommit::FileSetCommit(QString journalPath)
    : folder_(winfs::folderOf(journalPath)), journal_(winfs::fileName(journalPath)) {}

FileSetCommit::~FileSetCommit() {
  if (done_) return;
  for (const Entry& e : entries_)
    if (!e.remove) winfs::tryRemoveFile(winfs::join(folder_, e.temp));
}

FileSetCommit::Entry* FileSetCommit::find(const QString& finalName) {
  for (Entry& e : entries_)
    if (e.final.compare(finalName, Qt::CaseInsensitive) == 0) return &e;
  return nullptr;
}

QString FileSetCommit::stage(const QString& finalPath) {
  const QString name = winfs::fileName(finalPath);
  Entry* e = find(name);
  if (!e) {
    entries_.append({name, stagedName(name), false});
    e = &entries_.last();
  }
  e->remove = false;
  e->temp = stagedName(e->final);
  return winfs::join(folder_, e->temp);
}

void FileSetCommit::stageBytes(const QString& finalPath, const QByteArray& bytes) {
  winfs::writeAll(stage(finalPath), bytes);
}

void FileSetCommit::stageCopy(const QString& from, const QString& finalPath) {
  const QString temp = stage(finalPath);
  winfs::tryRemoveFile(temp);  // a copy never follows what a killed save left there
  winfs::copyFile(from, temp);
}

void FileSetCommit::stageRemoval(const QString& finalPath) {
  const QString name = winfs::fileName(finalPath);
  if (Entry* e = find(name)) {
    winfs::tryRemoveFile(winfs::join(folder_, e->temp));
    e->remove = true;
    return;
  }
  entries_.append({name, QString(), true});
}

void FileSetCommit::commit() {
  QByteArray journal = kHeader + "\n";
  for (const Entry& e : entries_) {
    if (e.remove) {
      journal += "remove\t" + e.final.toUtf8() + "\n";
      continue;
    }
    const QString temp = winfs::join(folder_, e.temp);
    // A file replaced keeps who may read and write it.
    const QString host = winfs::toHost(winfs::join(folder_, e.final));
    const QFileInfo existing(host);
    if (existing.isFile()) QFile::setPermissions(winfs::toHost(temp), existing.permissions());
    winfs::syncFile(temp);
    journal += "put\t" + e.temp.toUtf8() + "\t" + e.final.toUtf8() + "\t" +
               QByteArray::number(winfs::fileSize(temp)) + "\n";
  }
  journal += "end\n";
  stopPoint(0);
  // The journal itself appears whole or not at all.
  const QString path = winfs::join(folder_, journal_);
  const QString part = path + QStringLiteral(".part");
  winfs::writeAll(part, journal);
  winfs::syncFile(part);
  winfs::replaceFile(part, path);
  winfs::syncFolder(folder_);
  done_ = true;  // from here on the change is decided: the staged files are the journal's
  stopPoint(1);
  const Completion c = completeFileSet(path);
  if (!c.fault.isEmpty()) throw IoError(c.fault);
}

Completion completeFileSet(const QString& journalPath) {
  Completion c;
  const QString folder = winfs::folderOf(journalPath);
  const QString part = journalPath + QStringLiteral(".part");
  if (!winfs::fileExists(journalPath)) {
    // A journal never finished names nothing yet: the set is the old one.
    if (winfs::fileExists(part)) winfs::tryRemoveFile(part);
    return c;
  }
  c.found = true;
  const QList<QByteArray> lines = winfs::readAll(journalPath).split('\n');
  auto fault = [&](const QString& why) {
    c.fault = QStringLiteral("The save that wrote \"%1\" was interrupted and cannot be finished: %2. The files "
                             "are left as they are.")
                  .arg(journalPath, why);
    return c;
  };
  if (lines.size() < 3 || lines.first() != kHeader || !lines.contains("end")) return fault("its journal is damaged");
  struct Step {
    QString temp, final;
    qint64 size = -1;
  };
  QList<Step> steps;
  for (const QByteArray& line : lines) {
    const QList<QByteArray> f = line.split('\t');
    if (f.first() == "put" && f.size() == 4)
      steps.append({QString::fromUtf8(f[1]), QString::fromUtf8(f[2]), f[3].toLongLong()});
    else if (f.first() == "remove" && f.size() == 2)
      steps.append({QString(), QString::fromUtf8(f[1]), -1});
    else if (line != kHeader && line != "end" && !line.isEmpty())
      return fault("its journal is damaged");
  }
  // Every staged file is checked before the first rename.
  for (const Step& s : steps) {
    if (s.temp.isEmpty()) continue;
    const QString temp = winfs::join(folder, s.temp), final = winfs::join(folder, s.final);
    const qint64 size = winfs::fileSize(temp);
    if (size < 0 ? winfs::fileSize(final) != s.size : size != s.size)
      return fault(QStringLiteral("the new \"%1\" is missing or cut short").arg(final));
  }
  int step = 1;
  for (const Step& s : steps) {
    const QString final = winfs::join(folder, s.final);
    if (s.temp.isEmpty()) {
      if (winfs::fileExists(final)) winfs::removeFile(final);
    } else if (const QString temp = winfs::join(folder, s.temp); winfs::fileExists(temp)) {
      winfs::replaceFile(temp, final);
    }
    stopPoint(++step);
  }
  winfs::syncFolder(folder);
  winfs::removeFile(journalPath);
  winfs::syncFolder(folder);
  stopPoint(++step);
  return c;
}

bool finishFileSet(const QString& journalPath) {
  try {
    const Completion done = completeFileSet(journalPath);
    if (done.fault.isEmpty()) return true;
    MessageOk(done.fault);
  } catch (const IoError& e) {
    MessageOk(e.message());
  }
  return false;
}

}  // namespace ostrivane::model
