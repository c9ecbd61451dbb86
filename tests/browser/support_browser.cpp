#include "support_browser.h"

#include <QListWidget>

using namespace ostrivane::platform;
using namespace ostrivane::browser;

namespace browsertest {

QStringList Browser::captions() const {
  QStringList out;
  for (int i = 0; i < form->ListView1->count(); ++i) out.append(form->ListView1->item(i)->text());
  return out;
}

}  // namespace browsertest
