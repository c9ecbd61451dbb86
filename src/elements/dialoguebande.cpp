#include "elements/dialoguebande.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "dialogs/assistants.h"
#include "elements/vbande.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "model/vues.h"
#include "platform/errorguard.h"
#include "platform/imagecontrol.h"
#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;

DialogueBande::DialogueBande(Contexte& contexte, const Description& description, const Textes& textes,
                             const QString& nombreImages, QWidget* owner)
    : DialogueFichier(contexte, description, textes, owner) {
  BitBtn2 = new QPushButton(QStringLiteral("New"), GroupBoxFichier);
  BitBtn2->setGeometry(30, 94, 90, 25);
  auto* filtre = new QLabel(QStringLiteral("Filter:"), GroupBoxApparence);
  filtre->move(130, 25);
  ComboBox5 = new QComboBox(GroupBoxApparence);
  ComboBox5->setGeometry(175, 22, 170, 22);
  auto* nombre = new QLabel(nombreImages, GroupBoxApparence);
  nombre->move(360, 25);
  SpinEdit2 = new QSpinBox(GroupBoxApparence);
  SpinEdit2->setGeometry(480, 22, 60, 22);
  SpinEdit2->setRange(1, 100);
  SpinEdit2->setValue(1);
  ComboBox3 = new QComboBox(GroupBoxApparence);
  ComboBox3->setGeometry(10, 52, 210, 22);

  connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { guarded([this] { SpinEdit2Change(); }); });
  connect(ComboBox3, &QComboBox::activated, this, [this] { guarded([this] { ComboBox3Change(); }); });
  connect(ComboBox5, &QComboBox::activated, this, [this] { guarded([this] { ComboBox5Change(); }); });
}

// ---- Activation ----

void DialogueBande::remplitListes() {
  RemplitFiltres(etat_.Langue, *ComboBox5);
  RemplitActions(etat_.Langue, *ComboBox2);
  RemplitFinsAnim(etat_.Langue, *ComboBox3);
}

void DialogueBande::nouveau() {
  for (QComboBox* liste : {ComboBox3, ComboBox4, ComboBox5}) liste->setCurrentIndex(liste->count() > 0 ? 0 : -1);
  RadioButton1->setChecked(true);
}

void DialogueBande::changements() {
  ComboBox2Change();
  ComboBox3Change();
}

void DialogueBande::initBande() {
  initFichier();
  const TEnregElement& e = etat_.TamponAct;
  {
    // The stored count, without the recentring of a count the author changes.
    const QSignalBlocker bloque(SpinEdit2);
    SpinEdit2->setValue(VueBande(e).images());
  }
  const int fin = VueBande(e).fin();
  ComboBox3->setCurrentIndex(fin >= 0 && fin < ComboBox3->count() ? fin : -1);
  selectionneTexte(*ComboBox5, e.Filtre());
  montreAction(e);
  (TEnregElement::oui(e.ApresClic()) ? RadioButton5 : RadioButton6)->setChecked(true);
}

void DialogueBande::initGenre() {
  const QString nom = etat_.TamponAct.Nom();
  if (nomDisparition(nom, etat_.Langue)) {
    RadioButton4Click();
  } else {
    Edit1->setText(nom);
    RadioButton1Click();
  }
}

// ---- The strip ----

std::optional<QString> DialogueBande::filtre() const { return ComboBox5->currentText(); }

void DialogueBande::editsFichier() {
  Edit4->setEnabled(false);
  Edit5->setEnabled(false);
  Edit2->setEnabled(true);
  Edit3->setEnabled(true);
  montreArrivee();
}

void DialogueBande::nombreImages(int n) {
  {
    const QSignalBlocker bloque(SpinEdit2);
    SpinEdit2->setValue(n);
  }
  SpinEdit2Change();
}

void DialogueBande::choisit(const QString& sansLecteur) {
  Image1->clearPicture();
  Edit1->setText(sansLecteur);
  RadioButton1Click();
  if (cellules_.LargeurImage <= 0) return;  // its message has been shown; the path stays
  Edit4->setText(QString::number(cellules_.LargeurImage));
  Edit5->setText(QString::number(cellules_.HauteurImage));
  centre(cellules_.LargeurImage, cellules_.HauteurImage);
  nombreImages(cellules_.NbImagesGif);
  bandeChoisie();
}

void DialogueBande::choixFichier(const QString& chemin) {
  Edit1->setText(winfs::absolute(chemin).mid(2));
  RadioButton1Click();
  if (cellules_.LargeurImage <= 0) return;
  // The library tells no frame count: the whole picture is one frame until the author says otherwise.
  centre(cellules_.LargeurImage, cellules_.HauteurImage);
  bandeChoisie();
  Edit4->setText(QString::number(cellules_.LargeurImage));
  Edit5->setText(QString::number(cellules_.HauteurImage));
  nombreImages(1);
}

void DialogueBande::RecoitBande(const QString& sansLecteur, QSize image, int images) {
  Image1->clearPicture();
  Edit1->setText(sansLecteur);
  RadioButton1Click();
  Edit4->setText(QString::number(image.width()));
  Edit5->setText(QString::number(image.height()));
  centre(image.width(), image.height());
  nombreImages(images);
  bandeChoisie();
}

void DialogueBande::SpinEdit2Change() {
  if (Edit1->text().isEmpty() || !genreFichier()) return;
  Edit4->setText(QString::number(divTrunc(cellules_.LargeurImage, SpinEdit2->value())));
  // A strip wider than the page was centred off it: centre one frame instead.
  if (strToInt(Edit2->text()) < 0 || strToInt(Edit3->text()) < 0) centre(strToInt(Edit4->text()), strToInt(Edit5->text()));
}

void DialogueBande::ComboBox3Change() {
  // The last end mode leaves the element on the page for good.
  const bool reste = ComboBox3->currentIndex() == 3;
  if (reste) {
    CheckBox2->setChecked(false);
    CheckBox4->setChecked(false);
  }
  CheckBox2->setEnabled(!reste);
  CheckBox4->setEnabled(!reste);
}

void DialogueBande::ComboBox5Change() {
  BusyCursor sablier;
  if (genreFichier()) RadioButton1Click();
}

// ---- OK ----

bool DialogueBande::valideBande() {
  if (!genreFichier()) return true;
  if (!valideFichier()) return false;
  // In 64 bits: the width edit holds whatever was typed or read.
  if (qint64(strToInt(Edit4->text())) * SpinEdit2->value() != cellules_.LargeurImage) {
    MessageOk(etat_.Traduction(85));
    BitBtn1->setFocus();
    return false;
  }
  return true;
}

void DialogueBande::champsBande(TEnregElement& e, QRect r, int vitesse) const {
  e.setEffet(etat_.Traduction(220));
  e.setFiltre(ComboBox5->currentText());
  e.setVitesse(vitesse);
  e.setPause(0.0);
  champsRectangle(e, r);
  champsAction(e);
  e.setInsereFond(TEnregElement::ouiNon(CheckBox4->isChecked()));
  e.setDisparitionAuto(TEnregElement::ouiNon(CheckBox2->isChecked()));
  VueBande bande(e);
  bande.setImages(SpinEdit2->value());
  bande.setFin(ComboBox3->currentIndex());
}

// ---- The builder ----

void DialogueBande::BitBtn2Click() {
  TForm17 constructeur(etat_, *this, proprietaire(contexte_));
  constructeur.exec();
}

}  // namespace ostrivane::elements
