#include "browser/loadingwindow.h"

#include <QProgressBar>
#include <QPushButton>

#include "browser/etatnavigateur.h"
#include "platform/errorguard.h"

namespace ostrivane::browser {

using namespace ostrivane::platform;

TForm2::TForm2(EtatNavigateur& etat, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint), etat_(etat) {
  setWindowTitle(QStringLiteral("Loading..."));
  setFixedSize(300, 90);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setGeometry(12, 14, 276, 20);
  ProgressBar1->setVisible(false);
  Button1 = new QPushButton(QStringLiteral("Cancel"), this);
  Button1->setGeometry(112, 50, 75, 25);
  connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
}

void TForm2::Button1Click() { etat_.AnnuleChargement = true; }

}  // namespace ostrivane::browser
