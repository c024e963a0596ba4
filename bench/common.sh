# Sourced by each bench/<suite>/run.sh: checks that the peer tools are there
# and builds the suite's bench program, configuring the build folder first
# when it has none.
# Usage: require_tools <suite> <tool>... ; build_bench <suite> <build-dir>
require_tools() {
  local suite="$1" tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "bench/$suite: $tool is not installed (bash scripts/setup.sh installs it)" >&2; exit 2; }
  done
}

# Prints the path of the built bench program.
build_bench() {
  local suite="$1" build="$2" root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" --target "bench_$suite" >/dev/null
  echo "$build/bench/$suite/bench_$suite"
}
