#pragma once
// The main window's external programs, help and tutorial: General
// Properties, the six launchers of the "Create" menu, Open Media on the grid's
// pop-up menu, the Help button and menu, and the tutorial.
#include <QString>

namespace ostrivane::model {
struct EtatEditeur;
}  // namespace ostrivane::model

namespace ostrivane::editor {

class TSommaire;

namespace outils {

// The file of the selected cell: its element's drive-less path completed
// with the drive that holds it; empty for a special name, a file found on no
// drive or an empty cell.  IndexAct is left on the element found.
QString FichierCelluleCourante(model::EtatEditeur& etat);

// General Properties, then the focus to the grid.
void Param1Click(TSommaire& w);

// The launchers: settings lines 0 (with the file of a picture, character,
// panorama or animation cell), 1, 2 (a sound cell's), 3 (a video cell's),
// 4 and 13 (a long-text cell's).
void Dessiner1Click(TSommaire& w);
void Scanner1Click(TSommaire& w);
void EnregistrerSon1Click(TSommaire& w);
void Vido1Click(TSommaire& w);
void Son1Click(TSommaire& w);
void Editeurdetexte1Click(TSommaire& w);
// The launcher that belongs to the selected cell's row.
void OuvrirMedia1Click(TSommaire& w);

// The main window's help page; the Help menu does the same.
void BaideClick(TSommaire& w);
void Aide2Click(TSommaire& w);
// \tutor\tutor.exe from whichever drive holds it, or text 41.
void Tutorial1Click(TSommaire& w);

}  // namespace outils

}  // namespace ostrivane::editor
