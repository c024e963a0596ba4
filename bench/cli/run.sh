#!/usr/bin/env bash
# The command line against the engine: `dustwane dive --format=json` over the
# deep benchmark's tree of about a million entries beside the bench program's
# deep run of the same tree, interleaved round by round on a warm cache
# (target: at most 1.05 times its wall time, peak memory within 5 MB of it);
# then the start-up of `dustwane` without a display, which answers in one
# line (target: at most 50 ms), and of `dustwane --version`.
# The dive is of the tree as a chosen folder on the Mac profile (the bench
# program's places): the same walk, proof and largest folders; a chosen
# folder's dive leaves out the home's leftovers, which the bench program's
# run looks for among the tree's few application folders.
# Usage: bash bench/cli/run.sh [build-dir] ; ENTRIES, ROUNDS, BENCH_DIR may be set.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
entries="${ENTRIES:-1000000}"
rounds="${ROUNDS:-5}"
dir="${BENCH_DIR:-/tmp/dustwane-deep-bench}"
tree="$dir/tree"
source "$root/bench/common.sh"
require_tools cli /usr/bin/time
bench="$(build_bench deep "$build")"
cmake --build "$build" --target dustwane >/dev/null
dustwane="$build/app/dustwane"
mkdir -p "$dir"
[ -f "$tree/.complete" ] || "$bench" make "$tree" "$entries"

ms() { echo $(( ($2 - $1) / 1000000 )); }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
stat_file="$(mktemp)"
out="$(mktemp)"
trap 'rm -f "$stat_file" "$out"' EXIT
declare -A walls peak
run_tool() {
  case "$1" in
    engine) /usr/bin/time -f '%M' -o "$stat_file" "$bench" run "$tree" > "$out" ;;
    cli) HOME="$tree/Users/me" /usr/bin/time -f '%M' -o "$stat_file" \
           "$dustwane" dive --places=macos --format=json "$tree" > "$out" ;;
  esac
}
tools=(engine cli)
echo "warming the cache…"
for t in "${tools[@]}"; do run_tool "$t"; done
for ((r = 0; r < rounds; r++)); do
  for ((i = 0; i < ${#tools[@]}; i++)); do
    t="${tools[(i + r) % ${#tools[@]}]}"
    start=$(date +%s%N); run_tool "$t"; end=$(date +%s%N)
    walls[$t]+="$(ms "$start" "$end") "
    rss=$(cat "$stat_file")
    [ "$rss" -gt "${peak[$t]:-0}" ] && peak[$t]=$rss
  done
done
echo "the last dive's report: $(wc -c < "$out") bytes, $(grep -c '"path"' "$out") paths"
echo "$(nproc) processors shared with other work; load average now: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-7s %14s %12s\n' tool "median wall ms" "peak RSS MB"
declare -A wall
for t in "${tools[@]}"; do
  wall[$t]=$(echo "${walls[$t]}" | tr ' ' '\n' | grep -v '^$' | median)
  printf '%-7s %14s %12s\n' "$t" "${wall[$t]}" "$(awk -v k="${peak[$t]}" 'BEGIN { printf "%.1f", k / 1024 }')"
done
awk -v a="${wall[cli]}" -v b="${wall[engine]}" \
  'BEGIN { r = a / b; printf "dive --format=json / the engine'"'"'s deep run, wall: %.3fx (target <= 1.05x) %s\n", r, (r <= 1.05) ? "met" : "NOT MET" }'
awk -v a="${peak[cli]}" -v b="${peak[engine]}" \
  'BEGIN { d = (a - b) / 1024; printf "peak RSS, dive - engine: %+.1f MB (target within 5 MB) %s\n", d, (d <= 5) ? "met" : "NOT MET" }'

echo
# Wall time in tenths of a millisecond, and CPU time (user and system, in
# the 10 ms steps time(1) counts): on a busy machine the wall time is
# mostly waiting for a processor.
startup() {
  local walls="" cpus="" i start end
  for ((i = 0; i < 21; i++)); do
    start=$(date +%s%N)
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/time -f '%U %S' -o "$stat_file" "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    walls+="$(( (end - start) / 100000 )) "
    cpus+="$(awk '{ printf "%d", ($1 + $2) * 1000 }' "$stat_file") "
  done
  echo "$(echo "$walls" | tr ' ' '\n' | grep -v '^$' | median) $(echo "$cpus" | tr ' ' '\n' | grep -v '^$' | median)"
}
echo "load average now: $(cut -d' ' -f1-3 /proc/loadavg)"
read -r wall cpu < <(startup "$dustwane")
awk -v t="$wall" -v c="$cpu" 'BEGIN { m = t / 10; printf "start-up without a display (one line, status 2): %.1f ms wall, %d ms cpu (target <= 50 ms) %s\n", m, c, (m <= 50) ? "met" : "NOT MET" }'
read -r wall cpu < <(startup "$dustwane" --version)
awk -v t="$wall" -v c="$cpu" 'BEGIN { printf "dustwane --version: %.1f ms wall, %d ms cpu\n", t / 10, c }'
