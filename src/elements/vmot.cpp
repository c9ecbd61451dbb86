#include "elements/vmot.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "dialogs/assistants.h"
#include "dialogs/motscles.h"
#include "elements/vdial.h"
#include "media/fontstyles.h"
#include "model/etatediteur.h"
#include "model/vues.h"
#include "platform/bitmapbudget.h"
#include "platform/errorguard.h"
#include "platform/errors.h"
#include "platform/imagecontrol.h"
#include "platform/numeric.h"
#include "platform/ui.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;


TFormmot::TFormmot(Contexte& contexte, QWidget* owner)
    : DialogueElement(contexte,
                      {QStringLiteral("Create keywords"), 436, QStringLiteral("motscles.htm"), QStringLiteral("keywords.htm"),
                       QString(), QString(), QString()},
                      owner) {
  setObjectName(QStringLiteral("Formmot"));
  // The list runs no action.
  GroupBoxAction->hide();

  libelle(this, QStringLiteral("Note: clicking on a keyword while in a presentation sends the user to the corresponding page/column."),
        10, 6);
  libelle(this, QStringLiteral("Keywords disappear automatically when changing pages and/or columns."), 10, 24);
  auto* index = new QGroupBox(QStringLiteral("Index of keywords"), this);
  index->setGeometry(10, 50, 590, 200);
  ComboBox1 = new QComboBox(index);
  ComboBox1->setGeometry(10, 22, largeurApercu_, 24);
  ComboBox1->addItem(QStringLiteral("No keywords"));
  Fonte.cree(index, 10, 90, [this] { guarded([this] { LabfontClick(); }); });
  PaintBox1 = new Pastille([this] { return etat_.Couleur1; }, index);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->move(330, 86);
  libelle(index, QStringLiteral("Number of visible words:"), 10, 120);
  SpinEdit1 = new QSpinBox(index);
  SpinEdit1->setGeometry(170, 120, 60, 21);
  SpinEdit1->setRange(1, 100);
  SpinEdit1->setValue(10);
  libelle(index, QStringLiteral("Background color:"), 250, 120);
  PaintBox2 = new Pastille([this] { return etat_.Couleur2; }, index);
  PaintBox2->setObjectName(QStringLiteral("PaintBox2"));
  PaintBox2->move(370, 116);
  libelle(index, QStringLiteral("To change text attributes, click font name or colors."), 10, 150);
  BitBtn2 = new QPushButton(QStringLiteral("View/add keywords"), index);
  BitBtn2->setGeometry(420, 146, 150, 25);

  GroupBoxPosition->move(10, 256);
  Edit5->setEnabled(false);
  OKBtn->move(260, 270);
  BoutonAide->setObjectName(QStringLiteral("BitBtn4"));
  BoutonAide->move(350, 270);
  CancelBtn->setObjectName(QStringLiteral("Annuler"));
  CancelBtn->move(440, 270);
  ajusteTaille(380);

  PaintBox1->clic = [this] { guarded([this] { PaintBox1Click(); }); };
  PaintBox2->clic = [this] { guarded([this] { PaintBox2Click(); }); };
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { guarded([this] { SpinEdit1Change(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
  connect(Edit4, &QLineEdit::textChanged, this, [this] { guarded([this] { Edit4Change(); }); });
}

// ---- Activation ----

void TFormmot::remplitListes() { ChargeMotsCles(etat_, *ComboBox1); }

void TFormmot::afficheFonte() {
  media::AfficheFonteMot(etat_, *ComboBox1, *Fonte.Labfont, *Fonte.Labtaill, *Fonte.Labstyle, etat_.Couleur1, etat_.Couleur2);
  // A closed list is drawn as a button: it takes the background colour too.
  QPalette palette = ComboBox1->palette();
  palette.setColor(QPalette::Button, toQColor(WinColour(etat_.Couleur2)));
  ComboBox1->setPalette(palette);
  // The list is as high as its font makes it.
  tailleApercu(ComboBox1->sizeHint().height());
}

void TFormmot::tailleApercu(int hauteur) {
  // The style paints the list through a picture of its size, and nothing of
  // it beyond the dialog's edge is ever seen: a width and a font read from a
  // file cost no more than the dialog's width.
  ComboBox1->resize(std::min(largeurApercu_, std::max(width(), 1)), std::clamp(hauteur, 1, kMaxWindowSide));
}

void TFormmot::nouveau() {
  Edit2->setText(QStringLiteral("2"));
  Edit3->setText(QStringLiteral("2"));
  ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
  afficheFonte();
  Edit4->setText(QString::number(ComboBox1->width()));
  Edit5->setText(QString::number(ComboBox1->height()));
}

void TFormmot::InitMot() {
  const TEnregElement& e = etat_.TamponAct;
  const VueMotsCles mots(e);
  SpinEdit1->setValue(mots.motsVisibles());
  montreRectangle(clampedPosition(e));
  etat_.Couleur1 = quint32(mots.couleurTexte());
  etat_.Couleur2 = quint32(mots.couleurFond());
  Fonte.depuis(etat_, e);
  afficheFonte();
  Edit5->setText(QString::number(ComboBox1->height()));
}

void TFormmot::changements() {
  SpinEdit1Change();
  repeintPastilles();
}

// ---- The live list ----

void TFormmot::repeintPastilles() {
  PaintBox1->update();
  PaintBox2->update();
}

void TFormmot::SpinEdit1Change() { ComboBox1->setMaxVisibleItems(SpinEdit1->value()); }

void TFormmot::Edit4Change() {
  // A width being typed that is no number yet keeps the last width; OK reports it.
  const int largeur = strToIntDef(Edit4->text(), -1);
  if (largeur < 0) return;
  largeurApercu_ = largeur;
  tailleApercu(ComboBox1->height());
}

void TFormmot::PaintBox1Click() {
  if (const std::optional<quint32> c = ui().colourDialog(etat_.Couleur1)) {
    etat_.Couleur1 = *c;
    afficheFonte();
  }
  repeintPastilles();
}

void TFormmot::PaintBox2Click() {
  if (const std::optional<quint32> c = ui().colourDialog(etat_.Couleur2)) {
    etat_.Couleur2 = *c;
    afficheFonte();
  }
  repeintPastilles();
}

void TFormmot::LabfontClick() {
  if (ChoisitFonte(etat_)) {
    afficheFonte();
    Edit5->setText(QString::number(ComboBox1->height()));
  }
  repeintPastilles();
}

void TFormmot::BitBtn2Click() {
  {
    TForm23 liste(etat_, contexte_.fenetre, this);
    liste.exec();
  }
  etat_.FichierMotsCles.close();
  ChargeMotsCles(etat_, *ComboBox1);
  repeintPastilles();
}

// ---- OK ----

QString TFormmot::nomElement() const { return etat_.Traduction(170); }

DialogueElement::Champs TFormmot::champs() {
  const Champs boite = champsBoite(etat_, rectangleEdits(), Fonte);
  return [=, this](TEnregElement& e) {
    boite(e);
    VueMotsCles(e).setMotsVisibles(SpinEdit1->value());
  };
}

int OuvreDialogueMot(Contexte& contexte) {
  TFormmot dialogue(contexte, DialogueElement::proprietaire(contexte));
  return dialogue.exec();
}

}  // namespace ostrivane::elements
