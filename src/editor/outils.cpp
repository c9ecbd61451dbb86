#include "editor/outils.h"

#include <QTableWidget>

#include "dialogs/helppages.h"
#include "dialogs/outilsexternes.h"
#include "dialogs/proprietesgenerales.h"
#include "editor/sommaire.h"
#include "model/etatediteur.h"
#include "model/settings.h"

namespace ostrivane::editor::outils {

using namespace ostrivane::model;
using namespace ostrivane::dialogs;

namespace {

// Which rows hand their file to a launcher's program.
enum class Fichier { Jamais, Images, Son, Video, TexteLong };

bool rangeeConvient(Fichier f, int ligne) {
  switch (f) {
    case Fichier::Images: return aUneImage(ligne);
    case Fichier::Son: return ligne == geSon;
    case Fichier::Video: return ligne == geVideo;
    case Fichier::TexteLong: return ligne == geTexteLong;
    case Fichier::Jamais: return false;
  }
  return false;
}

void ouvreProprietes(TSommaire& w) {
  TForm26 proprietes(w.etat(), &w);
  proprietes.exec();
}

// One launcher: the program of the settings line, chosen first when it is
// not yet; relance says whether it starts once chosen in that dialog.
void lance(TSommaire& w, int ligne, Fichier fichier, bool relance, bool focusGrille) {
  EtatEditeur& e = w.etat();
  bool demarre = true;
  if (!programmeChoisi(e, ligne)) {
    ouvreProprietes(w);
    demarre = relance && programmeChoisi(e, ligne);
  }
  if (demarre) {
    QStringList arguments;
    if (rangeeConvient(fichier, e.LigneCourante) && !w.cellule(e.ColonneCourante, e.LigneCourante).isEmpty()) {
      arguments = argumentFichier(FichierCelluleCourante(e));
    }
    demarreOutil(e, ligne, arguments);
  }
  if (focusGrille) w.grille()->setFocus();
  else w.focusBack();
}

}  // namespace

QString FichierCelluleCourante(EtatEditeur& e) {
  if (!e.FichierAct.isOpen()) return QString();
  const std::vector<TEnregElement> records = e.FichierAct.readAll();
  for (int i = 0; i < int(records.size()); ++i) {
    const TEnregElement& r = records[size_t(i)];
    if (r.Nom().isEmpty() || r.Ligne() != e.LigneCourante || r.Colonne() != e.ColonneCourante) continue;
    e.TamponAct = e.FichierAct.read(i + 1);
    e.IndexAct = i + 1;
    return fichierTrouve(e, r.Nom());
  }
  e.IndexAct = std::max(1, e.FichierAct.slotCount());
  return QString();
}

void Param1Click(TSommaire& w) {
  ouvreProprietes(w);
  w.grille()->setFocus();
}

void Dessiner1Click(TSommaire& w) { lance(w, ConfigLigne::Dessin, Fichier::Images, true, false); }
void Scanner1Click(TSommaire& w) { lance(w, ConfigLigne::Scanner, Fichier::Jamais, false, false); }
void EnregistrerSon1Click(TSommaire& w) { lance(w, ConfigLigne::EnregistrementSon, Fichier::Son, true, false); }
void Vido1Click(TSommaire& w) { lance(w, ConfigLigne::LectureVideo, Fichier::Video, true, false); }
void Son1Click(TSommaire& w) { lance(w, ConfigLigne::MontageVideo, Fichier::Jamais, false, false); }
void Editeurdetexte1Click(TSommaire& w) { lance(w, ConfigLigne::EditionTexte, Fichier::TexteLong, true, true); }

void OuvrirMedia1Click(TSommaire& w) {
  const int ligne = w.etat().LigneCourante;
  if (aUneImage(ligne)) Dessiner1Click(w);
  else if (ligne == geSon) EnregistrerSon1Click(w);
  else if (ligne == geVideo) Vido1Click(w);
  else Editeurdetexte1Click(w);
}

void BaideClick(TSommaire& w) {
  w.PageAide(QStringLiteral("sommaire.htm"), QStringLiteral("homeqlv.htm"));
  w.focusBack();
}

void Aide2Click(TSommaire& w) {
  BaideClick(w);
  w.focusBack();
}

void Tutorial1Click(TSommaire& w) {
  startTutorial(w.etat());
  w.focusBack();
}

}  // namespace ostrivane::editor::outils
