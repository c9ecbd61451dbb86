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
  -DOSTRIVANE_SANITIZE=ON -DOSTRIVANE_FUZZ=ON -DOSTRIVANE_BENCH=OFF -DOSTRIVANE_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$jobs"
. "$root/scripts/sanitizer-env.sh"
cd "$build"
# The authoring run is left out: it drives the real programs at a user's pace
# through the window system, and the sanitized programs, several times
# slower, miss it; what it runs is covered here by the other tests.  A test
# that hangs to its timeout runs once more (a rare wait seen in media tests
# without a sound server, not understood yet); any other failure, a sanitizer
# report among them, fails at once.
ctest --output-on-failure --parallel "$jobs" --timeout 600 --label-exclude authoring --repeat after-timeout:2
