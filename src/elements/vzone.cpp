#include "elements/vzone.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "model/etatediteur.h"

namespace ostrivane::elements {

using namespace ostrivane::model;

TFormZone::TFormZone(Contexte& contexte, QWidget* owner)
    : DialogueElement(contexte,
                      {QStringLiteral("Create a hot-zone"), 439, QStringLiteral("zoneclic.htm"), QStringLiteral("hot_zone.htm"),
                       QStringLiteral("After clicking in the zone"), QStringLiteral("After the zone has appeared"),
                       QStringLiteral("Reverse transition before next image (ex: up-down becomes down-up).")},
                      owner) {
  setObjectName(QStringLiteral("FormZone"));
  GroupBoxPosition->move(10, 8);
  GroupBoxAction->move(10, 126);
  OKBtn->move(90, 286);
  BoutonAide->setObjectName(QStringLiteral("BitBtn4"));
  BoutonAide->move(190, 286);
  CancelBtn->move(290, 286);
  ajusteTaille(320);
}

QString TFormZone::LibelleZone() const {
  return etat_.Traduction(168) + QLatin1Char(' ') + QString::number(numeroZone(etat_.LigneCourante));
}

void TFormZone::nouveau() { montreRectangle(QRect(2, 2, 100, 30)); }

void TFormZone::InitZone() {
  const TEnregElement& e = etat_.TamponAct;
  montreAction(e);
  (TEnregElement::oui(e.ApresClic()) ? RadioButton5 : RadioButton6)->setChecked(true);
  montreRectangle(clampedPosition(e));
}

DialogueElement::Champs TFormZone::champs() {
  const QRect r = rectangleEdits();
  const quint32 couleur1 = etat_.Couleur1, couleur2 = etat_.Couleur2;
  return [this, r, couleur1, couleur2](TEnregElement& e) {
    e.setEffet(QString());
    e.setVitesse(0);
    e.setPause(0.0);
    champsRectangle(e, r);
    champsAction(e);
    e.setInsereFond(kNon);
    e.setDisparitionAuto(kNon);
    e.setValeur1(qint32(couleur1));
    e.setValeur2(qint32(couleur2));
    e.setParamEffet(0);
    e.setFiltre(QString());
    e.setTexte1(QString());
    e.setTexte2(QString());
  };
}

int OuvreDialogueZone(Contexte& contexte) {
  TFormZone dialogue(contexte, DialogueElement::proprietaire(contexte));
  return dialogue.exec();
}

}  // namespace ostrivane::elements
