#include "model/etatediteur.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

void EtatEditeur::initialise(const QString& dossierProg, int screenWidth) {
  DossierProg = dossierProg;
  LecteurCourant = dossierProg.left(2);
  LargeurPage = screenWidth;
  HauteurPage = screenWidth * 480 / 640;
  ProjectDir = dossierProg;
  ProjectBase = Base();
}

}  // namespace ostrivane::model
