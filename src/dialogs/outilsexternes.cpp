#include "dialogs/outilsexternes.h"

#include "dialogs/proprietesgenerales.h"
#include "media/lookup.h"
#include "model/etatediteur.h"
#include "platform/launcher.h"
#include "platform/winfs.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;

bool ligneAvecFichier(int ligne) {
  return ligne == ConfigLigne::Dessin || ligne == ConfigLigne::LectureVideo || ligne == ConfigLigne::EditionTexte;
}

QString fichierTrouve(EtatEditeur& etat, const QString& fichier) {
  // Only a drive-less path names a media file; a special name never does.
  if (!fichier.startsWith(QLatin1Char('\\'))) return QString();
  if (!media::ChercheFichier(media::DriveCells(etat), fichier)) return QString();
  return etat.LecteurCourant + fichier;
}

QStringList argumentFichier(const QString& fichierWindows) {
  if (fichierWindows.isEmpty()) return {};
  const QString host = winfs::toHost(fichierWindows);
  return host.isEmpty() ? QStringList() : QStringList{host};
}

bool programmeChoisi(const EtatEditeur& etat, int ligne) {
  const QString programme = etat.Config.line(ligne);
  return !programme.isEmpty() && programme != LineSettings::Unset;
}

void demarreOutil(const EtatEditeur& etat, int ligne, const QStringList& arguments) {
  if (!programmeChoisi(etat, ligne)) return;
  startProgram(etat.Config.line(ligne), arguments);
}

void LanceOutilExterne(EtatEditeur& etat, int ligne, const QString& fichier) {
  if (!programmeChoisi(etat, ligne)) {
    const QString bouton = boutonDeLigne(ligne);
    if (bouton.isEmpty()) return;
    TForm26 proprietes(etat);
    proprietes.BtChoixExtClick(bouton);
    proprietes.exec();
    if (!programmeChoisi(etat, ligne)) return;
  }
  const QStringList arguments = ligneAvecFichier(ligne) ? argumentFichier(fichierTrouve(etat, fichier)) : QStringList();
  demarreOutil(etat, ligne, arguments);
}

}  // namespace ostrivane::dialogs
