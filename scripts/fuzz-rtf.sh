#!/bin/sh
# Builds the rich-text reader's fuzzing target with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs it for a bounded time (seconds,
# default 120) from a small seed corpus.  Exits non-zero on any finding.
set -e
SECONDS_TO_RUN=${1:-120}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DOSTRIVANE_FUZZ=ON -DOSTRIVANE_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target fuzz_rtf
CORPUS=$BUILD/fuzz-rtf-corpus
mkdir -p "$CORPUS"
printf '%s' '{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}{\colortbl ;\red255\green0\blue0;}\pard\qc\b bold\b0 \cf1 red\par\i caf\'"'"'e9 \u8364?\ul x\ulnone\strike y\par}' > "$CORPUS/seed1.rtf"
printf '%s' '{\rtf1{\*\generator x;}{\info{\title t}}{\pict\bin4 abcd}\uc2\u945\'"'"'80\'"'"'80 \line\tab\emdash}' > "$CORPUS/seed2.rtf"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
"$BUILD/bin/fuzz_rtf" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
  -print_final_stats=1 "$CORPUS"
