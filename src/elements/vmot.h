#pragma once
// The keyword-list dialog (row 60): the drop-down list of the project's
// keywords that a presentation shows; the dialog sets only its look and
// place, and shows it live as it will be.
#include "elements/dialogueelement.h"
#include "elements/policeelement.h"

class QSpinBox;

namespace ostrivane::elements {

class Pastille;

class TFormmot : public DialogueElement {
  Q_OBJECT
 public:
  explicit TFormmot(Contexte& contexte, QWidget* owner = nullptr);

  QComboBox* ComboBox1 = nullptr;  // the live list
  LibellesFonte Fonte;
  Pastille* PaintBox1 = nullptr;  // Couleur1, the text
  QSpinBox* SpinEdit1 = nullptr;  // visible entries, 1..100
  Pastille* PaintBox2 = nullptr;  // Couleur2, the background
  QPushButton* BitBtn2 = nullptr;  // "View/add keywords"

  void InitMot();
  void PaintBox1Click();
  void PaintBox2Click();
  void LabfontClick();
  void SpinEdit1Change();
  void BitBtn2Click();
  void Edit4Change();
  bool EnregJouMot() { return EnregJouElement(); }

 protected:
  void remplitListes() override;
  void nouveau() override;
  void Init() override { InitMot(); }
  void changements() override;
  QString nomElement() const override;
  Champs champs() override;
  void apresScene() override { repeintPastilles(); }

 private:
  void afficheFonte();
  // The list at the width asked and the given height, cut to what can be painted.
  void tailleApercu(int hauteur);
  void repeintPastilles();
  int largeurApercu_ = 401;
};

int OuvreDialogueMot(Contexte& contexte);  // row 60, modal result

}  // namespace ostrivane::elements
