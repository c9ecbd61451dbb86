#include "model/archive.h"

#include <cstring>

#include "model/langue.h"
#include "model/messageboxes.h"
#include "platform/bitmapbudget.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/winfs.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

namespace {

QByteArray keyBytes(const QString& key) { return cp1252::encode(key).left(cds::KeyField - 1); }

// Text of a fixed field up to its first NUL.
QByteArray fieldText(const char* field, int width) {
  const void* nul = std::memchr(field, 0, width);
  return QByteArray(field, nul ? int(static_cast<const char*>(nul) - field) : width);
}

}  // namespace

// Written beside the archive and renamed over it once complete, so that a
// failure or a killed export never leaves a half-written archive in its place.
QString FichierCds::partPath() const { return path_ + QStringLiteral(".part"); }

void FichierCds::create(const QString& winPath) {
  abandon();
  path_ = winPath;
  file_ = winfs::open(partPath(), QIODevice::ReadWrite | QIODevice::Truncate);
}

void FichierCds::close() {
  if (!file_) return;
  // Entries are written through the file's buffer; a failure shows here at the latest.
  const bool flushed = file_->flush();
  const QString error = file_->errorString();
  file_.reset();
  if (!flushed) {
    winfs::tryRemoveFile(partPath());
    throw IoError(QStringLiteral("Cannot write file \"%1\". %2").arg(path_, error));
  }
  winfs::replaceFile(partPath(), path_);
}

void FichierCds::abandon() {
  if (!file_) return;
  file_.reset();
  winfs::tryRemoveFile(partPath());
}

void FichierCds::EnvoiPageCds(const QString& source, const QString& key) {
  if (!file_) throw IoError(QStringLiteral("File not open."));
  // One buffer of the file's size, as the player reads it back.
  ajoute(winfs::readAll(source), key);
}

void FichierCds::ajoute(const QByteArray& data, const QString& key) {
  if (!file_) throw IoError(QStringLiteral("File not open."));
  char header[cds::HeaderSize] = {};
  const QByteArray k = keyBytes(key);
  std::memcpy(header, k.constData(), k.size());
  const QByteArray size = QByteArray::number(data.size());
  std::memcpy(header + cds::KeyField, size.constData(), size.size());
  if (file_->write(header, cds::HeaderSize) != cds::HeaderSize || file_->write(data) != data.size())
    throw IoError(QStringLiteral("Cannot write file \"%1\". %2").arg(path_, file_->errorString()));
}

void ArchiveImages::open(const QString& winPath) {
  close();
  file_ = winfs::open(winPath, QIODevice::ReadOnly);
  path_ = winPath;
  size_ = file_->size();
  pos_ = 0;
  damaged_ = false;
}

void ArchiveImages::close() {
  file_.reset();
  size_ = 0;
  pos_ = 0;
}

bool ArchiveImages::readAt(qint64 at, char* into, qint64 n) {
  return at >= 0 && n <= size_ - at && file_->seek(at) && file_->read(into, n) == n;
}

qint64 ArchiveImages::readSize() {
  char field[cds::SizeField];
  if (!readAt(pos_, field, cds::SizeField)) return -1;
  const QByteArray digits = fieldText(field, cds::SizeField);
  if (digits.isEmpty() || digits.size() > 10) return -1;
  qint64 n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  pos_ += cds::SizeField;
  if (n > size_ - pos_) return -1;
  return n;
}

bool ArchiveImages::find(const QString& key) {
  if (!file_) return false;
  const QByteArray wanted = keyBytes(key);
  bool wrapped = false;
  char field[cds::KeyField];
  for (;;) {
    // The end of the file, or an entry that does not fit, ends the archive.
    if (!readAt(pos_, field, cds::KeyField)) {
      if (pos_ != size_) damaged_ = true;
      if (wrapped) return false;
      wrapped = true;
      pos_ = 0;
      continue;
    }
    pos_ += cds::KeyField;
    const bool match = fieldText(field, cds::KeyField) == wanted;
    const qint64 sizeAt = pos_;
    const qint64 n = readSize();
    if (n < 0) {
      damaged_ = true;
      pos_ = size_;
      continue;
    }
    if (match) {
      pos_ = sizeAt;
      return true;
    }
    pos_ += n;
  }
}

bool ArchiveImages::Cherche(const QString& key, const TableLangue& langue) {
  if (find(key)) return true;
  MessageOk(langue.Traduction(41));
  return false;
}

QByteArray ArchiveImages::LitImage() {
  if (!file_) throw IoError(QStringLiteral("File not open."));
  const qint64 n = readSize();
  if (n < 0) throw IoError(QStringLiteral("The picture archive \"%1\" is damaged.").arg(path_));
  // A picture read whole, as a file is: one above the bitmap budget is refused before it is read.
  if (!platform::fileWithinBudget(n))
    throw IoError(QStringLiteral("A picture of the archive \"%1\" is larger than %2 bytes.")
                      .arg(path_)
                      .arg(platform::kBitmapBudget));
  QByteArray data(n, Qt::Uninitialized);
  if (!readAt(pos_, data.data(), n)) throw IoError(QStringLiteral("Cannot read file \"%1\".").arg(path_));
  pos_ += n;
  return data;
}

}  // namespace ostrivane::model
