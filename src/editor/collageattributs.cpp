#include "editor/collageattributs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "editor/pressepapier.h"
#include "platform/errorguard.h"

namespace ostrivane::editor {

TFormCollSpec::TFormCollSpec(PressePapierCellules& pressePapier, std::function<void()> coller, QWidget* owner)
    // Escape and the close box: result 7, as Cancel.
    : DialogueBase(owner, {.resultatAnnule = 7}), pressePapier_(pressePapier), coller_(std::move(coller)) {
  setWindowTitle(QStringLiteral("Paste Special"));
  setFixedSize(450, 211);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());

  Label1 = new QLabel(QStringLiteral("The cell must not be empty."), this);
  QFont gras = Label1->font();
  gras.setBold(true);
  Label1->setFont(gras);
  QPalette maroon = Label1->palette();
  maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
  Label1->setPalette(maroon);
  Label1->setGeometry(16, 8, 418, 18);

  GroupBox1 = new QGroupBox(QStringLiteral("Apply attributes from the clipboard to this element"), this);
  GroupBox1->setGeometry(16, 32, 418, 116);
  CheckBox1 = new QCheckBox(QStringLiteral("file name, position and text attributes"), GroupBox1);
  CheckBox2 = new QCheckBox(QStringLiteral("effect, mode, speed, fading and insertion"), GroupBox1);
  CheckBox3 = new QCheckBox(QStringLiteral("action"), GroupBox1);
  int y = 24;
  for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) {
    c->setChecked(true);
    c->setGeometry(16, y, 380, 22);
    y += 28;
  }

  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setGeometry(262, 164, 80, 27);
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
  BitBtn2->setGeometry(354, 164, 80, 27);
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    platform::guarded([this] { BitBtn1Click(); });
    done(1);
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { done(7); });
}

void TFormCollSpec::BitBtn1Click() {
  pressePapier_.CollageSpecial = true;
  pressePapier_.groupes = (CheckBox1->isChecked() ? CollerNomPosition : 0) | (CheckBox2->isChecked() ? CollerEffet : 0) |
                          (CheckBox3->isChecked() ? CollerAction : 0);
  if (coller_) coller_();
}

}  // namespace ostrivane::editor
