#include "player/textrendu.h"

#include "media/textrender.h"
#include "model/records.h"
#include "player/masque.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

QImage rendTexte(const TEnregElement& rec, QSize size, const TableLangue& langue) {
  const WinColour couleur = WinColour(rec.Valeur1()), ombre = WinColour(rec.Valeur2());
  QImage rendu;
  DessineTexte(langue, rec.Nom(), rec.Texte1(), rec.Filtre(), couleur, ombre, rendu, rec.Gauche(), rec.Haut(),
               size.width(), size.height());
  return avecMasque(rendu, toQRgb(textKeyColour(couleur, ombre)));
}

}  // namespace ostrivane::player
