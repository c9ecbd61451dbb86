#include "model/elementdata.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/errors.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

namespace {

// Records per read: whole buffers, never one call per record, never the whole file.
constexpr qint64 kBufferRecords = 256;

// The conversion copies fields by value; a length byte beyond its field is
// stored as the capacity, so the page files hold only lengths that fit.
void clampLengths(std::uint8_t* r) {
  const ElementLayout& L = kElementLayout;
  const std::pair<int, int> fields[] = {{L.Effet, Capacity::Effet},
                                         {L.Nom, Capacity::Nom},
                                         {L.Filtre, Capacity::Filtre},
                                         {L.NomAction, Capacity::NomAction},
                                         {L.Parametre1, Capacity::Parametre},
                                         {L.Parametre2, Capacity::Parametre},
                                         {L.ApresClic, Capacity::OuiNon},
                                         {L.DisparitionAuto, Capacity::OuiNon},
                                         {L.TransitionInverse, Capacity::OuiNon},
                                         {L.InsereFond, Capacity::OuiNon},
                                         {L.Texte1, Capacity::Texte1},
                                         {L.Texte2, Capacity::Texte2}};
  for (const auto& [at, capacity] : fields) r[at] = std::uint8_t(std::min<int>(r[at], capacity));
}

// Each live record of bytes, which begin at offset in the file.
void walkRecords(const std::uint8_t* begin, qint64 bytes, qint64 offset, const PackedVisitor& visit) {
  constexpr qint64 size = TEnregElementPaque::Size;
  for (const std::uint8_t* rec = begin; rec < begin + bytes; rec += size, offset += size)
    if (liveAt(rec, kPackedLayout)) visit(packedPage(rec), offset, rec);
}

}  // namespace

bool liveAt(const std::uint8_t* r, const ElementLayout& L) {
  return (r[L.Ligne] | r[L.Ligne + 1] | r[L.Ligne + 2] | r[L.Ligne + 3]) != 0 && r[L.Nom] != 0;
}

void unpackElementRecord(const std::uint8_t* packed, std::uint8_t* out) {
  std::memset(out, 0, TEnregElement::Size);  // the alignment gaps
  depaqueteElement(packed, out);
  clampLengths(out);
}

std::int32_t packedPage(const std::uint8_t* r) {
  const std::uint8_t* p = r + TEnregElementPaque::PageOffset;
  return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
}

qint64 walkElementData(const QString& dataPath, const PackedVisitor& visit) {
  constexpr qint64 size = TEnregElementPaque::Size;
  auto file = winfs::open(dataPath, QIODevice::ReadOnly);
  const qint64 records = std::max<qint64>(0, file->size() / size - 1);
  auto readError = [&] {
    return IoError(QStringLiteral("Cannot read file \"%1\". %2").arg(dataPath, file->errorString()));
  };
  if (records == 0) return 0;
  if (!file->seek(size)) throw readError();
  // One buffer reused from read to read: a large document costs no more memory than a small one.
  QByteArray chunk(kBufferRecords * size, Qt::Uninitialized);
  qint64 offset = size;
  for (qint64 left = records; left > 0;) {
    const qint64 want = std::min(left, kBufferRecords) * size;
    if (file->read(chunk.data(), want) != want) throw readError();
    left -= want / size;
    walkRecords(reinterpret_cast<const std::uint8_t*>(chunk.constData()), want, offset, visit);
    offset += want;
  }
  return records;
}

qint64 walkElementBytes(const QByteArray& data, const PackedVisitor& visit) {
  constexpr qint64 size = TEnregElementPaque::Size;
  const qint64 records = std::max<qint64>(0, data.size() / size - 1);
  walkRecords(reinterpret_cast<const std::uint8_t*>(data.constData()) + size, records * size, size, visit);
  return records;
}

qint64 scanElementData(const QString& dataPath, const PackedVisitor& visit) {
  return walkElementData(dataPath, [&](int at, qint64 offset, const std::uint8_t* rec) {
    if (at >= 1) visit(at, offset, rec);  // below 1: belongs to no page a document can hold
  });
}

qint64 readElementData(const QString& dataPath, const PageVisitor& visit, const PlacedTest& placed,
                       const PackedVisitor& aside) {
  // The records of the page in hand, converted; handed on at a change of
  // page and at the end.
  QByteArray run;
  int page = 0;
  auto handOn = [&] {
    if (!run.isEmpty()) visit(page, run);
    run.truncate(0);
  };
  const qint64 records = walkElementData(dataPath, [&](int at, qint64 offset, const std::uint8_t* rec) {
    if (!placed(at, rec)) {
      if (aside) aside(at, offset, rec);
      return;
    }
    if (at != page) {
      handOn();
      page = at;
    }
    const qsizetype to = run.size();
    run.resize(to + TEnregElement::Size);
    unpackElementRecord(rec, reinterpret_cast<std::uint8_t*>(run.data() + to));
  });
  handOn();
  return records;
}

qint64 readElementData(const QString& dataPath, const PageVisitor& visit) {
  return readElementData(dataPath, visit, [](int page, const std::uint8_t*) { return page >= 1; }, {});
}

PageFileWriter::PageFileWriter(const QString& folder, QStringList extensions, Landing landing)
    : folder_(folder), extensions_(std::move(extensions)) {
  if (landing == Landing::Batched) batch_.emplace(folder_);
}

void PageFileWriter::operator()(int page, const QByteArray& records) {
  const QString stem = QString::number(page);
  const bool first = written_.insert(page).second;
  // Record 0 is never data: the hole holds zero bytes.
  const QByteArray bytes = first ? QByteArray(TEnregElement::Size, '\0') + records : records;
  for (const QString& extension : extensions_) {
    if (batch_)
      first ? batch_->writeAll(stem + extension, bytes) : batch_->append(stem + extension, bytes);
    else
      first ? folder_.writeAll(stem + extension, bytes) : folder_.append(stem + extension, bytes);
  }
}

void PageFileWriter::finish() {
  if (batch_) batch_->finish();
}

}  // namespace ostrivane::model
