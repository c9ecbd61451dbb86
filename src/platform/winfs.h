#pragma once
// Windows-form paths over the host file system.  The system's own code works
// on paths such as "C:\dir\file.ext" and "\dir\file.ext"; this module maps
// them to host paths with Windows semantics: names match without regard to
// letter case (exact spelling first), a new file keeps the spelling given,
// and writing an existing file under another spelling writes that file.
// Every file operation of the programs goes through here.
#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class QFile;

namespace ostrivane::platform {

namespace winfs {

// Host path of a Windows path.  "X:\..." goes through the drive table; "\..."
// is on the current drive; anything else is relative to the host's current
// folder.  Every existing component is matched case-insensitively.  An empty
// result means the drive does not exist.
QString toHost(const QString& winPath);
// Windows form of a host path (through the longest matching drive root).
QString fromHost(const QString& hostPath);

// A path given on a command line, in Windows form: host paths ("/srv/x.osv",
// "demo/x.osv") go through the drive table, Windows ones are made absolute.
QString fromArgument(const QString& argument);
// The one spelling of a file's path: the drive table's form of the host file
// it names (existing components as spelt on disk), else its absolute form.
QString canonicalForm(const QString& winPath);

// Drive used for drive-less paths ("C:" by default, or the program folder's).
QString currentDrive();
void setCurrentDrive(const QString& drive);

// Path helpers on Windows strings.
QString join(const QString& folder, const QString& name);  // one '\' between
QString fileName(const QString& winPath);                   // after the last '\' or ':'
QString folderOf(const QString& winPath);                   // before the last '\', no trailing '\'
QString extension(const QString& winPath);                  // ".ext" with its dot, or empty
QString absolute(const QString& winPath);                   // with drive, '.' and '..' resolved

bool exists(const QString& winPath);  // a file or a folder
bool fileExists(const QString& winPath);
bool folderExists(const QString& winPath);
qint64 fileSize(const QString& winPath);  // -1 when missing

// These raise IoError with a message naming the file when they fail.
// readAll refuses a file larger than the bitmap budget (platform/bitmapbudget.h).
QByteArray readAll(const QString& winPath);
void writeAll(const QString& winPath, const QByteArray& bytes);        // plain write
void writeAllAtomic(const QString& winPath, const QByteArray& bytes);  // temp file + rename
void copyFile(const QString& from, const QString& to);                 // replaces 'to'
void removeFile(const QString& winPath);
void renameFile(const QString& from, const QString& to);
// Renames from over to in one step, replacing an existing to (same volume).
void replaceFile(const QString& from, const QString& to);
void makeFolder(const QString& winPath);  // with parents
// Forces a file's bytes to the disk, and a folder's entries (what a rename or
// a removal changed in it): a power cut then leaves what was written.
void syncFile(const QString& winPath);
void syncFolder(const QString& winPath);

// These report failure by their result, as the Windows calls did.
bool tryCopyFile(const QString& from, const QString& to, bool failIfExists = false);
bool tryRemoveFile(const QString& winPath);
// tryRemoveFile for each of folder's entries named, as list gives them
// (spelt as on disk), several at once: a folder of thousands of small files
// costs the file system per file, and threads overlap that cost.  Failures
// are ignored as tryRemoveFile's are.
void tryRemoveFiles(const QString& winFolder, const QStringList& names);
bool tryRemoveFolder(const QString& winPath);  // an empty folder

// Names (not paths) in a folder matching a Windows wildcard ("*.jpg", "*.*"),
// case-insensitively, sorted without regard to case.
enum class ListKind { Files, Folders, Both };
QStringList list(const QString& folder, const QString& pattern = QStringLiteral("*.*"),
                 ListKind kind = ListKind::Files);
// Names matching any of several wildcards, from one listing of the folder.
QStringList list(const QString& folder, const QStringList& patterns, ListKind kind = ListKind::Files);
// Free bytes on the volume holding the path, -1 when unknown.
qint64 freeSpace(const QString& winPath);

// Opens a file for record access: ReadWrite opens it or creates it empty;
// ReadWrite|Truncate empties it.  Raises IoError.
std::unique_ptr<QFile> open(const QString& winPath, QIODevice::OpenMode mode);

// Lines of a Windows-1252 text file (raises IoError when missing) and the atomic write back.
QStringList readLines(const QString& winPath);
void writeLines(const QString& winPath, const QStringList& lines);

// True when a and b name the same place: canonical paths (links, '.', '..', letter case).
bool samePath(const QString& a, const QString& b);
// True when inner is folder or lies anywhere below it.
bool isInside(const QString& inner, const QString& folder);

// Many files of one folder (packing, unpacking): the folder is listed once and
// names are matched without regard to letter case from that listing, instead
// of one listing per file.  Only for work that owns the folder while it runs.
class FolderFiles {
 public:
  explicit FolderFiles(const QString& winFolder);
  bool fileExists(const QString& name) const;
  QByteArray readAll(const QString& name) const;  // raises IoError
  void writeAll(const QString& name, const QByteArray& bytes);  // replaces; raises IoError
  void append(const QString& name, const QByteArray& bytes);    // raises IoError
  QString path(const QString& name) const;  // Windows form, in the spelling found

 private:
  friend class FolderWrites;
  // Host and Windows paths a write of name goes to; the name is taken as written.
  std::pair<QString, QString> target(const QString& name);
  QString hostPath(const QString& name) const;
  void write(const QString& name, const QByteArray& bytes, QIODevice::OpenMode mode);
  QString winFolder_;
  QString hostFolder_;
  QHash<QString, QString> spelling_;  // lower case -> name on disk
};

// Writes into one folder as FolderFiles' writeAll and append do, handed to a
// few threads that write while the caller goes on: making thousands of small
// files costs the file system per file, and threads overlap that cost.
// Writes to one name land in the order given, and every write has landed
// when finish returns; finish raises the first IoError of any write.
class FolderWrites {
 public:
  explicit FolderWrites(FolderFiles& folder);
  ~FolderWrites();  // waits for the writes; a failure is lost unless finish was called
  FolderWrites(const FolderWrites&) = delete;
  FolderWrites& operator=(const FolderWrites&) = delete;
  void writeAll(const QString& name, const QByteArray& bytes) { add(name, bytes, false); }
  void append(const QString& name, const QByteArray& bytes) { add(name, bytes, true); }
  void finish();

 private:
  struct Shared;
  void add(const QString& name, const QByteArray& bytes, bool append);
  FolderFiles& folder_;
  std::unique_ptr<Shared> shared_;
};

}  // namespace winfs

// The running program's folder in Windows form, without a trailing '\'.
QString programFolder();
void setProgramFolder(const QString& winFolder);  // tests
// Host path of the program folder.
QString programFolderHost();
// Per-user folder standing in for the Windows system folder (XDG data home/ostrivane/system).
QString systemFolder();
// The XDG data home in Windows form (document types and desktop entries live below it).
QString dataHomeFolder();
// A program's file name without its ".exe" extension, when it has one.
QString withoutExe(const QString& name);
// A program's own name as it finds its files beside it: without ".exe", or
// without ".scr" for an installed screen-saver copy.
QString programBaseName(const QString& name);

}  // namespace ostrivane::platform
