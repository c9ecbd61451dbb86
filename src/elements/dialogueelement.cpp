#include "elements/dialogueelement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/assistants.h"
#include "dialogs/pagefiles.h"
#include "elements/bibliotheque.h"
#include "model/etatediteur.h"
#include "model/fenetreprincipale.h"
#include "model/messageboxes.h"
#include "model/pagesdifferees.h"
#include "platform/errorguard.h"
#include "platform/errors.h"
#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;

QLineEdit* DialogueElement::saisie(QWidget* parent, int x, int y, int largeur) {
  auto* e = new QLineEdit(parent);
  e->setGeometry(x, y, largeur, 21);
  return e;
}

QLabel* DialogueElement::libelle(QWidget* parent, const QString& texte, int x, int y) {
  auto* l = new QLabel(texte, parent);
  l->move(x, y + 3);
  // As wide as its text, so that the dialog is made wide enough for it.
  l->adjustSize();
  return l;
}

QPushButton* DialogueElement::bouton(QWidget* parent, const QString& texte, int x, int y, int largeur) {
  auto* b = new QPushButton(texte, parent);
  b->setGeometry(x, y, largeur, 25);
  return b;
}

DialogueElement::DialogueElement(Contexte& contexte, const Description& description, QWidget* owner)
    // F1 opens the help page whichever control has the focus; Escape and the close box: result 2, as Cancel.
    : DialogueBase(owner, {.aideSurEnfants = true, .resultatAnnule = ModalResult::Cancel}),
      contexte_(contexte), etat_(contexte.etat), description_(description) {
  setWindowTitle(description.titre);
  setModal(true);

  GroupBoxAction = new QGroupBox(QStringLiteral("Action"), this);
  RadioButton5 = new QRadioButton(description.apresClic, GroupBoxAction);
  RadioButton5->setGeometry(10, 20, 360, 20);
  RadioButton6 = new QRadioButton(description.direct, GroupBoxAction);
  RadioButton6->setGeometry(10, 42, 360, 20);
  ComboBox2 = new QComboBox(GroupBoxAction);
  ComboBox2->setGeometry(10, 66, 240, 22);
  Edit6 = saisie(GroupBoxAction, 10, 94, 170);
  BtAct = bouton(GroupBoxAction, QStringLiteral("..."), 182, 92, 26);
  Editd = saisie(GroupBoxAction, 214, 94, 130);
  BtAct2 = bouton(GroupBoxAction, QStringLiteral("..."), 346, 92, 26);
  CheckBox3 = new QCheckBox(description.inverse, GroupBoxAction);
  // The long caption sets the group's width in the font in use.
  CheckBox3->setGeometry(10, 122, std::max(425, CheckBox3->sizeHint().width()), 20);
  GroupBoxAction->resize(CheckBox3->geometry().right() + 12, 150);

  GroupBoxPosition = new QGroupBox(QStringLiteral("Position"), this);
  GroupBoxPosition->resize(230, 112);
  libelle(GroupBoxPosition, QStringLiteral("Left:"), 10, 20);
  Edit2 = saisie(GroupBoxPosition, 60, 20, 50);
  libelle(GroupBoxPosition, QStringLiteral("Top:"), 120, 20);
  Edit3 = saisie(GroupBoxPosition, 170, 20, 50);
  libelle(GroupBoxPosition, QStringLiteral("Width:"), 10, 48);
  Edit4 = saisie(GroupBoxPosition, 60, 48, 50);
  libelle(GroupBoxPosition, QStringLiteral("Height:"), 120, 48);
  Edit5 = saisie(GroupBoxPosition, 170, 48, 50);
  Button1 = bouton(GroupBoxPosition, QStringLiteral("Visual positioning"), 10, 78, 210);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  BoutonAide = new QPushButton(QStringLiteral("&Help"), this);
  for (QPushButton* b : {OKBtn, CancelBtn, BoutonAide}) b->resize(80, 25);

  // Until the stage exists its buttons are shown but cannot be used.
  Button1->setEnabled(bool(contexte_.scene));

  connect(ComboBox2, &QComboBox::activated, this, [this] { guarded([this] { ComboBox2Change(); }); });
  connect(BtAct, &QPushButton::clicked, this, [this] { guarded([this] { BtActClick(); }); });
  connect(BtAct2, &QPushButton::clicked, this, [this] { guarded([this] { BtAct2Click(); }); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { guarded([this] { OKBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
  connect(BoutonAide, &QPushButton::clicked, this, [this] { guarded([this] { AideClick(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
}

void DialogueElement::ajusteTaille(int hauteur) {
  int droite = 0;
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) droite = std::max(droite, w->geometry().right());
  setFixedSize(droite + 11, hauteur);
}

// The kind makes its preview button after this frame is built: it is wired at the first show.
void DialogueElement::premiereActivation() {
  if (BVisualis) {
    BVisualis->setEnabled(bool(contexte_.scene));
    connect(BVisualis, &QPushButton::clicked, this, [this] { guarded([this] { BVisualisClick(); }); });
  }
}

// ---- Activation ----

void DialogueElement::FormActivate() {
  setWindowTitle(etat_.ModeModif ? etat_.Traduction(description_.texteModif) : description_.titre);
  remplitListes();
  calculeLignes();
  if (!gardeIndexActSauve()) etat_.Passage.IndexActSauve = 0;
  prepare();
  bool trouve = false;
  if (etat_.ModeModif) {
    if (chercheCellule(etat_.FichierAct, etat_.TamponAct) > 0) {
      trouve = true;
    } else {
      // The grid shows an element that the page file does not hold: what OK
      // writes then is a new element, appended, from a cleared record.
      MessageOk(etat_.Traduction(10));
      etat_.ModeModif = false;
      etat_.TamponAct = enregistrementVierge();
      setWindowTitle(description_.titre);
    }
  }
  if (trouve) {
    Init();
  } else {
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    RadioButton5->setChecked(true);
    nouveau();
  }
  changements();
}

void DialogueElement::remplitListes() { RemplitActions(etat_.Langue, *ComboBox2); }

void DialogueElement::calculeLignes() { CalculEtatLignes(etat_); }

void DialogueElement::changements() { ComboBox2Change(); }

int DialogueElement::chercheCellule(RecordFile<TEnregElement>& fichier, TEnregElement& tampon) const {
  if (!fichier.isOpen()) return 0;
  const int fin = fichier.slotCount();
  for (int i = 1; i < fin; ++i) {
    const TEnregElement e = fichier.read(i);
    if (!e.Nom().isEmpty() && e.Ligne() == etat_.LigneCourante && e.Colonne() == etat_.ColonneCourante) {
      tampon = e;
      // What the dialog shows and computes with: the rectangle within the limits every reader keeps.
      clampPosition(tampon);
      if (&fichier == &etat_.FichierAct) etat_.IndexAct = i;
      return i;
    }
  }
  return 0;
}

void DialogueElement::selectionneTexte(QComboBox& liste, const QString& texte) {
  liste.setCurrentIndex(liste.findText(texte, Qt::MatchFixedString));
}

QWidget* DialogueElement::proprietaire(Contexte& contexte) { return dynamic_cast<QWidget*>(&contexte.fenetre); }

TEnregElement DialogueElement::enregistrementVierge() {
  TEnregElement e;
  e.setTransitionInverse(kNon);
  return e;
}

// ---- Action group ----

void DialogueElement::ComboBox2Change() {
  MontreSelonAction(etat_.Langue, ComboBox2->currentText(), *Edit6, *BtAct, *Editd, *BtAct2);
}

void DialogueElement::BtActClick() { ChoixSelonAction(etat_, ComboBox2->currentText(), *Edit6); }

void DialogueElement::BtAct2Click() { ChoixFichierAction(etat_, ComboBox2->currentText(), *Editd); }

void DialogueElement::champsAction(TEnregElement& e) const {
  e.setNomAction(ComboBox2->currentText());
  e.setParametre1(Edit6->text());
  e.setParametre2(Editd->text());
  // The player reads it only from an element whose action runs: without one
  // the record keeps what it held.
  if (ComboBox2->currentText() != etat_.Traduction(280)) e.setTransitionInverse(TEnregElement::ouiNon(CheckBox3->isChecked()));
  e.setApresClic(TEnregElement::ouiNon(RadioButton5->isChecked()));
}

void DialogueElement::montreAction(const TEnregElement& e) {
  selectionneTexte(*ComboBox2, e.NomAction());
  CheckBox3->setChecked(TEnregElement::oui(e.TransitionInverse()));
  Edit6->setText(e.Parametre1());
  Editd->setText(e.Parametre2());
}

void DialogueElement::champsRectangle(TEnregElement& e, QRect r) {
  e.setGauche(r.x());
  e.setHaut(r.y());
  e.setLargeur(r.width());
  e.setHauteur(r.height());
}

QRect DialogueElement::rectangleEdits() const {
  const int gauche = strToInt(Edit2->text());
  const int haut = strToInt(Edit3->text());
  const int largeur = strToInt(Edit4->text());
  const int hauteur = strToInt(Edit5->text());
  return clampedRect(gauche, haut, largeur, hauteur);
}

double DialogueElement::pauseEdit(QLineEdit& edit) {
  try {
    return strToFloat(edit.text());
  } catch (const ConvertError&) {
    edit.setText(PointEnVirgule(edit.text()));
    return strToFloat(edit.text());
  }
}

void DialogueElement::montreRectangle(QRect r) {
  Edit2->setText(QString::number(r.x()));
  Edit3->setText(QString::number(r.y()));
  Edit4->setText(QString::number(r.width()));
  Edit5->setText(QString::number(r.height()));
}

QRect DialogueElement::rectangleLigne() const {
  const int slot = EtatEditeur::rowIndex(etat_.LigneCourante);
  if (slot < 0 || slot >= int(etat_.LigneGauche.size())) return QRect();
  return clampedRect(etat_.LigneGauche[slot], etat_.LigneHaut[slot], etat_.LigneLargeur[slot], etat_.LigneHauteur[slot]);
}

// ---- OK and the play-order copy ----

QRect DialogueElement::rectangleDisparition(const TEnregElement& e) const {
  return clampedPosition(e);
}

void DialogueElement::remplit(TEnregElement& e, const Champs& applique) const {
  e.setLigne(etat_.LigneCourante);
  e.setColonne(etat_.ColonneCourante);
  e.setNom(etat_.LibelleCellule);
  applique(e);
}

void DialogueElement::OKBtnClick() {
  setResult(ModalResult::None);
  if (!valide()) return;
  // Every edit is converted before the undo snapshot: a typo leaves the files and the last snapshot alone.
  const Champs applique = champs();
  const QString nom = nomElement();
  etat_.LibelleCellule = nom;
  if (etat_.ModeModif) {
    if (!MemoriseAnnuler(etat_)) return;
  } else {
    etat_.IndexAct = 0;
    if (!MemoriseAnnuler(etat_)) return;
    etat_.IndexAct = std::max(1, etat_.FichierAct.slotCount());
    etat_.TamponAct = enregistrementVierge();
  }
  remplit(etat_.TamponAct, applique);
  etat_.LibelleCellule = texteGrille(nom);
  etat_.FichierAct.write(etat_.IndexAct, etat_.TamponAct);
  if (donneRectangleAct() && !estDisparition()) {
    const TEnregElement& e = etat_.TamponAct;
    if (!PositionDisparitionAct(etat_, e.Ligne(), e.Colonne(), rectangleDisparition(e))) {
      if (contexte_.fermeEditeur) contexte_.fermeEditeur();
    }
  }
  etat_.ModeModif = false;
  done(ModalResult::Yes);
}

bool DialogueElement::EnregJouElement() {
  setResult(ModalResult::None);
  if (!valide()) return false;
  const Champs applique = champs();
  const QString nom = nomElement();
  etat_.LibelleCellule = nom;

  const QString jou = pageFileOf(etat_, etat_.PageCourante, QLatin1StringView(".JOU"));
  if (!winfs::fileExists(jou)) {
    etat_.FichierJou.create(pageFileOf(etat_, etat_.PageCourante, QLatin1StringView(".Jou")));
    etat_.IndexJou = 0;
  } else if (!OuvreJou(etat_, this)) {
    return false;
  }
  if (etat_.ModeModif) {
    etat_.IndexJou = chercheCellule(etat_.FichierJou, etat_.TamponJou);
    if (etat_.IndexJou == 0) {
      MessageOk(etat_.Traduction(11));
      etat_.FichierJou.close();
      return false;
    }
  } else {
    etat_.IndexJou = std::max(1, etat_.FichierJou.slotCount());
    etat_.TamponJou = enregistrementVierge();
  }
  remplit(etat_.TamponJou, applique);
  etat_.FichierJou.write(etat_.IndexJou, etat_.TamponJou);
  etat_.Passage.IndexPosi2 = etat_.IndexJou;
  if (donneRectangleJou() && !estDisparition()) {
    const TEnregElement& e = etat_.TamponJou;
    if (!PositionDisparitionJou(etat_, e.Ligne(), e.Colonne(), rectangleDisparition(e))) {
      etat_.FichierJou.close();
      if (contexte_.fermeEditeur) contexte_.fermeEditeur();
      return false;
    }
  }
  etat_.FichierJou.close();

  etat_.LibelleCellule = texteGrille(nom);
  FenetrePrincipale& fenetre = contexte_.fenetre;
  const QString avant = fenetre.cellule(etat_.ColonneCourante, etat_.LigneCourante);
  fenetre.setCellule(etat_.ColonneCourante, etat_.LigneCourante, etat_.LibelleCellule);
  if (etat_.ModeModif) etat_.Passage.IndexActSauve = etat_.IndexAct;
  ReordonneJou(etat_, fenetre);
  if (etat_.ModeModif) etat_.IndexAct = etat_.Passage.IndexActSauve;

  bool retrouve = false;
  if (OuvreJou(etat_, nullptr)) {
    TEnregElement lu;
    const int index = chercheCellule(etat_.FichierJou, lu);
    etat_.FichierJou.close();
    if (index > 0) {
      etat_.Passage.IndexPosi2 = index;
      retrouve = true;
    }
  }
  // The element is not yet in .ACT: the grid must not show it.
  if (!etat_.ModeModif) fenetre.setCellule(etat_.ColonneCourante, etat_.LigneCourante, QString());
  if (!retrouve) {
    // The index kept from before the re-sort may now belong to another element.
    MessageOk(etat_.Traduction(13));
    fenetre.setCellule(etat_.ColonneCourante, etat_.LigneCourante, avant);
    return false;
  }
  return true;
}

// ---- The positioning stage ----

void DialogueElement::Button1Click() {
  if (!contexte_.scene) return;
  if (etat_.ModeModif) etat_.Passage.IndexActSauve = etat_.IndexAct;
  etat_.Passage.LignePosi2 = etat_.LigneCourante;
  etat_.Passage.ColonnePosi2 = etat_.ColonneCourante;
  if (!EnregJouElement()) return;
  avantScene();
  contexte_.scene();
  if (etat_.Passage.PosiModifie) {
    // The stage copied <page>.Jou over <page>.ACT: the element is in the page file now.
    etat_.Passage.PosiModifie = false;
    if (!etat_.ModeModif) {
      contexte_.fenetre.ChargeGrilleAct();
      contexte_.fenetre.EcritJou(etat_.PageCourante);
    }
    etat_.ModeModif = true;
    FormActivate();
  } else {
    if (etat_.ModeModif) etat_.IndexAct = etat_.Passage.IndexActSauve;
    sceneNonValidee();
  }
  apresScene();
}

void DialogueElement::BVisualisClick() {
  etat_.Passage.ApercuPosi2 = true;
  Button1Click();
}

// ---- Tools, help, library ----

void DialogueElement::AideClick() { contexte_.fenetre.PageAide(description_.aideFrancaise, description_.aideAnglaise); }

void DialogueElement::OutilClick(int ligne, const QString& fichier) {
  if (contexte_.outilExterne) contexte_.outilExterne(ligne, fichier);
}

void DialogueElement::BibliothequeClick() {
  if (const std::optional<QString> chemin = LancementBiblio(etat_, bibliothequeAvecDossierProg())) choixFichier(*chemin);
}

}  // namespace ostrivane::elements
