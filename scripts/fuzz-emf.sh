#!/bin/sh
# Builds the EMF record player's libFuzzer target with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs it for a bounded time.
#   scripts/fuzz-emf.sh [seconds]   (default 60; build folder: $FUZZ_BUILD_DIR or build-fuzz)
FUZZ_TARGET=emf exec "$(dirname "$0")/fuzz-wmf.sh" "$@"
