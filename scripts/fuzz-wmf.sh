#!/bin/sh
# Builds the WMF record player's libFuzzer target with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs it for a bounded time.
#   scripts/fuzz-wmf.sh [seconds]   (default 60; build folder: $FUZZ_BUILD_DIR or build-fuzz)
# FUZZ_TARGET=emf runs the EMF record player's the same way (scripts/fuzz-emf.sh).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
kind=${FUZZ_TARGET:-wmf}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DOSTRIVANE_FUZZ=ON -DOSTRIVANE_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_$kind

# The committed seeds are copied into a working corpus that the fuzzer may grow.
corpus=$build/fuzz-$kind-corpus
mkdir -p "$corpus"
cp "$root"/fuzz/$kind/corpus/* "$corpus"/
# Qt's font database and fontconfig keep their caches to the end of the
# process; those are no leaks of ours, so leak checking is off.
cd "$build"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} QT_QPA_PLATFORM=offscreen "$build"/bin/fuzz_$kind -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -detect_leaks=0 -print_final_stats=1 "$corpus"
