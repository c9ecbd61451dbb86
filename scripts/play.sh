#!/bin/sh
# Builds the programs and plays the demo presentation in the player.  Without
# a display it plays on a virtual one.  Escape ends the presentation.
set -e
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
# Only the programs, their data and the demo: the tests and benchmarks are
# built by scripts/test.sh.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTRIVANE_TESTS=OFF
cmake --build "$build" --parallel
# Sound needs a sound server; a null sink does when the machine has no card.
if command -v pulseaudio >/dev/null 2>&1 && ! pulseaudio --check 2>/dev/null; then
  pulseaudio --start --exit-idle-time=-1 2>/dev/null || true
  pactl list short sinks 2>/dev/null | grep -q . || pactl load-module module-null-sink >/dev/null 2>&1 || true
fi
demo="$(pwd)/$build/bin/exemples/demo/demo.OSV"
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
  exec "./$build/bin/tovique" "$demo"
fi
exec xvfb-run -a -s "-screen 0 1024x768x24" "./$build/bin/tovique" "$demo"
