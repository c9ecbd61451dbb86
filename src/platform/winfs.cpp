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
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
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

// Runs job(0) .. job(count - 1) on a few threads and waits for them; the
// first IoError raised is raised again here.
void runOnThreads(size_t count, const std::function<void(size_t)>& job) {
  constexpr size_t kThreads = 4;
  const size_t threads = std::min(kThreads, count);
  std::atomic<size_t> next{0};
  std::mutex failedMutex;
  std::optional<IoError> failed;
  auto work = [&] {
    for (size_t i; (i = next++) < count;) {
      try {
        job(i);
      } catch (const IoError& e) {
        std::lock_guard lock(failedMutex);
        if (!failed) failed = e;
        next = count;
      }
    }
  };
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  if (failed) throw *failed;
}

// What the layer knows of folders' names: for each folder looked into, its
// names by case-folded key, so that a name not found in its exact spelling
// costs a hash look-up instead of a listing of the folder.  An index is taken
// as it is while the folder's change times and identity stay those it was
// made at, and the layer's own creations, renames and deletions patch it.
// What it cannot see: a change made behind the layer's back in the same clock
// tick of the file system as one of the layer's own changes to that folder.
class FolderIndex {
 public:
  // The entry of folder spelled as name but for letter case, the first in
  // name order; null when there is none.
  QString variant(const QString& folder, const QString& name) {
    std::lock_guard lock(mutex_);
    Index* index = current(folder);
    if (!index) return QString();
    const auto found = index->names.constFind(name.toCaseFolded());
    return found == index->names.constEnd() ? QString() : found->first();
  }

  // What a current index of folder says of name, without reading the folder:
  // Unknown when there is no index or the folder changed since; else whether
  // name is there and in which spelling (the exact one first).
  enum class Answer { Unknown, Missing, Found };
  Answer ask(const QString& folder, const QString& name, QString& match) {
    std::lock_guard lock(mutex_);
    const auto it = indexes_.find(folder);
    if (it == indexes_.end() || it->racy) return Answer::Unknown;
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !sameStamp(it->st, st)) return Answer::Unknown;
    it->used = ++uses_;
    const auto found = it->names.constFind(name.toCaseFolded());
    if (found == it->names.constEnd()) return Answer::Missing;
    match = std::binary_search(found->begin(), found->end(), name) ? name : found->first();
    return Answer::Found;
  }

  // Folder stamp before one of the layer's own changes in it.
  struct Stamp {
    bool valid = false;
    struct stat st {};
  };
  static Stamp stampOf(const QString& folder) {
    Stamp s;
    s.valid = ::stat(QFile::encodeName(folder).constData(), &s.st) == 0;
    return s;
  }

  // After the layer added (or removed) name in folder: when the index was
  // current just before, it takes the change and the folder's new stamp;
  // otherwise it is dropped and made again when next needed.
  struct Edit {
    QString name;
    bool added;
  };
  void changed(const QString& folder, const Stamp& before, const std::vector<Edit>& edits) {
    std::lock_guard lock(mutex_);
    const auto it = indexes_.find(folder);
    if (it == indexes_.end()) return;
    const Stamp after = stampOf(folder);
    if (!before.valid || !after.valid || !sameStamp(it->st, before.st)) {
      indexes_.erase(it);
      return;
    }
    for (const Edit& edit : edits) {
      const QString key = edit.name.toCaseFolded();
      QStringList& spellings = it->names[key];
      const auto at = std::lower_bound(spellings.begin(), spellings.end(), edit.name);
      const bool present = at != spellings.end() && *at == edit.name;
      if (edit.added && !present) spellings.insert(at, edit.name);
      if (!edit.added && present) spellings.erase(at);
      if (spellings.isEmpty()) it->names.remove(key);
    }
    it->st = after.st;
    it->racy = false;
  }

 private:
  struct Index {
    struct stat st {};
    QHash<QString, QStringList> names;  // case-folded -> spellings in name order
    bool racy = false;
    quint64 used = 0;
  };

  static bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
  static bool sameStamp(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && sameTime(a.st_mtim, b.st_mtim) &&
           sameTime(a.st_ctim, b.st_ctim);
  }

  // The folder's index, made again when the folder changed; null when the
  // folder cannot be read.
  Index* current(const QString& folder) {
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0) {
      indexes_.remove(folder);
      return nullptr;
    }
    auto it = indexes_.find(folder);
    // A folder changed in the clock tick it was read in may have changed
    // after the reading without its times moving: read it once more.
    if (it == indexes_.end() || !sameStamp(it->st, st) || it->racy) {
      if (it == indexes_.end()) {
        if (indexes_.size() >= kMaxFolders) dropLeastUsed();
        it = indexes_.insert(folder, Index{});
      }
      if (!read(folder, *it)) {
        indexes_.erase(it);
        return nullptr;
      }
      it->st = st;
      timespec now {};
      ::clock_gettime(CLOCK_REALTIME, &now);
      const qint64 ageNs = (qint64(now.tv_sec) - st.st_mtim.tv_sec) * 1000000000 + (now.tv_nsec - st.st_mtim.tv_nsec);
      const qint64 ctimeAgeNs = (qint64(now.tv_sec) - st.st_ctim.tv_sec) * 1000000000 + (now.tv_nsec - st.st_ctim.tv_nsec);
      it->racy = std::min(ageNs, ctimeAgeNs) < kRacyNs;
    }
    it->used = ++uses_;
    return &*it;
  }

  // Names only, without a stat per entry.
  static bool read(const QString& folder, Index& index) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return false;
    index.names.clear();
    while (const dirent* e = ::readdir(dir)) {
      const char* n = e->d_name;
      if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) continue;
      const QString entry = QFile::decodeName(n);
      index.names[entry.toCaseFolded()].append(entry);
    }
    ::closedir(dir);
    for (QStringList& spellings : index.names)
      if (spellings.size() > 1) std::sort(spellings.begin(), spellings.end());
    return true;
  }

  void dropLeastUsed() {
    auto oldest = indexes_.begin();
    for (auto it = indexes_.begin(); it != indexes_.end(); ++it)
      if (it->used < oldest->used) oldest = it;
    if (oldest != indexes_.end()) indexes_.erase(oldest);
  }

  // Folders kept, and how recent a change time must be for a reading to be
  // checked again (above the file systems' coarse clock tick).
  static constexpr qsizetype kMaxFolders = 256;
  static constexpr qint64 kRacyNs = 50'000'000;

  std::mutex mutex_;
  QHash<QString, Index> indexes_;
  quint64 uses_ = 0;
};

FolderIndex& folderIndex() {
  static FolderIndex index;
  return index;
}

// Host folder and name of a host path.
std::pair<QString, QString> splitHost(const QString& host) {
  const qsizetype cut = host.lastIndexOf('/');
  if (cut < 0) return {QDir::currentPath(), host};
  return {cut == 0 ? QStringLiteral("/") : host.left(cut), host.mid(cut + 1)};
}

// One of the layer's own changes to a host path, told to the folder index:
// its folder is stamped before the change and the index patched after it.
class OwnChange {
 public:
  explicit OwnChange(const QString& host) : place_(splitHost(host)), before_(FolderIndex::stampOf(place_.first)) {}
  void added() { folderIndex().changed(place_.first, before_, {{place_.second, true}}); }
  void removed() { folderIndex().changed(place_.first, before_, {{place_.second, false}}); }
  // This path renamed to to's: one patch when both lie in one folder.
  void renamedTo(const OwnChange& to) {
    if (place_.first == to.place_.first) {
      folderIndex().changed(place_.first, before_, {{place_.second, false}, {to.place_.second, true}});
      return;
    }
    removed();
    folderIndex().changed(to.place_.first, to.before_, {{to.place_.second, true}});
  }

 private:
  std::pair<QString, QString> place_;
  FolderIndex::Stamp before_;
};

// The existing entry of folder that matches name, exact spelling first, else
// name itself; found tells whether what it names exists (a link may dangle).
// For the last part of a path found is not needed (last).
QString matchEntry(const QString& folder, const QString& name, bool& found, bool last) {
  // A folder whose names the layer holds answers from them: a name missing or
  // in another case costs no search of the folder.  A part found so may be a
  // dangling link: the parts after it then find nothing and stay as given.
  QString known;
  switch (folderIndex().ask(folder, name, known)) {
    case FolderIndex::Answer::Missing:
      found = false;
      return name;
    case FolderIndex::Answer::Found:
      found = true;
      return known;
    case FolderIndex::Answer::Unknown:
      break;
  }
  // One system call for a plain entry: this runs for every part of every path.
  const QByteArray exact = QFile::encodeName(childOf(folder, name));
  struct stat st {};
  if (::lstat(exact.constData(), &st) == 0) {
    found = last || !S_ISLNK(st.st_mode) || ::stat(exact.constData(), &st) == 0;
    return name;
  }
  found = false;
  const QString variant = folderIndex().variant(folder, name);
  if (variant.isNull()) return name;
  found = last || QFileInfo::exists(childOf(folder, variant));
  return variant;
}

IoError ioError(const QString& what, const QString& path, const QString& detail = QString()) {
  QString msg = QStringLiteral("%1 \"%2\".").arg(what, path);
  if (!detail.isEmpty()) msg += ' ' + detail;
  return IoError(msg);
}

QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

void syncHost(const QString& host, const QString& shown, int flags) {
  const int fd = host.isEmpty() ? -1 : ::open(QFile::encodeName(host).constData(), flags | O_CLOEXEC);
  if (fd < 0) throw ioError("Cannot open file", shown, errnoText());
  const bool ok = ::fsync(fd) == 0;
  const QString why = ok ? QString() : errnoText();
  ::close(fd);
  if (!ok) throw ioError("Cannot write file", shown, why);
}

// A whole file at a host path; failures name shown, the path as the caller gave it.
QByteArray readHost(const QString& host, const QString& shown) {
  // Opened without blocking and read only when it is a file: a named pipe
  // would wait for a writer, and a device such as /dev/zero never ends.
  const int fd = ::open(QFile::encodeName(host).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw ioError("Cannot open file", shown, errnoText());
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw ioError("Cannot open file", shown, QStringLiteral("It is not a file."));
  }
  // A file's size comes from outside: one above the budget is refused before any memory is given for it.
  if (!platform::fileWithinBudget(info.st_size)) {
    ::close(fd);
    throw ioError("Cannot read file", shown,
                  QStringLiteral("It is larger than %1 bytes.").arg(platform::kBitmapBudget));
  }
  // Read into one block of the size the file has, then to its end should it have grown.
  QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
  qsizetype got = 0;
  const auto fail = [&](const QString& why) {
    ::close(fd);
    return ioError("Cannot read file", shown, why);
  };
  for (;;) {
    char more[4096];
    const bool full = got == bytes.size();
    const ssize_t n = full ? ::read(fd, more, sizeof more) : ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw fail(errnoText());
    if (n == 0) break;
    if (full) {
      if (!platform::fileWithinBudget(got + n))
        throw fail(QStringLiteral("It is larger than %1 bytes.").arg(platform::kBitmapBudget));
      bytes.append(more, n);
    }
    got += n;
  }
  ::close(fd);
  bytes.truncate(got);
  return bytes;
}

// Writes all of bytes to fd; false with errno set when the disk refuses.
bool writeFully(int fd, const char* bytes, qsizetype size) {
  for (qsizetype done = 0; done < size;) {
    const ssize_t w = ::write(fd, bytes + done, size_t(size - done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = EIO;
      return false;
    }
    done += w;
  }
  return true;
}

void writeHost(const QString& host, const QString& shown, const QByteArray& bytes, QIODevice::OpenMode mode) {
  const bool append = mode.testFlag(QIODevice::Append);
  OwnChange change(host);
  const int fd = ::open(QFile::encodeName(host).constData(),
                        O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0666);
  if (fd < 0) throw ioError(append ? "Cannot open file" : "Cannot create file", shown, errnoText());
  change.added();
  const bool written = writeFully(fd, bytes.constData(), bytes.size());
  const QString why = written ? QString() : errnoText();
  if (::close(fd) != 0 && written) throw ioError("Cannot write file", shown, errnoText());
  if (!written) throw ioError("Cannot write file", shown, why);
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

// Copies the rest of in to out: in the kernel where the file systems allow
// it, else through a buffer.
bool copyRest(int in, int out) {
  bool inKernel = true, any = false;
  for (;;) {
    if (inKernel) {
      const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
      any = any || n > 0;
      if (n > 0) continue;
      // Some files say they are empty to the kernel's copy and not to a read.
      if (n == 0 && any) return true;
      if (n < 0 && errno == EINTR) continue;
      // Across file systems or on one that cannot: the plain way, from where it stopped.
      if (n < 0 && errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EBADF)
        return false;
      inKernel = false;
    }
    char buffer[1 << 16];
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    if (!writeFully(out, buffer, n)) return false;
  }
}

// From this size on, a copy first asks for the room of the whole file: the
// file system then allocates it in one step instead of block by block as the
// bytes come (a fifth of a large copy's time), and a disk that cannot hold it
// says so before anything is written.  Small files, by the thousand in an
// export, are not worth the extra call.
constexpr off_t kReserveFrom = 1 << 20;

// Copies in, of size bytes and read from its start, to the new, empty file out.
bool copyBytes(int in, int out, off_t size) {
  const bool reserved = size >= kReserveFrom && ::fallocate(out, 0, 0, size) == 0;
  // A file system that cannot reserve takes the room as the copy goes.
  if (!reserved && size >= kReserveFrom && (errno == ENOSPC || errno == EFBIG || errno == EDQUOT)) return false;
  if (!copyRest(in, out)) return false;
  if (!reserved) return true;
  // A source that ended short of its size (it shrank meanwhile) keeps no room beyond what came.
  const off_t end = ::lseek(out, 0, SEEK_CUR);
  return end == size || (end >= 0 && ::ftruncate(out, end) == 0);
}

// A new file made whole before it gets its name: written unnamed in target's
// folder and linked in at the end, so that no half file ever carries the name
// and the folder is changed once.  NotPossible, with nothing left behind,
// where the file system cannot make unnamed files or target has come to exist
// meanwhile: the caller then takes the named temporary file.
enum class Unnamed { Done, Failed, NotPossible };
Unnamed copyUnnamed(int in, off_t size, const QByteArray& target) {
  const qsizetype cut = target.lastIndexOf('/');
  const QByteArray folder = cut < 0 ? QByteArray(".") : cut == 0 ? QByteArray("/") : target.left(cut);
  const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return Unnamed::NotPossible;
  const off_t start = ::lseek(in, 0, SEEK_CUR);
  if (!copyBytes(in, fd, size)) {
    ::close(fd);
    return Unnamed::Failed;
  }
  // By the descriptor where the system lets its opener do so, else through /proc.
  bool linked = ::linkat(fd, "", AT_FDCWD, target.constData(), AT_EMPTY_PATH) == 0;
  if (!linked && errno != EEXIST) {
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    linked = ::linkat(AT_FDCWD, self, AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0;
  }
  const bool closed = ::close(fd) == 0;
  if (linked) return closed ? Unnamed::Done : Unnamed::Failed;
  // Read again from the start by the named way.
  return start >= 0 && ::lseek(in, start, SEEK_SET) == start ? Unnamed::NotPossible : Unnamed::Failed;
}

// Puts a copy's temp in place of target in one step.  An existing target is
// swapped with temp and then removed: a file system that allocates late
// writes a new file out at once when it is renamed over another, and copies
// over existing ones come by the thousand (the saves' own renames keep that
// write-out).  A rename where there is nothing to swap with or swapping is
// not to be had.
bool swapIn(const QByteArray& temp, const QByteArray& target) {
  struct stat st {};
  // Only a file is swapped: a rename refuses to replace a folder, and so must this.
  if (::lstat(target.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
      ::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0) {
    ::unlink(temp.constData());
    return true;
  }
  return ::rename(temp.constData(), target.constData()) == 0;
}

// Writes in's bytes to a new file beside target and renames it over target,
// so that a failed copy never leaves half a file in place of the previous one.
// Not forced to disk: copies come by the thousand, and a crash of the program
// still leaves either file whole.  As a save file: an existing target keeps its
// permissions and a link is followed to the file it names.  known tells
// whether target's lstat is in old (false: target is missing).
bool copyOver(int in, off_t size, QString target, struct stat old, bool known) {
  bool replacing = known;
  if (replacing && S_ISLNK(old.st_mode)) {
    QFileInfo existing(target);
    for (int depth = 0; depth < 128 && existing.isSymLink(); ++depth) existing.setFile(existing.symLinkTarget());
    if (!existing.isSymLink()) target = existing.filePath();
    replacing = ::stat(QFile::encodeName(target).constData(), &old) == 0;
  }
  if (replacing && S_ISDIR(old.st_mode)) return false;
  if (replacing && !modeGrantsWrite(old)) return false;
  OwnChange change(target);
  const QByteArray name = QFile::encodeName(target);
  if (!replacing) {
    const Unnamed made = copyUnnamed(in, size, name);
    if (made == Unnamed::Done) change.added();
    if (made != Unnamed::NotPossible) return made == Unnamed::Done;
  }
  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = name + '.' + QByteArray::number(qint64(::getpid())) + '.' + QByteArray::number(attempt);
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = !replacing || ::fchmod(fd, old.st_mode & 0777) == 0;
  ok = ok && copyBytes(in, fd, size);
  ok = ::close(fd) == 0 && ok;
  if (ok && (replacing ? swapIn(temp, name) : ::rename(temp.constData(), name.constData()) == 0)) {
    change.added();
    return true;
  }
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
  const QStringList parts = components(rest);
  for (qsizetype i = 0; i < parts.size(); ++i)
    host = childOf(host, existing ? matchEntry(host, parts[i], existing, i + 1 == parts.size()) : parts[i]);
  return host;
}

QString fromHost(const QString& hostPath) { return driveTable().toWindows(hostPath); }

QString fromArgument(const QString& argument) {
  if (argument.startsWith('/')) {
    const QString win = fromHost(argument);
    if (!win.isEmpty()) return win;
  }
  return absolute(argument);
}

QString canonicalForm(const QString& winPath) {
  const QString whole = absolute(winPath);
  const QString host = toHost(whole);
  const QString win = host.isEmpty() ? QString() : fromHost(host);
  return win.isEmpty() ? whole : win;
}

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
  const QString host = toHost(winPath);
  OwnChange change(host);
  QSaveFile f(host);
  if (!f.open(QIODevice::WriteOnly)) throw ioError("Cannot create file", winPath, f.errorString());
  if (f.write(bytes) != bytes.size()) {
    const QString why = f.errorString();
    f.cancelWriting();
    throw ioError("Cannot write file", winPath, why);
  }
  if (!f.commit()) throw ioError("Cannot write file", winPath, f.errorString());
  change.added();
  // The file is on the disk (the commit syncs it); so is its new name.
  const QString folder = QFileInfo(host).absolutePath();
  syncHost(folder, folder, O_RDONLY | O_DIRECTORY);
}

bool tryCopyFile(const QString& from, const QString& to, bool failIfExists) {
  const QString src = toHost(from);
  const QString dst = toHost(to);
  if (src.isEmpty() || dst.isEmpty()) return false;
  // Not blocking on a source that is no file; the check follows on the open file.
  const int in = ::open(QFile::encodeName(src).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return false;
  struct stat source {}, target {}, entry {};
  bool ok = ::fstat(in, &source) == 0 && S_ISREG(source.st_mode);
  bool same = false;
  const QByteArray dstName = QFile::encodeName(dst);
  // The entry itself first: for a plain file its stat is the target's.
  const bool present = ok && ::lstat(dstName.constData(), &entry) == 0;
  if (present && (!S_ISLNK(entry.st_mode) || ::stat(dstName.constData(), &target) == 0)) {
    if (!S_ISLNK(entry.st_mode)) target = entry;
    ok = !failIfExists;
    same = ok && source.st_dev == target.st_dev && source.st_ino == target.st_ino &&
           QFileInfo(src).canonicalFilePath() == QFileInfo(dst).canonicalFilePath();
  }
  ok = ok && (same || copyOver(in, source.st_size, dst, entry, present));
  ::close(in);
  return ok;
}

void copyFile(const QString& from, const QString& to) {
  if (tryCopyFile(from, to)) return;
  if (!fileExists(from)) throw ioError("Cannot open file", from, "No such file or directory");
  throw ioError("Cannot copy file", from, "to \"" + to + "\"");
}

bool tryRemoveFile(const QString& winPath) {
  const QString host = toHost(winPath);
  if (host.isEmpty()) return false;
  OwnChange change(host);
  if (!QFile::remove(host)) return false;
  change.removed();
  return true;
}

void tryRemoveFiles(const QString& winFolder, const QStringList& names) {
  // The folder is found once: the names are its entries as spelt on disk.
  const QString folder = toHost(winFolder);
  if (folder.isEmpty()) return;
  std::vector<QString> hosts;
  hosts.reserve(names.size());
  for (const QString& name : names) hosts.push_back(childOf(folder, name));
  runOnThreads(hosts.size(), [&](size_t i) {
    OwnChange change(hosts[i]);
    if (QFile::remove(hosts[i])) change.removed();
  });
}

void removeFile(const QString& winPath) {
  if (!tryRemoveFile(winPath)) throw ioError("Cannot delete file", winPath);
}

bool tryRemoveFolder(const QString& winPath) {
  const QString host = toHost(winPath);
  if (host.isEmpty()) return false;
  OwnChange change(host);
  if (!QDir().rmdir(host)) return false;
  change.removed();
  return true;
}

void renameFile(const QString& from, const QString& to) {
  const QString src = toHost(from);
  const QString dst = toHost(to);
  if (src.isEmpty() || dst.isEmpty()) throw ioError("Cannot rename file", from, "to \"" + to + "\"");
  OwnChange out(src), in(dst);
  if (!QFile::rename(src, dst)) throw ioError("Cannot rename file", from, "to \"" + to + "\"");
  out.renamedTo(in);
}

void replaceFile(const QString& from, const QString& to) {
  const QString src = toHost(from);
  const QString dst = toHost(to);
  const auto fail = [&] {
    return ioError("Cannot rename file", from, "to \"" + to + "\". " + errnoText());
  };
  if (src.isEmpty() || dst.isEmpty()) throw fail();
  OwnChange out(src), in(dst);
  if (std::rename(QFile::encodeName(src).constData(), QFile::encodeName(dst).constData()) != 0) throw fail();
  out.renamedTo(in);
}

void syncFile(const QString& winPath) { syncHost(toHost(winPath), winPath, O_RDONLY); }

void syncFolder(const QString& winPath) { syncHost(toHost(winPath), winPath, O_RDONLY | O_DIRECTORY); }

void makeFolder(const QString& winPath) {
  const QString host = toHost(winPath);
  if (host.isEmpty()) throw ioError("Cannot create folder", winPath);
  OwnChange change(host);
  if (!QDir().mkpath(host)) throw ioError("Cannot create folder", winPath);
  change.added();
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
  if (host.isEmpty()) throw ioError("Cannot open file", winPath, f->errorString());
  OwnChange change(host);
  if (!f->open(mode)) throw ioError("Cannot open file", winPath, f->errorString());
  change.added();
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
  // Names only, without a stat per entry.
  DIR* dir = ::opendir(QFile::encodeName(hostFolder_).constData());
  if (!dir) return;  // nothing there yet: every name is new
  while (const dirent* e = ::readdir(dir)) {
    const char* n = e->d_name;
    if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) continue;
    const QString entry = QFile::decodeName(n);
    // The exact spelling wins; otherwise the first in name order, as toHost takes it.
    QString& kept = spelling_[entry.toLower()];
    if (kept.isNull() || entry < kept) kept = entry;
  }
  ::closedir(dir);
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
  struct stat st {};
  return spelling_.contains(name.toLower()) && ::stat(QFile::encodeName(hostPath(name)).constData(), &st) == 0 &&
         S_ISREG(st.st_mode);
}

QByteArray FolderFiles::readAll(const QString& name) const { return readHost(hostPath(name), path(name)); }

void FolderFiles::writeAll(const QString& name, const QByteArray& bytes) {
  write(name, bytes, QIODevice::WriteOnly | QIODevice::Truncate);
}

void FolderFiles::append(const QString& name, const QByteArray& bytes) {
  write(name, bytes, QIODevice::WriteOnly | QIODevice::Append);
}

std::pair<QString, QString> FolderFiles::target(const QString& name) {
  const QString host = hostPath(name);
  std::pair<QString, QString> to{host, path(name)};
  spelling_.insert(name.toLower(), QFileInfo(host).fileName());
  return to;
}

struct FolderWrites::Shared {
  struct Job {
    QString host, shown;
    QByteArray bytes;
    bool append;
  };
  static constexpr int kThreads = 4;
  // Bytes handed over and not yet written: the caller waits beyond this.
  static constexpr qint64 kMaxPending = 32 << 20;

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> queues[kThreads];  // one per thread: a name always goes to the same one
  std::vector<std::thread> threads;
  qint64 pending = 0;
  bool closing = false;
  std::optional<IoError> failed;

  void work(int k) {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return closing || !queues[k].empty(); });
      if (queues[k].empty()) return;
      Job job = std::move(queues[k].front());
      queues[k].pop_front();
      const bool skip = failed.has_value();  // after a failure the rest is not written
      lock.unlock();
      std::optional<IoError> error;
      if (!skip) {
        try {
          writeHost(job.host, job.shown, job.bytes,
                    QIODevice::WriteOnly | (job.append ? QIODevice::Append : QIODevice::Truncate));
        } catch (const IoError& e) {
          error = e;
        }
      }
      lock.lock();
      if (error && !failed) failed = error;
      pending -= job.bytes.size();
      changed.notify_all();
    }
  }

  void join() {
    {
      std::lock_guard lock(mutex);
      closing = true;
    }
    changed.notify_all();
    for (std::thread& t : threads) t.join();
    threads.clear();
    closing = false;
  }
};

FolderWrites::FolderWrites(FolderFiles& folder) : folder_(folder), shared_(std::make_unique<Shared>()) {}

FolderWrites::~FolderWrites() { shared_->join(); }

void FolderWrites::add(const QString& name, const QByteArray& bytes, bool append) {
  auto [host, shown] = folder_.target(name);
  Shared& s = *shared_;
  const int k = int(qHash(host) % Shared::kThreads);
  std::unique_lock lock(s.mutex);
  if (s.failed) {
    lock.unlock();
    finish();  // raises the failure
    return;
  }
  if (s.threads.empty())
    for (int t = 0; t < Shared::kThreads; ++t) s.threads.emplace_back([&s, t] { s.work(t); });
  s.changed.wait(lock, [&] { return s.pending == 0 || s.pending + bytes.size() <= Shared::kMaxPending; });
  s.pending += bytes.size();
  s.queues[k].push_back({std::move(host), std::move(shown), bytes, append});
  lock.unlock();
  s.changed.notify_all();
}

void FolderWrites::finish() {
  shared_->join();
  std::optional<IoError> failed;
  std::swap(failed, shared_->failed);
  if (failed) throw *failed;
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
