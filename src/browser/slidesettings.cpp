#include "browser/slidesettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "browser/etatnavigateur.h"
#include "browser/slidewindow.h"
#include "platform/errorguard.h"
#include "platform/numeric.h"
#include "platform/ui.h"

namespace ostrivane::browser {

using namespace ostrivane::platform;

TForm4::TForm4(EtatNavigateur& etat, const FileListBox& files, QWidget* parent)
    : QDialog(parent), etat_(etat), files_(files) {
  setWindowTitle(QStringLiteral("Slide Show Settings"));
  setFixedSize(357, 282);
  auto* group = new QGroupBox(QStringLiteral("Go to next Slide..."), this);
  group->setGeometry(12, 8, 333, 78);
  RadioButton1 = new QRadioButton(QStringLiteral("When clicking"), group);
  RadioButton1->setGeometry(12, 22, 150, 20);
  RadioButton1->setChecked(true);
  RadioButton2 = new QRadioButton(QStringLiteral("Every"), group);
  RadioButton2->setGeometry(12, 48, 70, 20);
  Edit1 = new QLineEdit(QStringLiteral("5"), group);
  Edit1->setGeometry(85, 46, 40, 22);
  auto* seconds = new QLabel(QStringLiteral("Seconds"), group);
  seconds->setGeometry(132, 48, 80, 20);

  auto* colourLabel = new QLabel(QStringLiteral("Background Color:"), this);
  colourLabel->setGeometry(14, 100, 120, 20);
  PaintBox1 = new QWidget(this);
  PaintBox1->setGeometry(140, 96, 40, 26);
  PaintBox1->setCursor(Qt::PointingHandCursor);
  PaintBox1->installEventFilter(this);

  CheckBox1 = new QCheckBox(QStringLiteral("Loop"), this);
  CheckBox1->setGeometry(14, 132, 300, 20);
  CheckBox2 = new QCheckBox(QStringLiteral("Show full-size Images"), this);
  CheckBox2->setGeometry(14, 156, 300, 20);
  CheckBox3 = new QCheckBox(QStringLiteral("Show File Names"), this);
  CheckBox3->setGeometry(14, 180, 300, 20);
  auto* note = new QLabel(QStringLiteral("Press Esc to interrupt Slide Show."), this);
  note->setGeometry(14, 208, 330, 20);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setGeometry(96, 242, 75, 25);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setGeometry(186, 242, 75, 25);
  connect(ok, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(ModalResult::Ok); }); });
  connect(cancel, &QPushButton::clicked, this,
          [this] { guarded([this] { BitBtn1Click(ModalResult::Cancel); }); });
}

void TForm4::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  guarded([this] { FormActivate(); });
}

void TForm4::FormActivate() {
  etat_.CouleurFond = kBlack;
  PaintBox1->update();
}

void TForm4::PaintBox1Click() {
  if (auto colour = ui().colourDialog(etat_.CouleurFond)) etat_.CouleurFond = *colour;
  PaintBox1->update();
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PaintBox1) {
    if (event->type() == QEvent::Paint) {
      QPainter p(PaintBox1);
      p.fillRect(PaintBox1->rect(), toQColor(etat_.CouleurFond));
      p.setPen(Qt::gray);
      p.drawRect(PaintBox1->rect().adjusted(0, 0, -1, -1));
      return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
      guarded([this] { PaintBox1Click(); });
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TForm4::takeSettings() {
  etat_.Boucle = CheckBox1->isChecked();
  etat_.PleineTaille = CheckBox2->isChecked();
  etat_.AfficheNoms = CheckBox3->isChecked();
  etat_.IntervalleDiapo = RadioButton1->isChecked() ? -1 : strToInt(Edit1->text());
}

void TForm4::BitBtn1Click(int result) {
  takeSettings();  // a bad number stops here, before the show
  {
    TForm3 show(etat_, files_);
    show.exec();
  }
  done(result);
}

}  // namespace ostrivane::browser
