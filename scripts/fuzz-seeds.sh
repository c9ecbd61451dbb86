#!/bin/sh
# Writes the seed corpora of the fuzz targets again (fuzz/<target>/corpus)
# with the seed maker, which builds them with the tests' record builders.
#   scripts/fuzz-seeds.sh   (build folder: $FUZZ_BUILD_DIR or build-asan)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-asan}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOSTRIVANE_SANITIZE=ON -DOSTRIVANE_FUZZ=ON -DOSTRIVANE_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_seedmaker
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen "$build/bin/fuzz_seedmaker" "$root/fuzz" "$root/fuzz"
