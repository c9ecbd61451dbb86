#include "editor/pressepapier.h"

#include "dialogs/pagefiles.h"
#include "model/etatediteur.h"
#include "model/fenetreprincipale.h"

namespace ostrivane::editor {

using namespace ostrivane::model;

int GroupeLigne(int ligne) { return groupeDeLigne(ligne); }

namespace {

struct Champ {
  int offset, largeur;
};

constexpr const ElementLayout& L = kElementLayout;
// A string field is its length byte and its capacity.
constexpr int texte(int capacite) { return 1 + capacite; }

const Champ kNomPosition[] = {{L.Nom, texte(Capacity::Nom)},
                              {L.Gauche, 16},  // Gauche, Haut, Largeur, Hauteur
                              {L.Valeur1, 4},
                              {L.Valeur2, 4},
                              {L.Texte1, texte(Capacity::Texte1)},
                              {L.Texte2, texte(Capacity::Texte2)},
                              {L.ParamEffet, 4}};
const Champ kEffet[] = {{L.Effet, texte(Capacity::Effet)},     {L.Filtre, texte(Capacity::Filtre)},
                        {L.Vitesse, 4},                        {L.Pause, 8},
                        {L.DisparitionAuto, texte(Capacity::OuiNon)}, {L.InsereFond, texte(Capacity::OuiNon)}};
const Champ kAction[] = {{L.NomAction, texte(Capacity::NomAction)},
                         {L.Parametre1, texte(Capacity::Parametre)},
                         {L.Parametre2, texte(Capacity::Parametre)},
                         {L.ApresClic, texte(Capacity::OuiNon)},
                         {L.TransitionInverse, texte(Capacity::OuiNon)}};

template <size_t N>
void copie(const TEnregElement& source, TEnregElement& cible, const Champ (&champs)[N]) {
  for (const Champ& c : champs) source.copyBytes(c.offset, c.largeur, cible, c.offset);
}

}  // namespace

void copieGroupes(const TEnregElement& source, TEnregElement& cible, int groupes) {
  if (groupes & CollerNomPosition) copie(source, cible, kNomPosition);
  if (groupes & CollerEffet) copie(source, cible, kEffet);
  if (groupes & CollerAction) copie(source, cible, kAction);
}

PageEnEdition::PageEnEdition(EtatEditeur& etat, FenetrePrincipale& fenetre, std::vector<TEnregElement> records)
    : etat_(etat), fenetre_(fenetre), records_(std::move(records)), parCellule_(kColumns * kRows) {
  for (int i = 0; i < int(records_.size()); ++i)
    if (dialogs::insideGrid(records_[i])) parCellule_[cellIndex(records_[i].Colonne(), records_[i].Ligne())].push_back(i);
}

int PageEnEdition::trouve(int colonne, int ligne) const {
  if (!estCellule(colonne, ligne)) return -1;
  for (int i : parCellule_[cellIndex(colonne, ligne)])
    if (records_[i].Ligne() == ligne && records_[i].Colonne() == colonne) return i + 1;
  return -1;
}

bool PageEnEdition::efface(int colonne, int ligne) {
  const int index = trouve(colonne, ligne);
  if (index < 0) return false;
  TEnregElement& e = records_[index - 1];
  e.setLigne(0);
  e.setNom(QString());
  fenetre_.setCellule(colonne, ligne, QString());
  modifiee_ = true;
  return true;
}

bool PageEnEdition::colle(int colonne, int ligne, const TEnregElement& source, bool special, int groupes) {
  const int index = trouve(colonne, ligne);
  TEnregElement e;
  if (!special) {
    e = source;
  } else {
    // Paste special changes an element; it never makes one.
    if (index < 0) return false;
    e = records_[index - 1];
    copieGroupes(source, e, groupes);
  }
  e.setLigne(ligne);
  e.setColonne(colonne);
  if (!special || (groupes & CollerNomPosition)) {
    // A zone is named after its row.
    if (ligne >= geZone && ligne < geMotsCles)
      e.setNom(etat_.Traduction(168) + QLatin1Char(' ') + QString::number(numeroZone(ligne)));
    if (ligne >= geImage && ligne < gePersonnage) dialogs::setRowRectangle(etat_, e);
    fenetre_.setCellule(colonne, ligne, dialogs::texteCellule(e));
  }
  if (index < 0) {
    records_.push_back(e);
    parCellule_[cellIndex(colonne, ligne)].push_back(int(records_.size()) - 1);
  } else {
    records_[index - 1] = e;
  }
  modifiee_ = true;
  return true;
}

}  // namespace ostrivane::editor
