#!/usr/bin/env bash
# Times the standard scan's size assessment against du and ncdu on a synthetic
# tree (built once under bench/out/, reused afterwards), interleaved, warm cache;
# then the standard scan of a 10,000-deep folder chain, against its targets.
# Usage: bash bench/scan/run.sh [build-dir] ; ENTRIES and ROUNDS may be set.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
entries="${ENTRIES:-300000}"
rounds="${ROUNDS:-9}"
tree="${TREE:-$root/bench/out/scan-tree}"
for tool in du ncdu; do
  command -v "$tool" >/dev/null || { echo "bench/scan: $tool is not installed (apt-get install ${tool/du/coreutils})" >&2; exit 2; }
done
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target bench_scan >/dev/null
bench="$build/bench/scan/bench_scan"
mkdir -p "$(dirname "$tree")"
"$bench" make "$tree" "$entries"
status=0
"$bench" run "$tree" "$rounds" || status=$?
echo
echo "standard scan of a folder chain 10,000 levels deep (255-byte names, an empty sibling at every level):"
chain="${CHAIN:-$root/bench/out/chain-tree}"
"$bench" make-chain "$chain" 10000
"$bench" chain "$chain" || status=$?
exit "$status"
