#pragma once
// Registration of the two document types with the desktop: a shared-MIME
// type and a desktop entry for the project document (.PSV, the editor) and
// for the element-data file (.OSV, the player), under the XDG data home.
#include <QString>

#include "platform/winfs.h"

namespace ostrivane::model {

// Writes what is not registered yet: nothing when the project type is
// registered; otherwise the project type and the editor's entry, then the
// data type and the player's entry unless that type is registered.
// programFolder is the folder of both programs (Windows form).
void AssocieFichiers(const QString& programFolder = platform::programFolder());

// Exec line of a desktop entry that opens its file argument with program
// (host path), quoted so that no character of the path is read as syntax.
QString desktopExecLine(const QString& programHostPath);

}  // namespace ostrivane::model
