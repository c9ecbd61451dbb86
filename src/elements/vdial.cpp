#include "elements/vdial.h"

#include <QAbstractItemView>
#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/assistants.h"
#include "dialogs/pagefiles.h"
#include "dialogs/transitions.h"
#include "elements/questionsimage.h"
#include "media/placement.h"
#include "model/etatediteur.h"
#include "model/fenetreprincipale.h"
#include "model/messageboxes.h"
#include "model/vues.h"
#include "platform/errors.h"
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

QLabel* label(QWidget* parent, const QString& text, int x, int y) {
  auto* l = new QLabel(text, parent);
  l->move(x, y + 3);
  return l;
}

QPushButton* button(QWidget* parent, const QString& text, int x, int y, int w = 90) {
  auto* b = new QPushButton(text, parent);
  b->setGeometry(x, y, w, 25);
  return b;
}

QString nombre(int n) { return QString::number(n); }

}  // namespace

// ---- Swatches and the transition list ----

Pastille::Pastille(std::function<quint32()> couleur, QWidget* parent) : QWidget(parent), couleur_(std::move(couleur)) {
  resize(25, 25);
}

void Pastille::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(Qt::black);
  media::PeintCouleur(p, size(), couleur_());
}

void Pastille::mouseReleaseEvent(QMouseEvent*) {
  if (clic) clic();
}

QSize DessinTransition::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize s = QStyledItemDelegate::sizeHint(option, index);
  s.setHeight(18);
  return s;
}

void DessinTransition::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool choisi = option.state & QStyle::State_Selected;
  painter->save();
  painter->fillRect(option.rect, choisi ? option.palette.highlight() : option.palette.base());
  const QImage& image = images_.image(index.row());
  int largeur = 0;
  if (!image.isNull()) {
    QPixmap dessin = QPixmap::fromImage(image);
    dessin.setMask(dessin.createMaskFromColor(QColor(255, 0, 0)));
    painter->drawPixmap(option.rect.left() + 2, option.rect.top(), dessin);
    largeur = image.width();
  }
  painter->setPen(choisi ? option.palette.highlightedText().color() : option.palette.text().color());
  const QRect texte(option.rect.left() + largeur + 8, option.rect.top(), option.rect.width(), option.rect.height());
  painter->drawText(texte, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
  painter->restore();
}

// ---- The dialog ----

const QStringList& TFormVis::vitesses() {
  static const QStringList v{"100", "90", "80", "70", "60", "50", "40", "30", "20", "10",
                             "9",   "8",  "7",  "6",  "5",  "4",  "3",  "2",  "1"};
  return v;
}

const QString& TFormVis::filtreFichiers() {
  static const QString f = QStringLiteral(
      "All (*.bmp,*.jpg,*.jpeg,*.gif,*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf;*.jpg;*.gif;*.jpeg|Bitmaps "
      "(*.bmp)|*.bmp|Icons (*.ico)|*.ico|MetaFiles (*.emf)|*.emf|MetaFiles (*.wmf)|*.wmf|JPeg "
      "(*.jpg,*.jpeg)|*.jpg;*.jpeg|Gif (*.gif,*.giff)|*.gif;*.giff");
  return f;
}

TFormVis::TFormVis(Contexte& contexte, QWidget* owner)
    : DialogueElement(contexte,
                      {QStringLiteral("Place an image"), 430, QStringLiteral("image.htm"), QStringLiteral("image.htm"),
                       QStringLiteral("After clicking on the image"), QStringLiteral("Directly after the image appearance"),
                       QStringLiteral("Reverse transition before next image (ex : up-down becomes down-up).")},
                      owner) {
  setObjectName(QStringLiteral("FormVis"));

  GroupBoxType = new QGroupBox(QStringLiteral("Image Type"), this);
  GroupBoxType->setGeometry(10, 8, 380, 176);
  RadioButton1 = new QRadioButton(QStringLiteral("Choose an image"), GroupBoxType);
  RadioButton1->setGeometry(10, 20, 300, 20);
  Edit1 = new QLineEdit(GroupBoxType);
  Edit1->setGeometry(30, 42, 300, 21);
  Edit1->setReadOnly(true);
  BitBtn1 = button(GroupBoxType, QStringLiteral("..."), 336, 40, 34);
  RadioButton2 = new QRadioButton(QStringLiteral("Create a gradient image"), GroupBoxType);
  RadioButton2->setGeometry(10, 70, 300, 20);
  ComboBox6 = new QComboBox(GroupBoxType);
  ComboBox6->setGeometry(30, 94, 150, 22);
  PaintBox2 = new Pastille([this] { return etat_.Couleur2; }, GroupBoxType);
  PaintBox2->setObjectName(QStringLiteral("PaintBox2"));
  PaintBox2->move(190, 92);
  PaintBox3 = new Pastille([this] { return etat_.Couleur3; }, GroupBoxType);
  PaintBox3->setObjectName(QStringLiteral("PaintBox3"));
  PaintBox3->move(222, 92);
  RadioButton3 = new QRadioButton(QStringLiteral("Create a solid image"), GroupBoxType);
  RadioButton3->setGeometry(10, 124, 170, 20);
  PaintBox1 = new Pastille([this] { return etat_.Couleur1; }, GroupBoxType);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->move(190, 122);
  RadioButton4 = new QRadioButton(QStringLiteral("Make previous image disappear and restore background"), GroupBoxType);
  RadioButton4->setGeometry(10, 150, 365, 20);

  Panel = new QWidget(this);
  Panel->setGeometry(420, 30, 121, 113);
  Panel->setAutoFillBackground(true);
  Image1 = new ImageControl(Panel);
  Image1->setGeometry(2, 2, 116, 108);

  auto* apparence = new QGroupBox(QStringLiteral("Appearance - Disappearance"), this);
  apparence->setGeometry(10, 190, 680, 120);
  label(apparence, QStringLiteral("Filter:"), 10, 22);
  ComboBox5 = new QComboBox(apparence);
  ComboBox5->setGeometry(70, 22, 170, 22);
  label(apparence, QStringLiteral("Transition effect:"), 250, 22);
  ComboBox3 = new QComboBox(apparence);
  ComboBox3->setGeometry(360, 22, 300, 22);
  ComboBox3->setItemDelegate(new DessinTransition(contexte.transitions, ComboBox3));
  label(apparence, QStringLiteral("Speed:"), 10, 52);
  ComboBox4 = new QComboBox(apparence);
  ComboBox4->setGeometry(70, 52, 60, 22);
  ComboBox4->addItems(vitesses());
  label(apparence, QStringLiteral("Pause after display:"), 140, 52);
  Edit7 = new QLineEdit(apparence);
  Edit7->setGeometry(260, 52, 44, 21);
  label(apparence, QStringLiteral("second(s)"), 308, 52);
  CheckBox1 = new QCheckBox(QStringLiteral("Stretch"), apparence);
  CheckBox1->setGeometry(380, 52, 80, 20);
  Label10 = label(apparence, QStringLiteral("Lines:"), 380, 52);
  Edit8 = new QLineEdit(apparence);
  Edit8->setGeometry(424, 52, 40, 21);
  BVisualis = button(apparence, QStringLiteral("Preview"), 570, 52);
  CheckBox2 = new QCheckBox(QStringLiteral("Automatic disappearance when changing pages or columns"), apparence);
  CheckBox2->setGeometry(10, 78, 500, 20);
  CheckBox4 = new QCheckBox(QStringLiteral("Insert this image in the background."), apparence);
  CheckBox4->setGeometry(10, 98, 500, 20);

  GroupBoxPosition->move(10, 320);
  GroupBoxAction->move(250, 320);

  OKBtn->move(590, 14);
  BRetouch = button(this, QStringLiteral("Draw"), 590, 44, 80);
  BitBtn2 = button(this, QStringLiteral("Scan"), 590, 74, 80);
  BitBtn3 = button(this, QStringLiteral("Library"), 590, 104, 80);
  BoutonAide->setObjectName(QStringLiteral("BitBtn4"));
  BoutonAide->move(590, 134);
  CancelBtn->move(590, 164);
  ajusteTaille(490);
  for (Pastille* p : {PaintBox1, PaintBox2, PaintBox3}) p->clic = [this, p] { guarded([this, p] { PaintBox2Click(p); }); };

  connect(RadioButton1, &QRadioButton::clicked, this, [this] { guarded([this] { RadioButton1Click(); }); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { guarded([this] { RadioButton2Click(); }); });
  connect(RadioButton3, &QRadioButton::clicked, this, [this] { guarded([this] { RadioButton3Click(); }); });
  connect(RadioButton4, &QRadioButton::clicked, this, [this] { guarded([this] { RadioButton4Click(); }); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
  connect(ComboBox6, &QComboBox::activated, this, [this] { guarded([this] { ComboBox6Change(); }); });
  connect(ComboBox5, &QComboBox::activated, this, [this] { guarded([this] { ComboBox5Change(); }); });
  connect(ComboBox3, &QComboBox::activated, this, [this] { guarded([this] { ComboBox3Change(); }); });
  connect(BRetouch, &QPushButton::clicked, this, [this] { guarded([this] { BRetouchClick(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn3Click(); }); });
}

bool TFormVis::fond() const { return etat_.LigneCourante == geFond; }

media::PictureContext TFormVis::contexteImage() { return media::PictureContext{etat_.Langue, media::DriveCells(etat_), cellules_}; }

bool TFormVis::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
    guarded([this] { BitBtn1Click(); });
    return true;
  }
  return DialogueElement::eventFilter(watched, event);
}

// ---- Activation ----

void TFormVis::remplitListes() {
  RemplitTransitions(*ComboBox3, etat_.Langue, contexte_.transitions);
  RemplitFiltres(etat_.Langue, *ComboBox5);
  RemplitActions(etat_.Langue, *ComboBox2);
  RemplitDegrades(etat_.Langue, *ComboBox6);
}

void TFormVis::prepare() {
  description_.aideFrancaise = fond() ? QStringLiteral("disparition.htm") : QStringLiteral("image.htm");
  description_.aideAnglaise = fond() ? QStringLiteral("background.htm") : QStringLiteral("image.htm");
  Image1->clearPicture();
  // Every picture of a row shares the row's rectangle: the edits show it, not the record's.
  const QRect r = rectangleLigne();
  RectangleLigne = {r.x(), r.y(), r.width(), r.height()};
  montreRectangleLigne();
}

void TFormVis::nouveau() {
  Edit7->setText(QStringLiteral("0"));
  for (QComboBox* liste : {ComboBox3, ComboBox4, ComboBox5, ComboBox6}) liste->setCurrentIndex(liste->count() > 0 ? 0 : -1);
  RadioButton1->setChecked(true);
  genre_ = Genre::Fichier;
}

void TFormVis::InitVisuel() {
  const TEnregElement& e = etat_.TamponAct;
  selectionneTexte(*ComboBox3, e.Effet());
  selectionneTexte(*ComboBox4, QString::number(e.Vitesse()));
  selectionneTexte(*ComboBox5, e.Filtre());
  montreAction(e);
  Edit7->setText(floatToStr(e.Pause()));
  ComboBox6->setCurrentIndex(ComboBox6->count() > 0 ? 0 : -1);
  CheckBox4->setChecked(TEnregElement::oui(e.InsereFond()));
  CheckBox2->setChecked(TEnregElement::oui(e.DisparitionAuto()));
  (TEnregElement::oui(e.ApresClic()) ? RadioButton5 : RadioButton6)->setChecked(true);
  Edit8->setText(QString::number(e.ParamEffet()));
  const QString nom = e.Nom();
  if (nom == etat_.Traduction(120)) {
    etat_.Couleur1 = quint32(VueImage(e).couleur1());
    RadioButton3Click();
  } else if (nom == etat_.Traduction(121)) {
    etat_.Couleur2 = quint32(VueImage(e).couleur1());
    etat_.Couleur3 = quint32(VueImage(e).couleur2());
    selectionneTexte(*ComboBox6, VueImage(e).degrade());
    RadioButton2Click();
  } else if (nomDisparition(nom, etat_.Langue)) {
    RadioButton4->setChecked(true);
    RadioButton4Click();
  } else {
    Edit1->setText(nom);
    RadioButton1Click();
  }
}

void TFormVis::changements() {
  ComboBox2Change();
  ComboBox3Change();
  repeintPastilles();
  if (!fond()) return;
  // The background covers the page: no rectangle of its own, no insertion, no disappearance.
  setWindowTitle(etat_.Traduction(etat_.ModeModif ? 463 : 462));
  CheckBox4->setEnabled(false);
  CheckBox2->setEnabled(false);
  RadioButton4->setText(etat_.Traduction(109));
  RectangleLigne = {0, 0, etat_.LargeurPage, etat_.HauteurPage};
  Edit2->setText(QStringLiteral("0"));
  Edit3->setText(QStringLiteral("0"));
  Edit2->hide();
  Edit3->hide();
  Edit4->setText(nombre(etat_.LargeurPage));
  Edit5->setText(nombre(etat_.HauteurPage));
  Edit4->setEnabled(false);
  Edit5->setEnabled(false);
  Button1->hide();
  BVisualis->show();
}

// ---- The four kinds ----

void TFormVis::activeGenre(QRadioButton* bouton) {
  bouton->setChecked(true);
  bouton->setFocus();
  Edit2->setEnabled(true);
  Edit3->setEnabled(true);
  Edit4->setEnabled(!fond());
  Edit5->setEnabled(!fond());
  BVisualis->show();
  Button1->setVisible(!fond());
}

void TFormVis::RadioButton1Click() {
  genre_ = Genre::Fichier;
  activeGenre(RadioButton1);
  if (Edit1->text().isEmpty()) {
    BitBtn1Click();
    return;
  }
  media::PictureContext c = contexteImage();
  media::PlaceImage(c, *Panel, Edit1->text(), *Image1, ComboBox5->currentText());
}

void TFormVis::dessineSpecial(int texte) {
  Panel->update();
  Image1->setGeometry(2, 2, Panel->width() - 5, Panel->height() - 5);
  Image1->clearPicture();
  TailleDefaut();
  media::PictureContext c = contexteImage();
  const bool degrade = texte == 121;
  media::AfficheImage(c, etat_.Traduction(texte), *Image1, QString(), QString(), degrade ? etat_.Couleur2 : etat_.Couleur1,
                      degrade ? etat_.Couleur3 : etat_.Couleur1, ComboBox6->currentText(), ComboBox5->currentText());
  Image1->update();
  repeintPastilles();
}

void TFormVis::RadioButton2Click() {
  genre_ = Genre::Degrade;
  activeGenre(RadioButton2);
  dessineSpecial(121);
}

void TFormVis::RadioButton3Click() {
  genre_ = Genre::Uni;
  activeGenre(RadioButton3);
  dessineSpecial(120);
}

void TFormVis::cacheApercu() {
  genre_ = Genre::Disparition;
  RadioButton4->setChecked(true);
  Panel->update();
  Image1->clearPicture();
  Button1->hide();
  BVisualis->hide();
  for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5}) e->setEnabled(false);
}

void TFormVis::repli() {
  if (!Edit1->text().isEmpty())
    RadioButton1Click();
  else
    RadioButton3Click();
}

void TFormVis::RadioButton4Click() {
  if (fond()) {
    cacheApercu();
    return;
  }
  const QRect ligne = rectangleLigne();
  if (ligne.width() == 0 || ligne.height() == 0) {
    MessageOk(etat_.Traduction(443));
    repli();
    return;
  }
  RadioButton4->setFocus();
  // A visible picture earlier in the row: the texts of disappear cells are those of the language in use.
  const QString disparait = etat_.Traduction(kTexteDisparition);
  const QString disparaitFond = etat_.Traduction(kTexteDisparitionFond);
  bool trouve = false;
  for (int colonne = 1; colonne < etat_.ColonneCourante && !trouve; ++colonne) {
    const QString texte = contexte_.fenetre.cellule(colonne, etat_.LigneCourante);
    trouve = !texte.isEmpty() && texte != disparait && texte != disparaitFond;
  }
  if (trouve) {
    cacheApercu();
  } else {
    MessageOk(etat_.Traduction(443));
    repli();
  }
}

void TFormVis::TailleDefaut() {
  if (RectangleLigne.Largeur != 0) return;
  const QRect r = Image1->geometry();
  RectangleLigne = {r.x(), r.y(), r.width(), r.height()};
  montreRectangleLigne();
}

void TFormVis::montreRectangleLigne() {
  montreRectangle(clampedRect(RectangleLigne.Gauche, RectangleLigne.Haut, RectangleLigne.Largeur, RectangleLigne.Hauteur));
}

void TFormVis::centre(int largeur, int hauteur) {
  RectangleLigne = {divTrunc(etat_.LargeurPage - largeur, 2), divTrunc(etat_.HauteurPage - hauteur, 2), largeur, hauteur};
  montreRectangleLigne();
}

// ---- Choosing a file ----

void TFormVis::BitBtn1Click() {
  FileDialogRequest demande;
  demande.filter = filtreFichiers();
  if (const std::optional<QString> choisi = ui().fileDialog(demande)) ChoisitFichier(winfs::absolute(*choisi).mid(2));
}

void TFormVis::choixFichier(const QString& chemin) { ChoisitFichier(winfs::absolute(chemin).mid(2)); }

void TFormVis::ChoisitFichier(const QString& sansLecteur) {
  Image1->clearPicture();
  Edit1->setText(sansLecteur);
  // A picture that cannot be shown gives no size to fit the row to.
  cellules_.LargeurImage = cellules_.HauteurImage = 0;
  RadioButton1Click();
  if (fond()) return;
  const int largeur = cellules_.LargeurImage, hauteur = cellules_.HauteurImage;
  if (largeur <= 0 || hauteur <= 0) return;
  if (RectangleLigne.Largeur == 0) {
    centre(largeur, hauteur);
    return;
  }
  if (largeur == RectangleLigne.Largeur && hauteur == RectangleLigne.Hauteur) return;
  const QChar b(' ');
  MessageEtirer = etat_.Traduction(405) + b + nombre(largeur) + b + etat_.Traduction(406) + b + nombre(hauteur) + b +
                  etat_.Traduction(407) + b + etat_.Traduction(408) + b + nombre(RectangleLigne.Largeur) +
                  etat_.Traduction(409) + b + nombre(RectangleLigne.Hauteur) + etat_.Traduction(410);
  if (DemandeEtirer(MessageEtirer, this) == ModalResult::No) centre(largeur, hauteur);
}

// ---- Colours, filter, transition ----

void TFormVis::repeintPastilles() {
  for (Pastille* p : {PaintBox1, PaintBox2, PaintBox3}) p->update();
}

void TFormVis::PaintBox2Click(Pastille* pastille) {
  quint32& couleur = pastille == PaintBox1 ? etat_.Couleur1 : pastille == PaintBox2 ? etat_.Couleur2 : etat_.Couleur3;
  const std::optional<quint32> choisie = ui().colourDialog(couleur);
  if (!choisie) return;
  couleur = *choisie;
  if (pastille == PaintBox1)
    RadioButton3Click();
  else
    RadioButton2Click();
}

void TFormVis::ComboBox6Change() { RadioButton2Click(); }

void TFormVis::ComboBox5Change() {
  BusyCursor sablier;
  switch (genre_) {
    case Genre::Fichier: RadioButton1Click(); break;
    case Genre::Degrade: RadioButton2Click(); break;
    case Genre::Uni: RadioButton3Click(); break;
    case Genre::Disparition: break;
  }
}

void TFormVis::ComboBox3Change() { MontreSelonEffet(etat_, ComboBox3->currentText(), *CheckBox1, *Edit8, *Label10); }

// ---- OK and the stage ----

bool TFormVis::valide() {
  if (genre_ == Genre::Fichier && Edit1->text().isEmpty()) {
    MessageOk(etat_.Traduction(0));
    BitBtn1->setFocus();
    return false;
  }
  if (RectangleLigne.Largeur == 0 || RectangleLigne.Hauteur == 0) {
    MessageOk(etat_.Traduction(1));
    Edit3->setFocus();
    return false;
  }
  if (fond()) return true;
  const QRect saisi = rectangleEdits();
  const QRect ligne = clampedRect(RectangleLigne.Gauche, RectangleLigne.Haut, RectangleLigne.Largeur, RectangleLigne.Hauteur);
  if (saisi == ligne) return true;
  const QChar b(' ');
  const Rectangle& r = RectangleLigne;
  MessageEtirer = etat_.Traduction(411) + b + Edit2->text() + etat_.Traduction(412) + b + Edit3->text() +
                  etat_.Traduction(413) + b + Edit4->text() + etat_.Traduction(414) + b + Edit5->text() +
                  etat_.Traduction(415) + b + nombre(r.Gauche) + etat_.Traduction(412) + b + nombre(r.Haut) +
                  etat_.Traduction(413) + b + nombre(r.Largeur) + etat_.Traduction(414) + b + nombre(r.Hauteur) +
                  etat_.Traduction(416);
  if (DemandePositions(MessageEtirer, this) == ModalResult::No)
    montreRectangleLigne();
  else
    RectangleLigne = {saisi.x(), saisi.y(), saisi.width(), saisi.height()};
  return true;
}

QString TFormVis::nomElement() const {
  switch (genre_) {
    case Genre::Uni: return etat_.Traduction(120);
    case Genre::Degrade: return etat_.Traduction(121);
    case Genre::Disparition: return etat_.Traduction(fond() ? 123 : 122);
    case Genre::Fichier: break;
  }
  return Edit1->text();
}

QString TFormVis::texteGrille(const QString& nom) const { return genre_ == Genre::Fichier ? winfs::fileName(nom) : nom; }

DialogueElement::Champs TFormVis::champs() {
  const int vitesse = strToInt(ComboBox4->currentText());
  const double pause = pauseEdit(*Edit7);
  const QRect r = rectangleEdits();
  const int paramEffet = ValeurParamEffet(etat_.Langue, *ComboBox3, *Edit8, *CheckBox1);
  const bool degrade = genre_ == Genre::Degrade;
  const quint32 valeur1 = degrade ? etat_.Couleur2 : etat_.Couleur1, valeur2 = etat_.Couleur3;
  return [=, this](TEnregElement& e) {
    e.setEffet(ComboBox3->currentText());
    e.setFiltre(ComboBox5->currentText());
    e.setVitesse(vitesse);
    e.setPause(pause);
    champsRectangle(e, r);
    setRowRectangle(etat_, e);
    champsAction(e);
    e.setInsereFond(TEnregElement::ouiNon(CheckBox4->isChecked()));
    e.setDisparitionAuto(TEnregElement::ouiNon(CheckBox2->isChecked()));
    VueImage image(e);
    image.setCouleurs(qint32(valeur1), qint32(valeur2));
    if (degrade) image.setDegrade(ComboBox6->currentText());
    e.setTexte2(QString());
    e.setParamEffet(paramEffet);
  };
}

void TFormVis::sceneNonValidee() {
  if (!etat_.ModeModif) return;
  FormActivate();
  etat_.LibelleCellule = texteGrille(nomElement());
  contexte_.fenetre.setCellule(etat_.ColonneCourante, etat_.LigneCourante, etat_.LibelleCellule);
}

void TFormVis::apresScene() { repeintPastilles(); }

// ---- Tools ----

void TFormVis::BRetouchClick() { OutilClick(0, Edit1->text()); }
void TFormVis::BitBtn2Click() { OutilClick(1, QString()); }
void TFormVis::BitBtn3Click() { BibliothequeClick(); }

int OuvreDialogueImage(Contexte& contexte) {
  TFormVis dialogue(contexte, DialogueElement::proprietaire(contexte));
  return dialogue.exec();
}

}  // namespace ostrivane::elements
