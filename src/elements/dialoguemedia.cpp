#include "elements/dialoguemedia.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <climits>

#include "media/lookup.h"
#include "media/mediaopen.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "model/vues.h"
#include "platform/errorguard.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;

BarreLecteur::BarreLecteur(QWidget* parent) : QWidget(parent) {
  const std::pair<QPushButton**, QStyle::StandardPixmap> boutons[] = {
      {&Lecture, QStyle::SP_MediaPlay}, {&Arret, QStyle::SP_MediaStop}, {&Precedent, QStyle::SP_MediaSkipBackward}};
  int x = 0;
  for (const auto& [bouton, icone] : boutons) {
    *bouton = new QPushButton(style()->standardIcon(icone), QString(), this);
    (*bouton)->setGeometry(x, 0, 28, 24);
    x += 29;
  }
  resize(x, 24);
  connect(Lecture, &QPushButton::clicked, this, [this] { if (clic) clic(Bouton::Lecture); });
  connect(Arret, &QPushButton::clicked, this, [this] { if (clic) clic(Bouton::Arret); });
  connect(Precedent, &QPushButton::clicked, this, [this] { if (clic) clic(Bouton::Precedent); });
}

DialogueMedia::DialogueMedia(Contexte& contexte, const Description& description, const Fichiers& fichiers, QWidget* owner)
    : DialogueElement(contexte, description, owner), fichiers_(fichiers) {
  GroupBoxFichier = new QGroupBox(this);
  RadioButton1 = new QRadioButton(GroupBoxFichier);
  RadioButton1->setChecked(true);
  Edit1 = new QLineEdit(GroupBoxFichier);
  Edit1->setEnabled(false);
  BitBtn1 = new QPushButton(QStringLiteral("..."), GroupBoxFichier);
  RadioButton4 = new QRadioButton(GroupBoxFichier);
  LabelDebut = new QLabel(QStringLiteral("Start:"), GroupBoxFichier);
  LabelFin = new QLabel(QStringLiteral("End:"), GroupBoxFichier);
  SpinEdit1 = new QSpinBox(GroupBoxFichier);
  SpinEdit2 = new QSpinBox(GroupBoxFichier);
  SpinEdit3 = new QSpinBox(GroupBoxFichier);
  // Until a file is open nothing bounds the values: a stored excerpt loads as it is.
  for (QSpinBox* s : {SpinEdit1, SpinEdit2, SpinEdit3}) s->setRange(0, INT_MAX);
  BitBtn2 = new QPushButton(QStringLiteral("<"), GroupBoxFichier);
  BitBtn3 = new QPushButton(QStringLiteral("<"), GroupBoxFichier);
  Panel = new QWidget(GroupBoxFichier);
  MediaPlayer1 = new BarreLecteur(GroupBoxFichier);
  montreExtrait(false);
  BRetouch = new QPushButton(QStringLiteral("Record"), this);

  MediaPlayer1->clic = [this](BarreLecteur::Bouton b) { guarded([this, b] { MediaPlayer1Click(b); }); };
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { guarded([this] { SpinEdit1Change(); }); });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { guarded([this] { SpinEdit2Change(); }); });
  connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { guarded([this] { SpinEdit3Change(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn3Click(); }); });
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { guarded([this] { RadioButton1Click(); }); });
  connect(RadioButton4, &QRadioButton::clicked, this, [this] { guarded([this] { RadioButton4Click(); }); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
  connect(BRetouch, &QPushButton::clicked, this, [this] { guarded([this] { BRetouchClick(); }); });
  compteur_.setInterval(100);
  compteur_.setOnTimer([this] { suitLecture(); });
}

void DialogueMedia::suitLecture() {
  const bool joue = Lecteur.isOpen() && Lecteur.mode() == MediaDevice::Mode::Playing;
  if (!joue) compteur_.setEnabled(false);
  if (!Lecteur.isOpen()) return;
  // Shown only: the counter's own change seeks the player.
  const QSignalBlocker bloque(SpinEdit3);
  SpinEdit3->setValue(int(std::min<qint64>(Lecteur.position(), INT_MAX)));
}

void DialogueMedia::rangeBoutons(int y, std::initializer_list<QPushButton*> boutons) {
  int x = 10;
  for (QPushButton* b : boutons) {
    b->setGeometry(x, y, 80, 25);
    x += 90;
  }
  ajusteTaille(y + 35);
}

DialogueMedia::~DialogueMedia() {
  compteur_.setEnabled(false);
  Lecteur.close();
}

void DialogueMedia::nouveau() {
  for (QComboBox* liste : listes_) liste->setCurrentIndex(liste->count() > 0 ? 0 : -1);
  RadioButton1->setChecked(true);
  RadioButton6->setChecked(true);
}

bool DialogueMedia::estFichier() const { return RadioButton1->isChecked(); }

int DialogueMedia::longueur() const { return int(std::min<qint64>(Lecteur.length(), INT_MAX)); }

std::optional<QString> DialogueMedia::demandeFichier() {
  FileDialogRequest demande;
  demande.title = fichiers_.titre;
  demande.filter = fichiers_.filtre;
  const std::optional<QString> choisi = ui().fileDialog(demande);
  if (!choisi) return std::nullopt;
  return winfs::absolute(*choisi).mid(2);
}

bool DialogueMedia::ouvreFichier() {
  const bool ouvert = media::AfficheMedia(media::DriveCells(etat_), etat_.Langue, Edit1->text(), Lecteur, QString(),
                                          QString(), Panel) &&
                      Lecteur.isOpen();
  if (!ouvert) Lecteur.close();
  montreExtrait(ouvert);
  return ouvert;
}

void DialogueMedia::bornes() {
  const int borne = longueur() > 0 ? longueur() : kBorneSansLongueur;
  for (QSpinBox* s : {SpinEdit1, SpinEdit2, SpinEdit3}) s->setMaximum(borne);
}

void DialogueMedia::extraitEntier() {
  bornes();
  SpinEdit1->setValue(0);
  SpinEdit3->setValue(0);
  SpinEdit2->setValue(SpinEdit2->maximum());
}

void DialogueMedia::montreExtrait(bool visible) {
  for (QWidget* w : std::initializer_list<QWidget*>{LabelDebut, SpinEdit1, LabelFin, SpinEdit2, BitBtn2, BitBtn3, SpinEdit3,
                                                    MediaPlayer1})
    w->setVisible(visible);
}

// ---- The player and the excerpt ----

void DialogueMedia::MediaPlayer1Click(BarreLecteur::Bouton bouton) {
  switch (bouton) {
    case BarreLecteur::Bouton::Lecture:
      Lecteur.setNotify(false);
      Lecteur.play();
      compteur_.setEnabled(true);
      break;
    case BarreLecteur::Bouton::Arret:
      compteur_.setEnabled(false);
      Lecteur.stop();
      SpinEdit3->setEnabled(true);
      SpinEdit3->setValue(int(Lecteur.position()));
      break;
    case BarreLecteur::Bouton::Precedent:
      compteur_.setEnabled(false);
      Lecteur.setNotify(true);
      Lecteur.stop();
      Lecteur.setPosition(0);
      // The rewind's completion is what the device notifies.
      MediaPlayer1Notify();
      break;
  }
}

void DialogueMedia::MediaPlayer1Notify() {
  SpinEdit3->setEnabled(true);
  SpinEdit3->setValue(0);
  SpinEdit3Change();
}

void DialogueMedia::SpinEdit3Change() {
  if (!Lecteur.isOpen() || Lecteur.mode() == MediaDevice::Mode::Playing) return;
  const int longueurFichier = longueur();
  if (longueurFichier > 0 && SpinEdit3->value() >= longueurFichier) SpinEdit3->setValue(longueurFichier - 1);
  Lecteur.setPosition(SpinEdit3->value());
}

void DialogueMedia::SpinEdit1Change() {
  if (longueur() > 0 && SpinEdit1->value() > longueur()) SpinEdit1->setValue(longueur());
}

void DialogueMedia::SpinEdit2Change() {
  if (longueur() > 0 && SpinEdit2->value() > longueur()) SpinEdit2->setValue(longueur());
}

void DialogueMedia::BitBtn2Click() { SpinEdit1->setValue(int(Lecteur.position())); }

void DialogueMedia::BitBtn3Click() { SpinEdit2->setValue(int(Lecteur.position())); }

// ---- OK ----

bool DialogueMedia::valideFichier(int texteVide) {
  if (!estFichier()) return true;
  if (Edit1->text().isEmpty()) {
    MessageOk(etat_.Traduction(texteVide));
    BitBtn1->setFocus();
    return false;
  }
  if (SpinEdit1->value() == SpinEdit2->value()) {
    MessageOk(etat_.Traduction(440));
    SpinEdit2->setFocus();
    return false;
  }
  return true;
}

QString DialogueMedia::nomElement() const {
  return estFichier() ? Edit1->text() : etat_.Traduction(fichiers_.special);
}

QString DialogueMedia::texteGrille(const QString& nom) const { return estFichier() ? winfs::fileName(nom) : nom; }

void DialogueMedia::placeFichier(const QString& titre, QRect groupe, const QString& libelle, int largeurLibelle,
                                 int xEdit) {
  GroupBoxFichier->setTitle(titre);
  GroupBoxFichier->setGeometry(groupe);
  RadioButton1->setText(libelle);
  RadioButton1->setGeometry(10, 20, largeurLibelle, 20);
  Edit1->setGeometry(xEdit, 20, 394 - xEdit, 21);
  BitBtn1->setGeometry(398, 18, 30, 25);
}

void DialogueMedia::placeExtrait(QPoint debut, QPoint fin) {
  const auto place = [](QLabel* libelle, QSpinBox* valeur, QPushButton* position, QPoint p) {
    libelle->move(p);
    valeur->setGeometry(p.x() + 40, p.y() - 3, 90, 22);
    position->setGeometry(p.x() + 134, p.y() - 4, 26, 24);
  };
  place(LabelDebut, SpinEdit1, BitBtn2, debut);
  place(LabelFin, SpinEdit2, BitBtn3, fin);
}

void DialogueMedia::montreFichier(const TEnregElement& e) {
  if (e.Nom() != etat_.Traduction(fichiers_.special)) {
    Edit1->setText(e.Nom());
    RadioButton1Click();
    const VueMedia<const TEnregElement> media(e);
    SpinEdit1->setValue(media.debut());
    SpinEdit2->setValue(media.fin());
  } else {
    RadioButton4->setChecked(true);
    RadioButton4Click();
  }
}

void DialogueMedia::champsMedia(TEnregElement& e) const {
  champsAction(e);
  if (e.NomAction() == etat_.Traduction(280)) e.setTransitionInverse(kNon);
  const bool fichier = estFichier();
  VueMedia<TEnregElement>(e).setExtrait(fichier ? std::min(SpinEdit1->value(), SpinEdit2->value()) : 0,
                                        fichier ? std::max(SpinEdit1->value(), SpinEdit2->value()) : 0);
}

}  // namespace ostrivane::elements
