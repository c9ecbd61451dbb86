#pragma once
// The three modal message boxes.  Each message gets a new box, shown through
// the platform's dialogs interface, so that tests can script the answer.
#include <QString>

namespace ostrivane::model {

int MessageOk(const QString& text);             // 1
int MessageOuiNonAnnuler(const QString& text);  // 6 Yes, 7 No, 2 Cancel
int MessageOkAnnuler(const QString& text);      // 1 OK, 2 Cancel

}  // namespace ostrivane::model
