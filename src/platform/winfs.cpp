#include "platform/winfs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/bitmapbudget.h"
#include "platform/codepage.h"
#include "platform/drives.h"
#include "platform/errors.h"

namespace ostrivane::platform {

namespace {

std::optional<QString>& programFolderOverride() {
  static std::optional<QString> folder;
  return folder;
}

std::optional<QString>& currentDriveOverride() {
  static std::optional<QString> drive;
  return drive;
}

QString normalSeparators(QString path) {
  path.replace('/', '\\');
  return path;
}

bool hasDrive(const QString& p) { return p.size() >= 2 && p[1] == ':' && p[0].isLetter(); }

// Splits the part after the root into components, resolving "." and ".." without climbing above the root.
QStringList components(const QString& rest) {
  QStringList out;
  for (const QString& part : rest.split('\\', Qt::SkipEmptyParts)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!out.isEmpty()) out.removeLast();
      continue;
    }
    out.append(part);
  }
  return out;
}

QString childOf(const QString& folder, const QString& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The entry of folder spelled as name but for letter case, the first in name
// order; null when there is none.  Names only, unsorted and without a stat per
// entry: this runs for every new file, so a folder of thousands stays cheap.
QString caseVariant(const QString& folder, const QString& name) {
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return QString();
  QString found;
  while (const dirent* e = ::readdir(dir)) {
    const char* n = e->d_name;
    if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) continue;
    // A UTF-16 unit takes one to three bytes of UTF-8: other lengths cannot match.
    const qsizetype bytes = qsizetype(std::strlen(n));
    if (bytes < name.size() || bytes > 3 * name.size()) continue;
    const QString entry = QFile::decodeName(n);
    if (entry.compare(name, Qt::CaseInsensitive) == 0 && (found.isNull() || entry < found)) found = entry;
  }
  ::closedir(dir);
  return found;
}

// The existing entry of folder that matches name, exact spelling first, else
// name itself; found tells whether what it names exists (a link may dangle).
QString matchEntry(const QString& folder, const QString& name, bool& found) {
  QFileInfo info(childOf(folder, name));
  found = info.exists();
  if (found || info.isSymLink()) return name;
  const QString variant = caseVariant(folder, name);
  if (variant.isNull()) return name;
  found = QFileInfo::exists(childOf(folder, variant));
  return variant;
}

IoError ioError(const QString& what, const QString& path, const QString& detail = QString()) {
  QString msg = QStringLiteral("%1 \"%2\".").arg(what, path);
  if (!detail.isEmpty()) msg += ' ' + detail;
  return IoError(msg);
}

// A whole file at a host path; failures name shown, the path as the caller gave it.
QByteArray readHost(const QString& host, const QString& shown) {
  QFile f(host);
  if (!f.open(QIODevice::ReadOnly)) throw ioError("Cannot open file", shown, f.errorString());
  // A file's size comes from outside: one above the budget is refused before any memory is given for it.
  if (!platform::fileWithinBudget(f.size()))
    throw ioError("Cannot read file", shown,
                  QStringLiteral("It is larger than %1 bytes.").arg(platform::kBitmapBudget));
  QByteArray bytes = f.readAll();
  if (f.error() != QFile::NoError) throw ioError("Cannot read file", shown, f.errorString());
  return bytes;
}

void writeHost(const QString& host, const QString& shown, const QByteArray& bytes, QIODevice::OpenMode mode) {
  QFile f(host);
  if (!f.open(mode))
    throw ioError(mode.testFlag(QIODevice::Append) ? "Cannot open file" : "Cannot create file", shown, f.errorString());
  if (f.write(bytes) != bytes.size() || !f.flush()) throw ioError("Cannot write file", shown, f.errorString());
}

QRegularExpression wildcard(const QString& pattern) {
  QString p = pattern == "*.*" ? QStringLiteral("*") : pattern;
  return QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                            QRegularExpression::CaseInsensitiveOption);
}

// A host path for comparisons: links and '..' resolved as far as the path exists.
QString canonicalHost(const QString& winPath) {
  QString host = winfs::toHost(winPath);
  if (host.isEmpty()) return QString();
  QFileInfo info(host);
  QString canon = info.canonicalFilePath();
  if (!canon.isEmpty()) return canon;
  // Not there yet: canonical parent plus the remaining name.
  QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
  if (parent.isEmpty()) return QDir::cleanPath(info.absoluteFilePath());
  return childOf(parent, info.fileName());
}

// Whether a file's mode lets this process write it, read from the permission
// bits that apply to us, as a read-only attribute would: root's right to
// write anything does not make a read-only file writable.
bool modeGrantsWrite(const struct stat& st) {
  if (st.st_uid == ::geteuid()) return st.st_mode & S_IWUSR;
  if (st.st_gid == ::getegid()) return st.st_mode & S_IWGRP;
  return st.st_mode & S_IWOTH;
}

// Writes in's bytes to a new file beside target and renames it over target,
// so that a failed copy never leaves half a file in place of the previous one.
// Not forced to disk: copies come by the thousand, and a crash of the program
// still leaves either file whole.  As a save file: an existing target keeps its
// permissions and a link is followed to the file it names.
bool copyOver(QFile& in, QString target) {
  QFileInfo existing(target);
  for (int depth = 0; depth < 128 && existing.isSymLink(); ++depth) existing.setFile(existing.symLinkTarget());
  if (!existing.isSymLink()) target = existing.filePath();
  if (existing.isDir()) return false;
  struct stat old {};
  const bool replacing = ::stat(QFile::encodeName(target).constData(), &old) == 0;
  if (replacing && !modeGrantsWrite(old)) return false;
  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = QFile::encodeName(target) + '.' + QByteArray::number(qint64(::getpid())) + '.' + QByteArray::number(attempt);
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = !replacing || ::fchmod(fd, old.st_mode & 0777) == 0;
  char buffer[1 << 16];
  while (ok) {
    const qint64 n = in.read(buffer, sizeof buffer);
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (qint64 done = 0; ok && done < n;) {
      const ssize_t w = ::write(fd, buffer + done, size_t(n - done));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      done += w;
    }
  }
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp.constData(), QFile::encodeName(target).constData()) == 0) return true;
  ::unlink(temp.constData());
  return false;
}

}  // namespace

namespace winfs {

QString currentDrive() {
  if (auto& d = currentDriveOverride()) return *d;
  const QString prog = programFolder();
  return hasDrive(prog) ? prog.left(2).toUpper() : QStringLiteral("C:");
}

void setCurrentDrive(const QString& drive) { currentDriveOverride() = drive.left(2).toUpper(); }

QString toHost(const QString& winPathIn) {
  const QString winPath = normalSeparators(winPathIn);
  QString root;
  QString rest;
  if (hasDrive(winPath)) {
    root = driveTable().rootOf(winPath[0]);
    if (root.isEmpty()) return QString();
    rest = winPath.mid(2);
  } else if (winPath.startsWith('\\')) {
    root = driveTable().rootOf(currentDrive()[0]);
    if (root.isEmpty()) return QString();
    rest = winPath;
  } else {
    root = QDir::currentPath();
    rest = winPath;
  }
  QString host = root;
  bool existing = true;
  for (const QString& part : components(rest)) host = childOf(host, existing ? matchEntry(host, part, existing) : part);
  return host;
}

QString fromHost(const QString& hostPath) { return driveTable().toWindows(hostPath); }

QString join(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return name;
  if (folder.endsWith('\\') || folder.endsWith('/')) return folder + name;
  return folder + '\\' + name;
}

QString fileName(const QString& winPath) {
  const QString p = normalSeparators(winPath);
  int cut = std::max(p.lastIndexOf('\\'), p.lastIndexOf(':'));
  return p.mid(cut + 1);
}

QString folderOf(const QString& winPath) {
  const QString p = normalSeparators(winPath);
  int cut = p.lastIndexOf('\\');
  if (cut < 0) return hasDrive(p) ? p.left(2) : QString();
  return p.left(cut);
}

QString extension(const QString& winPath) {
  const QString name = fileName(winPath);
  int dot = name.lastIndexOf('.');
  return dot < 0 ? QString() : name.mid(dot);
}

QString absolute(const QString& winPathIn) {
  const QString winPath = normalSeparators(winPathIn);
  QString drive;
  QString rest;
  if (hasDrive(winPath)) {
    drive = winPath.left(2).toUpper();
    rest = winPath.mid(2);
  } else if (winPath.startsWith('\\')) {
    drive = currentDrive();
    rest = winPath;
  } else {
    const QString here = fromHost(QDir::currentPath());
    return absolute(join(here, winPath));
  }
  return drive + '\\' + components(rest).join('\\');
}

bool exists(const QString& winPath) {
  const QString host = toHost(winPath);
  return !host.isEmpty() && QFileInfo::exists(host);
}

bool fileExists(const QString& winPath) {
  const QString host = toHost(winPath);
  return !host.isEmpty() && QFileInfo(host).isFile();
}

bool folderExists(const QString& winPath) {
  const QString host = toHost(winPath);
  return !host.isEmpty() && QFileInfo(host).isDir();
}

qint64 fileSize(const QString& winPath) {
  const QString host = toHost(winPath);
  QFileInfo info(host);
  return !host.isEmpty() && info.isFile() ? info.size() : -1;
}

QByteArray readAll(const QString& winPath) { return readHost(toHost(winPath), winPath); }

void writeAll(const QString& winPath, const QByteArray& bytes) {
  writeHost(toHost(winPath), winPath, bytes, QIODevice::WriteOnly | QIODevice::Truncate);
}

void writeAllAtomic(const QString& winPath, const QByteArray& bytes) {
  QSaveFile f(toHost(winPath));
  if (!f.open(QIODevice::WriteOnly)) throw ioError("Cannot create file", winPath, f.errorString());
  if (f.write(bytes) != bytes.size()) {
    const QString why = f.errorString();
    f.cancelWriting();
    throw ioError("Cannot write file", winPath, why);
  }
  if (!f.commit()) throw ioError("Cannot write file", winPath, f.errorString());
}

bool tryCopyFile(const QString& from, const QString& to, bool failIfExists) {
  const QString src = toHost(from);
  const QString dst = toHost(to);
  if (src.isEmpty() || dst.isEmpty() || !QFileInfo(src).isFile()) return false;
  if (QFileInfo::exists(dst)) {
    if (failIfExists) return false;
    if (QFileInfo(src).canonicalFilePath() == QFileInfo(dst).canonicalFilePath()) return true;
  }
  QFile in(src);
  return in.open(QIODevice::ReadOnly) && copyOver(in, dst);
}

void copyFile(const QString& from, const QString& to) {
  if (!fileExists(from)) throw ioError("Cannot open file", from, "No such file or directory");
  if (!tryCopyFile(from, to)) throw ioError("Cannot copy file", from, "to \"" + to + "\"");
}

bool tryRemoveFile(const QString& winPath) {
  const QString host = toHost(winPath);
  return !host.isEmpty() && QFile::remove(host);
}

void removeFile(const QString& winPath) {
  if (!tryRemoveFile(winPath)) throw ioError("Cannot delete file", winPath);
}

bool tryRemoveFolder(const QString& winPath) {
  const QString host = toHost(winPath);
  return !host.isEmpty() && QDir().rmdir(host);
}

void renameFile(const QString& from, const QString& to) {
  const QString src = toHost(from);
  const QString dst = toHost(to);
  if (src.isEmpty() || dst.isEmpty() || !QFile::rename(src, dst)) throw ioError("Cannot rename file", from, "to \"" + to + "\"");
}

void replaceFile(const QString& from, const QString& to) {
  const QString src = toHost(from);
  const QString dst = toHost(to);
  if (src.isEmpty() || dst.isEmpty() || std::rename(QFile::encodeName(src).constData(), QFile::encodeName(dst).constData()) != 0)
    throw ioError("Cannot rename file", from, "to \"" + to + "\". " + QString::fromLocal8Bit(std::strerror(errno)));
}

void makeFolder(const QString& winPath) {
  const QString host = toHost(winPath);
  if (host.isEmpty() || !QDir().mkpath(host)) throw ioError("Cannot create folder", winPath);
}

QStringList list(const QString& folder, const QString& pattern, ListKind kind) {
  return list(folder, QStringList{pattern}, kind);
}

QStringList list(const QString& folder, const QStringList& patterns, ListKind kind) {
  const QString host = toHost(folder);
  if (host.isEmpty()) return {};
  QDir::Filters filters = QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
  if (kind != ListKind::Folders) filters |= QDir::Files;
  if (kind != ListKind::Files) filters |= QDir::Dirs;
  std::vector<QRegularExpression> res;
  for (const QString& p : patterns) res.push_back(wildcard(p));
  QStringList out;
  for (const QString& name : QDir(host).entryList(filters, QDir::Name | QDir::IgnoreCase))
    if (std::any_of(res.begin(), res.end(), [&](const QRegularExpression& re) { return re.match(name).hasMatch(); }))
      out.append(name);
  return out;
}

qint64 freeSpace(const QString& winPath) {
  QString host = toHost(winPath);
  while (!host.isEmpty() && !QFileInfo::exists(host)) host = QFileInfo(host).absolutePath();
  if (host.isEmpty()) return -1;
  QStorageInfo info(host);
  return info.isValid() ? info.bytesAvailable() : -1;
}

std::unique_ptr<QFile> open(const QString& winPath, QIODevice::OpenMode mode) {
  const QString host = toHost(winPath);
  auto f = std::make_unique<QFile>(host);
  if (host.isEmpty() || !f->open(mode)) throw ioError("Cannot open file", winPath, f->errorString());
  return f;
}

QStringList readLines(const QString& winPath) { return splitLines(readAll(winPath)); }

void writeLines(const QString& winPath, const QStringList& lines) { writeAllAtomic(winPath, joinLines(lines)); }

bool samePath(const QString& a, const QString& b) {
  const QString ca = canonicalHost(a);
  return !ca.isEmpty() && ca.compare(canonicalHost(b), Qt::CaseInsensitive) == 0;
}

bool isInside(const QString& inner, const QString& folder) {
  const QString ci = canonicalHost(inner);
  QString cf = canonicalHost(folder);
  if (ci.isEmpty() || cf.isEmpty()) return false;
  if (ci.compare(cf, Qt::CaseInsensitive) == 0) return true;
  if (!cf.endsWith('/')) cf += '/';
  return ci.startsWith(cf, Qt::CaseInsensitive);
}

FolderFiles::FolderFiles(const QString& winFolder) : winFolder_(winFolder), hostFolder_(toHost(winFolder)) {
  if (hostFolder_.isEmpty()) throw ioError("Cannot open folder", winFolder);
  const QStringList entries =
      QDir(hostFolder_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& e : entries) {
    const QString key = e.toLower();
    // The exact spelling wins; otherwise the first in name order, as toHost takes it.
    if (!spelling_.contains(key)) spelling_.insert(key, e);
  }
}

QString FolderFiles::hostPath(const QString& name) const {
  const auto found = spelling_.constFind(name.toLower());
  // A name the folder does not hold yet, or held in this very spelling.
  if (found == spelling_.constEnd() || *found == name) return childOf(hostFolder_, name);
  if (QFileInfo::exists(childOf(hostFolder_, name))) return childOf(hostFolder_, name);
  return childOf(hostFolder_, *found);
}

QString FolderFiles::path(const QString& name) const { return join(winFolder_, spelling_.value(name.toLower(), name)); }

bool FolderFiles::fileExists(const QString& name) const {
  return spelling_.contains(name.toLower()) && QFileInfo(hostPath(name)).isFile();
}

QByteArray FolderFiles::readAll(const QString& name) const { return readHost(hostPath(name), path(name)); }

void FolderFiles::writeAll(const QString& name, const QByteArray& bytes) {
  write(name, bytes, QIODevice::WriteOnly | QIODevice::Truncate);
}

void FolderFiles::append(const QString& name, const QByteArray& bytes) {
  write(name, bytes, QIODevice::WriteOnly | QIODevice::Append);
}

void FolderFiles::write(const QString& name, const QByteArray& bytes, QIODevice::OpenMode mode) {
  const QString host = hostPath(name);
  writeHost(host, path(name), bytes, mode);
  spelling_.insert(name.toLower(), QFileInfo(host).fileName());
}

}  // namespace winfs

QString programFolder() {
  if (auto& f = programFolderOverride()) return *f;
  return winfs::fromHost(QCoreApplication::applicationDirPath());
}

void setProgramFolder(const QString& winFolder) {
  QString f = winFolder;
  while (f.size() > 3 && f.endsWith('\\')) f.chop(1);
  programFolderOverride() = f;
}

QString programFolderHost() { return winfs::toHost(programFolder()); }

QString systemFolder() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return winfs::fromHost(data + "/ostrivane/system");
}

QString dataHomeFolder() {
  return winfs::fromHost(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString withoutExe(const QString& name) {
  return name.endsWith(".exe", Qt::CaseInsensitive) ? name.left(name.size() - 4) : name;
}

QString programBaseName(const QString& name) {
  return name.endsWith(".scr", Qt::CaseInsensitive) ? name.left(name.size() - 4) : withoutExe(name);
}

}  // namespace ostrivane::platform
