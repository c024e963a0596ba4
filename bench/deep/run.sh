#!/usr/bin/env bash
# Times a whole deep run (walk, verification, remnants, largest folders) over a
# synthetic tree of about a million entries against ncdu, du, find and gdu,
# interleaved round by round on a warm cache; then SHA-256 verification of
# size-matched files against `openssl dgst -sha256` over the same files.
# The trees are built once under $BENCH_DIR and reused.
# Usage: bash bench/deep/run.sh [build-dir] ; ENTRIES, ROUNDS, BENCH_DIR may be set.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
entries="${ENTRIES:-1000000}"
rounds="${ROUNDS:-5}"
dir="${BENCH_DIR:-/tmp/dustwane-deep-bench}"
tree="$dir/tree"
shaset="$dir/sha"
for tool in ncdu du find gdu openssl /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench/deep: $tool is not installed" >&2; exit 2; }
done
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target bench_deep >/dev/null
bench="$build/bench/deep/bench_deep"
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
    ncdu) timed ncdu -0 -o /dev/null "$tree" ;;
    du) timed du -sb "$tree" > /dev/null ;;
    find) timed find "$tree" -printf '%s\n' > /dev/null ;;
    gdu) timed gdu -n -p "$tree" > /dev/null ;;
  esac
}
tools=(deep ncdu du find gdu)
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
echo "deep run: $(cat "$dir/last-deep.txt")"
echo "$(nproc) processors shared with other work; load average now: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-6s %14s %14s %14s\n' tool "median wall ms" "median cpu ms" "peak RSS MB"
declare -A wall cpu
for t in "${tools[@]}"; do
  wall[$t]=$(echo "${walls[$t]}" | tr ' ' '\n' | grep -v '^$' | median)
  cpu[$t]=$(echo "${cpus[$t]}" | tr ' ' '\n' | grep -v '^$' | median)
  printf '%-6s %14s %14s %14s\n' "$t" "${wall[$t]}" "${cpu[$t]}" "$(awk -v k="${peak[$t]}" 'BEGIN { printf "%.1f", k / 1024 }')"
done
for t in ncdu du find gdu; do
  awk -v a="${wall[deep]}" -v b="${wall[$t]}" -v c="${cpu[deep]}" -v d="${cpu[$t]}" -v n="$t" \
    'BEGIN { printf "deep / %-5s wall %.2fx  cpu %.2fx\n", n, a / b, c / d }'
done
fastest=""
for t in ncdu du find gdu; do
  if [ -z "$fastest" ] || awk -v a="${wall[$t]}" -v b="${wall[$fastest]}" 'BEGIN { exit !(a < b) }'; then fastest=$t; fi
done
awk -v a="${wall[deep]}" -v b="${wall[$fastest]}" -v n="$fastest" \
  'BEGIN { printf "deep against the fastest peer (%s), wall: %.2fx (target <= 0.90x)\n", n, a / b }'
awk -v k="${peak[deep]}" 'BEGIN { printf "deep peak RSS: %.1f MB (target <= 64 MB)\n", k / 1024 }'

echo
echo "SHA-256 of size-matched files ($(ls "$shaset"/f*.bin | wc -l) files, $(du -sb --apparent-size "$shaset" | cut -f1) bytes)"
files=("$shaset"/f*.bin)
"$bench" digest "${files[@]}" >/dev/null; openssl dgst -sha256 "${files[@]}" >/dev/null
sha_deep=""; sha_openssl=""
for ((r = 0; r < rounds; r++)); do
  if ((r % 2)); then order=(openssl deep); else order=(deep openssl); fi
  for t in "${order[@]}"; do
    start=$(date +%s%N)
    if [ "$t" = deep ]; then "$bench" digest "${files[@]}" >/dev/null; else openssl dgst -sha256 "${files[@]}" >/dev/null; fi
    end=$(date +%s%N)
    if [ "$t" = deep ]; then sha_deep+="$(ms "$start" "$end") "; else sha_openssl+="$(ms "$start" "$end") "; fi
  done
done
bytes=$(du -sb --apparent-size "$shaset" | cut -f1)
md=$(echo "$sha_deep" | tr ' ' '\n' | grep -v '^$' | median)
mo=$(echo "$sha_openssl" | tr ' ' '\n' | grep -v '^$' | median)
awk -v b="$bytes" -v d="$md" -v o="$mo" 'BEGIN {
  printf "verification  %6d ms  %6.0f MB/s\n", d, b / d / 1000
  printf "openssl dgst  %6d ms  %6.0f MB/s\n", o, b / o / 1000
  printf "throughput, verification / openssl: %.2fx (target >= 1.00x)\n", o / d }'
