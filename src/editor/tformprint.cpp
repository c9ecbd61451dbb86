#include "editor/tformprint.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "editor/impression.h"
#include "platform/errorguard.h"
#include "platform/ui.h"

namespace ostrivane::editor {

using namespace ostrivane::platform;

TFormPrint::TFormPrint(TSommaire& fenetre, QWidget* owner) : QDialog(owner), fenetre_(fenetre) {
  setObjectName(QStringLiteral("FormPrint"));
  setWindowTitle(QStringLiteral("Print"));
  setFixedSize(396, 206);
  GroupBox1 = new QGroupBox(QStringLiteral("Project Pages"), this);
  GroupBox1->setGeometry(8, 8, 380, 140);
  Label1 = new QLabel(QStringLiteral("Choose the pages you wish to print... ?"), GroupBox1);
  Label1->setGeometry(16, 24, 350, 17);
  RadioButton1 = new QRadioButton(QStringLiteral("this page only."), GroupBox1);
  RadioButton1->setGeometry(32, 56, 300, 21);
  RadioButton1->setChecked(true);
  RadioButton2 = new QRadioButton(QStringLiteral("all pages."), GroupBox1);
  RadioButton2->setGeometry(32, 88, 300, 21);
  // The mode group lies outside the window: only the keyboard reaches it.
  GroupBox2 = new QGroupBox(QStringLiteral("Mode"), this);
  GroupBox2->setGeometry(-1000, 8, 380, 140);
  Label2 = new QLabel(QStringLiteral("Souhaitez-vous imprimer... ?"), GroupBox2);
  Label2->setGeometry(16, 24, 350, 17);
  RadioButton3 = new QRadioButton(QStringLiteral("en mode texte."), GroupBox2);
  RadioButton3->setGeometry(32, 56, 300, 21);
  RadioButton3->setChecked(true);
  RadioButton4 = new QRadioButton(QStringLiteral("en mode storyboard."), GroupBox2);
  RadioButton4->setGeometry(32, 88, 300, 21);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(112, 164, 80, 27);
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(204, 164, 80, 27);
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    guarded([this] { BitBtn1Click(); });
    done(ModalResult::Ok);
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
}

void TFormPrint::BitBtn1Click() {
  const bool texte = RadioButton3->isChecked();
  if (RadioButton1->isChecked()) {
    if (texte) impression::ImprimePageTexte(fenetre_);
    else impression::ImprimeStoryboard(fenetre_, this);
  } else if (texte) {
    impression::ImprimePagesTexte(fenetre_);
  }
  // All pages as storyboards prints nothing.
}

}  // namespace ostrivane::editor
