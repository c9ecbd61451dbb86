#pragma once
// Pages of the open document whose files are not written yet.  The open
// keeps the element data it read and where each page's records lie; a
// page's <n>.Jou and <n>.ACT are written the first time anything needs them,
// holding what unpacking would have written at the open.  Whatever reads or
// writes a page file in the working folder first calls assurePage (one page)
// or assurePages (every page); packing reads a page still pending from here.
#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace ostrivane::model {

struct EtatEditeur;

class PagesDifferees {
 public:
  // The element data as read; offsets given to note are into it.
  void keep(QByteArray data);
  const QByteArray* data() const { return data_.get(); }
  void note(int page, qint64 offset) { positions_[page].push_back(offset); }
  void clear();

  bool empty() const { return positions_.empty(); }
  bool contains(int page) const { return positions_.count(page) > 0; }
  // What the page's files hold once written: record 0 zero bytes, then its
  // records in file order, each unpacked.
  QByteArray pageBytes(int page) const;
  // The page's files are written: it is no longer held here.
  void forget(int page);
  std::vector<int> pages() const;

 private:
  std::shared_ptr<const QByteArray> data_;
  std::map<int, std::vector<qint64>> positions_;
};

// Writes the page's .Jou and .ACT into the working folder when they are
// still pending; a page already written, or not in the document, is left
// alone.  What the files hold does not change, only when they are written:
// a caller that only reads the state may ask for it.
void assurePage(const EtatEditeur& etat, int page);
// The same for every pending page, for a command that walks the whole folder.
void assurePages(const EtatEditeur& etat);
// BASE\<page><extension> (".ACT", ".Jou" in any spelling), the page's files
// written first: the one road to a page file of the working folder.
QString pageFileOf(const EtatEditeur& etat, int page, QLatin1StringView extension);

}  // namespace ostrivane::model
