#pragma once

namespace ostrivane::media {
class Exportation;
}  // namespace ostrivane::media

namespace ostrivane::dialogs {

// Starting an export from the menu: the project saved first when the author
// asks for it, then the folder, title and run dialogs in turn.

// Menu "Export Presentation...".
void Crerexecutable1Click(media::Exportation& exportation);
// The three dialogs in turn.
void EnchaineExport(media::Exportation& exportation);

}  // namespace ostrivane::dialogs
