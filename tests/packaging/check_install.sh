#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that every file the
# desktop entry and the AppStream metadata name is there, then validates both
# with the freedesktop tools when they are present. Also checks what Debian
# asks of the package: the manual page, the changelog, and a hardened binary
# in release builds.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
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
version="$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n1)"

# AppStream 1.0 names the developer in <developer>; <developer_name> is gone.
grep -q "<developer id=" "$metainfo" || fail "no <developer> element"
! grep -q "<developer_name>" "$metainfo" || fail "deprecated <developer_name> still present"
# Every screenshot is one the screenshot tool writes into the repository.
shots="$(sed -n 's:.*<image>\(.*\)</image>.*:\1:p' "$metainfo")"
[[ -n "$shots" ]] || fail "no screenshot in the metainfo"
for url in $shots; do
  [[ "$url" == https://*/docs/screenshots/*.png ]] || fail "screenshot $url is not an address in docs/screenshots"
  name="$(basename "$url" .png)"
  [[ -f "$source/docs/screenshots/$name.png" ]] || fail "screenshot $name.png is not in docs/screenshots"
  grep -q "\"$name\"" "$source/tests/ui/main/screenshots.cpp" || fail "the screenshot tool does not write $name.png"
done

# The manual page: installed compressed, naming every option, clean for man.
manpage="$prefix/share/man/man1/dustwane.1.gz"
[[ -f "$manpage" ]] || fail "manual page missing"
for option in '\\-\\-help' '\\-\\-version' '\\-\\-places' 'dustwane inspect' 'dustwane dive' \
  'Nothing is moved from the command line'; do
  zcat "$manpage" | grep -q -- "$option" || fail "manual page does not name $option"
done
if command -v man >/dev/null; then
  warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l -Tutf8 -Z "$manpage" 2>&1 >/dev/null)"
  [[ -z "$warnings" ]] || fail "manual page warnings: $warnings"
fi
zcat "$manpage" | grep -q "Dustwane $version" || fail "manual page is not for version $version"

# The report's schema, and the bash completion where bash-completion finds
# it, completing the commands, their options and the options' values.
[[ -f "$prefix/share/dustwane/dustwane-report.schema.json" ]] || fail "the report's schema is not installed"
completion="$prefix/share/bash-completion/completions/dustwane"
[[ -f "$completion" ]] || fail "bash completion missing"
if [[ -f /usr/share/bash-completion/bash_completion ]]; then
  complete_line() {
    bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"; shift
      COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
      _comp_dustwane dustwane "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"; echo "${COMPREPLY[*]}"' _ "$completion" "$@"
  }
  [[ "$(complete_line dustwane d)" == "dive" ]] || fail "completion of a command: $(complete_line dustwane d)"
  [[ "$(complete_line dustwane dive --o)" == "--one-file-system" ]] || fail "completion of a dive option"
  [[ "$(complete_line dustwane inspect --format '')" == "text json" ]] || fail "completion of --format's values"
  [[ "$(complete_line dustwane inspect --m)" == "--min-size=" ]] || fail "completion of an inspect option"
else
  echo "bash-completion not installed; the completion's answers are not checked"
fi

# The changelog of a native package, its latest entry this version.
changelog="$prefix/share/doc/dustwane/changelog.gz"
[[ -f "$changelog" ]] || fail "changelog missing"
zcat "$changelog" | head -n1 | grep -q "^dustwane ($version) " || fail "changelog does not start with $version"

# Release builds: full RELRO, stack protection, fortified functions.
build_type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")"
if [[ "$build_type" =~ ^(Release|RelWithDebInfo|MinSizeRel)$ ]] && command -v readelf >/dev/null; then
  binary_path="$prefix/bin/dustwane"
  readelf -lW "$binary_path" | grep -q GNU_RELRO || fail "no RELRO"
  readelf -dW "$binary_path" | grep -q "BIND_NOW" || fail "not linked with -z now"
  symbols="$(readelf -sW --dyn-syms "$binary_path")"
  grep -q "__stack_chk_fail" <<<"$symbols" || fail "no stack protector"
  grep -q "__[a-z]*_chk@" <<<"$symbols" || fail "no fortified functions"
fi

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
