#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Dustwane and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DUSTWANE_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target dustwane
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No graphical display found. To run without one:  xvfb-run -a \"$build/app/dustwane\"" >&2
  exit 2
fi
exec "$build/app/dustwane"
