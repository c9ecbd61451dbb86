#pragma once
// The text dialog (rows 30..49): lines of text drawn on the page in the
// editor's font and colours, with alignment, line spacing and a drop shadow,
// brought in by a transition; or the element that makes the row's previous
// text disappear.  The element's size is measured from the text, never typed.
#include "elements/dialogueelement.h"
#include "elements/policeelement.h"

class QLabel;
class QPlainTextEdit;
class QSpinBox;

namespace ostrivane::elements {

class Pastille;

class TFormtext : public DialogueElement {
  Q_OBJECT
 public:
  explicit TFormtext(Contexte& contexte, QWidget* owner = nullptr);

  QPlainTextEdit* Memo1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // a text
  QRadioButton* RadioButton2 = nullptr;  // make the previous text disappear
  LibellesFonte Fonte;
  Pastille* PaintBox1 = nullptr;   // Couleur1, the text
  QComboBox* ComboBox5 = nullptr;  // alignments, texts 145..147
  QLineEdit* Editinter = nullptr;  // line spacing
  Pastille* PaintBox2 = nullptr;   // Couleur2, the shadow
  QSpinBox* SpinEdit1 = nullptr;   // shadow X
  QSpinBox* SpinEdit2 = nullptr;   // shadow Y
  QComboBox* ComboBox3 = nullptr;  // transitions with their pictures
  QLabel* Label10 = nullptr;       // "Lines:"
  QLineEdit* Edit8 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // "Stretch"
  QComboBox* ComboBox4 = nullptr;  // speeds
  QLineEdit* Edit7 = nullptr;      // pause in seconds
  QCheckBox* CheckBox2 = nullptr;  // DisparitionAuto
  QCheckBox* CheckBox4 = nullptr;  // InsereFond

  void InitTexte();
  void Memo1Change();
  void EditinterChange();
  void LabfontClick();
  void PaintBox1Click();
  void PaintBox2Click();
  void RadioButton1Click();
  void RadioButton2Click();
  void Memo1Click();
  void ComboBox3Change();
  void ComboBox5Change() {}
  bool EnregJouTexte() { return EnregJouElement(); }

  // The memo's lines as a comma text: what Nom holds.
  QString texteNom() const;
  // Alignment, line spacing, shadow X and Y as a comma text: what Filtre holds.
  QString texteFiltre() const;
  // Font name, style word and size as a comma text: what Texte1 holds.
  QString texteFonte() const;

 protected:
  void remplitListes() override;
  void nouveau() override;
  void Init() override { InitTexte(); }
  void changements() override;
  bool valide() override;
  QString nomElement() const override;
  Champs champs() override;
  bool donneRectangleAct() const override { return true; }
  bool donneRectangleJou() const override { return true; }
  bool estDisparition() const override;
  void apresScene() override { repeintPastilles(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void afficheFonte();
  void repeintPastilles();
  void activeTexte();
  // The memo refuses a change whose comma text no longer fits Nom.
  void memoModifie();
  // The line spacing and the shadow offsets refuse what would not fit Filtre.
  void filtreModifie(QWidget* source);

  bool mesure_ = false;  // Memo1Change is running
  QString memoAccepte_;
  QString interAccepte_;
  int ombreXAcceptee_ = 0, ombreYAcceptee_ = 0;
};

int OuvreDialogueTexte(Contexte& contexte);  // rows 30..49, modal result

}  // namespace ostrivane::elements
