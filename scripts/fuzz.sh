#!/bin/sh
# Runs the fuzz targets for a bounded time each, side by side, from their committed seeds,
# in the sanitizer build (address, undefined behaviour, leaks).
#   scripts/fuzz.sh [seconds per target] [target...]   (default 60 s, every target)
# Build folder: $FUZZ_BUILD_DIR or build-asan; jobs: $JOBS or all cores.
# Each target's corpus grows in <build>/fuzz-corpus/<target>; whatever it
# finds (a crash, a sanitizer report, a leak, an input over 10 s, memory
# beyond the RSS limit) is kept in <build>/fuzz-findings/<target>/ as a file
# that `<build>/bin/fuzz_<target> <file>` replays.  Exits non-zero on any finding.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-asan}
jobs=${JOBS:-$(nproc)}
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-$(cd "$root/fuzz" && grep -l '^ostrivane_fuzzer(' */CMakeLists.txt | sed 's|/CMakeLists.txt||' | tr '\n' ' ')}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOSTRIVANE_SANITIZE=ON -DOSTRIVANE_FUZZ=ON -DOSTRIVANE_BENCH=OFF -DOSTRIVANE_WERROR=ON >/dev/null
build_targets=
for t in $targets; do build_targets="$build_targets fuzz_$t"; done
cmake --build "$build" --parallel "$jobs" --target $build_targets

. "$root/scripts/sanitizer-env.sh"
# One target's run; its summary line and status land beside its log.
fuzz_one() {
  t=$1
  corpus=$build/fuzz-corpus/$t
  findings=$build/fuzz-findings/$t
  log=$build/fuzz-logs/$t.log
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  [ -d "$root/fuzz/$t/corpus" ] && cp -n "$root/fuzz/$t/corpus"/* "$corpus"/ 2>/dev/null || true
  started=$(date +%s)
  status=0
  (cd "$findings" && "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" \
    "$corpus" >"$log" 2>&1) || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  kept=$(find "$findings" -type f | wc -l)
  echo "fuzz $t: ${runs:-?} runs in $(( $(date +%s) - started )) s, findings kept: $kept (log $log)" >"$log.summary"
  if [ "$status" -ne 0 ] || [ "$kept" -ne 0 ]; then
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -n 20 >>"$log.summary" || true
    echo 1 >"$log.status"
  else
    echo 0 >"$log.status"
  fi
}
# The targets run side by side, as many at once as there are jobs, so that
# the whole takes about the time of one.
running=0
for t in $targets; do
  fuzz_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait
    running=0
  fi
done
wait
failed=0
for t in $targets; do
  log=$build/fuzz-logs/$t.log
  cat "$log.summary"
  [ "$(cat "$log.status")" = 0 ] || failed=1
done
exit $failed
