#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Dustwane with its tests and runs
# the whole suite, then the rule layers' tests once more under the sanitizers
# (scripts/sanitize.sh). Exits non-zero when any test fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DUSTWANE_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build "$build"
(cd "$build" && ctest --output-on-failure --timeout 600 -j2)
bash "$root/scripts/sanitize.sh"
