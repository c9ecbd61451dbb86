#pragma once
// Finding the presentation document, importing it into the scratch folder
// and splitting it into one play-order file per page.
#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

namespace ostrivane::model {
class TableLangue;
}  // namespace ostrivane::model

namespace ostrivane::player {

struct EtatLecteur;

// Finds the document (command line, <name>.TWP, line 0 of <name>.INI, or the
// open dialog), reads its settings and imports it into a scratch folder made
// for this run.  CheminDocument stays empty when nothing was imported;
// Terminer is set when the open dialog was cancelled.
void OpenDocument(EtatLecteur& etat);

// Where the records of each page not written yet lie in the imported copy
// of the document: a page's play-order file is made from them when the page
// is first played, so that the first page does not wait for the others.
struct PagesEnAttente {
  QString source;                                // the scratch copy, Windows form
  std::map<int, std::vector<qint64>> positions;  // page -> byte offsets of its records, in file order
};

// Splits the element-data file by the rules of model/elementdata.h (record 0
// zero bytes, then the page's records): finds where each page's records lie,
// and writes nothing yet.  False, after its message, when the file is missing
// (path and text 3) or holds no record beyond record 0 (text 18).
bool SplitPages(const QString& dataFile, const model::TableLangue& langue, PagesEnAttente& pages);

// Writes the play-order file of page into the scratch base folder when the
// split still holds it; a page already written, or not in the document, is left as it is.
void WritePendingPage(EtatLecteur& etat, int page);

// The settings file beside a document: its name without the last four
// characters, and ".INI".
QString settingsFileOf(const QString& document);

// Makes the private scratch root of this run under the runtime folder, with
// its base folder and a copy of the player's language table.  Raises IoError.
QString makePrivateScratch(const QString& programFolder);
// Empties and removes the scratch folder: base and its files, the table copy
// and the private root itself.  Nothing outside the private root is touched.
void removePrivateScratch(EtatLecteur& etat);

}  // namespace ostrivane::player
