#pragma once
// What installing a presentation for the user needs of the host: copies of a
// program that stay runnable, and the folder of the entries the desktop
// starts at log-on (the stand-in for the machine's "Run" key).
#include <QString>

namespace ostrivane::platform {

// Copies the file like winfs::tryCopyFile (replacing to) and gives the copy
// the source's permissions, so that a copied program can still be run.
bool tryCopyProgram(const QString& from, const QString& to);

// XDG config home + "\autostart", in Windows form.
QString autostartFolder();

}  // namespace ostrivane::platform
