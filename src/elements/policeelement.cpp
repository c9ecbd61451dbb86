#include "elements/policeelement.h"

#include <QMouseEvent>

#include "media/fontstyles.h"
#include "model/etatediteur.h"
#include "model/records.h"
#include "model/vues.h"
#include "platform/numeric.h"
#include "platform/ui.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

void LibelleCliquable::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (clic && event->button() == Qt::LeftButton) clic();
}

void LibellesFonte::cree(QWidget* parent, int x, int y, const std::function<void()>& clic) {
  Labfont = new LibelleCliquable(QStringLiteral("Font"), parent);
  Labfont->setObjectName(QStringLiteral("Labfont"));
  Labfont->setGeometry(x, y, 150, 18);
  Labstyle = new LibelleCliquable(QStringLiteral("Style"), parent);
  Labstyle->setObjectName(QStringLiteral("Labstyle"));
  Labstyle->setGeometry(x + 155, y, 110, 18);
  Labtaill = new LibelleCliquable(QStringLiteral("Size"), parent);
  Labtaill->setObjectName(QStringLiteral("Labtaill"));
  Labtaill->setGeometry(x + 270, y, 40, 18);
  for (LibelleCliquable* l : {Labfont, Labstyle, Labtaill}) {
    l->setCursor(Qt::PointingHandCursor);
    l->clic = clic;
  }
}

void LibellesFonte::fixe(EtatEditeur& etat, const QString& nom, const QString& taille, const QString& style) {
  const int points = strToInt(taille);
  QFont fonte(nom);
  fonte.setPointSize(points > 0 ? points : 1);
  StylesFonte::apply(fonte, StylesFonte(etat.Langue).styles(style));
  etat.FonteCourante = fonte;
}

void LibellesFonte::depuis(EtatEditeur& etat, const TEnregElement& e) {
  const VuePolice police(e);
  Labfont->setText(police.police());
  Labstyle->setText(police.style());
  Labtaill->setText(QString::number(police.taille()));
  fixe(etat, nom(), taille(), style());
}

std::function<void(TEnregElement&)> champsBoite(const EtatEditeur& etat, QRect r, const LibellesFonte& fonte) {
  const int taille = strToInt(fonte.taille());
  const QString nom = fonte.nom(), style = fonte.style();
  const quint32 couleur1 = etat.Couleur1, couleur2 = etat.Couleur2;
  return [=](TEnregElement& e) {
    e.setGauche(r.x());
    e.setHaut(r.y());
    e.setLargeur(r.width());
    e.setHauteur(r.height());
    VuePolice(e).setPolice(qint32(couleur1), qint32(couleur2), nom, style, taille);
    e.setPause(0.0);
    for (auto set : {&TEnregElement::setEffet, &TEnregElement::setFiltre, &TEnregElement::setNomAction,
                     &TEnregElement::setParametre1, &TEnregElement::setParametre2})
      (e.*set)(QString());
    e.setInsereFond(kNon);
    e.setTransitionInverse(kNon);
    e.setApresClic(kNon);
    e.setDisparitionAuto(kOui);
  };
}

bool ChoisitFonte(EtatEditeur& etat, const std::function<bool(const QFont&)>& accepte) {
  const std::optional<QFont> choisie = ui().fontDialog(etat.FonteCourante);
  if (!choisie) return false;
  QFont fonte(choisie->family());
  const int points = choisie->pointSize() > 0 ? choisie->pointSize() : roundHalfEven(choisie->pointSizeF());
  fonte.setPointSize(points > 0 ? points : 1);
  StylesFonte::apply(fonte, StylesFonte::of(*choisie));
  if (accepte && !accepte(fonte)) return false;
  etat.FonteCourante = fonte;
  return true;
}

}  // namespace ostrivane::elements
