#include "model/pagesdifferees.h"

#include "model/elementdata.h"
#include "model/etatediteur.h"
#include "model/records.h"
#include "platform/winfs.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

void PagesDifferees::keep(QByteArray data) {
  positions_.clear();
  data_ = std::make_shared<const QByteArray>(std::move(data));
}

void PagesDifferees::clear() {
  positions_.clear();
  data_.reset();
}

QByteArray PagesDifferees::pageBytes(int page) const {
  const auto found = positions_.find(page);
  if (found == positions_.end()) return QByteArray();
  QByteArray bytes(qsizetype(found->second.size() + 1) * TEnregElement::Size, '\0');
  auto* out = reinterpret_cast<std::uint8_t*>(bytes.data()) + TEnregElement::Size;
  const auto* in = reinterpret_cast<const std::uint8_t*>(data_->constData());
  for (qint64 offset : found->second) {
    unpackElementRecord(in + offset, out);
    out += TEnregElement::Size;
  }
  return bytes;
}

void PagesDifferees::forget(int page) {
  positions_.erase(page);
  if (positions_.empty()) data_.reset();
}

std::vector<int> PagesDifferees::pages() const {
  std::vector<int> out;
  out.reserve(positions_.size());
  for (const auto& entry : positions_) out.push_back(entry.first);
  return out;
}

void assurePage(const EtatEditeur& etat, int page) {
  PagesDifferees& pending = etat.Differees;
  if (!pending.contains(page)) return;
  const QByteArray bytes = pending.pageBytes(page);
  const QString stem = winfs::join(etat.Base(), QString::number(page));
  winfs::writeAll(stem + QStringLiteral(".Jou"), bytes);
  winfs::writeAll(stem + QStringLiteral(".ACT"), bytes);
  pending.forget(page);
}

void assurePages(const EtatEditeur& etat) {
  PagesDifferees& pending = etat.Differees;
  if (pending.empty()) return;
  winfs::FolderFiles folder(etat.Base());
  {
    // Thousands of small files: written several at once, as the open used to.
    winfs::FolderWrites writes(folder);
    for (int page : pending.pages()) {
      const QByteArray bytes = pending.pageBytes(page);
      writes.writeAll(QString::number(page) + QStringLiteral(".Jou"), bytes);
      writes.writeAll(QString::number(page) + QStringLiteral(".ACT"), bytes);
    }
    writes.finish();
  }
  pending.clear();
}

QString pageFileOf(const EtatEditeur& etat, int page, QLatin1StringView extension) {
  assurePage(etat, page);
  return winfs::join(etat.Base(), QString::number(page) + extension);
}

}  // namespace ostrivane::model
