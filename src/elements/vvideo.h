#pragma once
// The video dialog (row 2): a video file, or part of it, shown in a
// rectangle of the page with its play, end and disappearance options and an
// action; or the order to make the row's previous video disappear and bring
// the background back.
#include "elements/dialoguemedia.h"

namespace ostrivane::elements {

class TFormvid : public DialogueMedia {
  Q_OBJECT
 public:
  explicit TFormvid(Contexte& contexte, QWidget* owner = nullptr);

  QGroupBox* GroupBoxJeu = nullptr;
  QCheckBox* CheckBox5 = nullptr;  // disappears at the end
  QComboBox* ComboBox3 = nullptr;  // play option, texts 390..392
  QComboBox* ComboBox4 = nullptr;  // end option, texts 395..397
  QCheckBox* CheckBox2 = nullptr;  // disappears when the page or column changes
  QPushButton* BitBtn4 = nullptr;   // "View"
  QPushButton* BitBtn6 = nullptr;   // "Library"

  void InitVideo();
  void RadioButton1Click() override;
  void RadioButton4Click() override;
  void BitBtn1Click() override;
  void ComboBox4Change();
  bool EnregJouVideo() { return EnregJouElement(); }
  void BRetouchClick() override;
  void BitBtn4Click();
  void BitBtn6Click();

 protected:
  void remplitListes() override;
  bool gardeIndexActSauve() const override { return true; }
  void Init() override { InitVideo(); }
  void changements() override;
  // The text dialog's message (88) does not fit a video: 89 before the stage too.
  bool valide() override { return valideFichier(89); }
  Champs champs() override;
  bool donneRectangleAct() const override { return true; }
  bool donneRectangleJou() const override { return true; }
  bool estDisparition() const override { return !estFichier(); }
  void avantScene() override;
  void sceneNonValidee() override;
  void choixFichier(const QString& chemin) override;

 private:
  // A newly chosen file: its natural size centred on the page, the whole of it as excerpt.
  void nouveauFichier();
  // The video fills the panel within a 2-pixel margin.
  void remplitPanel();
  void montreScene(bool visible);
};

// Opens the video dialog on the current cell of row 2; its modal result.
int OuvreDialogueVideo(Contexte& contexte);

}  // namespace ostrivane::elements
