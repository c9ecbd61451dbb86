#pragma once
// The numbered language table: text n is what follows the first comma of
// line n (lines counted from 0).  A line holds at most 250 characters.
#include <QString>
#include <QStringList>

namespace ostrivane::model {

class TableLangue {
 public:
  // Loads a Windows-1252 table; false (and an empty table) when the file is missing or unreadable.
  bool load(const QString& winPath);
  void setLines(const QStringList& lines) { lines_ = lines; }
  const QStringList& lines() const { return lines_; }
  bool isEmpty() const { return lines_.isEmpty(); }

  // Text of number n: empty when line n has no comma, is beyond the last line, or the table is empty.
  QString Traduction(int n) const;

 private:
  QStringList lines_;
};

}  // namespace ostrivane::model
