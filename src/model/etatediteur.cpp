#include "model/etatediteur.h"

void EtatEditeur::initialise(const QString& dossierProg, int screenWidth) {
  DossierProg = dossierProg;
  LecteurCourant = dossierProg.left(2);
  LargeurPage = screenWidth;
  HauteurPage = screenWidth * 480 / 640;
  ProjectDir = dossierProg;
  ProjectBase = Base();
}
