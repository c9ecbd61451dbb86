#pragma once
// The picker's answer to the editor: one line in "repbiblio.txt" in the
// browser's own folder, the chosen file's path or "$" for no choice.
#include <QString>

namespace ostrivane::browser {

inline const QString kNoChoice = QStringLiteral("$");

// <DossierNavigateur>\repbiblio.txt
QString ReponseBiblio(const QString& DossierNavigateur);
// Writes line as the file's only line (CR LF), through a temporary file that
// is renamed over it, so the editor, which polls for the file, never reads it half written.
void writeAnswer(const QString& DossierNavigateur, const QString& line);
bool answerExists(const QString& DossierNavigateur);

}  // namespace ostrivane::browser
