#include "elements/vanim.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "dialogs/pagefiles.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "model/vues.h"
#include "platform/numeric.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;

TFormanim::TFormanim(Contexte& contexte, QWidget* owner)
    : DialogueBande(contexte,
                    {QStringLiteral("Create an animation"), 435, QStringLiteral("animation.htm"),
                     QStringLiteral("animation.htm"), QStringLiteral("After clicking on the animation"),
                     QStringLiteral("After the animation has finished playing"),
                     QStringLiteral("Reverse transition before next image (ex : up-down becomes down-up).")},
                    {QStringLiteral("Create an animation"), QStringLiteral("Global image:"),
                     QStringLiteral("Make animation disappear and restore background"),
                     QStringLiteral("Automatic disappearance when changing pages and columns"),
                     QStringLiteral("Insert this animation in the background"), 444},
                    QStringLiteral("Nber of images:"), owner) {
  setObjectName(QStringLiteral("Formanim"));
  auto* segments = new QLabel(QStringLiteral("Segments:"), GroupBoxApparence);
  segments->move(230, 55);
  SpinEdit1 = new QSpinBox(GroupBoxApparence);
  SpinEdit1->setGeometry(300, 52, 70, 22);
  SpinEdit1->setRange(1, 500);
  SpinEdit1->setValue(10);

  GroupBoxPosition->setTitle(QStringLiteral("Positions"));
  GroupBoxPosition->resize(230, 140);
  Label7 = new QLabel(QStringLiteral("Left 2"), GroupBoxPosition);
  Label7->move(10, 81);
  Edit7 = new QLineEdit(GroupBoxPosition);
  Edit7->setGeometry(60, 78, 50, 21);
  Label8 = new QLabel(QStringLiteral("Top 2"), GroupBoxPosition);
  Label8->move(120, 81);
  Edit8 = new QLineEdit(GroupBoxPosition);
  Edit8->setGeometry(170, 78, 50, 21);
  Button1->move(10, 106);
  BoutonAide->setObjectName(QStringLiteral("BitBtn4"));
  ajusteTaille(440);
}

void TFormanim::InitAnim() {
  initBande();
  const TEnregElement& e = etat_.TamponAct;
  const VueAnimation anim(e);
  Edit7->setText(anim.arriveeGauche());
  Edit8->setText(anim.arriveeHaut());
  SpinEdit1->setValue(anim.segments());
  initGenre();
}

void TFormanim::montreArrivee() {
  for (QWidget* w : std::initializer_list<QWidget*>{Label7, Edit7, Label8, Edit8}) w->show();
}

void TFormanim::quitteFichier() {
  for (QWidget* w : std::initializer_list<QWidget*>{Label7, Edit7, Label8, Edit8}) w->hide();
}

void TFormanim::bandeChoisie() {
  // The animation starts without movement.
  montreArrivee();
  Edit7->setText(Edit2->text());
  Edit8->setText(Edit3->text());
  Button1->show();
  BVisualis->show();
}

void TFormanim::calculeAvant() { CalculEtatLignesAnim(etat_, etat_.ColonneCourante, etat_.LigneCourante); }

bool TFormanim::valide() {
  if (!genreFichier()) return true;
  if (Edit7->text().isEmpty() || Edit8->text().isEmpty()) {
    MessageOk(etat_.Traduction(84));
    Edit7->setFocus();
    return false;
  }
  return valideBande();
}

DialogueElement::Champs TFormanim::champs() {
  const int vitesse = strToInt(ComboBox4->currentText());
  const QRect r = rectangleEdits();
  // The arrival point is read as a number by the stage and the player: a typo stops here.
  QString gauche = Edit7->text(), haut = Edit8->text();
  if (genreFichier()) {
    gauche = QString::number(strToInt(gauche));
    haut = QString::number(strToInt(haut));
  }
  return [=, this](TEnregElement& e) {
    champsBande(e, r, vitesse);
    VueAnimation anim(e);
    anim.setSegments(SpinEdit1->value());
    anim.setArrivee(gauche, haut);
  };
}

QRect TFormanim::rectangleDisparition(const TEnregElement& e) const {
  // The next disappear element takes the frame where the animation arrives.
  const VueAnimation anim(e);
  return clampedRect(anim.arriveeGauche().toInt(), anim.arriveeHaut().toInt(), e.Largeur(), e.Hauteur());
}

int OuvreDialogueAnim(Contexte& contexte) {
  TFormanim dialogue(contexte, DialogueElement::proprietaire(contexte));
  return dialogue.exec();
}

}  // namespace ostrivane::elements
