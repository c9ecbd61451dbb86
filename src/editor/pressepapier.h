#pragma once
// The cell clipboard's rules over one page's elements held in memory: the
// row groups, the attribute groups of paste special, and the cell edits
// (clear a cell, paste an element into it) that a command makes before the
// page is written back once.
#include <QString>
#include <QStringList>
#include <vector>

#include "model/records.h"

namespace ostrivane::model {
struct EtatEditeur;
class FenetrePrincipale;
}  // namespace ostrivane::model

namespace ostrivane::editor {

// The row group of a row (model::GroupeLignes); -1 for a row outside the grid.
int GroupeLigne(int ligne);

// Paste special's attribute groups.
enum GroupeAttributs {
  CollerNomPosition = 1,  // Nom, position, Valeur1, Valeur2, Texte1, Texte2, ParamEffet
  CollerEffet = 2,        // Effet, Filtre, Vitesse, Pause, DisparitionAuto, InsereFond
  CollerAction = 4,       // NomAction, Parametre1, Parametre2, ApresClic, TransitionInverse
};
// Copies the fields of the given groups from source onto target, byte for byte.
void copieGroupes(const model::TEnregElement& source, model::TEnregElement& cible, int groupes);

// What the clipboard holds between a copy and the pastes that follow.
struct PressePapierCellules {
  // One line per copied cell, column by column: the element's record index
  // in the snapshot, "-1" for an empty cell.
  QStringList MemoCopy;
  int PageSource = 0;
  bool CouperActif = false;  // the last copy was a cut or a column command
  bool CollageSpecial = false;
  int groupes = 0;  // GroupeAttributs of the paste special running
};

// One page's element file being edited.  The cell lookup is kept by cell so
// that a command over a whole page stays linear.
class PageEnEdition {
 public:
  PageEnEdition(model::EtatEditeur& etat, model::FenetrePrincipale& fenetre,
                std::vector<model::TEnregElement> records);

  const std::vector<model::TEnregElement>& records() const { return records_; }
  bool modifiee() const { return modifiee_; }

  // Index (from 1) of the first record of the cell, -1 when none.
  int trouve(int colonne, int ligne) const;
  // Marks the cell's first record deleted and empties the grid cell; false
  // when the cell has no record.
  bool efface(int colonne, int ligne);
  // Writes the source element into the cell: a plain paste replaces the
  // cell's element (or adds one); paste special changes the given groups of
  // the element the cell holds.  False when paste special finds the cell empty.
  bool colle(int colonne, int ligne, const model::TEnregElement& source, bool special, int groupes);
 private:
  int cellIndex(int colonne, int ligne) const { return (colonne - 1) * model::kRows + (ligne - 1); }
  model::EtatEditeur& etat_;
  model::FenetrePrincipale& fenetre_;
  std::vector<model::TEnregElement> records_;
  // Per cell, the record indexes (0-based) that name it, in file order.
  std::vector<std::vector<int>> parCellule_;
  bool modifiee_ = false;
};

}  // namespace ostrivane::editor
