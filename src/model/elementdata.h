#pragma once
// Reading the element-data file <name>.OSV: the one rule by which the editor's
// unpacking and the player's import split it into pages.  For the player,
// records of a page below 1 are skipped (the editor keeps them aside); a page
// met again adds to its records; a length byte beyond its field's capacity
// reads as the capacity.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "model/records.h"
#include "platform/winfs.h"

namespace ostrivane::model {

// Live test on a record image of either form: Ligne not 0 and Nom not empty.
bool liveAt(const std::uint8_t* record, const ElementLayout& layout);

// Receives records of one page in the 952-byte form, in file order.  A page
// may come in several calls: when it is met again, or when it spans buffers.
using PageVisitor = std::function<void(int page, const QByteArray& records)>;

// Streams dataPath from record 1, a buffer at a time, and hands each live
// record of a page from 1 on to visit.  Returns the whole records beyond
// record 0, live or not; a last record cut short is not read.  Raises IoError.
qint64 readElementData(const QString& dataPath, const PageVisitor& visit);

// The same walk without the conversion: each live record of a page from 1 on,
// packed, with its byte offset in the file, for a reader that converts later.
using PackedVisitor = std::function<void(int page, qint64 offset, const std::uint8_t* packed)>;
qint64 scanElementData(const QString& dataPath, const PackedVisitor& visit);

// Every live record, whatever its page: the editor's walk, which must not
// lose what it cannot place.
qint64 walkElementData(const QString& dataPath, const PackedVisitor& visit);
// The same walk over the file's bytes already read whole.
qint64 walkElementBytes(const QByteArray& data, const PackedVisitor& visit);
// The same, with the records to place chosen by placed (given the page and
// the packed record): every other live record goes to aside as it lies in the file.
using PlacedTest = std::function<bool(int page, const std::uint8_t* packed)>;
qint64 readElementData(const QString& dataPath, const PageVisitor& visit, const PlacedTest& placed,
                       const PackedVisitor& aside);

// The page a packed record belongs to.
std::int32_t packedPage(const std::uint8_t* packed);

// One packed record in the 952-byte form, as readElementData hands it on;
// out holds TEnregElement::Size bytes.
void unpackElementRecord(const std::uint8_t* packed, std::uint8_t* out);

// The visitor that writes the pages to <page><extension> in a folder, one
// file per extension: record 0 zero bytes, then every record of the page.  A
// page's first records replace its files; later ones are appended.  Batched,
// the files are written several at once and have all landed only when
// finish returns (which raises the first IoError).
class PageFileWriter {
 public:
  enum class Landing { AtOnce, Batched };
  PageFileWriter(const QString& folder, QStringList extensions, Landing landing = Landing::AtOnce);
  PageFileWriter(const PageFileWriter&) = delete;
  PageFileWriter& operator=(const PageFileWriter&) = delete;
  void operator()(int page, const QByteArray& records);
  void finish();

 private:
  platform::winfs::FolderFiles folder_;
  std::optional<platform::winfs::FolderWrites> batch_;
  QStringList extensions_;
  std::set<int> written_;
};

}  // namespace ostrivane::model
