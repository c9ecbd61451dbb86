#include "dialogs/copielog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "model/etatediteur.h"
#include "platform/errorguard.h"
#include "platform/ui.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

TFCopyLog::TFCopyLog(Exportation& exportation, QWidget* owner) : DialogueBase(owner), exportation_(exportation) {
  setObjectName(QStringLiteral("FCopyLog"));
  setWindowTitle(QStringLiteral("Copy Presentation and Files"));
  setFixedSize(420, 150);
  Label1 = new QLabel(this);
  Label1->setGeometry(8, 12, 404, 20);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setGeometry(8, 44, 404, 20);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  StartBtn = new QPushButton(QStringLiteral("Start"), this);
  StartBtn->setGeometry(60, 100, 90, 25);
  StartBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setGeometry(165, 100, 90, 25);
  CancelBtn->hide();
  HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
  HelpBtn->setGeometry(270, 100, 90, 25);
  connect(StartBtn, &QPushButton::clicked, this, [this] { guarded([this] { StartBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { guarded([this] { CancelBtnClick(); }); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { guarded([this] { exportation_.aide(); }); });
}

void TFCopyLog::FormActivate() {
  Label1->setText(exportation_.etat().Traduction(101));
  exportation_.Export.ExportAnnule = false;
}

void TFCopyLog::annule() {
  // Escape or the close box: a running export ends by itself.
  if (running_)
    exportation_.Export.ExportAnnule = true;
  else
    done(ModalResult::Cancel);
}

void TFCopyLog::CancelBtnClick() {
  exportation_.Export.ExportAnnule = true;
  if (!running_) done(ModalResult::Cancel);
}

void TFCopyLog::StartBtnClick() {
  // The run lets window messages through: a start asked meanwhile is not a second run inside it.
  if (running_) return;
  setResult(ModalResult::None);
  StartBtn->hide();
  CancelBtn->show();
  CancelBtn->repaint();
  running_ = true;
  bool finished = false;
  guarded([&] { finished = exportation_.Execute(*this); });
  running_ = false;
  // A run stopped by an error leaves the dialog open; Cancel closes it.
  if (finished) done(ModalResult::Yes);
}

void TFCopyLog::status(const QString& text) {
  Label1->setText(text);
  Label1->repaint();
}

void TFCopyLog::progress(int value, int maximum) {
  ProgressBar1->setMaximum(std::max(maximum, 1));
  ProgressBar1->setValue(std::min(value, std::max(maximum, 1)));
}

void TFCopyLog::pending() { QCoreApplication::processEvents(); }

}  // namespace ostrivane::dialogs
