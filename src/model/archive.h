#pragma once
// The page picture archive <page>.cds of a published presentation: the
// pictures of one page back to back, each under its element's drive-less
// media path.  An entry is a 250-byte key field (text and NUL), an 11-byte
// size field (decimal digits and NUL) and the file's bytes.  No header, no
// index: the player reads it sequentially, in the order the pages play.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

namespace ostrivane::model {

class TableLangue;

namespace cds {
constexpr int KeyField = 250;
constexpr int SizeField = 11;
constexpr int HeaderSize = KeyField + SizeField;
}  // namespace cds

// The archive being written.
class FichierCds {
 public:
  // Starts the archive; it replaces the one of that name when it is closed.  Raises IoError.
  void create(const QString& winPath);
  // Raises IoError when what is still buffered cannot be written.
  void close();
  // Closes after a failure, without a further error; the archive keeps what it held before.
  void abandon();
  bool isOpen() const { return file_ != nullptr; }
  const QString& path() const { return path_; }

  // Appends one entry: the whole file at source under key (the element's Nom).
  // Raises IoError when the source cannot be read or the archive written.
  void EnvoiPageCds(const QString& source, const QString& key);
  // The same for bytes already read.
  void ajoute(const QByteArray& data, const QString& key);

 private:
  QString partPath() const;
  std::unique_ptr<QFile> file_;
  QString path_;
};

// The reader the player uses.  The read position carries over from one
// lookup to the next, so the pictures of a page playing in order are found
// one step after the other.  Every size is checked against what the file
// still holds: an entry that does not fit ends the archive there.
class ArchiveImages {
 public:
  // Opens the archive at position 0.  Raises IoError.
  void open(const QString& winPath);
  void close();
  bool isOpen() const { return file_ != nullptr; }
  qint64 position() const { return pos_; }

  // Looks the key up from the current position, wrapping once to the start.
  // Found: the position is at the entry's size field.
  bool find(const QString& key);
  // The same; a key not in the archive shows the player's text 41.
  bool Cherche(const QString& key, const TableLangue& langue);
  // A lookup met an entry that does not fit in the file (or a header cut short).
  bool endommagee() const { return damaged_; }
  // After a successful lookup: the entry's bytes, leaving the position at the
  // next entry.  An entry that does not fit in the file, or is larger than the
  // bitmap budget, raises IoError.
  QByteArray LitImage();

 private:
  // Reads the size field at pos_ and leaves pos_ after it; -1 when the field is
  // missing, is no number, or names more bytes than the file has left.
  qint64 readSize();
  bool readAt(qint64 at, char* into, qint64 n);

  std::unique_ptr<QFile> file_;
  QString path_;
  qint64 size_ = 0;
  qint64 pos_ = 0;
  bool damaged_ = false;
};

}  // namespace ostrivane::model
