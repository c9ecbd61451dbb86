#include "elements/vlgt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>

#include "elements/vdial.h"
#include "media/fontstyles.h"
#include "media/lookup.h"
#include "media/textfile.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "model/vues.h"
#include "platform/errorguard.h"
#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

constexpr int kLargeurApercu = 401, kHauteurApercu = 193;

}  // namespace

bool EstTexteSimple(const QString& chemin) { return winfs::extension(chemin).toUpper() != QStringLiteral(".RTF"); }

const QString& TFormLgT::filtreFichiers() {
  static const QString f = QStringLiteral("Text (RTF,TXT)|*.RTF;*.TXT");
  return f;
}

TFormLgT::TFormLgT(Contexte& contexte, QWidget* owner)
    : DialogueElement(contexte,
                      {QStringLiteral("Place a text file"), 437, QStringLiteral("longtexte.htm"), QStringLiteral("long_text.htm"),
                       QString(), QString(), QString()},
                      owner) {
  setObjectName(QStringLiteral("FormLgT"));
  GroupBoxAction->hide();

  libelle(this, QStringLiteral("Note: clicking on long text in a presentation makes the text scroll down."), 10, 6);
  libelle(this, QStringLiteral("Long text disappears automatically when changing pages and/or columns."), 10, 24);
  auto* fichier = new QGroupBox(QStringLiteral("Text from file (.rtf, .txt):"), this);
  fichier->setGeometry(10, 50, 430, 260);
  Edit1 = new QLineEdit(fichier);
  Edit1->setGeometry(10, 22, 370, 21);
  Edit1->setEnabled(false);
  BitBtn2 = new QPushButton(QStringLiteral("..."), fichier);
  BitBtn2->setGeometry(386, 20, 34, 25);
  RichEdit1 = new QTextEdit(fichier);
  RichEdit1->setGeometry(10, 52, kLargeurApercu, kHauteurApercu);
  RichEdit1->setReadOnly(true);
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  auto* police = new QGroupBox(this);
  police->setGeometry(450, 50, 160, 260);
  Fonte.cree(police, 10, 16, [this] { guarded([this] { LabfontClick(); }); });
  // Stacked: the group is narrow.
  Fonte.Labstyle->move(10, 36);
  Fonte.Labtaill->move(10, 56);
  PaintBox1 = new Pastille([this] { return etat_.Couleur1; }, police);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->move(10, 80);
  Label16 = new QLabel(QStringLiteral("To change text attributes, click font name or colors."), police);
  Label16->setWordWrap(true);
  Label16->setGeometry(10, 110, 140, 50);
  libelle(police, QStringLiteral("Background color:"), 10, 170);
  PaintBox2 = new Pastille([this] { return etat_.Couleur2; }, police);
  PaintBox2->setObjectName(QStringLiteral("PaintBox2"));
  PaintBox2->move(120, 168);
  CheckBox1 = new QCheckBox(QStringLiteral("with border"), police);
  CheckBox1->setGeometry(10, 204, 140, 20);
  CheckBox1->setChecked(true);

  GroupBoxPosition->move(10, 316);
  BRetouch = new QPushButton(QStringLiteral("Text editing"), this);
  BRetouch->setGeometry(250, 330, 120, 25);
  OKBtn->move(250, 400);
  BoutonAide->setObjectName(QStringLiteral("BitBtn4"));
  BoutonAide->move(340, 400);
  CancelBtn->setObjectName(QStringLiteral("Annuler"));
  CancelBtn->move(430, 400);
  ajusteTaille(440);

  PaintBox1->clic = [this] { guarded([this] { PaintBox1Click(); }); };
  PaintBox2->clic = [this] { guarded([this] { PaintBox2Click(); }); };
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { guarded([this] { CheckBox1Click(); }); });
  connect(BRetouch, &QPushButton::clicked, this, [this] { guarded([this] { BRetouchClick(); }); });
}

// ---- Activation ----

void TFormLgT::nouveau() {
  Edit2->setText(QStringLiteral("2"));
  Edit3->setText(QStringLiteral("2"));
  media::AfficheFonteGlobale(etat_, *Fonte.Labfont, *Fonte.Labtaill, *Fonte.Labstyle);
  Edit4->setText(QString::number(kLargeurApercu));
  Edit5->setText(QString::number(kHauteurApercu));
  montreGenre();
}

void TFormLgT::InitLongTexte() {
  const TEnregElement& e = etat_.TamponAct;
  const VueTexteLong texte(e);
  CheckBox1->setChecked(texte.cadre());
  montreRectangle(clampedPosition(e));
  etat_.Couleur1 = quint32(texte.couleurTexte());
  etat_.Couleur2 = quint32(texte.couleurFond());
  Fonte.depuis(etat_, e);
  media::AfficheFonteGlobale(etat_, *Fonte.Labfont, *Fonte.Labtaill, *Fonte.Labstyle);
  Edit1->setText(e.Nom());
  chargeApercu();
}

void TFormLgT::changements() {
  CheckBox1Click();
  appliqueFond();
  repeintPastilles();
}

// ---- The preview ----

void TFormLgT::chargeApercu() {
  RichEdit1->clear();
  // A file on no known drive leaves the preview empty; the record is written all the same.
  if (!Edit1->text().isEmpty() && media::ChercheFichier(media::DriveCells(etat_), Edit1->text())) {
    RichEdit1->setCurrentCharFormat(QTextCharFormat());
    media::ChargeFichierTexte(*RichEdit1, media::DriveCells(etat_), etat_.Langue, Edit1->text());
  }
  montreGenre();
}

void TFormLgT::montreGenre() {
  const bool simple = EstTexteSimple(Edit1->text());
  for (QWidget* w : std::initializer_list<QWidget*>{Fonte.Labfont, Fonte.Labstyle, Fonte.Labtaill, Label16, PaintBox1})
    w->setVisible(simple);
  if (simple) {
    appliqueFonte();
    return;
  }
  // Rich text keeps its own formatting: nothing of a plain file shown before stays.
  QPalette palette = RichEdit1->palette();
  palette.setColor(QPalette::Text, RichEdit1->style()->standardPalette().color(QPalette::Text));
  RichEdit1->setPalette(palette);
  RichEdit1->document()->setDefaultFont(font());
}

void TFormLgT::appliqueFonte() {
  // Plain text is all in one font and colour: the document's, not the characters'.
  QTextCursor tout(RichEdit1->document());
  tout.select(QTextCursor::Document);
  QTextCharFormat format;
  format.setFont(etat_.FonteCourante);
  format.setForeground(toQColor(WinColour(etat_.Couleur1)));
  tout.setCharFormat(format);
  RichEdit1->document()->setDefaultFont(etat_.FonteCourante);
  QPalette palette = RichEdit1->palette();
  palette.setColor(QPalette::Text, toQColor(WinColour(etat_.Couleur1)));
  RichEdit1->setPalette(palette);
}

void TFormLgT::appliqueFond() {
  QPalette palette = RichEdit1->palette();
  palette.setColor(QPalette::Base, toQColor(WinColour(etat_.Couleur2)));
  RichEdit1->setPalette(palette);
}

void TFormLgT::repeintPastilles() {
  if (PaintBox1->isVisible()) PaintBox1->update();
  PaintBox2->update();
}

// ---- File, font, colours, border ----

void TFormLgT::BitBtn2Click() {
  FileDialogRequest demande;
  demande.title = QStringLiteral("Choose text file");
  demande.filter = filtreFichiers();
  if (const std::optional<QString> choisi = ui().fileDialog(demande)) choixFichier(*choisi);
}

void TFormLgT::choixFichier(const QString& chemin) {
  Edit1->setText(winfs::absolute(chemin).mid(2));
  chargeApercu();
}

void TFormLgT::LabfontClick() {
  if (ChoisitFonte(etat_)) {
    media::AfficheFonteGlobale(etat_, *Fonte.Labfont, *Fonte.Labtaill, *Fonte.Labstyle);
    if (EstTexteSimple(Edit1->text())) appliqueFonte();
  }
  repeintPastilles();
}

void TFormLgT::PaintBox1Click() {
  if (const std::optional<quint32> c = ui().colourDialog(etat_.Couleur1)) {
    etat_.Couleur1 = *c;
    if (EstTexteSimple(Edit1->text())) appliqueFonte();
  }
  repeintPastilles();
}

void TFormLgT::PaintBox2Click() {
  if (const std::optional<quint32> c = ui().colourDialog(etat_.Couleur2)) {
    etat_.Couleur2 = *c;
    appliqueFond();
  }
  repeintPastilles();
}

void TFormLgT::CheckBox1Click() {
  if (CheckBox1->isChecked()) {
    RichEdit1->setFrameStyle(QFrame::Box | QFrame::Plain);
    RichEdit1->setLineWidth(1);
  } else {
    RichEdit1->setFrameStyle(QFrame::NoFrame);
  }
}

void TFormLgT::BRetouchClick() {
  QString fichier = Edit1->text();
  if (fichier.isEmpty()) {
    MessageOk(etat_.Traduction(422));
  } else if (!media::ChercheFichier(media::DriveCells(etat_), fichier)) {
    // A file found on no drive is no argument to give the editor.
    fichier.clear();
  }
  OutilClick(13, fichier);
}

// ---- OK ----

bool TFormLgT::valide() {
  if (Edit1->text().isEmpty()) {
    MessageOk(etat_.Traduction(86));
    BitBtn2->setFocus();
    return false;
  }
  return true;
}

QString TFormLgT::nomElement() const { return Edit1->text(); }

QString TFormLgT::texteGrille(const QString& nom) const { return winfs::fileName(nom); }

DialogueElement::Champs TFormLgT::champs() {
  const Champs boite = champsBoite(etat_, rectangleEdits(), Fonte);
  return [=, this](TEnregElement& e) {
    boite(e);
    VueTexteLong(e).setCadre(CheckBox1->isChecked());
  };
}

int OuvreDialogueLgT(Contexte& contexte) {
  TFormLgT dialogue(contexte, DialogueElement::proprietaire(contexte));
  return dialogue.exec();
}

}  // namespace ostrivane::elements
