#pragma once
// The editor's help pages and its tutorial.  Every dialog's page lies under
// <program folder>\aide: the French one when the language name is exactly
// "FRENCH", the English one otherwise.
#include <QString>

namespace ostrivane::model {
struct EtatEditeur;
}  // namespace ostrivane::model

namespace ostrivane::dialogs {

QString helpPagePath(const model::EtatEditeur& etat, const QString& pageFrancaise, const QString& pageAnglaise);
// Opens the page with the desktop's default application; when no program
// opens it, a message names its file.  A missing page shows nothing.
void openHelpPage(const model::EtatEditeur& etat, const QString& pageFrancaise, const QString& pageAnglaise);

// Looks \tutor\tutor.exe up on the drives and starts it from the drive that
// holds it, or shows text 41.  True when it was found.
bool startTutorial(model::EtatEditeur& etat);

}  // namespace ostrivane::dialogs
