#include "elements/outilexterne.h"

#include "media/lookup.h"
#include "model/etatediteur.h"
#include "platform/launcher.h"

namespace ostrivane::elements {

bool LanceOutil(model::EtatEditeur& etat, int ligne, const QString& fichier) {
  if (!etat.Config.isSet(ligne)) return false;
  const QString programme = etat.Config.line(ligne).trimmed();
  if (programme.isEmpty()) return false;
  QStringList arguments;
  if (!fichier.isEmpty() && media::ChercheFichier(media::DriveCells(etat), fichier))
    arguments << etat.LecteurCourant + fichier;
  return platform::startProgram(programme, arguments);
}

}  // namespace ostrivane::elements
