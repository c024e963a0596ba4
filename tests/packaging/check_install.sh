#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that every file the
# desktop entry and the AppStream metadata name is there, then validates both
# with the freedesktop tools when they are present.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=io.github.dustwane.Dustwane
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -f "$desktop" ]] || fail "desktop entry missing"
[[ -f "$metainfo" ]] || fail "metainfo missing"

exec_name="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")"
[[ -x "$prefix/bin/$exec_name" ]] || fail "Exec=$exec_name is not installed in bin/"

icon="$(sed -n 's/^Icon=//p' "$desktop")"
[[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ]] || fail "scalable icon $icon missing"
for size in 16 24 32 48 64 128 256 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  [[ -f "$png" ]] || fail "icon ${size}x${size} missing"
  file "$png" | grep -q "${size} x ${size}" || fail "icon ${size}x${size} has the wrong size"
done

launchable="$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")"
[[ -f "$prefix/share/applications/$launchable" ]] || fail "launchable $launchable missing"
binary="$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo")"
[[ -x "$prefix/bin/$binary" ]] || fail "provided binary $binary missing"
grep -q "<release version=\"[0-9]" "$metainfo" || fail "release version not filled in"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop"
else
  echo "desktop-file-validate not installed; skipped"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo"
else
  echo "appstreamcli not installed; skipped"
fi
echo "install check passed"
