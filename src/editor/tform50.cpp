#include "editor/tform50.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/helppages.h"
#include "model/document.h"
#include "model/etatediteur.h"
#include "model/fenetreprincipale.h"
#include "model/messageboxes.h"
#include "platform/errorguard.h"
#include "platform/messageforms.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::editor {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {
const QString kIntroMontree = QStringLiteral("O");

// An empty line (a settings file too short) names no project either.
bool noLastProject(const EtatEditeur& etat) {
  const QString last = etat.Config.line(ConfigLigne::DernierProjet);
  return last.isEmpty() || last == LineSettings::Unset;
}
}  // namespace

TForm50::TForm50(EtatEditeur& etat, DocumentProjet& document, FenetrePrincipale& fenetre, ActionsAccueil actions,
                 QWidget* owner)
    // No button cancels this dialog: Escape does nothing.
    : DialogueBase(owner, {.activation = Activation::PremiereFois, .centre = true, .echapAnnule = false},
                   Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                       Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint),
      etat_(etat), document_(document), fenetre_(fenetre), actions_(std::move(actions)) {
  setWindowTitle(QStringLiteral("Welcome to Ostrivane"));
  setFixedSize(400, 251);
  GroupBox1 = new QGroupBox(QStringLiteral("Do you wish to ..."), this);
  GroupBox1->setGeometry(8, 8, 384, 180);
  const QString captions[5] = {QStringLiteral("Open a project?"),
                               QStringLiteral("Open the last project you were working on?"),
                               QStringLiteral("Create a new project?"), QStringLiteral("Quit Ostrivane?"),
                               QStringLiteral("Launch the tutorial?")};
  QRadioButton** buttons[5] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4, &RadioButton5};
  void (TForm50::*clicks[5])() = {&TForm50::RadioButton1Click, &TForm50::RadioButton2Click,
                                  &TForm50::RadioButton3Click, &TForm50::RadioButton4Click,
                                  &TForm50::RadioButton5Click};
  for (int i = 0; i < 5; ++i) {
    QRadioButton* button = new QRadioButton(captions[i], GroupBox1);
    button->setGeometry(16, 24 + 30 * i, 352, 24);
    *buttons[i] = button;
    const auto click = clicks[i];
    // Checking a button in code counts as its click, as the form's buttons did.
    connect(button, &QRadioButton::toggled, this, [this, click](bool on) {
      if (on) guarded([this, click] { (this->*click)(); });
    });
  }
  RadioButton1->setChecked(true);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setGeometry(96, 208, 89, 25);
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(QStringLiteral("&Help"), this);
  BitBtn2->setGeometry(216, 208, 89, 25);
  BitBtn2->setAutoDefault(false);
  CheckBox1 = new QCheckBox(QStringLiteral("Ne plus lancer l'introduction."), this);
  CheckBox1->setGeometry(8, -24, 240, 17);
  CheckBox1->hide();
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
  guarded([this] { FormCreate(); });
}

void TForm50::FormCreate() {
  if (etat_.Config.line(ConfigLigne::Intro) != kIntroMontree) {
    RadioButton1->setText(etat_.Traduction(100));
    CheckBox1->setChecked(true);
  }
}

void TForm50::FormActivate() {
  ChoixAccueil = 1;
  RadioButton1->setChecked(true);
  if (noLastProject(etat_)) {
    RadioButton2->setEnabled(false);
    RadioButton5->setChecked(true);
  }
  if (etat_.IntroLancee) RadioButton5->setText(etat_.Traduction(472));
}

void TForm50::RadioButton1Click() { ChoixAccueil = 1; }
void TForm50::RadioButton2Click() { ChoixAccueil = 2; }
void TForm50::RadioButton3Click() { ChoixAccueil = 3; }
void TForm50::RadioButton4Click() { ChoixAccueil = 4; }
void TForm50::RadioButton5Click() { ChoixAccueil = 5; }

void TForm50::choose(QRadioButton* button) {
  button->setChecked(true);
  button->setFocus();
}

void TForm50::finish() {
  ChoixFait = true;
  done(ModalResult::Ok);
}

void TForm50::BitBtn1Click() {
  // The hidden box mirrors line 12, so the line keeps what it said.
  etat_.Config.setLine(ConfigLigne::Intro, CheckBox1->isChecked() ? LineSettings::Unset : kIntroMontree);
  switch (ChoixAccueil) {
    case 1:
      openChosenProject();
      break;
    case 2:
      openLastProject();
      break;
    case 3:
      finish();
      document_.Nouveau1Click();
      break;
    case 4:
      ChoixFait = true;
      if (actions_.terminer) actions_.terminer();
      done(ModalResult::Ok);
      break;
    case 5:
      if (etat_.IntroLancee)
        firstSteps();
      else
        dialogs::startTutorial(etat_);
      break;
  }
}

void TForm50::openChosenProject() {
  FileDialogRequest request;
  request.mode = FileDialogRequest::Open;
  request.initialFolder = etat_.DossierProg;
  request.filter = DocumentProjet::kFiltre;
  const std::optional<QString> chosen = ui().fileDialog(request);
  if (!chosen) return;  // the dialog stays
  fenetre_.clearPageList();
  // A document the model refused has been reported; the author chooses again.
  if (!document_.OuvrirProjet(*chosen)) return;
  fenetre_.setPasteEnabled(false);
  finish();
}

void TForm50::openLastProject() {
  const QString last = etat_.Config.line(ConfigLigne::DernierProjet);
  if (!winfs::fileExists(last)) {
    MessageOk(last + QLatin1Char(' ') + etat_.Traduction(76));
    etat_.Config.setLine(ConfigLigne::DernierProjet, LineSettings::Unset);
    RadioButton2->setEnabled(false);
    // As when the dialog opens without a last project.
    choose(RadioButton5);
    return;
  }
  if (etat_.FichierAct.isOpen()) etat_.FichierAct.close();
  etat_.PageCourante = 0;
  if (!document_.OuvrirProjet(last)) return;
  finish();
}

void TForm50::firstSteps() {
  if (actions_.montreTutoriel) actions_.montreTutoriel(true);
  fenetre_.PageAide(QStringLiteral("demarrage.htm"), QStringLiteral("quickstart.htm"));
  if (actions_.montreTutoriel) actions_.montreTutoriel(false);
}

void TForm50::FormCloseQuery() {
  if (!ChoixFait && actions_.terminer) actions_.terminer();
}

void TForm50::done(int result) {
  guarded([this] { FormCloseQuery(); });
  QDialog::done(result);
}

void TForm50::BitBtn2Click() { fenetre_.PageAide(QStringLiteral("ouverture.htm"), QStringLiteral("openningqlv.htm")); }

}  // namespace ostrivane::editor
