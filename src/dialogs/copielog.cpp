#include "dialogs/copielog.h"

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

TFCopyLog::~TFCopyLog() {
  if (!run_.joinable()) return;
  cancel_ = true;
  runUi_.abandon();
  run_.join();
}

void TFCopyLog::FormActivate() {
  Label1->setText(exportation_.etat().Traduction(101));
  exportation_.Export.ExportAnnule = false;
}

void TFCopyLog::annule() {
  // Escape or the close box: a running export ends by itself.
  if (running_)
    cancel_ = true;
  else
    done(ModalResult::Cancel);
}

void TFCopyLog::CancelBtnClick() {
  if (running_) {
    cancel_ = true;
    return;
  }
  exportation_.Export.ExportAnnule = true;
  done(ModalResult::Cancel);
}

void TFCopyLog::StartBtnClick() {
  // A start asked while the run is under way is not a second run.
  if (running_) return;
  setResult(ModalResult::None);
  StartBtn->hide();
  CancelBtn->show();
  cancel_ = false;
  // The run touches no widget: it reports through queued calls and asks the
  // user through runUi_, so the window stays on its own event loop.
  run_ = std::thread([this] {
    setThreadUi(&runUi_);
    bool finished = false;
    guarded([&] { finished = exportation_.Execute(*this); });
    setThreadUi(nullptr);
    QMetaObject::invokeMethod(this, [this, finished] { endRun(finished); }, Qt::QueuedConnection);
  });
  running_ = true;
}

void TFCopyLog::endRun(bool finished) {
  run_.join();  // its last step was to queue this call
  running_ = false;
  // A run stopped by an error leaves the dialog open; Cancel closes it.
  if (finished) done(ModalResult::Yes);
  emit runEnded();
}

// The reports come from the run's thread.
void TFCopyLog::status(const QString& text) {
  QMetaObject::invokeMethod(this, [this, text] { Label1->setText(text); }, Qt::QueuedConnection);
}

void TFCopyLog::progress(int value, int maximum) {
  QMetaObject::invokeMethod(
      this,
      [this, value, maximum] {
        ProgressBar1->setMaximum(std::max(maximum, 1));
        ProgressBar1->setValue(std::min(value, std::max(maximum, 1)));
      },
      Qt::QueuedConnection);
}

// On the run's thread, where it looks for Cancel.
void TFCopyLog::pending() {
  if (cancel_) exportation_.Export.ExportAnnule = true;
}

}  // namespace ostrivane::dialogs
