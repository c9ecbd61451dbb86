#pragma once
// The print set-up dialog stands apart from the other common dialogs, so that
// only a program that prints loads Qt's printing module.  Such a program
// calls usePrintDialog() once at start; elsewhere the desktop's printDialog
// answers as a Cancel.
class QPrinter;

namespace ostrivane::platform {

void usePrintDialog();
// What usePrintDialog installs into the desktop's dialogs.
void setPrintDialog(bool (*dialog)(QPrinter& printer));

}  // namespace ostrivane::platform
