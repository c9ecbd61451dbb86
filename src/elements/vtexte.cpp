#include "elements/vtexte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBlock>
#include <climits>

#include "dialogs/assistants.h"
#include "dialogs/pagefiles.h"
#include "dialogs/transitions.h"
#include "elements/vdial.h"
#include "media/fontstyles.h"
#include "media/textrender.h"
#include "model/commatext.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "model/vues.h"
#include "platform/errors.h"
#include "platform/errorguard.h"
#include "platform/numeric.h"
#include "platform/ui.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;

namespace {

QSpinBox* spin(QWidget* parent, int x, int y) {
  auto* s = new QSpinBox(parent);
  s->setGeometry(x, y, 60, 21);
  s->setRange(INT_MIN, INT_MAX);
  return s;
}

// The memo's lines as its line list counts them: a final line end makes no extra line.
QStringList lignes(QString texte) {
  if (texte.isEmpty()) return {};
  if (texte.endsWith(QLatin1Char('\n'))) texte.chop(1);
  return texte.split(QLatin1Char('\n'));
}

}  // namespace

TFormtext::TFormtext(Contexte& contexte, QWidget* owner)
    : DialogueElement(contexte,
                      {QStringLiteral("Create text"), 433, QStringLiteral("texte.htm"), QStringLiteral("text.htm"),
                       QStringLiteral("After clicking on the text"), QStringLiteral("After the text has appeared"),
                       QStringLiteral("Reverse transition before next image (ex: up-down becomes down-up).")},
                      owner) {
  setObjectName(QStringLiteral("Formtext"));

  auto* texte = new QGroupBox(QStringLiteral("Text"), this);
  texte->setGeometry(10, 4, 590, 226);
  Memo1 = new QPlainTextEdit(texte);
  Memo1->setGeometry(10, 20, 380, 100);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RadioButton1 = new QRadioButton(texte);
  RadioButton1->setGeometry(396, 20, 20, 20);
  RadioButton2 = new QRadioButton(QStringLiteral("Make previous text disappear and restore background"), texte);
  RadioButton2->setGeometry(10, 126, 500, 20);
  Fonte.cree(texte, 10, 152, [this] { guarded([this] { LabfontClick(); }); });
  PaintBox1 = new Pastille([this] { return etat_.Couleur1; }, texte);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->move(330, 148);
  libelle(texte, QStringLiteral("Alignment:"), 370, 150);
  ComboBox5 = new QComboBox(texte);
  ComboBox5->setGeometry(440, 150, 130, 22);
  libelle(texte, QStringLiteral("Line spacing:"), 10, 178);
  Editinter = saisie(texte, 95, 178, 40);
  libelle(texte, QStringLiteral("Drop shadow:"), 150, 178);
  PaintBox2 = new Pastille([this] { return etat_.Couleur2; }, texte);
  PaintBox2->setObjectName(QStringLiteral("PaintBox2"));
  PaintBox2->move(240, 176);
  libelle(texte, QStringLiteral("X:"), 275, 178);
  SpinEdit1 = spin(texte, 292, 178);
  libelle(texte, QStringLiteral("Y:"), 362, 178);
  SpinEdit2 = spin(texte, 379, 178);
  libelle(texte, QStringLiteral("To change text attributes, click font name or color."), 10, 200);

  auto* apparence = new QGroupBox(QStringLiteral("Appearance - Disappearance"), this);
  apparence->setGeometry(10, 234, 590, 112);
  libelle(apparence, QStringLiteral("Transition effect:"), 10, 20);
  ComboBox3 = new QComboBox(apparence);
  ComboBox3->setGeometry(120, 20, 250, 22);
  ComboBox3->setItemDelegate(new DessinTransition(contexte.transitions, ComboBox3));
  CheckBox1 = new QCheckBox(QStringLiteral("Stretch"), apparence);
  CheckBox1->setGeometry(380, 20, 80, 20);
  Label10 = libelle(apparence, QStringLiteral("Lines:"), 380, 20);
  Edit8 = saisie(apparence, 424, 20, 40);
  BVisualis = new QPushButton(QStringLiteral("Preview"), apparence);
  BVisualis->setGeometry(480, 18, 90, 25);
  libelle(apparence, QStringLiteral("Speed:"), 10, 48);
  ComboBox4 = new QComboBox(apparence);
  ComboBox4->setGeometry(60, 48, 60, 22);
  ComboBox4->addItems(TFormVis::vitesses());
  libelle(apparence, QStringLiteral("Pause after display:"), 130, 48);
  Edit7 = saisie(apparence, 260, 48, 44);
  libelle(apparence, QStringLiteral("second(s)"), 308, 48);
  CheckBox2 = new QCheckBox(QStringLiteral("Automatic disappearance when changing pages or columns"), apparence);
  CheckBox2->setGeometry(10, 72, 500, 20);
  CheckBox4 = new QCheckBox(QStringLiteral("Insert this text in the background"), apparence);
  CheckBox4->setGeometry(10, 90, 500, 20);

  GroupBoxPosition->move(10, 350);
  GroupBoxAction->move(250, 350);
  Edit4->setEnabled(false);
  Edit5->setEnabled(false);
  OKBtn->move(250, 508);
  BoutonAide->setObjectName(QStringLiteral("BitBtn4"));
  BoutonAide->move(340, 508);
  CancelBtn->move(430, 508);
  ajusteTaille(542);

  PaintBox1->clic = [this] { guarded([this] { PaintBox1Click(); }); };
  PaintBox2->clic = [this] { guarded([this] { PaintBox2Click(); }); };
  Memo1->viewport()->installEventFilter(this);
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { guarded([this] { memoModifie(); }); });
  connect(Editinter, &QLineEdit::textChanged, this, [this] { guarded([this] { filtreModifie(Editinter); }); });
  for (QSpinBox* s : {SpinEdit1, SpinEdit2})
    connect(s, &QSpinBox::valueChanged, this, [this, s] { guarded([this, s] { filtreModifie(s); }); });
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { guarded([this] { RadioButton1Click(); }); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { guarded([this] { RadioButton2Click(); }); });
  connect(ComboBox3, &QComboBox::activated, this, [this] { guarded([this] { ComboBox3Change(); }); });
  connect(ComboBox5, &QComboBox::activated, this, [this] { guarded([this] { ComboBox5Change(); }); });
}

bool TFormtext::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo1->viewport() && event->type() == QEvent::MouseButtonRelease) guarded([this] { Memo1Click(); });
  return DialogueElement::eventFilter(watched, event);
}

// ---- The comma texts ----

QString TFormtext::texteNom() const { return joinCommaText(lignes(Memo1->toPlainText())); }

QString TFormtext::texteFiltre() const {
  return joinCommaText({ComboBox5->currentText(), Editinter->text(), QString::number(SpinEdit1->value()),
                        QString::number(SpinEdit2->value())});
}

QString TFormtext::texteFonte() const { return joinCommaText({Fonte.nom(), Fonte.style(), Fonte.taille()}); }

void TFormtext::memoModifie() {
  const QString texte = Memo1->toPlainText();
  if (texteNom().size() > Capacity::Nom) {
    // Cut inside a quoted value the stored text would read back otherwise.
    const int position = Memo1->textCursor().position() - (texte.size() - memoAccepte_.size());
    const QSignalBlocker bloque(Memo1);
    Memo1->setPlainText(memoAccepte_);
    QTextCursor curseur = Memo1->textCursor();
    curseur.setPosition(std::clamp(position, 0, int(memoAccepte_.size())));
    Memo1->setTextCursor(curseur);
    ui().beep();
    return;
  }
  memoAccepte_ = texte;
  Memo1Change();
}

void TFormtext::filtreModifie(QWidget* source) {
  if (texteFiltre().size() > Capacity::Filtre) {
    const QSignalBlocker bloque(source);
    if (source == Editinter) Editinter->setText(interAccepte_);
    if (source == SpinEdit1) SpinEdit1->setValue(ombreXAcceptee_);
    if (source == SpinEdit2) SpinEdit2->setValue(ombreYAcceptee_);
    ui().beep();
    return;
  }
  interAccepte_ = Editinter->text();
  ombreXAcceptee_ = SpinEdit1->value();
  ombreYAcceptee_ = SpinEdit2->value();
  if (source == Editinter)
    EditinterChange();
  else
    Memo1Change();
}

// ---- Activation ----

void TFormtext::remplitListes() {
  RemplitTransitions(*ComboBox3, etat_.Langue, contexte_.transitions);
  RemplitActions(etat_.Langue, *ComboBox2);
  RemplitAlignements(etat_.Langue, *ComboBox5);
}

void TFormtext::nouveau() {
  Edit7->setText(QStringLiteral("0"));
  for (QComboBox* liste : {ComboBox3, ComboBox4, ComboBox5}) liste->setCurrentIndex(liste->count() > 0 ? 0 : -1);
  RadioButton1->setChecked(true);
  Editinter->setText(QString::number(etat_.FonteCourante.pointSize() > 0 ? etat_.FonteCourante.pointSize()
                                                                           : roundHalfEven(etat_.FonteCourante.pointSizeF())));
  montreRectangle(QRect(2, 2, 0, 0));
  afficheFonte();
  Memo1Change();
  Memo1->setFocus();
}

void TFormtext::InitTexte() {
  const TEnregElement& e = etat_.TamponAct;
  selectionneTexte(*ComboBox3, e.Effet());
  selectionneTexte(*ComboBox4, QString::number(e.Vitesse()));
  montreAction(e);
  Edit7->setText(floatToStr(e.Pause()));
  CheckBox4->setChecked(TEnregElement::oui(e.InsereFond()));
  (TEnregElement::oui(e.ApresClic()) ? RadioButton5 : RadioButton6)->setChecked(true);
  CheckBox2->setChecked(TEnregElement::oui(e.DisparitionAuto()));
  Edit8->setText(QString::number(e.ParamEffet()));
  montreRectangle(clampedPosition(e));
  const VueTexte texte(e);
  const QStringList fonte = splitCommaText(texte.police());
  const QString nom = fonte.value(0), style = fonte.value(1), taille = fonte.value(2);
  Fonte.Labfont->setText(nom);
  Fonte.Labstyle->setText(style);
  Fonte.Labtaill->setText(taille);
  LibellesFonte::fixe(etat_, nom, taille, style);
  const QStringList filtre = splitCommaText(texte.miseEnPage());
  selectionneTexte(*ComboBox5, filtre.value(0));
  {
    const QSignalBlocker b1(Editinter), b2(SpinEdit1), b3(SpinEdit2);
    Editinter->setText(filtre.value(1));
    SpinEdit1->setValue(strToIntDef(filtre.value(2), 0));
    SpinEdit2->setValue(strToIntDef(filtre.value(3), 0));
    interAccepte_ = Editinter->text();
    ombreXAcceptee_ = SpinEdit1->value();
    ombreYAcceptee_ = SpinEdit2->value();
  }
  etat_.Couleur1 = quint32(texte.couleur());
  etat_.Couleur2 = quint32(texte.couleurOmbre());
  if (e.Nom() != etat_.Traduction(kTexteDisparition)) {
    RadioButton1->setChecked(true);
    {
      const QSignalBlocker bloque(Memo1);
      Memo1->setPlainText(splitCommaText(e.Nom()).join(QLatin1Char('\n')));
      memoAccepte_ = Memo1->toPlainText();
    }
    afficheFonte();
    Memo1Change();
    Memo1->setFocus();
  } else {
    const QSignalBlocker bloque(Memo1);
    Memo1->clear();
    memoAccepte_.clear();
    RadioButton2->setChecked(true);
  }
}

void TFormtext::changements() {
  ComboBox2Change();
  ComboBox3Change();
  ComboBox5Change();
  repeintPastilles();
}

// ---- Measuring, font, colours ----

void TFormtext::Memo1Change() {
  if (mesure_) return;
  mesure_ = true;
  struct Fin {
    bool& drapeau;
    ~Fin() { drapeau = false; }
  } fin{mesure_};
  RadioButton1->setChecked(true);
  BusyCursor sablier;
  // A spacing being typed that is no number yet keeps the last measure; OK reports it.
  try {
    media::InitMemoTexte(etat_.FonteCourante, *Memo1, QString::number(SpinEdit1->value()),
                         QString::number(SpinEdit2->value()), *Edit4, *Edit5, Editinter->text(), *Memo1);
  } catch (const ConvertError&) {
  }
}

void TFormtext::EditinterChange() { Memo1Change(); }

void TFormtext::afficheFonte() {
  media::AfficheFonte(etat_, *Memo1, *Fonte.Labfont, *Fonte.Labtaill, *Fonte.Labstyle, etat_.Couleur1);
}

void TFormtext::repeintPastilles() {
  PaintBox1->update();
  PaintBox2->update();
}

void TFormtext::LabfontClick() {
  const media::StylesFonte styles(etat_.Langue);
  // A font whose name the record cannot hold whole is refused.
  const auto tient = [&](const QFont& f) {
    return joinCommaText({f.family(), styles.mot(media::StylesFonte::of(f)), QString::number(f.pointSize())}).size() <=
           Capacity::Texte1;
  };
  if (!ChoisitFonte(etat_, tient)) return;
  {
    const QSignalBlocker bloque(Editinter);
    Editinter->setText(QStringLiteral("0"));
    interAccepte_ = Editinter->text();
  }
  afficheFonte();
  Memo1Change();
  Memo1->update();
}

void TFormtext::PaintBox1Click() {
  if (const std::optional<quint32> c = ui().colourDialog(etat_.Couleur1)) {
    etat_.Couleur1 = *c;
    afficheFonte();
    RadioButton1->setChecked(true);
    Edit4->setEnabled(false);
    Edit5->setEnabled(false);
  }
  repeintPastilles();
}

void TFormtext::PaintBox2Click() {
  if (const std::optional<quint32> c = ui().colourDialog(etat_.Couleur2)) {
    etat_.Couleur2 = *c;
    RadioButton1->setChecked(true);
    Edit4->setEnabled(false);
    Edit5->setEnabled(false);
  }
  repeintPastilles();
}

// ---- Text or disappear element ----

void TFormtext::activeTexte() {
  Edit4->setEnabled(false);
  Edit5->setEnabled(false);
  Edit2->setEnabled(true);
  Edit3->setEnabled(true);
  Button1->show();
  BVisualis->show();
}

void TFormtext::RadioButton1Click() { activeTexte(); }

void TFormtext::Memo1Click() {
  RadioButton1->setChecked(true);
  activeTexte();
  Memo1->update();
  Memo1->setFocus();
}

void TFormtext::RadioButton2Click() {
  if (!RadioButton2->isChecked()) return;
  if (etat_.ModeModif) etat_.Passage.IndexActSauve = etat_.IndexAct;
  CalculEtatLignesAvant(etat_, etat_.ColonneCourante, etat_.LigneCourante);
  const QRect avant = rectangleLigne();
  if (avant.width() == 0 || avant.height() == 0) {
    MessageOk(etat_.Traduction(442));
    RadioButton1->setChecked(true);
    activeTexte();
  } else {
    // The disappear element covers exactly the previous text.
    montreRectangle(avant);
    for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5}) e->setEnabled(false);
    Button1->hide();
    BVisualis->hide();
  }
  CalculEtatLignes(etat_);
  if (etat_.ModeModif) etat_.IndexAct = etat_.Passage.IndexActSauve;
}

void TFormtext::ComboBox3Change() { MontreSelonEffet(etat_, ComboBox3->currentText(), *CheckBox1, *Edit8, *Label10); }

// ---- OK ----

bool TFormtext::estDisparition() const { return RadioButton2->isChecked(); }

bool TFormtext::valide() {
  if (RadioButton1->isChecked() && Memo1->toPlainText().isEmpty()) {
    MessageOk(etat_.Traduction(88));
    Memo1->setFocus();
    return false;
  }
  return true;
}

QString TFormtext::nomElement() const {
  return RadioButton2->isChecked() ? etat_.Traduction(kTexteDisparition) : texteNom();
}

DialogueElement::Champs TFormtext::champs() {
  const int vitesse = strToInt(ComboBox4->currentText());
  const double pause = pauseEdit(*Edit7);
  const QRect r = rectangleEdits();
  // The player converts the spacing when it draws the text.
  strToInt(Editinter->text());
  const int paramEffet = ValeurParamEffet(etat_.Langue, *ComboBox3, *Edit8, *CheckBox1);
  const QString fonte = texteFonte(), filtre = texteFiltre();
  const quint32 couleur1 = etat_.Couleur1, couleur2 = etat_.Couleur2;
  return [=, this](TEnregElement& e) {
    e.setEffet(ComboBox3->currentText());
    e.setVitesse(vitesse);
    e.setPause(pause);
    champsRectangle(e, r);
    champsAction(e);
    e.setInsereFond(TEnregElement::ouiNon(CheckBox4->isChecked()));
    e.setDisparitionAuto(TEnregElement::ouiNon(CheckBox2->isChecked()));
    VueTexte texte(e);
    texte.setCouleurs(qint32(couleur1), qint32(couleur2));
    e.setParamEffet(paramEffet);
    texte.setPolice(fonte);
    texte.setMiseEnPage(filtre);
    e.setTexte2(QString());
  };
}

int OuvreDialogueTexte(Contexte& contexte) {
  TFormtext dialogue(contexte, DialogueElement::proprietaire(contexte));
  return dialogue.exec();
}

}  // namespace ostrivane::elements
