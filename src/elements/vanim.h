#pragma once
// The animation dialog (rows 26..29): a frame strip moved from a start point
// to an arrival point in a number of segments while it cycles through its
// frames, then ended in one of four ways.
#include "elements/dialoguebande.h"

namespace ostrivane::elements {

class TFormanim : public DialogueBande {
  Q_OBJECT
 public:
  explicit TFormanim(Contexte& contexte, QWidget* owner = nullptr);

  QSpinBox* SpinEdit1 = nullptr;  // segments, 1..500
  QLabel* Label7 = nullptr;       // "Left 2"
  QLineEdit* Edit7 = nullptr;     // arrival left
  QLabel* Label8 = nullptr;       // "Top 2"
  QLineEdit* Edit8 = nullptr;     // arrival top

  void InitAnim();
  bool EnregJouAnim() { return EnregJouElement(); }

 protected:
  void Init() override { InitAnim(); }
  bool valide() override;
  Champs champs() override;
  QRect rectangleDisparition(const model::TEnregElement& e) const override;
  void calculeAvant() override;
  void montreArrivee() override;
  void quitteFichier() override;
  void bandeChoisie() override;
};

int OuvreDialogueAnim(Contexte& contexte);  // rows 26..29, modal result

}  // namespace ostrivane::elements
