#pragma once
// SIGINT and SIGTERM delivered as a call on the GUI thread, so that a program
// asked to end from outside (Ctrl+C in a terminal, the editor closing its
// preview) closes the way its own close does, cleaning up behind it.
#include <functional>

namespace ostrivane::platform {

// Installs handler for both signals, replacing an earlier one.  Needs the
// application object.
void onTerminationSignal(std::function<void()> handler);

}  // namespace ostrivane::platform
