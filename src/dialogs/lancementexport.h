#pragma once
// Starting an export from the menu: the project saved first when the author
// asks for it, then the folder, title and run dialogs in turn.
class Exportation;

// Menu "Export Presentation...".
void Crerexecutable1Click(Exportation& exportation);
// The three dialogs in turn.
void EnchaineExport(Exportation& exportation);
