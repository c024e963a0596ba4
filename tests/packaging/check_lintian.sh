#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and runs lintian on it:
# no error and no warning may appear. Informational tags are printed only.
# Usage: check_lintian.sh BUILD_DIR
set -euo pipefail
build="$1"
if ! command -v lintian >/dev/null; then
  echo "lintian not installed; skipped"
  exit 0
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" -D CPACK_OUTPUT_FILE_PREFIX="$out" >/dev/null)
deb="$(ls "$out"/dustwane_*.deb)"
# The package carries the command line's completion and the report's schema.
contents="$(dpkg-deb -c "$deb")"
for file in ./usr/share/bash-completion/completions/dustwane ./usr/share/dustwane/dustwane-report.schema.json; do
  grep -q " $file\$" <<<"$contents" || { echo "FAIL: the package does not carry $file"; exit 1; }
done
# As root lintian warns on stderr that it should not run as root.
lintian --display-info --fail-on error,warning "$deb" 2>/dev/null
echo "lintian: no error and no warning"
