// Text elements: the text rendered into a picture of the element's size,
// composed over the page and brought on by its transition like a picture.
#include <QPainter>

#include "media/transitioneffects.h"
#include "player/tform1.h"
#include "platform/imagecontrol.h"
#include "player/textrendu.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

void TForm1::DebutTexte() {
  EtatLecteur& e = etat_;
  TEnregElement& r = e.Enreg;
  const QRect rect(r.Gauche(), r.Haut(), r.Largeur(), r.Hauteur());
  const QSize size(std::max(rect.width(), 1), std::max(rect.height(), 1));
  // What the page will look like under the finished text; null above the
  // bitmap budget, and the transition then passes the element over.
  e.BitmapElement = newBitmap(size.width(), size.height(), QImage::Format_RGB32);
  if (!e.BitmapElement.isNull()) {
    QPainter p(&e.BitmapElement);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    p.drawImage(QPoint(0, 0), page(), rect);
    const QImage texte = rendTexte(r, size, e.MemoLang);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!texte.isNull()) p.drawImage(0, 0, texte);
  }
  SlotTexte& slot = e.slotTexte(r.Ligne());
  if (r.NomAction() != e.texte(280)) {
    slot.action = e.IndexJou;
    if (r.ApresClic() == kNon) e.ActionEnAttente = true;
  } else {
    slot.action = -1;
  }
  demarreEffet(rect);
  DebutTransition(e.Effet, r.Vitesse());
  demarreTransition(kIntervalleTransitionMs);
}

}  // namespace ostrivane::player
