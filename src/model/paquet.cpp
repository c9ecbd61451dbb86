#include "model/paquet.h"

#include <QFile>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "model/commit.h"
#include "model/elementdata.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "model/pagesdifferees.h"
#include "model/recordfile.h"
#include "model/records.h"
#include "platform/bitmapbudget.h"
#include "platform/errors.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

namespace {

// Records moved per write: whole buffers, never one call per record, and
// small enough to stay in the processor's cache between the conversion and
// the write.
constexpr int kChunkRecords = 256;

bool fits(const std::uint8_t* bytes, int offset, int capacity) { return bytes[offset] <= capacity; }

}  // namespace

QString damagedFileMessage(const QString& path, const QString& reason) {
  return QStringLiteral("The file \"%1\" is damaged: %2.").arg(path, reason);
}

QString keywordFileOf(const QString& dataPath) { return dataPath.left(dataPath.size() - 4) + QStringLiteral(".PMG"); }

QString unplacedMessage(const QString& dataPath, const Unplaced& unplaced) {
  auto list = [](const std::map<int, qint64>& byPage) {
    QStringList pages;
    for (const auto& [page, count] : byPage) pages << QStringLiteral("page %1: %2").arg(page).arg(count);
    return pages.join(QStringLiteral(", "));
  };
  QStringList why;
  if (!unplaced.byPage.empty())
    why << QStringLiteral("belong to no page of the project's page table (%1)").arg(list(unplaced.byPage));
  if (!unplaced.outsideGrid.empty())
    why << QStringLiteral("lie outside the grid of their page (%1)").arg(list(unplaced.outsideGrid));
  return QStringLiteral("%1 element(s) in \"%2\" %3. The editor cannot show them; they are kept as they are and "
                        "saved with the project.")
      .arg(unplaced.count)
      .arg(dataPath, why.join(QStringLiteral(" or ")));
}

bool PaqueterDonnees(EtatEditeur& etat, const QString& dataPath, const QString& baseDir) {
  FileSetCommit commit(journalOf(dataPath.left(dataPath.size() - 4)));
  if (!PaqueterDonnees(etat, dataPath, baseDir, commit)) return false;
  commit.commit();
  return true;
}

bool PaqueterDonnees(EtatEditeur& etat, const QString& dataPath, const QString& baseDir, FileSetCommit& commit) {
  BusyCursor busy;
  etat.TablePages.close();
  etat.TablePages.open(winfs::join(etat.Base(), QStringLiteral("PAGES.TAE")));
  const std::vector<TEnregPage> pages = etat.TablePages.readAll();
  if (pages.empty()) {
    etat.TablePages.close();
    MessageOk(etat.Traduction(9));
    etat.PageCourante = 0;
    return false;
  }

  // Staged beside the target and renamed over it with the rest of the
  // change, so that a failure never leaves a half-written file in its place.
  const QString temp = commit.stage(dataPath);
  try {
    // Written a buffer at a time straight from the conversion: this is the
    // save's longest step.
    auto out = winfs::open(temp, QIODevice::ReadWrite | QIODevice::Truncate);
    etat.IndexDonnees = 0;
    QByteArray buffer;
    buffer.reserve(qsizetype(kChunkRecords + 1) * TEnregElementPaque::Size);
    auto flush = [&] {
      if (out->write(buffer) != buffer.size())
        throw IoError(QStringLiteral("Cannot write file \"%1\". %2").arg(temp, out->errorString()));
      buffer.truncate(0);  // keeps its memory for the next records
    };
    // Record 0 is never data: the hole in front of the first record holds zero bytes.
    auto startRecord = [&] {
      if (etat.IndexDonnees == 0) buffer.append(QByteArray(TEnregElementPaque::Size, '\0'));
      ++etat.IndexDonnees;
    };
    const winfs::FolderFiles folder(baseDir);
    const bool ours = winfs::samePath(baseDir, etat.Base());
    // What unpacking could not place goes back as it came, each page's
    // records in one run: those of a page of the table after its own, the
    // others after the pages, in the order their pages first came.
    std::map<int, QByteArray> kept;
    std::vector<int> keptOrder;
    if (folder.fileExists(kUnplacedFile)) {
      const QByteArray bytes = folder.readAll(kUnplacedFile);
      for (qsizetype at = 0; at + TEnregElementPaque::Size <= bytes.size(); at += TEnregElementPaque::Size) {
        const int page = packedPage(reinterpret_cast<const std::uint8_t*>(bytes.constData() + at));
        if (!kept.count(page)) keptOrder.push_back(page);
        kept[page].append(bytes.constData() + at, TEnregElementPaque::Size);
      }
    }
    auto writeKept = [&](int page) {
      const auto found = kept.find(page);
      if (found == kept.end()) return;
      for (qsizetype at = 0; at < found->second.size(); at += TEnregElementPaque::Size) {
        startRecord();
        buffer.append(found->second.constData() + at, TEnregElementPaque::Size);
        if (buffer.size() >= qsizetype(kChunkRecords) * TEnregElementPaque::Size) flush();
      }
      kept.erase(found);
    };
    for (const TEnregPage& page : pages) {
      if (!page.estVivant()) continue;
      const QString jou = QString::number(page.NumeroPage()) + QStringLiteral(".Jou");
      // A page whose files were never written packs from what the open read.
      const bool pending = ours && etat.Differees.contains(page.NumeroPage());
      if (pending || folder.fileExists(jou)) {
        const QByteArray bytes = pending ? etat.Differees.pageBytes(page.NumeroPage()) : folder.readAll(jou);
        const auto* src = reinterpret_cast<const std::uint8_t*>(bytes.constData());
        for (qsizetype at = TEnregElement::Size; at + TEnregElement::Size <= bytes.size(); at += TEnregElement::Size) {
          if (!liveAt(src + at, kElementLayout)) continue;
          startRecord();
          // Every byte of the packed form is a field: converted in place.
          const qsizetype to = buffer.size();
          buffer.resize(to + TEnregElementPaque::Size);
          paqueteElement(src + at, page.NumeroPage(), reinterpret_cast<std::uint8_t*>(buffer.data() + to));
          if (buffer.size() >= qsizetype(kChunkRecords) * TEnregElementPaque::Size) flush();
        }
      }
      writeKept(page.NumeroPage());
    }
    for (int page : keptOrder) writeKept(page);
    flush();
    if (!out->flush()) throw IoError(QStringLiteral("Cannot write file \"%1\". %2").arg(temp, out->errorString()));
    out.reset();
    etat.TablePages.close();
  } catch (...) {
    etat.TablePages.close();
    throw;
  }

  const QString mots = winfs::join(baseDir, QStringLiteral("MOTS.PMG"));
  if (winfs::fileExists(mots)) commit.stageCopy(mots, keywordFileOf(dataPath));
  return true;
}

bool DepaqueterDonnees(EtatEditeur& etat, const QString& dataPath, const QString& baseDir, Unplaced* unplaced,
                       PagesDifferees* later) {
  // The keywords come in whenever they exist, with or without elements.
  const QString keywords = keywordFileOf(dataPath);
  auto copyKeywords = [&] {
    if (winfs::fileExists(keywords)) winfs::copyFile(keywords, winfs::join(baseDir, QStringLiteral("MOTS.PMG")));
  };
  if (!winfs::fileExists(dataPath)) {
    MessageOk(dataPath + QLatin1Char(' ') + etat.Traduction(3));
    copyKeywords();
    return false;
  }
  if (winfs::fileSize(dataPath) % TEnregElementPaque::Size != 0) {
    MessageOk(damagedFileMessage(dataPath, QStringLiteral("its last record is cut short")));
    return false;
  }
  // The pages the records may go to: the live ones of the page table, or
  // any from 1 on when the folder has none.
  std::set<int> live;
  const QString table = winfs::join(baseDir, QStringLiteral("PAGES.TAE"));
  const bool listed = winfs::fileExists(table);
  if (listed)
    for (const TEnregPage& page : readRecords<TEnregPage>(table))
      if (page.estVivant()) live.insert(page.NumeroPage());
  auto pageKnown = [&](int page) { return listed ? live.count(page) > 0 : page >= 1; };
  // Row and column read in place: this runs for every record.
  auto inGrid = [](const std::uint8_t* packed) {
    std::int32_t ligne = 0, colonne = 0;
    std::memcpy(&ligne, packed + kPackedLayout.Ligne, 4);
    std::memcpy(&colonne, packed + kPackedLayout.Colonne, 4);
    return estCellule(colonne, ligne);
  };
  QByteArray aside;
  Unplaced counted;
  auto placed = [&](int page, const std::uint8_t* packed) { return pageKnown(page) && inGrid(packed); };
  auto keepAside = [&](int page, qint64, const std::uint8_t* packed) {
    aside.append(reinterpret_cast<const char*>(packed), TEnregElementPaque::Size);
    ++counted.count;
    ++(pageKnown(page) ? counted.outsideGrid : counted.byPage)[page];
  };
  if (later && fileWithinBudget(winfs::fileSize(dataPath))) {
    // Only where each page's records lie is noted: the page files are
    // written when a page is first needed, not thousands of them now.
    later->keep(winfs::readAll(dataPath));
    walkElementBytes(*later->data(), [&](int page, qint64 offset, const std::uint8_t* packed) {
      placed(page, packed) ? later->note(page, offset) : keepAside(page, offset, packed);
    });
    if (later->empty()) later->clear();  // nothing to write later: the data goes
  } else {
    if (later) later->clear();
    // Two files for every page: written several at once, all landed before the open goes on.
    PageFileWriter writer(baseDir, {QStringLiteral(".Jou"), QStringLiteral(".ACT")}, PageFileWriter::Landing::Batched);
    readElementData(dataPath, std::ref(writer), placed, keepAside);
    writer.finish();
  }
  const QString keep = winfs::join(baseDir, kUnplacedFile);
  if (!aside.isEmpty())
    winfs::writeAll(keep, aside);
  else if (winfs::fileExists(keep))
    winfs::removeFile(keep);
  if (unplaced) *unplaced = counted;
  etat.IndexJou = 0;
  copyKeywords();
  return true;
}

QString checkPageTable(const QByteArray& bytes, int* livePages) {
  constexpr int size = TEnregPage::Size;
  if (bytes.size() % size != 0) return QStringLiteral("its last record is cut short");
  int live = 0;
  TEnregPage page;
  for (qsizetype at = size; at < bytes.size(); at += size) {
    std::memcpy(page.data(), bytes.constData() + at, size);
    if (page.bytes[4] > Capacity::TitrePage) return QStringLiteral("a page title has an impossible length");
    if (!page.estVivant()) continue;
    if (page.NumeroPage() < 1) return QStringLiteral("a page number is out of range");
    ++live;
  }
  if (livePages) *livePages = live;
  return QString();
}

QString checkKeywordFile(const QByteArray& bytes) {
  constexpr int size = TEnregMotCle::Size;
  if (bytes.size() % size != 0) return QStringLiteral("its last record is cut short");
  for (qsizetype at = size; at < bytes.size(); at += size) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.constData() + at);
    if (!fits(b, 0, Capacity::MotCle) || !fits(b, 151, Capacity::PageCible) || !fits(b, 252, Capacity::ColonneCible))
      return QStringLiteral("a keyword has an impossible length");
  }
  return QString();
}

QString checkElementData(const QString& dataPath, qint64 maxRecords) {
  const qint64 size = winfs::fileSize(dataPath);
  if (size % TEnregElementPaque::Size != 0) return QStringLiteral("its last record is cut short");
  if (size / TEnregElementPaque::Size - 1 > maxRecords)
    return QStringLiteral("it holds more elements than the pages of the project can");
  return QString();
}

}  // namespace ostrivane::model
