#pragma once
// The zone dialog (rows 50..59): an invisible rectangle of the page with an
// action that runs on a click in it, or as soon as the zone comes into play.
#include "elements/dialogueelement.h"

namespace ostrivane::elements {

class TFormZone : public DialogueElement {
  Q_OBJECT
 public:
  explicit TFormZone(Contexte& contexte, QWidget* owner = nullptr);

  void InitZone();
  bool EnregJouZone() { return EnregJouElement(); }
  // Text 168, a blank and the zone's number (1 on the first zone row).
  QString LibelleZone() const;

 protected:
  void nouveau() override;
  void Init() override { InitZone(); }
  QString nomElement() const override { return LibelleZone(); }
  Champs champs() override;
};

}  // namespace ostrivane::elements
