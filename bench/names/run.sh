#!/usr/bin/env bash
# Hostile inputs for the readers of installed program names: a dpkg status
# file of a million installed packages (read by dpkg-query too, the peer),
# a million removed ones, a sparse gigabyte, this machine's own status file, and desktop entries that are a sparse
# gigabyte, hold a 10 MB line, are a FIFO or a link. Prints wall time and
# peak memory of each read; the files are built once under $BENCH_DIR.
# Usage: bash bench/names/run.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
dir="${BENCH_DIR:-/tmp/dustwane-names-bench}"
source "$root/bench/common.sh"
require_tools names dpkg-query /usr/bin/time
bench="$(build_bench names "$build")"
[ -f "$dir/huge-status" ] || "$bench" make "$dir"

stat_file="$(mktemp)"
trap 'rm -f "$stat_file"' EXIT
measure() {  # label, command...
  local label="$1"; shift
  /usr/bin/time -f '%e %M' -o "$stat_file" "$@" > "$dir/last.txt" 2>/dev/null || true
  read -r wall rss < "$stat_file"
  printf '%-44s %8.2f s %9.1f MB   %s\n' "$label" "$wall" "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')" \
    "$(head -c 120 "$dir/last.txt" | tr '\n' ' ')"
}
echo "status file: $(du -b --apparent-size "$dir/million/status" | cut -f1) bytes, 1000000 packages"
printf '%-44s %10s %12s\n' reader wall "peak RSS"
measure "million packages: bench_names status" "$bench" status "$dir/million/status"
measure "million packages: dpkg-query -W (peer)" sh -c "dpkg-query --admindir='$dir/million' -W -f='\${Package}\n' | wc -l"
measure "million removed packages: bench_names status" "$bench" status "$dir/million-removed/status"
measure "million removed packages: dpkg-query -W" sh -c "dpkg-query --admindir='$dir/million-removed' -W -f='\${Package}\n' | wc -l"
measure "1 GB sparse status file" "$bench" status "$dir/huge-status"
if [ -f /var/lib/dpkg/status ]; then
  measure "this machine: bench_names status" "$bench" status /var/lib/dpkg/status
  measure "this machine: dpkg-query -W (peer)" sh -c "dpkg-query -W -f='\${Package}\n' | wc -l"
fi
measure "remnant phase, 200 folders, million packages" "$bench" remnants "$dir" "$dir/million/status"
measure "1 GB sparse desktop entry" "$bench" entry "$dir/huge.desktop"
measure "desktop entry with a 10 MB line" "$bench" entry "$dir/long-line.desktop"
measure "desktop entry that is a FIFO" "$bench" entry "$dir/fifo.desktop"
measure "desktop entry that is a link to /dev/zero" "$bench" entry "$dir/link.desktop"
