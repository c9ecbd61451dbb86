#!/bin/sh
# Builds everything and runs every test (offscreen).
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTRIVANE_WERROR=ON -DOSTRIVANE_TESTS=ON
cmake --build build --parallel
cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 300
