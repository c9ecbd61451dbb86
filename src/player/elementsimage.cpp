// Picture elements of rows 3..29: their preparation and start live with the
// rows' picture lists and strips (images.cpp).
#include <QPainter>

#include "media/transitioneffects.h"
#include "platform/imagecontrol.h"
#include "player/images.h"
#include "player/tform1.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

void TForm1::prepareImage(const TEnregElement& rec) { PrepareImage(*this, etat_.Elements, rec); }

void TForm1::DebutImage() { DebutElementImage(*this, etat_.Elements); }

// Shared by pictures and texts: the reverse effect, the merge into the
// background, the drawing at once without transition, the effect number.
void TForm1::demarreEffet(const QRect& rect) {
  EtatLecteur& e = etat_;
  TEnregElement& r = e.Enreg;
  if (e.InverseSuivant) {
    r.setEffet(EffetInverse(r.Effet(), e.MemoLang));
    e.InverseSuivant = false;
  }
  if (TEnregElement::oui(r.InsereFond())) InsereDansFond();
  // No transition: the picture goes on the page now and the ticks have nothing to draw.
  if (r.Effet() == e.texte(220)) {
    QPainter p(&page());
    p.drawImage(rect.topLeft(), e.BitmapElement);
    p.end();
    Im1->update();
    r.setEffet(e.texte(125));
  }
  TransitionContext ctx{e.Effet, e.Random, nullptr, Flavour::Player, nullptr};
  e.Effet.EffetCourant = NumeroEffet(r.Effet(), e.MemoLang, ctx);
}

}  // namespace ostrivane::player
