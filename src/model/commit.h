#pragma once
// Replacing a set of files of one folder as one change: a saved project
// (.PSV, .ini, .OSV, .PMG) or a published presentation's data and settings.
// The new files are written beside their final names ("<final>.part") and
// forced to disk; then a journal naming them is written and forced to disk,
// and only then are they renamed into place one after another.  The journal
// goes once the last rename is on the disk.  A process killed before the
// journal exists leaves the old set whole (and temporaries that the next save
// or open removes); one killed after leaves a journal that the next open of
// the set finishes (completeFileSet), so the set is then wholly new.
#include <QList>
#include <QString>

namespace ostrivane::model {

// The journal of the set whose files are named <base>.<extension>.
QString journalOf(const QString& base);

class FileSetCommit {
 public:
  explicit FileSetCommit(QString journalPath);
  // A commit not carried out leaves the files as they were and removes what it staged.
  ~FileSetCommit();
  FileSetCommit(const FileSetCommit&) = delete;
  FileSetCommit& operator=(const FileSetCommit&) = delete;

  // Where the new content of finalPath is to be written (in the journal's
  // folder).  Staging one final twice, in any letter case, gives the same
  // temporary and keeps the first spelling.
  QString stage(const QString& finalPath);
  void stageBytes(const QString& finalPath, const QByteArray& bytes);
  void stageCopy(const QString& from, const QString& finalPath);
  // finalPath is deleted with the change (when it exists then).
  void stageRemoval(const QString& finalPath);

  // Carries the change out.  Raises IoError; once the journal is written a
  // failure leaves it for completeFileSet.
  void commit();

 private:
  struct Entry {
    QString final, temp;  // names in the folder
    bool remove = false;
  };
  Entry* find(const QString& finalName);
  QString folder_, journal_;
  QList<Entry> entries_;
  bool done_ = false;
};

// What an open found of a killed commit.
struct Completion {
  bool found = false;  // a journal was there
  QString fault;       // empty when the set is whole now, else what is wrong
};
// Finishes the change a journal describes: every staged file still beside
// its final name is renamed into place, every removal done, and the journal
// removed.  A staged file that is missing, or not of the size the journal
// gives, stops it with a fault and leaves everything as it is.  Raises IoError.
Completion completeFileSet(const QString& journalPath);
// completeFileSet for an open or a save that must not go on over a set left
// half changed: false, after the author is told why, when it cannot finish.
bool finishFileSet(const QString& journalPath);

}  // namespace ostrivane::model
