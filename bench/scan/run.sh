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
source "$root/bench/common.sh"
require_tools scan du ncdu
bench="$(build_bench scan "$build")"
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
