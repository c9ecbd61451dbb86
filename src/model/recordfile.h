#pragma once
// A file of fixed-size records addressed by a 0-based index.  Record 0 is
// never data; writers append at the first index from 1 at which the file
// ends and never reuse a deleted slot; readers start at 1.  I/O errors raise
// IoError for the operation that caused them.
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/errors.h"
#include "platform/winfs.h"

namespace ostrivane::model {

template <class T>
class RecordFile {
 public:
  static constexpr int RecordSize = T::Size;

  RecordFile() = default;
  RecordFile(RecordFile&&) noexcept = default;
  RecordFile& operator=(RecordFile&&) noexcept = default;

  // Opens an existing file, or creates it empty when it is missing.
  void open(const QString& winPath) { openWith(winPath, QIODevice::ReadWrite); }
  // Opens the file emptied (created when missing).
  void create(const QString& winPath) { openWith(winPath, QIODevice::ReadWrite | QIODevice::Truncate); }
  void close() {
    file_.reset();
    index_ = 0;
  }
  bool isOpen() const { return file_ != nullptr; }
  const QString& path() const { return path_; }

  // Number of record slots, record 0 included (a partial last record does not count).
  int slotCount() const { return int(checked().size() / RecordSize); }
  // Current index: the last one read or written.
  int index() const { return index_; }

  T read(int index) {
    T rec;
    seek(index);
    if (file_->read(rec.data(), RecordSize) != RecordSize) throw platform::IoError(QStringLiteral("Read beyond end of file \"%1\".").arg(path_));
    index_ = index;
    return rec;
  }
  // Rewrites the record in place; the index stays on it.
  void write(int index, const T& rec) {
    if (index < 1) throw platform::IoError(QStringLiteral("Record 0 written in \"%1\".").arg(path_));
    seek(index);
    if (file_->write(rec.data(), RecordSize) != RecordSize || !file_->flush())
      throw platform::IoError(QStringLiteral("Cannot write file \"%1\". %2").arg(path_, file_->errorString()));
    index_ = index;
  }
  // Writes at the first index from 1 at or beyond the end; returns that index.
  int append(const T& rec) {
    int at = std::max(1, slotCount());
    write(at, rec);
    return at;
  }

  // Every record from index 1, in one read.
  std::vector<T> readAll() {
    const int n = slotCount();
    std::vector<T> out;
    if (n <= 1) return out;
    seek(1);
    QByteArray bytes = file_->read(qint64(n - 1) * RecordSize);
    const int got = int(bytes.size() / RecordSize);
    out.resize(got);
    for (int i = 0; i < got; ++i) std::memcpy(out[i].data(), bytes.constData() + qint64(i) * RecordSize, RecordSize);
    return out;
  }
  // Appends several records in one write.
  void appendAll(const std::vector<T>& recs) {
    if (recs.empty()) return;
    int at = std::max(1, slotCount());
    QByteArray bytes;
    bytes.resize(qsizetype(recs.size()) * RecordSize);
    for (size_t i = 0; i < recs.size(); ++i) std::memcpy(bytes.data() + i * RecordSize, recs[i].data(), RecordSize);
    seek(at);
    if (file_->write(bytes) != bytes.size() || !file_->flush())
      throw platform::IoError(QStringLiteral("Cannot write file \"%1\". %2").arg(path_, file_->errorString()));
    index_ = at + int(recs.size()) - 1;
  }

 private:
  void openWith(const QString& winPath, QIODevice::OpenMode mode) {
    // Unbuffered: a write the disk refuses fails there and then, and is not
    // kept in a buffer that would land when the file is closed.
    file_ = platform::winfs::open(winPath, mode | QIODevice::Unbuffered);
    path_ = winPath;
    index_ = 0;
  }
  QFile& checked() const {
    if (!file_) throw platform::IoError(QStringLiteral("File not open."));
    return *file_;
  }
  void seek(int index) {
    QFile& f = checked();
    if (index < 0) throw platform::IoError(QStringLiteral("Seek before start of file \"%1\".").arg(path_));
    const qint64 pos = qint64(index) * RecordSize;
    // A seek beyond the end fills the hole with zero bytes when written, as record 0 is.
    if (!f.seek(pos)) throw platform::IoError(QStringLiteral("Seek error in \"%1\".").arg(path_));
  }

  std::unique_ptr<QFile> file_;
  QString path_;
  int index_ = 0;
};

// Reads every record of a file from index 1 (none when it is missing).
template <class T>
std::vector<T> readRecords(const QString& winPath) {
  if (!platform::winfs::fileExists(winPath)) return {};
  RecordFile<T> f;
  f.open(winPath);
  return f.readAll();
}

// Writes recs to indexes 1.. of a new file at winPath (record 0 zero bytes).
template <class T>
void writeRecords(const QString& winPath, const std::vector<T>& recs) {
  QByteArray bytes(qsizetype(recs.size() + (recs.empty() ? 0 : 1)) * T::Size, '\0');
  for (size_t i = 0; i < recs.size(); ++i) std::memcpy(bytes.data() + (i + 1) * T::Size, recs[i].data(), T::Size);
  platform::winfs::writeAllAtomic(winPath, bytes);
}

// Compaction: copies the live records of winPath to indexes 1, 2, ... of
// tempPath, then copies that file back over winPath.  The file must be closed.
template <class T>
void compactRecords(const QString& winPath, const QString& tempPath, const std::function<bool(const T&)>& live) {
  std::vector<T> kept;
  for (const T& r : readRecords<T>(winPath))
    if (live(r)) kept.push_back(r);
  writeRecords(tempPath, kept);
  platform::winfs::copyFile(tempPath, winPath);
}

}  // namespace ostrivane::model
