#include "elements/vson.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "dialogs/assistants.h"
#include "model/etatediteur.h"
#include "model/vues.h"
#include "platform/errorguard.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;

TFormSon::TFormSon(Contexte& contexte, QWidget* owner)
    : DialogueMedia(contexte,
                    {QStringLiteral("Place a sound file"), 431, QStringLiteral("son.htm"), QStringLiteral("sound.htm"),
                     QString(), QStringLiteral("At the end of the sound"),
                     QStringLiteral("Reverse transition before next image")},
                    {QStringLiteral("All (WAV,MID,MP3)|*.WAV;*.MID;*.MP3"), QStringLiteral("Choix d'un son"), 124}, owner) {
  setObjectName(QStringLiteral("FormSon"));
  placeFichier(QStringLiteral("Sound, Music"), QRect(10, 8, 440, 150), QStringLiteral("File:"), 60, 74);
  LabelDebut->setObjectName(QStringLiteral("Label1"));
  LabelFin->setObjectName(QStringLiteral("Label2"));
  placeExtrait(QPoint(10, 53), QPoint(190, 53));
  // The player and its position in the panel.
  Panel->setGeometry(10, 80, 270, 34);
  MediaPlayer1->setParent(Panel);
  MediaPlayer1->move(4, 5);
  SpinEdit3->setParent(Panel);
  SpinEdit3->setGeometry(100, 6, 90, 22);
  RadioButton4->setText(QStringLiteral("Stop previous sound"));
  RadioButton4->setGeometry(10, 122, 300, 20);

  GroupBoxJeu = new QGroupBox(QStringLiteral("Play/Stop File"), this);
  GroupBoxJeu->setGeometry(10, 164, 440, 100);
  CheckBox5 = new QCheckBox(QStringLiteral("Background music"), GroupBoxJeu);
  CheckBox5->setGeometry(10, 20, 200, 20);
  CheckBox4 = new QCheckBox(QStringLiteral("Repeat indefinitely"), GroupBoxJeu);
  CheckBox4->setGeometry(220, 20, 200, 20);
  ComboBox4 = new QComboBox(GroupBoxJeu);
  ComboBox4->setGeometry(10, 44, 300, 22);
  listes_ = {ComboBox4};
  CheckBox2 = new QCheckBox(QStringLiteral("Stop automatically when changing pages or columns"), GroupBoxJeu);
  CheckBox2->setGeometry(10, 72, std::max(420, CheckBox2->sizeHint().width()), 20);

  GroupBoxPosition->hide();
  // The action always runs at the end of the sound.
  RadioButton5->hide();
  RadioButton6->move(RadioButton5->pos());
  GroupBoxAction->move(10, 270);
  BoutonAide->setObjectName(QStringLiteral("BitBtn4"));
  rangeBoutons(GroupBoxAction->geometry().bottom() + 10, {OKBtn, BRetouch, BoutonAide, CancelBtn});
}

void TFormSon::remplitListes() {
  DialogueElement::remplitListes();
  dialogs::RemplitModesSon(etat_.Langue, *ComboBox4);
}

void TFormSon::InitSon() {
  const TEnregElement& e = etat_.TamponAct;
  montreAction(e);
  const VueSon son(e);
  CheckBox5->setChecked(son.musiqueDeFond());
  CheckBox4->setChecked(son.repete());
  CheckBox2->setChecked(son.arretChangementPage());
  selectionneTexte(*ComboBox4, son.option());
  RadioButton6->setChecked(true);
  montreFichier(e);
}

void TFormSon::RadioButton1Click() {
  RadioButton1->setChecked(true);
  if (Edit1->text().isEmpty()) {
    BitBtn1Click();
    return;
  }
  if (ouvreFichier()) bornes();
}

void TFormSon::RadioButton4Click() {
  Lecteur.stop();
  montreExtrait(false);
}

void TFormSon::BitBtn1Click() {
  const std::optional<QString> choisi = demandeFichier();
  if (!choisi) return;
  Edit1->setText(*choisi);
  if (ouvreFichier()) extraitEntier();
}

void TFormSon::BRetouchClick() { OutilClick(2, QString()); }

DialogueElement::Champs TFormSon::champs() {
  return [this](TEnregElement& e) {
    e.setEffet(QString());
    e.setFiltre(QString());
    e.setTexte2(QString());
    champsRectangle(e, QRect());
    champsMedia(e);
    e.setApresClic(kNon);
    e.setDisparitionAuto(QString());
    e.setInsereFond(QString());
    VueSon son(e);
    son.setArretChangementPage(CheckBox2->isChecked());
    son.setRepete(CheckBox4->isChecked());
    son.setOption(ComboBox4->currentText());
    son.setMusiqueDeFond(CheckBox5->isChecked());
  };
}

int OuvreDialogueSon(Contexte& contexte) {
  TFormSon dialogue(contexte, DialogueElement::proprietaire(contexte));
  return dialogue.exec();
}

}  // namespace ostrivane::elements
