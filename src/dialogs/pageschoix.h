#pragma once
// The page picker: lists the live pages; OK or a double-click leaves the
// chosen page number in PageChoisie (modal result 6), Cancel leaves 0.
#include "dialogs/dialoguebase.h"

class QListWidget;
class QPushButton;

namespace ostrivane::model {
struct EtatEditeur;
}  // namespace ostrivane::model

namespace ostrivane::dialogs {

class TFormpage : public DialogueBase {
  Q_OBJECT
 public:
  explicit TFormpage(model::EtatEditeur& etat, QWidget* parent = nullptr);

  QListWidget* ListBox1 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn2 = nullptr;  // Cancel

  void FormActivate() override;
  void BitBtn1Click();
  void BitBtn2Click();
  void ListBox1DblClick();
  // The page number at the start of line i of the list.
  int NumeroPageListe(int i) const;

 protected:
  void annule() override { BitBtn2Click(); }

 private:
  model::EtatEditeur& etat_;
};

// Shows the picker modally and returns PageChoisie.
int AffichePage(model::EtatEditeur& etat, QWidget* parent = nullptr);

}  // namespace ostrivane::dialogs
