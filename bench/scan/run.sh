#!/usr/bin/env bash
# Times the standard scan's size assessment against du and ncdu on a synthetic
# tree (built once under bench/out/, reused afterwards), interleaved, warm cache;
# then the standard scan of a 10,000-deep folder chain, against its targets;
# then the whole standard scan of a developer's home (HOME_ENTRIES entries,
# PROJECTS projects, the search for build products included) against du.
# Usage: bash bench/scan/run.sh [build-dir] ; ENTRIES, ROUNDS, HOME_ENTRIES and
# PROJECTS may be set.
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
echo
echo "the whole standard scan of a developer's home on the Linux profile, build products included:"
home="${DEV_HOME:-$root/bench/out/dev-home}"
"$bench" make-home "$home" "${HOME_ENTRIES:-1000000}" "${PROJECTS:-200}"
"$bench" run-home "$home" "$rounds" || status=$?
exit "$status"
