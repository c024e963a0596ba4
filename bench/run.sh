#!/usr/bin/env bash
# Runs every benchmark against its peer tools and prints medians and ratios.
# Not part of the test suite. Usage: bash bench/run.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
for suite in scan deep names cli; do
  echo "== $suite =="
  bash "$root/bench/$suite/run.sh" "$build"
done
