#include "model/genres.h"

#include "model/langue.h"

namespace ostrivane::model {

TGenreElement genreOfRow(int row) {
  const Genre* g = genreDeLigne(row);
  return g ? g->genre : TGenreElement(row);
}

bool nomDisparition(const QString& nom, const TableLangue& langue) {
  return nom == langue.Traduction(kTexteDisparition) || nom == langue.Traduction(kTexteDisparitionFond);
}

bool nomArretSon(const QString& nom, const TableLangue& langue) { return nom == langue.Traduction(kTexteArretSon); }

bool nomMarqueFin(const QString& nom, const TableLangue& langue) {
  return nomDisparition(nom, langue) || nomArretSon(nom, langue);
}

}  // namespace ostrivane::model
