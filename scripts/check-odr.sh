#!/bin/sh
# Links the programs once more with link-time optimisation, warnings as
# errors: two different classes under one name in one program fail the link.
set -e
cd "$(dirname "$0")/.."
build="${LTO_BUILD_DIR:-build-lto}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTRIVANE_LTO=ON -DOSTRIVANE_WERROR=ON -DOSTRIVANE_BENCH=OFF
programs="tovique preview"
if [ -f src/editor/main.cpp ]; then programs="$programs Ostrivane"; fi
cmake --build "$build" --parallel --target $programs
echo "Linked with -Wodr as an error: $programs"
