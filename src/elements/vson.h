#pragma once
// The sound dialog (row 1): a sound or music file, or part of it, with its
// play option, repetition and stop options and an action at its end; or the
// order to stop the previous sound.  A sound has no rectangle, so there is
// no position, no stage and no library here.
#include "elements/dialoguemedia.h"

namespace ostrivane::elements {

class TFormSon : public DialogueMedia {
  Q_OBJECT
 public:
  explicit TFormSon(Contexte& contexte, QWidget* owner = nullptr);

  QGroupBox* GroupBoxJeu = nullptr;
  QCheckBox* CheckBox5 = nullptr;  // background music
  QCheckBox* CheckBox4 = nullptr;  // repeat indefinitely
  QComboBox* ComboBox4 = nullptr;  // play option, texts 380..382
  QCheckBox* CheckBox2 = nullptr;  // stop when the page or column changes

  void InitSon();
  void RadioButton1Click() override;
  void RadioButton4Click() override;
  void BitBtn1Click() override;
  void BRetouchClick() override;

 protected:
  void remplitListes() override;
  void calculeLignes() override {}
  void Init() override { InitSon(); }
  bool valide() override { return valideFichier(87); }
  Champs champs() override;
};

// Opens the sound dialog on the current cell of row 1; its modal result.
int OuvreDialogueSon(Contexte& contexte);

}  // namespace ostrivane::elements
