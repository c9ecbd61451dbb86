#pragma once
// Every event-handler entry runs its work through guarded(): a failure that
// abandons the operation is shown in the application's error box and never
// crosses Qt code.
#include <exception>
#include <utility>

#include "platform/errors.h"
#include "platform/ui.h"

namespace ostrivane::platform {

template <class F>
bool guarded(F&& work) noexcept {
  try {
    std::forward<F>(work)();
    return true;
  } catch (const AppError& e) {
    ui().errorBox(e.message());
  } catch (const std::exception& e) {
    ui().errorBox(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    ui().errorBox(QStringLiteral("Unexpected error."));
  }
  return false;
}

}  // namespace ostrivane::platform
