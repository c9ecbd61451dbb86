#pragma once
// The external programs the element dialogs start (drawing, scanning, sound
// recording, video viewing and editing, text editing): the program named on
// a line of the editor settings, given the element's file as one argument of
// its own, never through a shell.
#include <QString>

namespace ostrivane::model {
struct EtatEditeur;
}  // namespace ostrivane::model

namespace ostrivane::elements {

// Starts the program of editor settings line `ligne`.  A drive-less file is
// looked up on the drives first (LecteurCourant becomes its drive) and passed
// with its drive; a file found nowhere, or none, starts the program alone.
// False when the line is "$" (no program chosen yet: the caller asks for one
// and calls again) or when the program did not start.
bool LanceOutil(model::EtatEditeur& etat, int ligne, const QString& fichier);

}  // namespace ostrivane::elements
