#!/bin/sh
# Runs the rtf fuzz target for a bounded time (seconds, default 60); see scripts/fuzz.sh.
exec "$(dirname "$0")/fuzz.sh" "${1:-60}" rtf
