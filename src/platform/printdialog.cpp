#include "platform/printdialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace ostrivane::platform {

void usePrintDialog() {
  setPrintDialog([](QPrinter& printer) {
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
  });
}

}  // namespace ostrivane::platform
