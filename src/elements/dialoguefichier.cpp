#include "elements/dialoguefichier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/pagefiles.h"
#include "elements/vdial.h"
#include "media/placement.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "platform/errorguard.h"
#include "platform/imagecontrol.h"
#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;

namespace {

QPushButton* button(QWidget* parent, const QString& text, int x, int y, int w) {
  auto* b = new QPushButton(text, parent);
  b->setGeometry(x, y, w, 25);
  return b;
}

}  // namespace

DialogueFichier::DialogueFichier(Contexte& contexte, const Description& description, const Textes& textes, QWidget* owner)
    : DialogueElement(contexte, description, owner), textes_(textes) {
  GroupBoxFichier = new QGroupBox(textes.groupe, this);
  GroupBoxFichier->setGeometry(10, 8, 400, 126);
  RadioButton1 = new QRadioButton(textes.fichier, GroupBoxFichier);
  RadioButton1->setGeometry(10, 20, 300, 20);
  Edit1 = new QLineEdit(GroupBoxFichier);
  Edit1->setGeometry(30, 42, 310, 21);
  Edit1->setReadOnly(true);
  BitBtn1 = button(GroupBoxFichier, QStringLiteral("..."), 346, 40, 34);
  RadioButton4 = new QRadioButton(textes.disparition, GroupBoxFichier);
  RadioButton4->setGeometry(10, 68, 385, 20);

  Panel = new QWidget(this);
  Panel->setGeometry(430, 16, 121, 113);
  Panel->setAutoFillBackground(true);
  Image1 = new ImageControl(Panel);
  Image1->setGeometry(2, 2, 116, 108);

  GroupBoxApparence = new QGroupBox(QStringLiteral("Appearance - Disappearance"), this);
  GroupBoxApparence->setGeometry(10, 140, 680, 132);
  auto* vitesse = new QLabel(QStringLiteral("Speed:"), GroupBoxApparence);
  vitesse->move(10, 25);
  ComboBox4 = new QComboBox(GroupBoxApparence);
  ComboBox4->setGeometry(60, 22, 60, 22);
  ComboBox4->addItems(TFormVis::vitesses());
  BVisualis = button(GroupBoxApparence, QStringLiteral("Preview"), 580, 52, 90);
  CheckBox2 = new QCheckBox(textes.automatique, GroupBoxApparence);
  CheckBox2->setGeometry(10, 84, 520, 20);
  CheckBox4 = new QCheckBox(textes.fond, GroupBoxApparence);
  CheckBox4->setGeometry(10, 106, 520, 20);

  GroupBoxPosition->move(10, 280);
  GroupBoxAction->move(250, 280);

  OKBtn->move(710, 14);
  BRetouch = button(this, QStringLiteral("Draw"), 710, 44, 80);
  BitBtn5 = button(this, QStringLiteral("Scan"), 710, 104, 80);
  BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
  BitBtn6 = button(this, QStringLiteral("Library"), 710, 134, 80);
  BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
  BoutonAide->move(710, 164);
  CancelBtn->move(710, 194);

  connect(RadioButton1, &QRadioButton::clicked, this, [this] { guarded([this] { RadioButton1Click(); }); });
  connect(RadioButton4, &QRadioButton::clicked, this, [this] { guarded([this] { RadioButton4Click(); }); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
  connect(BRetouch, &QPushButton::clicked, this, [this] { guarded([this] { BRetouchClick(); }); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn5Click(); }); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn6Click(); }); });
}

bool DialogueFichier::genreFichier() const { return RadioButton1->isChecked(); }

void DialogueFichier::prepare() { Image1->clearPicture(); }

void DialogueFichier::initFichier() {
  const TEnregElement& e = etat_.TamponAct;
  montreRectangle(clampedPosition(e));
  selectionneTexte(*ComboBox4, QString::number(e.Vitesse()));
  CheckBox4->setChecked(TEnregElement::oui(e.InsereFond()));
  CheckBox2->setChecked(TEnregElement::oui(e.DisparitionAuto()));
}

// ---- The file kind ----

bool DialogueFichier::montreImage() {
  // A file that cannot be shown gives no size to cut, centre or store.
  cellules_.LargeurImage = cellules_.HauteurImage = 0;
  cellules_.NbImagesGif = 1;
  media::PictureContext c{etat_.Langue, media::DriveCells(etat_), cellules_};
  media::PlaceImage(c, *Panel, Edit1->text(), *Image1, filtre());
  return cellules_.LargeurImage > 0 && cellules_.HauteurImage > 0;
}

void DialogueFichier::RadioButton1Click() {
  RadioButton1->setChecked(true);
  editsFichier();
  if (Edit1->text().isEmpty()) {
    BitBtn1Click();
    return;
  }
  montreImage();
  Button1->show();
  BVisualis->show();
}

void DialogueFichier::BitBtn1Click() {
  FileDialogRequest demande;
  demande.filter = TFormVis::filtreFichiers();
  if (const std::optional<QString> choisi = ui().fileDialog(demande)) choisit(winfs::absolute(*choisi).mid(2));
}

void DialogueFichier::centre(int largeur, int hauteur) {
  // In 64 bits, truncated toward zero: a size typed or read may be any int.
  Edit2->setText(QString::number((qint64(etat_.LargeurPage) - largeur) / 2));
  Edit3->setText(QString::number((qint64(etat_.HauteurPage) - hauteur) / 2));
}

// ---- The disappear kind ----

void DialogueFichier::calculeAvant() { CalculEtatLignesAvant(etat_, etat_.ColonneCourante, etat_.LigneCourante); }

void DialogueFichier::RadioButton4Click() {
  RadioButton4->setChecked(true);
  Edit4->setEnabled(true);
  Edit5->setEnabled(true);
  quitteFichier();
  const int garde = etat_.IndexAct;
  calculeAvant();
  const QRect r = rectangleLigne();
  if (r.width() == 0 || r.height() == 0) {
    MessageOk(etat_.Traduction(textes_.sansPrecedent));
    if (!Edit1->text().isEmpty()) RadioButton1Click();
  } else {
    montreRectangle(r);
    for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5}) e->setEnabled(false);
    Button1->hide();
    BVisualis->hide();
  }
  // The tables hold the whole page's rectangles again.
  CalculEtatLignes(etat_);
  if (etat_.ModeModif) etat_.IndexAct = garde;
}

// ---- OK ----

bool DialogueFichier::valideFichier() {
  if (!Edit1->text().isEmpty()) return true;
  MessageOk(etat_.Traduction(0));
  BitBtn1->setFocus();
  return false;
}

QString DialogueFichier::nomElement() const {
  return genreFichier() ? Edit1->text() : etat_.Traduction(kTexteDisparition);
}

QString DialogueFichier::texteGrille(const QString& nom) const { return genreFichier() ? winfs::fileName(nom) : nom; }

// ---- Tools ----

void DialogueFichier::BRetouchClick() { OutilClick(0, Edit1->text()); }
void DialogueFichier::BitBtn5Click() { OutilClick(1, QString()); }
void DialogueFichier::BitBtn6Click() { BibliothequeClick(); }

}  // namespace ostrivane::elements
