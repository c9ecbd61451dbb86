#!/bin/sh
# Builds everything and opens the demo project in the editor.  Without a
# display it runs on a virtual one.  Escape (or File > Quit) ends the editor.
set -e
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel
demo="$(pwd)/$build/bin/exemples/demo-projet/demo.PSV"
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
  exec "./$build/bin/Ostrivane" "$demo"
fi
exec xvfb-run -a -s "-screen 0 1024x768x24" "./$build/bin/Ostrivane" "$demo"
