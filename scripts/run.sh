#!/bin/sh
# Builds the programs and opens the demo project in the editor.  Without a
# display it runs on a virtual one.  Escape (or File > Quit) ends the editor.
set -e
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
# Only the programs, their data and the demo: the tests and benchmarks are
# built by scripts/test.sh.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTRIVANE_TESTS=OFF
cmake --build "$build" --parallel
demo="$(pwd)/$build/bin/exemples/demo-projet/demo.PSV"
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
  exec "./$build/bin/Ostrivane" "$demo"
fi
exec xvfb-run -a -s "-screen 0 1024x768x24" "./$build/bin/Ostrivane" "$demo"
