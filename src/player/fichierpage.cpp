#include "player/fichierpage.h"

#include <cstring>

#include "platform/winfs.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;

bool FichierPage::open(const QString& winPath) {
  close();
  if (!winfs::fileExists(winPath)) return false;
  const QByteArray bytes = winfs::readAll(winPath);
  const qsizetype n = bytes.size() / TEnregElement::Size;
  // Record 0 is never data; a partial last record does not count.
  for (qsizetype i = 1; i < n; ++i) {
    TEnregElement rec;
    std::memcpy(rec.data(), bytes.constData() + i * TEnregElement::Size, TEnregElement::Size);
    // The rectangle may hold any numbers: every element's arithmetic on it
    // (its corners, moves, centring) then stays within an int.
    clampPosition(rec);
    records_.push_back(rec);
  }
  path_ = winPath;
  open_ = true;
  return true;
}

void FichierPage::close() {
  records_.clear();
  open_ = false;
}

std::optional<TEnregElement> FichierPage::read(int index) const {
  if (!open_ || index < 1 || index > int(records_.size())) return std::nullopt;
  return records_[size_t(index - 1)];
}

}  // namespace ostrivane::player
