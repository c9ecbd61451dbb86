#pragma once
// The character dialog (row 24): a frame strip shown frame by frame at one
// place, with an optional sound, a play mode (with the sound, or a number of
// repeats) and an end mode.
#include <memory>

#include "elements/dialoguebande.h"

namespace ostrivane::platform {
class MediaDevice;
}  // namespace ostrivane::platform

namespace ostrivane::elements {

class Tformperso : public DialogueBande {
  Q_OBJECT
 public:
  explicit Tformperso(Contexte& contexte, QWidget* owner = nullptr);
  ~Tformperso() override;

  QLineEdit* Edit9 = nullptr;       // the sound file, drive-less
  QPushButton* BitBtn4 = nullptr;   // the sound file dialog
  QWidget* MediaPlayer1 = nullptr;  // play, stop, previous; hidden until a sound is set
  QPushButton* BoutonJoue = nullptr;
  QPushButton* BoutonArrete = nullptr;
  QPushButton* BoutonDebut = nullptr;
  QComboBox* ComboBox1 = nullptr;  // play modes, texts 194..195
  QSpinBox* SpinEdit1 = nullptr;   // repeats, 1..100
  QPushButton* BitBtn3 = nullptr;  // "Record"
  platform::MediaDevice& son() { return *son_; }

  void InitPerso();
  void BitBtn4Click();
  void ComboBox1Change();
  void BitBtn3Click();
  bool Enregjouperso() { return EnregJouElement(); }

  static const QString& filtreSons();

 protected:
  void remplitListes() override;
  void nouveau() override;
  void Init() override { InitPerso(); }
  void changements() override;
  bool valide() override;
  Champs champs() override;
  void avantScene() override;
  void sceneNonValidee() override;

 private:
  void ouvreSon();

  std::unique_ptr<platform::MediaDevice> son_;
};

int OuvreDialoguePerso(Contexte& contexte);  // row 24, modal result

}  // namespace ostrivane::elements
