// Zones: invisible rectangles whose action runs on a click or at once.
#include "platform/numeric.h"
#include "player/tform1.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

void TForm1::DebutZone() {
  EtatLecteur& e = etat_;
  e.Effet.FinEffet = false;
  const int cell = numeroZone(e.Enreg.Ligne()) - 1;
  const bool zone = cell >= 0 && cell < int(e.CellulesZones.size());
  if (e.Enreg.NomAction() != e.texte(280)) {
    if (zone) e.CellulesZones[size_t(cell)] = e.IndexJou;
    e.Effet.FinEffet = true;
    if (e.Enreg.ApresClic() == kNon) {
      e.ActionEnAttente = true;
      RunRecordAction();
    } else {
      suiteDifferee();
    }
    return;
  }
  if (zone) e.CellulesZones[size_t(cell)] = -1;
  e.Effet.FinEffet = true;
  suiteDifferee();
}

}  // namespace ostrivane::player
