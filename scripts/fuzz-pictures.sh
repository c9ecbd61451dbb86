#!/bin/sh
# Builds the libFuzzer target of our BMP and GIF readers with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs it for a bounded time.
#   scripts/fuzz-pictures.sh [seconds]   (default 60; build folder: $FUZZ_BUILD_DIR or build-fuzz)
FUZZ_TARGET=pictures exec "$(dirname "$0")/fuzz-wmf.sh" "$@"
