#include "player/textrendu.h"

#include "media/textrender.h"
#include "model/records.h"
#include "model/vues.h"
#include "player/masque.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

QImage rendTexte(const TEnregElement& rec, QSize size, const TableLangue& langue) {
  const VueTexte texte(rec);
  const WinColour couleur = WinColour(texte.couleur()), ombre = WinColour(texte.couleurOmbre());
  QImage rendu;
  DessineTexte(langue, rec.Nom(), texte.police(), texte.miseEnPage(), couleur, ombre, rendu, rec.Gauche(), rec.Haut(),
               size.width(), size.height());
  return avecMasque(rendu, toQRgb(textKeyColour(couleur, ombre)));
}

}  // namespace ostrivane::player
