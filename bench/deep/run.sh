#!/usr/bin/env bash
# Times a whole deep run (walk, verification, remnants, largest folders) over a
# synthetic tree of about a million entries, on two threads and on one
# (DUSTWANE_THREADS=1), against ncdu, du, find and gdu where installed,
# interleaved round by round on a warm cache; then SHA-256 verification of
# size-matched files against `openssl dgst -sha256` over the same files; then
# the deep run on trees of 1, 2 and 4 million entries beside du (GROWTH=0 skips it).
# The group of what the system keeps is timed apart, over a synthetic system
# root (Flatpak runtimes of SYSTEM_FILES files sharing hard links) beside du
# of the same installation, and once over this computer's own places.
# The trees are built once under $BENCH_DIR and reused; the growth trees are
# removed afterwards.
# The deep run keeps the map's tree; `floor` is the system-call floor (two
# threads that only list and read statuses), and BEFORE=<an older bench_deep>
# times that build's deep run beside this one.
# Usage: bash bench/deep/run.sh [build-dir] ; ENTRIES, ROUNDS, BENCH_DIR, GROWTH, BEFORE may be set.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
entries="${ENTRIES:-1000000}"
rounds="${ROUNDS:-5}"
dir="${BENCH_DIR:-/tmp/dustwane-deep-bench}"
tree="$dir/tree"
shaset="$dir/sha"
source "$root/bench/common.sh"
require_tools deep openssl /usr/bin/time
peers=()
for tool in ncdu du find gdu; do
  if command -v "$tool" >/dev/null; then peers+=("$tool"); else echo "bench/deep: $tool is not installed, left out" >&2; fi
done
bench="$(build_bench deep "$build")"
mkdir -p "$dir"
[ -f "$tree/.complete" ] || "$bench" make "$tree" "$entries"
[ -f "$shaset/.complete" ] || "$bench" make-sha "$shaset" 32 32

ms() { echo $(( ($2 - $1) / 1000000 )); }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
declare -A walls cpus peak
stat_file="$(mktemp)"
trap 'rm -f "$stat_file"' EXIT
timed() { /usr/bin/time -f '%U %S %M' -o "$stat_file" "$@"; }
run_tool() {
  case "$1" in
    deep) timed "$bench" run "$tree" > "$dir/last-deep.txt" ;;
    deep1) DUSTWANE_THREADS=1 timed "$bench" run "$tree" > "$dir/last-deep1.txt" ;;
    floor) timed "$bench" floor "$tree" > "$dir/last-floor.txt" ;;
    before) timed "$BEFORE" run "$tree" > "$dir/last-before.txt" ;;
    ncdu) timed ncdu -0 -o /dev/null "$tree" ;;
    du) timed du -sb "$tree" > /dev/null ;;
    find) timed find "$tree" -printf '%s\n' > /dev/null ;;
    gdu) timed gdu -n -p "$tree" > /dev/null ;;
  esac
}
tools=(deep deep1 floor "${peers[@]}")
[ -n "${BEFORE:-}" ] && tools+=(before)
echo "warming the cache…"
for t in "${tools[@]}"; do run_tool "$t" >/dev/null 2>&1; done
for ((r = 0; r < rounds; r++)); do
  for ((i = 0; i < ${#tools[@]}; i++)); do
    t="${tools[(i + r) % ${#tools[@]}]}"
    start=$(date +%s%N); run_tool "$t" >/dev/null 2>&1; end=$(date +%s%N)
    walls[$t]+="$(ms "$start" "$end") "
    read -r user sys rss < "$stat_file"
    cpus[$t]+="$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%d", (u + s) * 1000 }') "
    [ "${rss:-0}" -gt "${peak[$t]:-0}" ] && peak[$t]=$rss
  done
done
echo "deep run, two threads: $(cat "$dir/last-deep.txt")"
echo "deep run, one thread:  $(cat "$dir/last-deep1.txt")"
echo "$(nproc) processors shared with other work; load average now: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-6s %14s %14s %14s\n' tool "median wall ms" "median cpu ms" "peak RSS MB"
declare -A wall cpu
for t in "${tools[@]}"; do
  wall[$t]=$(echo "${walls[$t]}" | tr ' ' '\n' | grep -v '^$' | median)
  cpu[$t]=$(echo "${cpus[$t]}" | tr ' ' '\n' | grep -v '^$' | median)
  printf '%-6s %14s %14s %14s\n' "$t" "${wall[$t]}" "${cpu[$t]}" "$(awk -v k="${peak[$t]}" 'BEGIN { printf "%.1f", k / 1024 }')"
done
for d in deep deep1; do
  for t in "${peers[@]}"; do
    awk -v a="${wall[$d]}" -v b="${wall[$t]}" -v c="${cpu[$d]}" -v e="${cpu[$t]}" -v n="$t" -v m="$d" \
      'BEGIN { printf "%-5s / %-5s wall %.2fx  cpu %.2fx\n", m, n, a / b, c / e }'
  done
done
awk -v a="${wall[deep]}" -v b="${wall[deep1]}" -v c="${cpu[deep]}" -v e="${cpu[deep1]}" \
  'BEGIN { printf "two threads / one thread: wall %.2fx  cpu %.2fx\n", a / b, c / e }'
fastest=""
for t in "${peers[@]}"; do
  if [ -z "$fastest" ] || awk -v a="${wall[$t]}" -v b="${wall[$fastest]}" 'BEGIN { exit !(a < b) }'; then fastest=$t; fi
done
if [ -n "$fastest" ]; then
  for d in deep deep1; do
    awk -v a="${wall[$d]}" -v b="${wall[$fastest]}" -v n="$fastest" -v m="$d" \
      'BEGIN { r = a / b; printf "%s against the fastest peer (%s), wall: %.2fx (target <= 0.55x) %s\n", m, n, r, (r <= 0.55) ? "met" : "NOT MET" }'
  done
fi
awk -v k="${peak[deep]}" 'BEGIN { m = k / 1024; printf "deep peak RSS with the map'"'"'s tree: %.1f MB (target <= 40 MB) %s\n", m, (m <= 40) ? "met" : "NOT MET" }'
awk -v a="${wall[deep]}" -v b="${wall[floor]}" 'BEGIN { printf "deep / the two-thread system-call floor, wall: %.2fx\n", a / b }'
if [ -n "${wall[ncdu]:-}" ]; then
  awk -v a="${wall[deep]}" -v b="${wall[ncdu]}" \
    'BEGIN { r = a / b; printf "deep with the tree / ncdu, wall: %.2fx (target <= 0.75x) %s\n", r, (r <= 0.75) ? "met" : "NOT MET" }'
fi
if [ -n "${wall[before]:-}" ]; then
  echo "deep run before the tree: $(cat "$dir/last-before.txt")"
  awk -v a="${wall[deep]}" -v b="${wall[before]}" \
    'BEGIN { r = a / b; printf "deep with the tree / before it, wall: %.2fx (target <= 1.10x) %s\n", r, (r <= 1.10) ? "met" : "NOT MET" }'
fi
echo
echo "SHA-256 of size-matched files ($(ls "$shaset"/f*.bin | wc -l) files, $(du -sb --apparent-size "$shaset" | cut -f1) bytes)"
files=("$shaset"/f*.bin)
digest() {
  case "$1" in
    deep) timed "$bench" digest "${files[@]}" ;;
    deep1) DUSTWANE_THREADS=1 timed "$bench" digest "${files[@]}" ;;
    openssl) timed openssl dgst -sha256 "${files[@]}" ;;
  esac
}
sha_tools=(deep deep1 openssl)
declare -A sha_walls sha_cpus
for t in "${sha_tools[@]}"; do digest "$t" >/dev/null; done
for ((r = 0; r < rounds; r++)); do
  for ((i = 0; i < ${#sha_tools[@]}; i++)); do
    t="${sha_tools[(i + r) % ${#sha_tools[@]}]}"
    start=$(date +%s%N); digest "$t" >/dev/null; end=$(date +%s%N)
    sha_walls[$t]+="$(ms "$start" "$end") "
    read -r user sys rss < "$stat_file"
    sha_cpus[$t]+="$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%d", (u + s) * 1000 }') "
  done
done
bytes=$(du -sb --apparent-size "$shaset" | cut -f1)
echo "load average now: $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A sw sc
for t in "${sha_tools[@]}"; do
  sw[$t]=$(echo "${sha_walls[$t]}" | tr ' ' '\n' | grep -v '^$' | median)
  sc[$t]=$(echo "${sha_cpus[$t]}" | tr ' ' '\n' | grep -v '^$' | median)
  awk -v b="$bytes" -v d="${sw[$t]}" -v c="${sc[$t]}" -v n="$t" \
    'BEGIN { printf "%-8s %6d ms wall %6d ms cpu %6.0f MB/s\n", n, d, c, b / d / 1000 }'
done
for d in deep deep1; do
  awk -v d="${sw[$d]}" -v o="${sw[openssl]}" -v n="$d" \
    'BEGIN { r = o / d; printf "throughput, %s / openssl: %.2fx (target >= 2.2x) %s\n", n, r, (r >= 2.2) ? "met" : "NOT MET" }'
done

echo
system="$dir/system"
system_files="${SYSTEM_FILES:-100000}"
[ -f "$system/.complete" ] || "$bench" make-system "$system" "$system_files"
echo "the group of what the system keeps: a Flatpak installation of two runtimes of $system_files files"
echo "(half shared through hard links), 100 packages, 50 rotated logs, 20 journal files; du reads the installation"
declare -A group_walls
for t in deep du; do
  case "$t" in deep) "$bench" system "$system" >/dev/null ;; du) du -sb "$system/var/lib/flatpak" >/dev/null ;; esac
done
for ((r = 0; r < rounds; r++)); do
  for t in deep du; do
    start=$(date +%s%N)
    case "$t" in
      deep) "$bench" system "$system" > "$dir/last-system.txt" ;;
      du) du -sb "$system/var/lib/flatpak" >/dev/null ;;
    esac
    end=$(date +%s%N)
    group_walls[$t]+="$(ms "$start" "$end") "
  done
done
gd=$(echo "${group_walls[deep]}" | tr ' ' '\n' | grep -v '^$' | median)
gu=$(echo "${group_walls[du]}" | tr ' ' '\n' | grep -v '^$' | median)
echo "system group: $(cat "$dir/last-system.txt")"
awk -v a="$gd" -v b="$gu" -v w="${wall[deep]}" \
  'BEGIN { printf "system group %d ms, du %d ms: %.2fx du; %.1f%% of the deep run above (%d ms)\n", a, b, a / b, a / w * 100, w }'
echo "this computer's own places, as $(id -un): $("$bench" system /)"

[ "${GROWTH:-1}" = 0 ] && exit 0
echo
echo "growth: the deep run (two threads) on trees of 1, 2 and 4 million entries, median of $rounds,"
echo "interleaved with du on the same tree: du's time per million shows what the system's own cost per entry does"
free_kb=$(df -Pk "$dir" | awk 'NR == 2 { print $4 }')
if [ "$free_kb" -lt $((12 * 1024 * 1024)) ]; then
  echo "bench/deep: fewer than 12 GB free under $dir, growth left out" >&2
  exit 0
fi
printf '%-9s %10s %10s %12s %12s %12s %14s\n' entries "wall ms" "cpu ms" "ms/million" "peak RSS MB" "du ms" "du ms/million"
per_million=()
du_per_million=()
sizes=(1 2 4)
for millions in "${sizes[@]}"; do
  grown="$dir/growth-$millions"
  [ -f "$grown/.complete" ] || "$bench" make "$grown" $((millions * 1000000)) >/dev/null
  "$bench" run "$grown" >/dev/null
  du -sb "$grown" >/dev/null
  gw=""; gc=""; gp=0; dw=""
  for ((r = 0; r < rounds; r++)); do
    start=$(date +%s%N); timed "$bench" run "$grown" >/dev/null; end=$(date +%s%N)
    gw+="$(ms "$start" "$end") "
    read -r user sys rss < "$stat_file"
    gc+="$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%d", (u + s) * 1000 }') "
    [ "$rss" -gt "$gp" ] && gp=$rss
    start=$(date +%s%N); du -sb "$grown" >/dev/null; end=$(date +%s%N)
    dw+="$(ms "$start" "$end") "
  done
  mw=$(echo "$gw" | tr ' ' '\n' | grep -v '^$' | median)
  mc=$(echo "$gc" | tr ' ' '\n' | grep -v '^$' | median)
  md=$(echo "$dw" | tr ' ' '\n' | grep -v '^$' | median)
  pm=$(awk -v w="$mw" -v m="$millions" 'BEGIN { printf "%.0f", w / m }')
  dm=$(awk -v w="$md" -v m="$millions" 'BEGIN { printf "%.0f", w / m }')
  per_million+=("$pm")
  du_per_million+=("$dm")
  printf '%-9s %10s %10s %12s %12.1f %12s %14s\n' "${millions}M" "$mw" "$mc" "$pm" "$(awk -v k="$gp" 'BEGIN { print k / 1024 }')" "$md" "$dm"
  rm -rf "$grown"
done
echo "load average now: $(cut -d' ' -f1-3 /proc/loadavg)"
spread() {
  printf '%s\n' "$@" | awk '{ v[NR] = $1; if (NR == 1 || $1 < lo) lo = $1; if (NR == 1 || $1 > hi) hi = $1 }
    END { printf "%.1f%%", (hi - lo) / lo * 100 }'
}
ours=$(spread "${per_million[@]}")
echo "time per million: spread $ours (target within 10%) $(awk -v s="${ours%\%}" 'BEGIN { print (s <= 10) ? "met" : "NOT MET" }'); du on the same trees: spread $(spread "${du_per_million[@]}")"
for i in "${!sizes[@]}"; do
  awk -v a="${per_million[$i]}" -v b="${du_per_million[$i]}" -v m="${sizes[$i]}" 'BEGIN { printf "%dM: deep / du %.2fx\n", m, a / b }'
done
