#pragma once
// The page file a walk plays (<page>.JOU, 952-byte records).  It is read
// whole when opened: the walk and the actions that reread a record then see
// the same records, and nothing in the player writes to it.
#include <QString>
#include <optional>
#include <vector>

#include "model/records.h"

namespace ostrivane::player {

class FichierPage {
 public:
  // False when the file does not exist.  Raises IoError when it cannot be read.
  bool open(const QString& winPath);
  void close();
  bool isOpen() const { return open_; }
  const QString& path() const { return path_; }
  // The record at index (from 1); nothing at or beyond the end.
  std::optional<model::TEnregElement> read(int index) const;
  int lastIndex() const { return int(records_.size()); }

 private:
  std::vector<model::TEnregElement> records_;
  QString path_;
  bool open_ = false;
};

}  // namespace ostrivane::player
