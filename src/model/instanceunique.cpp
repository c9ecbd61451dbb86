// Kept apart from the other services, so that a program that never asks for
// a single instance does not link Qt Network.
#include "model/messageboxes.h"
#include "model/services.h"
#include "platform/singleinstance.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

bool InstanceUnique(const QString& caption, SingleInstance& instance) {
  if (instance.acquire()) return true;
  if (instance.firstHasWindow(caption)) {
    MessageOk(QStringLiteral("This application is already open."));
    instance.raiseFirstWindow(caption);
  }
  return false;
}

}  // namespace ostrivane::model
