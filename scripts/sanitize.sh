#!/usr/bin/env bash
# Builds the tests of the rule layers (platform, engine, deep) once more with
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their
# own, and runs them: any finding ends the test that met it and fails the run.
# Called by scripts/test.sh; DUSTWANE_SANITIZE_BUILD_DIR chooses the folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DUSTWANE_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# -O1 and line tables only: half the compile time of -O2 -g, and the
# sanitizers' reports still name file and line.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$build" --target dustwane_rule_tests
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$build"
ctest --output-on-failure --timeout 600 -j2 -R '^(engine|deep|platform)\.' -E '^platform\.desktop\.'
