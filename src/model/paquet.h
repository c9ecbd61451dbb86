#pragma once
// The element-data file <name>.OSV: every live element of every live page in
// one file of 949-byte records, page by page in page-table order, each page
// in play order.  Packing builds it from the pages' <n>.Jou files; unpacking
// splits it back into <n>.Jou and <n>.ACT per page.  The keyword file
// <name>.PMG travels beside it.
#include <QString>
#include <map>

#include "model/genres.h"

namespace ostrivane::model {

struct EtatEditeur;
class FileSetCommit;
class PagesDifferees;

// Elements that unpacking read but could not place: their page is below 1 or
// not in the page table, or their row or column is not one of the grid's
// (no cell shows them, and rebuilding their page would drop them).  They are
// kept, as they lay in the file, in baseDir\UNPLACED.OSV, and packing writes
// them back after the pages.
struct Unplaced {
  qint64 count = 0;
  std::map<int, qint64> byPage;       // page of no page table entry -> elements
  std::map<int, qint64> outsideGrid;  // page -> elements outside its grid
};
inline const QString kUnplacedFile = QStringLiteral("UNPLACED.OSV");
// What the author is told of them, naming the file they came from.
QString unplacedMessage(const QString& dataPath, const Unplaced& unplaced);

// Writes dataPath from the play-order files in baseDir, following the working
// page table BASE\PAGES.TAE.  The new file replaces the old one only once it
// is complete.  False (text 9) when the page table holds nothing; I/O errors
// raise IoError and leave the previous file in place.
bool PaqueterDonnees(EtatEditeur& etat, const QString& dataPath, const QString& baseDir);
// The same as one part of a larger change: the element data and the keyword
// file are staged in commit, which the caller carries out.
bool PaqueterDonnees(EtatEditeur& etat, const QString& dataPath, const QString& baseDir, FileSetCommit& commit);

// Splits dataPath into <n>.Jou and <n>.ACT in baseDir by the rules of
// model/elementdata.h and copies its keyword file over baseDir\MOTS.PMG (also
// when the data file is missing).  False when the file is missing (path and
// text 3) or its last record is cut short.  Records of no page of
// baseDir\PAGES.TAE are kept aside and counted in unplaced.  Given later, the
// pages' files are not written: later keeps the data and where each page's
// records lie (a file too large to hold is unpacked at once all the same).
bool DepaqueterDonnees(EtatEditeur& etat, const QString& dataPath, const QString& baseDir,
                       Unplaced* unplaced = nullptr, PagesDifferees* later = nullptr);

// The keyword file beside an element-data file: its last four characters
// replaced by ".PMG".
QString keywordFileOf(const QString& dataPath);

// Most element records a page can hold: one per grid cell.
constexpr int kMaxElementsPerPage = kRows * kColumns;

// The message for a file that fails one of the checks below.
QString damagedFileMessage(const QString& path, const QString& reason);

// Checks of a document set before anything of the open project is touched.
// Each returns an empty text when the file is sound, else what is wrong with it.
QString checkPageTable(const QByteArray& bytes, int* livePages = nullptr);
QString checkKeywordFile(const QByteArray& bytes);
// The element-data file by its size: whole records, no more than maxRecords,
// the records a document of that many pages can hold.  Its lengths are not
// checked: the reader takes one beyond its field as the capacity.
QString checkElementData(const QString& dataPath, qint64 maxRecords);

}  // namespace ostrivane::model
