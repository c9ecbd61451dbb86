#pragma once
// Finding the presentation document, importing it into the scratch folder
// and splitting it into one play-order file per page.
#include <QString>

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

// Splits the element-data file into <baseFolder>\<page>.Jou files by the
// rules of model/elementdata.h.  False, after its message, when the file is
// missing (path and text 3) or holds no record beyond record 0 (text 18).
bool SplitPages(const QString& dataFile, const QString& baseFolder, const model::TableLangue& langue);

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
