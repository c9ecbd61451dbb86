#include "elements/vvideo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "dialogs/assistants.h"
#include "dialogs/pagefiles.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "model/vues.h"
#include "platform/errorguard.h"
#include "platform/numeric.h"
#include "platform/winfs.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;

TFormvid::TFormvid(Contexte& contexte, QWidget* owner)
    : DialogueMedia(contexte,
                    {QStringLiteral("Place a video"), 432, QStringLiteral("video.htm"), QStringLiteral("video.htm"),
                     QStringLiteral("After clicking on the video"), QStringLiteral("At the end of the video:"),
                     QStringLiteral("Reverse transition before next image (ex: up-down becomes down-up).")},
                    {QStringLiteral("Tous (AVI,MOV,MPEG)|*.AVI;*.MOV;*.MPG|Film AVI|*.AVI|Film MOV|*.MOV|Film MPG|*.MPG "),
                     QStringLiteral("Choose video file"), 122},
                    owner) {
  setObjectName(QStringLiteral("Formvid"));
  placeFichier(QStringLiteral("Video"), QRect(10, 8, 440, 200), QStringLiteral("Video:"), 70, 82);
  LabelDebut->setObjectName(QStringLiteral("Label11"));
  LabelFin->setObjectName(QStringLiteral("Label12"));
  placeExtrait(QPoint(140, 53), QPoint(140, 81));
  MediaPlayer1->move(140, 110);
  SpinEdit3->setGeometry(232, 110, 90, 22);
  // The display, 121 x 113 with a raised inner and a lowered outer bevel.
  auto* cadre = new QFrame(GroupBoxFichier);
  cadre->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  cadre->setGeometry(10, 48, 121, 113);
  Panel->setParent(cadre);
  Panel->setGeometry(0, 0, 121, 113);
  auto* bord = new QFrame(Panel);
  bord->setFrameStyle(QFrame::Panel | QFrame::Raised);
  bord->setGeometry(1, 1, 119, 111);
  RadioButton4->setText(QStringLiteral("Make previous video disappear and restore background"));
  RadioButton4->setGeometry(10, 170, std::max(420, RadioButton4->sizeHint().width()), 20);

  // The right column starts after the widest group on the left.
  GroupBoxAction->move(10, 214);
  const int droite = std::max(GroupBoxFichier->geometry().right(), GroupBoxAction->geometry().right()) + 10;
  GroupBoxPosition->move(droite, 8);
  GroupBoxJeu = new QGroupBox(QStringLiteral("Play - Stop"), this);
  GroupBoxJeu->setGeometry(droite, 126, 230, 170);
  CheckBox5 = new QCheckBox(QStringLiteral("Automatic disappearance at the end"), GroupBoxJeu);
  CheckBox5->setGeometry(10, 20, std::max(210, CheckBox5->sizeHint().width()), 20);
  ComboBox3 = new QComboBox(GroupBoxJeu);
  ComboBox3->setGeometry(10, 44, 210, 22);
  ComboBox4 = new QComboBox(GroupBoxJeu);
  ComboBox4->setGeometry(10, 70, 210, 22);
  listes_ = {ComboBox3, ComboBox4};
  CheckBox2 = new QCheckBox(QStringLiteral("Automatic disappearance when changing pages or columns"), GroupBoxJeu);
  CheckBox2->setGeometry(10, 98, std::max(210, CheckBox2->sizeHint().width()), 20);
  BVisualis = new QPushButton(QStringLiteral("Preview"), GroupBoxJeu);
  BVisualis->setGeometry(10, 128, 100, 25);
  GroupBoxJeu->resize(std::max(230, CheckBox2->geometry().right() + 12), 170);

  BitBtn4 = new QPushButton(QStringLiteral("View"), this);
  BitBtn6 = new QPushButton(QStringLiteral("Library"), this);
  BoutonAide->setObjectName(QStringLiteral("BitBtn7"));
  rangeBoutons(std::max(GroupBoxAction->geometry().bottom(), GroupBoxJeu->geometry().bottom()) + 10,
               {OKBtn, BRetouch, BitBtn4, BitBtn6, BoutonAide, CancelBtn});

  connect(ComboBox4, &QComboBox::activated, this, [this] { guarded([this] { ComboBox4Change(); }); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn4Click(); }); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn6Click(); }); });
}

void TFormvid::remplitListes() {
  DialogueElement::remplitListes();
  dialogs::RemplitModesVideo(etat_.Langue, *ComboBox3);
  dialogs::RemplitFinsVideo(etat_.Langue, *ComboBox4);
}

void TFormvid::changements() {
  DialogueElement::changements();
  ComboBox4Change();
}

void TFormvid::InitVideo() {
  const TEnregElement& e = etat_.TamponAct;
  montreRectangle(clampedPosition(e));
  const VueVideo video(e);
  CheckBox5->setChecked(video.disparaitALaFin());
  montreAction(e);
  CheckBox2->setChecked(video.disparaitAuChangement());
  selectionneTexte(*ComboBox4, video.optionFin());
  selectionneTexte(*ComboBox3, video.mode());
  (TEnregElement::oui(e.ApresClic()) ? RadioButton5 : RadioButton6)->setChecked(true);
  montreFichier(e);
}

void TFormvid::ComboBox4Change() {
  const bool aLaFin = ComboBox4->currentText() == etat_.Traduction(395);
  RadioButton6->setEnabled(aLaFin);
  RadioButton5->setEnabled(!aLaFin);
  (aLaFin ? RadioButton6 : RadioButton5)->setChecked(true);
}

void TFormvid::montreScene(bool visible) {
  Button1->setVisible(visible);
  BVisualis->setVisible(visible);
}

void TFormvid::remplitPanel() { Lecteur.setDisplayRect(QRect(2, 2, Panel->width() - 4, Panel->height() - 4)); }

// ---- The kinds ----

void TFormvid::RadioButton1Click() {
  RadioButton1->setChecked(true);
  for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5}) e->setEnabled(true);
  if (Edit1->text().isEmpty()) {
    BitBtn1Click();
    return;
  }
  if (!ouvreFichier()) return;
  montreScene(true);
  remplitPanel();
  bornes();
}

void TFormvid::RadioButton4Click() {
  if (etat_.ModeModif) etat_.Passage.IndexActSauve = etat_.IndexAct;
  dialogs::CalculEtatLignesAvant(etat_, etat_.ColonneCourante, etat_.LigneCourante);
  const QRect precedente = rectangleLigne();
  if (precedente.width() == 0 || precedente.height() == 0) {
    MessageOk(etat_.Traduction(447));
    if (!Edit1->text().isEmpty()) RadioButton1->setChecked(true);
  } else {
    montreRectangle(precedente);
    for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5}) e->setEnabled(false);
    Lecteur.stop();
    montreScene(false);
    montreExtrait(false);
  }
  dialogs::CalculEtatLignes(etat_);
  if (etat_.ModeModif) etat_.IndexAct = etat_.Passage.IndexActSauve;
}

// ---- Choosing a file ----

void TFormvid::BitBtn1Click() {
  const std::optional<QString> choisi = demandeFichier();
  if (!choisi) return;
  RadioButton1->setChecked(true);
  for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5}) e->setEnabled(true);
  Edit1->setText(*choisi);
  nouveauFichier();
}

void TFormvid::choixFichier(const QString& chemin) {
  // Taken as a file choice: a special element must not keep a file's rectangle.
  RadioButton1->setChecked(true);
  for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5}) e->setEnabled(true);
  Edit1->setText(winfs::absolute(chemin).mid(2));
  nouveauFichier();
}

void TFormvid::nouveauFichier() {
  if (!ouvreFichier()) return;
  montreScene(true);
  const QSize taille = Lecteur.videoSize();
  montreRectangle(QRect(divTrunc(etat_.LargeurPage - taille.width(), 2), divTrunc(etat_.HauteurPage - taille.height(), 2),
                        taille.width(), taille.height()));
  remplitPanel();
  extraitEntier();
}

// ---- OK, the stage, the tools ----

DialogueElement::Champs TFormvid::champs() {
  const QRect r = rectangleEdits();
  return [this, r](TEnregElement& e) {
    e.setEffet(QString());
    VueVideo video(e);
    video.setMode(ComboBox3->currentText());
    champsRectangle(e, r);
    champsMedia(e);
    video.setDisparaitAuChangement(CheckBox2->isChecked());
    video.setDisparaitALaFin(CheckBox5->isChecked());
    video.setOptionFin(ComboBox4->currentText());
    e.setDisparitionAuto(QString());
    e.setInsereFond(QString());
    e.setTexte2(QString());
    e.setParamEffet(0);
  };
}

void TFormvid::avantScene() { Lecteur.close(); }

void TFormvid::sceneNonValidee() { RadioButton1Click(); }

void TFormvid::BRetouchClick() { OutilClick(4, QString()); }

void TFormvid::BitBtn4Click() { OutilClick(3, Edit1->text()); }

void TFormvid::BitBtn6Click() { BibliothequeClick(); }

int OuvreDialogueVideo(Contexte& contexte) {
  TFormvid dialogue(contexte, DialogueElement::proprietaire(contexte));
  return dialogue.exec();
}

}  // namespace ostrivane::elements
