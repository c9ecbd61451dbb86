#pragma once
// What the project's document set and the page and keyword dialogs need of
// the editor's main window.  The main window implements it; the model's
// routines never see its widgets.
#include <QString>

namespace ostrivane::model {

class FenetrePrincipale {
 public:
  virtual ~FenetrePrincipale() = default;

  // Window caption: text 150, two blanks and the document path.
  virtual void setCaption(const QString& caption) = 0;
  virtual QString caption() const = 0;

  // Fills the page list from TablePages and selects page `page` (-100: the
  // first live page); PageCourante becomes the selected page, 0 when none.
  virtual void RemplitComboPages(int page) = 0;
  virtual void clearPageList() = 0;
  // Empties every element cell of the grid.
  virtual void EffaceGrille() = 0;
  // Opens BASE\<page>.ACT as FichierAct (created when missing), loads it into
  // the grid and disables Undo.
  virtual void OuvrirPage(int page) = 0;
  // Reloads the grid from the open element file FichierAct.
  virtual void ChargeGrilleAct() = 0;
  // Text of grid cell (colonne 1..20, ligne 1..61); empty outside the grid.
  virtual QString cellule(int colonne, int ligne) const = 0;
  virtual void setCellule(int colonne, int ligne, const QString& texte) = 0;
  // Rebuilds BASE\<page>.Jou from the grid's filled cells, in play order.
  virtual void EcritJou(int page) = 0;

  virtual void setUndoEnabled(bool enabled) = 0;
  // The two paste menu items and the toolbar's paste button.
  virtual void setPasteEnabled(bool enabled) = 0;
  // Caption of the recent-project item proj<k>, k = 1..5.
  virtual void setRecentCaption(int k, const QString& caption) = 0;

  virtual bool storyboardShown() const = 0;
  // Back from the storyboard to the grid.
  virtual void showGrid() = 0;
  // Focus back to the storyboard when it is shown, else to the grid.
  virtual void focusBack() = 0;

  // The Project Properties dialog, modal.
  virtual void showProjectProperties() = 0;
  // The toolbar's New Page button.
  virtual void runNewPageButton() = 0;
  // A dialog's help page, French or English by the language name.
  virtual void PageAide(const QString& pageFrancaise, const QString& pageAnglaise) = 0;
};

}  // namespace ostrivane::model
