#include "editor/tformintro.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "media/picture.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "platform/errorguard.h"
#include "platform/errors.h"
#include "platform/imagecontrol.h"
#include "platform/messageforms.h"
#include "platform/winfs.h"

namespace ostrivane::editor {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {
constexpr int kWidth = 616, kHeight = 441;
}

Tformintro::Tformintro(EtatEditeur& etat, QWidget* owner)
    : DialogueBase(owner, {.activation = Activation::PremiereFois, .centre = true}, Qt::Dialog | Qt::FramelessWindowHint),
      etat_(etat) {
  setFixedSize(kWidth, kHeight);
  canvas_ = new ImageControl(this);
  canvas_->setGeometry(0, 0, kWidth, kHeight);
  canvas_->setStretch(true);
  // Until the picture is drawn the window shows black, as the panel would.
  canvas_->canvas().fill(Qt::black);
  PanelIntro = new QWidget(this);
  PanelIntro->setGeometry(0, 0, kWidth, kHeight);
  PanelIntro->setAutoFillBackground(true);
  QPalette black = PanelIntro->palette();
  black.setColor(QPalette::Window, Qt::black);
  PanelIntro->setPalette(black);
  PanelIntro->installEventFilter(this);
  Timer1 = new QTimer(this);
  Timer1->setInterval(5000);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, [this] { guarded([this] { Timer1Timer(); }); });
  FormCreate();
}

void Tformintro::FormCreate() {
  etat_.IntroLancee = true;
  PanelIntro->hide();
}

void Tformintro::FormActivate() {
  if (!etat_.IntroLancee) return;
  const QString logo = winfs::join(etat_.DossierProg, QStringLiteral("logo.jpg"));
  media::PictureCells cells;
  try {
    if (!media::ChargeImage(*canvas_, logo, cells, etat_.Langue)) return;  // shown; no timer
  } catch (const IoError& e) {
    // A missing picture is told by name; the window then waits for a click or Escape.
    MessageOk(e.message());
    return;
  }
  canvas_->update();
  Timer1->start();
}

void Tformintro::PanelIntroClick() { close(); }

void Tformintro::Timer1Timer() { close(); }

void Tformintro::FormClose() {
  Timer1->stop();
  if (isVisible()) done(QDialog::Rejected);
}

void Tformintro::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    guarded([this] { PanelIntroClick(); });
    return;
  }
  DialogueBase::keyPressEvent(event);
}

void Tformintro::mousePressEvent(QMouseEvent* event) {
  guarded([this] { PanelIntroClick(); });
  event->accept();
}

bool Tformintro::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PanelIntro && event->type() == QEvent::MouseButtonPress) {
    guarded([this] { PanelIntroClick(); });
    return true;
  }
  return DialogueBase::eventFilter(watched, event);
}

void Tformintro::closeEvent(QCloseEvent* event) {
  guarded([this] { FormClose(); });
  QDialog::closeEvent(event);
}

}  // namespace ostrivane::editor
