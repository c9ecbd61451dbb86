#pragma once
// Record builders shared by the tests, the demo generator and the benchmarks:
// elements, pages and keywords as the editor writes them, and presentations
// packed as the player reads them.
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "model/records.h"

namespace ostrivane::testing {

// The texts a record stores, by language line.  The tests' language tables
// read "Tn" for line n.
using Texts = std::function<QString(int)>;
inline QString T(int n) { return QStringLiteral("T%1").arg(n); }

// Lines 0..last of a language table whose text n is "Tn".
QStringList numberedLanguageLines(int last);
// Writes that table (lines 0..450) as <hostFolder>/rlang.asc; its host path.
QString writeLangue(const QString& hostFolder);

// An element of the given kind at column colonne with everything a player
// reads set to "nothing special": no transition (text 220), no filter (200),
// no action (280), no pause, shown until the next click, speed 100.
model::TEnregElement element(int ligne, int colonne, const QString& nom, QRect rect, const Texts& texts = T);
// A solid-colour picture (text 120, the colour in Valeur1, red in the low byte).
model::TEnregElement colourElement(int ligne, int colonne, quint32 colour, QRect rect, const Texts& texts = T);
// A live element with every field filled from its position, so that records differ.
model::TEnregElement elementRecord(int ligne, int colonne, const QString& nom);

model::TEnregPage pageRecord(int numero, const QString& titre);
model::TEnregMotCle motCleRecord(const QString& mot, const QString& page, const QString& colonne = QString());

struct Page {
  int numero;
  std::vector<model::TEnregElement> elements;  // play order
};

// The element-data records of the pages, each page's records in one run.
std::vector<model::TEnregElementPaque> packPages(const std::vector<Page>& pages);
// Writes <folder>\<name>.OSV and, unless iniLines is empty, <name>.INI.  Host paths.
void writePresentation(const QString& hostFolder, const QString& name, const std::vector<Page>& pages,
                       const QStringList& iniLines);

}  // namespace ostrivane::testing
