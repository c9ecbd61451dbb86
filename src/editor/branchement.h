#pragma once
// The editor as a program puts its element dialogs behind the main window's
// openers; tests fill the openers with their own stand-ins instead.

namespace ostrivane::editor {

class TSommaire;

// Fills every opener whose dialog exists with it.
void brancheDialogues(TSommaire& sommaire);

}  // namespace ostrivane::editor
