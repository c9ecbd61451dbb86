// The commit: every placement goes at once into BASE\<page>.Jou, record by
// record in place, through the writer of the current row's kind.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "dialogs/assistants.h"
#include "dialogs/pagefiles.h"
#include "elements/outilsposition.h"
#include "elements/scene.h"
#include "model/commatext.h"
#include "model/etatediteur.h"
#include "model/records.h"
#include "model/vues.h"
#include "platform/errors.h"
#include "platform/numeric.h"
#include "platform/ui.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

struct Ecriture {
  TForm200& scene;
  EtatEditeur& etat;
  PassageScene& passage;
  TForm101* outils;  // the live tool window whose values apply, or nullptr
  QRect rect;
};

void setRect(TEnregElement& r, const QRect& q) {
  r.setGauche(q.x());
  r.setHaut(q.y());
  r.setLargeur(q.width());
  r.setHauteur(q.height());
}

// A list without a choice keeps what the record holds.
QString texteListe(const QComboBox* liste, const QString& enregistre) {
  return liste->currentIndex() < 0 ? enregistre : liste->currentText();
}
int indexListe(const QComboBox* liste, int enregistre) {
  return liste->currentIndex() < 0 ? enregistre : liste->currentIndex();
}

int paramEffet(const Ecriture& e, const TEnregElement& r) {
  if (e.outils->ComboBox3->currentIndex() < 0) return r.ParamEffet();
  return dialogs::ValeurParamEffet(e.etat.Langue, *e.outils->ComboBox3, *e.outils->Edit8, *e.outils->CheckBox1);
}

// The effect, speed and parameter of the lists that pictures, panoramas and texts share.
void effetEtVitesse(const Ecriture& e, TEnregElement& r) {
  TForm101& o = *e.outils;
  r.setEffet(texteListe(o.ComboBox3, r.Effet()));
  r.setParamEffet(paramEffet(e, r));
  r.setVitesse(o.vitesse(r.Vitesse()));
}

// Pictures: every record of the row shares the row's rectangle; the tool
// values go only into the record of the current column.
bool ecritImage(Ecriture& e, TEnregElement& r) {
  if (r.Ligne() != e.passage.LignePosi2) return false;
  const int s = EtatEditeur::rowIndex(r.Ligne());
  setRect(r, QRect(e.etat.LigneGauche[size_t(s)], e.etat.LigneHaut[size_t(s)], e.etat.LigneLargeur[size_t(s)],
                   e.etat.LigneHauteur[size_t(s)]));
  ++e.scene.NbEcritsPosi2;
  if (e.outils && r.Colonne() == e.passage.ColonnePosi2) {
    effetEtVitesse(e, r);
    r.setFiltre(texteListe(e.outils->ComboBox5, r.Filtre()));
  }
  return true;
}

void ecritOutils(const Ecriture& e, TEnregElement& r) {
  TForm101& o = *e.outils;
  const int row = r.Ligne();
  if (row == gePersonnage) {
    r.setVitesse(o.vitesse(r.Vitesse()));
    r.setFiltre(texteListe(o.ComboBox5, r.Filtre()));
    VuePersonnage perso(r);
    perso.setFin(indexListe(o.ComboBox8, perso.fin()));
    perso.setModeJeu(texteListe(o.ComboBox7, perso.modeJeu()));
    perso.setRepetitions(o.valeurSpin(o.SpinEdit3, perso.repetitions()));
  } else if (row == gePanorama) {
    // The panorama's filter is not on the window: it stays as it is.
    effetEtVitesse(e, r);
  } else if (estAnimation(row)) {
    r.setVitesse(o.vitesse(r.Vitesse()));
    r.setFiltre(texteListe(o.ComboBox5, r.Filtre()));
    VueAnimation anim(r);
    anim.setFin(indexListe(o.ComboBox8, anim.fin()));
    anim.setSegments(o.valeurSpin(o.SpinEdit4, anim.segments()));
  } else if (estTexte(row)) {
    effetEtVitesse(e, r);
    VueTexte texte(r);
    texte.setCouleurs(qint32(e.scene.CouleurTextePosi2), qint32(e.scene.CouleurOmbrePosi2));
    texte.setPolice(joinCommaText({o.Labfont->text(), o.Labstyle->text(), o.Labtaill->text()}));
    texte.setMiseEnPage(
        joinCommaText({o.ComboBox1->currentText(), o.Editinter->text(), o.SpinEdit1->text(), o.SpinEdit2->text()}));
  }
}

// Every kind but pictures: the record of the current cell only.
bool ecritUnique(Ecriture& e, TEnregElement& r) {
  const int row = e.passage.LignePosi2;
  if (r.Ligne() != row || r.Colonne() != e.passage.ColonnePosi2) return false;
  const QRect q = e.rect;
  if (estAnimation(row)) {
    if (e.scene.ArriveeAffichee) {
      r.setGauche(e.scene.ArriveeX);
      r.setHaut(e.scene.ArriveeY);
      VueAnimation(r).setArrivee(QString::number(q.x()), QString::number(q.y()));
    } else {
      r.setGauche(q.x());
      r.setHaut(q.y());
      VueAnimation(r).setArrivee(QString::number(e.scene.ArriveeX), QString::number(e.scene.ArriveeY));
    }
    r.setLargeur(q.width());
    r.setHauteur(q.height());
  } else {
    setRect(r, q);
  }
  if (e.outils) ecritOutils(e, r);
  return true;
}

// The rectangle handed on to the row's next "disappear" record.
void transmetDisparition(Ecriture& e, const TEnregElement& r) {
  const int row = r.Ligne();
  if (r.Nom() == e.etat.Traduction(kTexteDisparition)) return;
  if (!aCapacite(row, capTransmetRectangle)) return;
  // An animation hands on its rectangle at the arrival point.
  const VueAnimation anim(r);
  const QRect q = estAnimation(row) ? clampedRect(strToIntDef(anim.arriveeGauche().trimmed(), 0),
                                                  strToIntDef(anim.arriveeHaut().trimmed(), 0), e.rect.width(),
                                                  e.rect.height())
                                    : e.rect;
  dialogs::PositionDisparitionJou(e.etat, row, e.passage.ColonnePosi2, q);
}

// Closes the play-order file however the commit ends.
struct FermeJou {
  EtatEditeur& etat;
  ~FermeJou() { etat.FichierJou.close(); }
};

}  // namespace

void TForm200::ValidePosi2(int L, int T, int W, int H) {
  EtatEditeur& etat = etat_;
  NbEcritsPosi2 = 0;
  const int row = passage_.LignePosi2;
  if (row >= geVideo && row <= kRows + 1) {
    const int s = EtatEditeur::rowIndex(row);
    const bool depart = estAnimation(row) && ArriveeAffichee;
    etat.LigneGauche[size_t(s)] = depart ? ArriveeX : L;
    etat.LigneHaut[size_t(s)] = depart ? ArriveeY : T;
    etat.LigneLargeur[size_t(s)] = W;
    etat.LigneHauteur[size_t(s)] = H;
  }
  TForm101* outils = OutilsAppliques && Form101 ? Form101.data() : nullptr;
  Ecriture e{*this, etat, passage_, outils, QRect(L, T, W, H)};
  try {
    {
      FermeJou ferme{etat};
      if (!dialogs::OuvreJou(etat, this)) return;
      const int n = etat.FichierJou.slotCount();
      for (int i = 1; i < n; ++i) {
        TEnregElement r = etat.FichierJou.read(i);
        if (row == geSon || !estLigne(row)) continue;
        const bool image = estImage(row);
        const bool change = image ? ecritImage(e, r) : ecritUnique(e, r);
        if (!change) continue;
        etat.FichierJou.write(i, r);
        if (!image) transmetDisparition(e, r);
      }
    }
    passage_.PosiModifie = true;
    ImageDeplacement.reset();
    if (NbEcritsPosi2 > 1 || RedessinPosi2) {
      InitPosi2();
      if (isVisible()) DessinePagePosi2();
      return;
    }
    BusyCursor sablier;
    {
      FermeJou ferme{etat};
      if (!dialogs::OuvreJou(etat, this)) return;
      etat.TamponJou = etat.FichierJou.read(passage_.IndexPosi2);
      clampPosition(etat.TamponJou);
      passage_.LignePosi2 = etat.TamponJou.Ligne();
      passage_.ColonnePosi2 = etat.TamponJou.Colonne();
      ImageDeplacement = std::make_unique<ImageList>(std::max(W, 1), std::max(H, 1));
    }
    BougePanelsPosi2(L, T, W, H);
  } catch (const AppError&) {
    // The stage comes back to rest whatever failed; the error is shown by the handler's guard.
    OutilsAppliques = false;
    auRepos();
    throw;
  }
}

}  // namespace ostrivane::elements
