#pragma once
// The New Page dialog: creates a page, or (ModifPage set by the caller)
// changes the number and title of the current page.  Modal result 6: a page
// was written and the table sorted again.
#include "dialogs/dialoguebase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ostrivane::model {
struct EtatEditeur;
class FenetrePrincipale;
}  // namespace ostrivane::model

namespace ostrivane::dialogs {

class TForm2 : public DialogueBase {
  Q_OBJECT
 public:
  TForm2(model::EtatEditeur& etat, model::FenetrePrincipale& fenetre, QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;  // number
  QLabel* Label2 = nullptr;
  QLineEdit* Edit2 = nullptr;  // title
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn5 = nullptr;  // Help
  QPushButton* BitBtn2 = nullptr;  // Cancel

  void FormActivate() override;
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn5Click();
  void ChargePageModifiee();

  int AncienNumero = 0;

 protected:
  void ouvreAide() override { BitBtn5Click(); }
  void annule() override { BitBtn2Click(); }

 private:
  void writePage();
  model::EtatEditeur& etat_;
  model::FenetrePrincipale& fenetre_;
  bool pageFound_ = false;
};

}  // namespace ostrivane::dialogs
