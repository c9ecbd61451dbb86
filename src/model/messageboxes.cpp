#include "model/messageboxes.h"

#include "platform/ui.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

int MessageOk(const QString& text) { return ui().message(MessageKind::Ok, text); }
int MessageOuiNonAnnuler(const QString& text) { return ui().message(MessageKind::YesNoCancel, text); }
int MessageOkAnnuler(const QString& text) { return ui().message(MessageKind::OkCancel, text); }

}  // namespace ostrivane::model
