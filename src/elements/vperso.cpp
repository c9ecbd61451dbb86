#include "elements/vperso.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "dialogs/assistants.h"
#include "media/mediaopen.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "model/vues.h"
#include "platform/errorguard.h"
#include "platform/mediadevice.h"
#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;

const QString& Tformperso::filtreSons() {
  static const QString f = QStringLiteral("Music (*.wav)|*.WAV|Musique (*.mid)|*.MID");
  return f;
}

Tformperso::Tformperso(Contexte& contexte, QWidget* owner)
    : DialogueBande(contexte,
                    {QStringLiteral("Create a Character"), 434, QStringLiteral("personnage.htm"),
                     QStringLiteral("characters.htm"), QStringLiteral("After clicking on the character"),
                     QStringLiteral("After the character has finished playing"),
                     QStringLiteral("Reverse transition before next image")},
                    {QStringLiteral("Character"), QStringLiteral("Global image:"),
                     QStringLiteral("Make previous character disappear and restore background"),
                     QStringLiteral("Automatic disappearance when changing pages or columns"),
                     QStringLiteral("Insert this image in the background"), 445},
                    QStringLiteral("Number of images:"), owner),
      son_(std::make_unique<MediaDevice>()) {
  setObjectName(QStringLiteral("formperso"));
  auto* libelle = new QLabel(QStringLiteral("Sound/Voice:"), GroupBoxFichier);
  libelle->move(130, 97);
  Edit9 = new QLineEdit(GroupBoxFichier);
  Edit9->setGeometry(210, 96, 130, 21);
  Edit9->setReadOnly(true);
  BitBtn4 = new QPushButton(QStringLiteral("..."), GroupBoxFichier);
  BitBtn4->setGeometry(346, 94, 34, 25);

  MediaPlayer1 = new QWidget(this);
  MediaPlayer1->setGeometry(560, 16, 80, 90);
  BoutonJoue = new QPushButton(QStringLiteral("Play"), MediaPlayer1);
  BoutonJoue->setGeometry(0, 0, 80, 25);
  BoutonArrete = new QPushButton(QStringLiteral("Stop"), MediaPlayer1);
  BoutonArrete->setGeometry(0, 30, 80, 25);
  BoutonDebut = new QPushButton(QStringLiteral("Previous"), MediaPlayer1);
  BoutonDebut->setGeometry(0, 60, 80, 25);
  MediaPlayer1->hide();

  ComboBox1 = new QComboBox(GroupBoxApparence);
  ComboBox1->setGeometry(230, 52, 230, 22);
  SpinEdit1 = new QSpinBox(GroupBoxApparence);
  SpinEdit1->setGeometry(470, 52, 60, 22);
  SpinEdit1->setRange(1, 100);
  SpinEdit1->setValue(1);

  BitBtn3 = new QPushButton(QStringLiteral("Record"), this);
  BitBtn3->setGeometry(710, 74, 80, 25);
  BoutonAide->setObjectName(QStringLiteral("BitBtn7"));
  ajusteTaille(440);

  connect(BitBtn4, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn4Click(); }); });
  connect(ComboBox1, &QComboBox::activated, this, [this] { guarded([this] { ComboBox1Change(); }); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn3Click(); }); });
  connect(BoutonJoue, &QPushButton::clicked, this, [this] { guarded([this] { son_->play(); }); });
  connect(BoutonArrete, &QPushButton::clicked, this, [this] { guarded([this] { son_->stop(); }); });
  connect(BoutonDebut, &QPushButton::clicked, this, [this] { guarded([this] { son_->setPosition(0); }); });
}

Tformperso::~Tformperso() = default;

void Tformperso::remplitListes() {
  DialogueBande::remplitListes();
  RemplitModesPerso(etat_.Langue, *ComboBox1);
}

void Tformperso::nouveau() {
  DialogueBande::nouveau();
  ComboBox1->setCurrentIndex(ComboBox1->count() > 1 ? 1 : -1);
}

void Tformperso::changements() {
  DialogueBande::changements();
  ComboBox1Change();
}

void Tformperso::InitPerso() {
  initBande();
  const TEnregElement& e = etat_.TamponAct;
  const VuePersonnage perso(e);
  Edit9->setText(perso.son());
  if (!Edit9->text().isEmpty()) ouvreSon();
  selectionneTexte(*ComboBox1, perso.modeJeu());
  SpinEdit1->setValue(perso.repetitions());
  initGenre();
}

void Tformperso::ouvreSon() {
  MediaPlayer1->show();
  media::AfficheMedia(media::DriveCells(etat_), etat_.Langue, Edit9->text(), *son_, QStringLiteral("Vperso1"),
                      QStringLiteral("Vperso2"), Panel);
}

void Tformperso::BitBtn4Click() {
  FileDialogRequest demande;
  demande.filter = filtreSons();
  demande.title = QStringLiteral("Choix du film vidéo");
  if (const std::optional<QString> choisi = ui().fileDialog(demande)) {
    Edit9->setText(winfs::absolute(*choisi).mid(2));
    ouvreSon();
    ComboBox1->setCurrentIndex(0);
    SpinEdit1->hide();
  } else {
    // Cancelling the sound dialog is how the author takes the sound away.
    son_->close();
    Edit9->clear();
    MediaPlayer1->hide();
  }
}

void Tformperso::ComboBox1Change() { SpinEdit1->setVisible(ComboBox1->currentIndex() == 1); }

bool Tformperso::valide() {
  if (!valideBande()) return false;
  if (Edit9->text().isEmpty() && ComboBox1->currentIndex() == 0) {
    MessageOk(etat_.Traduction(87));
    BitBtn1->setFocus();
    return false;
  }
  return true;
}

DialogueElement::Champs Tformperso::champs() {
  const int vitesse = strToInt(ComboBox4->currentText());
  const QRect r = rectangleEdits();
  return [=, this](TEnregElement& e) {
    champsBande(e, r, vitesse);
    VuePersonnage perso(e);
    perso.setRepetitions(SpinEdit1->value());
    perso.setSon(Edit9->text());
    perso.setModeJeu(ComboBox1->currentText());
  };
}

void Tformperso::avantScene() { son_->close(); }

void Tformperso::sceneNonValidee() {
  if (genreFichier() && !Edit1->text().isEmpty()) RadioButton1Click();
  if (!Edit9->text().isEmpty()) ouvreSon();
}

void Tformperso::BitBtn3Click() { OutilClick(2, QString()); }

int OuvreDialoguePerso(Contexte& contexte) {
  Tformperso dialogue(contexte, DialogueElement::proprietaire(contexte));
  return dialogue.exec();
}

}  // namespace ostrivane::elements
