#!/usr/bin/env bash
# Runs the whole test suite of a built folder again and again while two busy
# loops hold both processors, as a loaded machine or CI runner would; counts
# the failed runs and the tests that failed, prints a summary and exits
# non-zero when any run failed. Nothing is built: build the folder first.
# Usage: bash scripts/stress-tests.sh [build-dir] ; RUNS (10) and JOBS (2,
# ctest's -j) may be set. The logs of failed runs are kept and named.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
runs="${RUNS:-10}"
jobs="${JOBS:-2}"
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "stress-tests: $build holds no test suite; build it first (cmake --build $build)" >&2
  exit 2
fi
build="$(cd "$build" && pwd)"

busy=()
logs="$(mktemp -d /tmp/dustwane-stress.XXXXXX)"
stop() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
  wait "${busy[@]}" 2>/dev/null
}
trap stop EXIT
trap 'exit 130' INT TERM
for _ in 1 2; do
  (while :; do :; done) &
  busy+=("$!")
done

echo "stress-tests: $runs runs of the suite in $build (ctest -j$jobs), two busy loops beside them"
declare -A failedTests
failedRuns=0
for ((run = 1; run <= runs; run++)); do
  log="$logs/run-$run.log"
  start=$(date +%s)
  ctest --test-dir "$build" -j "$jobs" --output-on-failure >"$log" 2>&1
  status=$?
  took=$(($(date +%s) - start))
  summary="$(grep -E '^[0-9]+% tests passed' "$log" || echo "no ctest summary (exit $status)")"
  if [ "$status" -eq 0 ]; then
    echo "run $run/$runs: passed in ${took}s: $summary"
    rm -f "$log"
    continue
  fi
  failedRuns=$((failedRuns + 1))
  names="$(sed -n '/The following tests FAILED:/,$p' "$log" | awk '$2 == "-" { print $3 }')"
  for name in $names; do failedTests[$name]=$((${failedTests[$name]:-0} + 1)); done
  echo "run $run/$runs: FAILED in ${took}s: $summary: $(echo $names) (log: $log)"
done

echo
echo "stress-tests summary: $((runs - failedRuns)) of $runs runs passed, $failedRuns failed" \
  "($(nproc) processors, load average now $(cut -d' ' -f1-3 /proc/loadavg))"
for name in "${!failedTests[@]}"; do echo "  $name failed in ${failedTests[$name]} of $runs runs"; done
[ "$failedRuns" -eq 0 ] && rmdir "$logs" 2>/dev/null
[ "$failedRuns" -eq 0 ]
