#include "dialogs/dialoguebase.h"

#include <QKeyEvent>
#include <QShowEvent>

#include "platform/errorguard.h"
#include "platform/messageforms.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;

DialogueBase::DialogueBase(QWidget* owner) : DialogueBase(owner, Cadre{}) {}

DialogueBase::DialogueBase(QWidget* owner, const Cadre& cadre, Qt::WindowFlags flags)
    : QDialog(owner, flags), cadre_(cadre) {}

void DialogueBase::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (cadre_.centre) centreOnScreen(*this);
  if (cadre_.activation == Activation::Ouverture && event->spontaneous()) return;
  if (cadre_.activation == Activation::PremiereFois && active_) return;
  if (!active_) {
    active_ = true;
    // F1 anywhere in the dialog opens its help page, whichever control has the focus.
    if (cadre_.aideSurEnfants)
      for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    premiereActivation();
  }
  guarded([this] { FormActivate(); });
}

bool DialogueBase::eventFilter(QObject* watched, QEvent* event) {
  if (cadre_.aideSurEnfants && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    guarded([this] { ouvreAide(); });
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void DialogueBase::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    guarded([this] { ouvreAide(); });
    return;
  }
  if (event->key() == Qt::Key_Escape && !cadre_.echapAnnule) return;
  QDialog::keyPressEvent(event);
}

void DialogueBase::reject() { annule(); }

void DialogueBase::annule() { done(cadre_.resultatAnnule); }

}  // namespace ostrivane::dialogs
