#include "elements/vpano.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "dialogs/assistants.h"
#include "dialogs/transitions.h"
#include "elements/vdial.h"
#include "model/etatediteur.h"
#include "model/vues.h"
#include "platform/errorguard.h"
#include "platform/imagecontrol.h"
#include "platform/numeric.h"
#include "platform/winfs.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;

Tvpan::Tvpan(Contexte& contexte, QWidget* owner)
    : DialogueFichier(contexte,
                      {QStringLiteral("Place a panorama"), 438, QStringLiteral("panorama.htm"),
                       QStringLiteral("panorama.htm"), QString(), QString(), QString()},
                      {QStringLiteral("Place the image"), QStringLiteral("Image:"),
                       QStringLiteral("Make panorama disappear and restore background"),
                       QStringLiteral("Automatic disappearance when changing pages and columns"),
                       QStringLiteral("Insert this image in the background"), 446},
                      owner) {
  setObjectName(QStringLiteral("vpan"));
  Cercle = new QCheckBox(QStringLiteral("360° (complete circle)"), GroupBoxFichier);
  Cercle->setObjectName(QStringLiteral("CheckBox3"));
  Cercle->setGeometry(10, 96, 300, 20);

  auto label = [this](const QString& texte, int x, int y) {
    auto* l = new QLabel(texte, GroupBoxApparence);
    l->move(x, y + 3);
    return l;
  };
  label(QStringLiteral("Transition effect:"), 130, 22);
  ComboBox3 = new QComboBox(GroupBoxApparence);
  ComboBox3->setGeometry(240, 22, 300, 22);
  ComboBox3->setItemDelegate(new DessinTransition(contexte.transitions, ComboBox3));
  CheckBox1 = new QCheckBox(QStringLiteral("Stretch"), GroupBoxApparence);
  CheckBox1->setGeometry(550, 22, 80, 20);
  Label10 = label(QStringLiteral("Lines:"), 550, 22);
  Edit8 = new QLineEdit(GroupBoxApparence);
  Edit8->setGeometry(594, 22, 40, 21);
  label(QStringLiteral("% of change in width:"), 10, 52);
  SpinEdit2 = new QSpinBox(GroupBoxApparence);
  SpinEdit2->setGeometry(160, 52, 60, 22);
  label(QStringLiteral("% of change in height:"), 240, 52);
  SpinEdit1 = new QSpinBox(GroupBoxApparence);
  SpinEdit1->setGeometry(390, 52, 60, 22);
  for (QSpinBox* s : {SpinEdit1, SpinEdit2}) {
    s->setRange(1, 100);
    s->setValue(20);
  }

  // No action: the player pans the picture on the viewer's clicks.
  GroupBoxAction->hide();
  GroupBoxAction->setGeometry(0, 0, 0, 0);
  BoutonAide->setObjectName(QStringLiteral("BitBtn3"));
  ajusteTaille(420);

  connect(ComboBox3, &QComboBox::activated, this, [this] { guarded([this] { ComboBox3Change(); }); });
}

void Tvpan::choixFichier(const QString& chemin) { choisit(winfs::absolute(chemin).mid(2)); }

// ---- Activation ----

void Tvpan::remplitListes() { RemplitTransitions(*ComboBox3, etat_.Langue, contexte_.transitions); }

void Tvpan::nouveau() {
  for (QComboBox* liste : {ComboBox3, ComboBox4}) liste->setCurrentIndex(liste->count() > 0 ? 0 : -1);
  for (QSpinBox* s : {SpinEdit1, SpinEdit2}) s->setValue(20);
  RadioButton1->setChecked(true);
}

void Tvpan::InitPano() {
  initFichier();
  const TEnregElement& e = etat_.TamponAct;
  selectionneTexte(*ComboBox3, e.Effet());
  const VuePanorama pano(e);
  SpinEdit2->setValue(pano.pasLargeur());
  SpinEdit1->setValue(pano.pasHauteur());
  Cercle->setChecked(pano.cercle());
  if (e.Nom() != etat_.Traduction(kTexteDisparition)) {
    Edit1->setText(e.Nom());
    const int largeur = pano.largeurImage().toInt(), hauteur = pano.hauteurImage().toInt();
    RadioButton1Click();
    // A picture missing now keeps the extent stored with the element.
    if (cellules_.LargeurImage <= 0 || cellules_.HauteurImage <= 0) {
      cellules_.LargeurImage = largeur;
      cellules_.HauteurImage = hauteur;
    }
  } else {
    RadioButton4Click();
  }
}

// ---- The picture ----

void Tvpan::editsFichier() {
  for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5}) e->setEnabled(true);
  Image1->clearPicture();
}

void Tvpan::choisit(const QString& sansLecteur) {
  Image1->clearPicture();
  Edit1->setText(sansLecteur);
  RadioButton1Click();
  if (cellules_.LargeurImage <= 0) return;  // shown by the load; OK waits for a picture that loads
  const int largeur = cellules_.LargeurImage, hauteur = cellules_.HauteurImage;
  Edit4->setText(QString::number(largeur));
  Edit5->setText(QString::number(hauteur));
  centre(largeur, hauteur);
}

void Tvpan::ComboBox3Change() { MontreSelonEffet(etat_, ComboBox3->currentText(), *CheckBox1, *Edit8, *Label10); }

// ---- OK ----

bool Tvpan::valide() {
  if (!genreFichier()) return true;
  if (!valideFichier()) return false;
  // The player needs the picture's extent: a picture that did not load has none to store.
  if ((cellules_.LargeurImage <= 0 || cellules_.HauteurImage <= 0) && !montreImage()) {
    BitBtn1->setFocus();
    return false;
  }
  return true;
}

DialogueElement::Champs Tvpan::champs() {
  const int vitesse = strToInt(ComboBox4->currentText());
  const QRect r = rectangleEdits();
  const int paramEffet = ValeurParamEffet(etat_.Langue, *ComboBox3, *Edit8, *CheckBox1);
  const bool fichier = genreFichier();
  const QString largeur = fichier ? QString::number(cellules_.LargeurImage) : QString();
  const QString hauteur = fichier ? QString::number(cellules_.HauteurImage) : QString();
  return [=, this](TEnregElement& e) {
    champsRectangle(e, r);
    e.setVitesse(vitesse);
    e.setEffet(ComboBox3->currentText());
    e.setParamEffet(paramEffet);
    e.setInsereFond(TEnregElement::ouiNon(CheckBox4->isChecked()));
    e.setDisparitionAuto(TEnregElement::ouiNon(CheckBox2->isChecked()));
    VuePanorama pano(e);
    pano.setPas(SpinEdit2->value(), SpinEdit1->value());
    pano.setCercle(Cercle->isChecked());
    pano.setTailleImage(largeur, hauteur);
    e.setFiltre(etat_.Traduction(200));
    e.setPause(0.0);
    e.setNomAction(etat_.Traduction(280));
    e.setParametre1(QString());
    e.setTransitionInverse(kNon);
    e.setApresClic(kNon);
  };
}

int OuvreDialoguePano(Contexte& contexte) {
  Tvpan dialogue(contexte, DialogueElement::proprietaire(contexte));
  return dialogue.exec();
}

}  // namespace ostrivane::elements
