#!/bin/sh
# Builds the whole project with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in its own folder and runs every test there.
# Any sanitizer report fails its test, so the script fails.
#   scripts/sanitize.sh   (build folder: $SANITIZE_BUILD_DIR or build-asan; jobs: $JOBS or all cores)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SANITIZE_BUILD_DIR:-$root/build-asan}
jobs=${JOBS:-$(nproc)}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOSTRIVANE_SANITIZE=ON -DOSTRIVANE_FUZZ=ON -DOSTRIVANE_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$jobs"
. "$root/scripts/sanitizer-env.sh"
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 600
