#pragma once
// The long-text dialog (row 61): a rich-text or plain-text file shown in a
// scrolling box on the page.  The box's place, border and background are set
// here, and for plain text its font and text colour.
#include "elements/dialogueelement.h"
#include "elements/policeelement.h"

class QLabel;
class QTextEdit;

namespace ostrivane::elements {

class Pastille;

// A long text is plain text unless its upper-cased extension is ".RTF": the
// dialog, its preview and the stage tell the two kinds apart by this rule.
bool EstTexteSimple(const QString& chemin);

class TFormLgT : public DialogueElement {
  Q_OBJECT
 public:
  explicit TFormLgT(Contexte& contexte, QWidget* owner = nullptr);

  QLineEdit* Edit1 = nullptr;      // the file's drive-less path
  QPushButton* BitBtn2 = nullptr;  // chooses the file
  QTextEdit* RichEdit1 = nullptr;  // the preview, 401 x 193
  LibellesFonte Fonte;
  Pastille* PaintBox1 = nullptr;  // Couleur1, the text of a plain file
  QLabel* Label16 = nullptr;
  Pastille* PaintBox2 = nullptr;   // Couleur2, the background
  QCheckBox* CheckBox1 = nullptr;  // "with border"
  QPushButton* BRetouch = nullptr;  // "Text editing"

  void InitLongTexte();
  void BitBtn2Click();
  void LabfontClick();
  void PaintBox1Click();
  void PaintBox2Click();
  void CheckBox1Click();
  void BRetouchClick();
  bool EnregJouLgT() { return EnregJouElement(); }

  static const QString& filtreFichiers();

 protected:
  void nouveau() override;
  void Init() override { InitLongTexte(); }
  void changements() override;
  bool valide() override;
  QString nomElement() const override;
  QString texteGrille(const QString& nom) const override;
  Champs champs() override;
  void apresScene() override { repeintPastilles(); }
  void choixFichier(const QString& chemin) override;

 private:
  // The preview loads the file; its kind shows or hides the font group.
  void chargeApercu();
  void montreGenre();
  void appliqueFonte();
  void appliqueFond();
  void repeintPastilles();
};

int OuvreDialogueLgT(Contexte& contexte);  // row 61, modal result

}  // namespace ostrivane::elements
