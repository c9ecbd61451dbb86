#pragma once
// The panorama dialog (row 25): a picture shown in a window of the page and
// panned by the viewer's clicks in steps of a percentage of its size,
// optionally wrapping round as a full circle.  The picture's natural size is
// stored with the element so that the player knows its extent.
#include "elements/dialoguefichier.h"

namespace ostrivane::elements {

class Tvpan : public DialogueFichier {
  Q_OBJECT
 public:
  explicit Tvpan(Contexte& contexte, QWidget* owner = nullptr);

  // The form's CheckBox3; the skeleton's CheckBox3 is the action group's, which the panorama has not.
  QCheckBox* Cercle = nullptr;  // "360° (complete circle)"
  QComboBox* ComboBox3 = nullptr;  // transitions with their pictures
  QCheckBox* CheckBox1 = nullptr;  // "Stretch"
  QLabel* Label10 = nullptr;       // "Lines:"
  QLineEdit* Edit8 = nullptr;
  QSpinBox* SpinEdit2 = nullptr;  // % of the width per step
  QSpinBox* SpinEdit1 = nullptr;  // % of the height per step

  void InitPano();
  void ComboBox3Change();
  bool EnregJouPano() { return EnregJouElement(); }

 protected:
  void remplitListes() override;
  void nouveau() override;
  void Init() override { InitPano(); }
  void changements() override { ComboBox3Change(); }
  bool valide() override;
  Champs champs() override;
  void choixFichier(const QString& chemin) override;
  void choisit(const QString& sansLecteur) override;
  std::optional<QString> filtre() const override { return std::nullopt; }
  void editsFichier() override;
};

int OuvreDialoguePano(Contexte& contexte);  // row 25, modal result

}  // namespace ostrivane::elements
