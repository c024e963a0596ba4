#!/bin/bash
# The command line answers in the terminal with no display at all: --help,
# --version and mistakes, each with its exit status; help wins over a
# mistake; a plain start says it needs a display. The manual page names
# every option --help lists.
set -u
binary=$1 manual=$2 version=$3
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
status=0

# arguments | exit status | text expected on stdout or stderr
cases=(
  "--help|0|--places <profile>"
  "-h|0|-v, --version"
  "--version|0|Dustwane $version"
  "-v|0|Dustwane $version"
  "--help --places bogus|0|Usage: "
  "--places bogus|2|Unknown places \"bogus\": choose linux or macos."
  "--threads=3|2|Unknown thread count \"3\": choose 1 or 2."
  "--frobnicate|2|Run “dustwane --help” to see the options."
  "surplus|2|Unexpected argument \"surplus\"."
  "--places macos|2|Dustwane needs a graphical display and none was found."
  "|2|Start it from a desktop session, or without one: xvfb-run -a dustwane"
)
for case in "${cases[@]}"; do
  IFS='|' read -r arguments expected_status expected_text <<<"$case"
  # shellcheck disable=SC2086 # the arguments are split on purpose
  output=$(timeout 20 "$binary" $arguments 2>"$errors")
  actual_status=$?
  if [[ $actual_status != "$expected_status" ]]; then
    echo "FAIL: dustwane $arguments exited $actual_status, not $expected_status"
    status=1
  fi
  if ! grep -qF -- "$expected_text" <<<"$output"$'\n'"$(cat "$errors")"; then
    echo "FAIL: dustwane $arguments did not say: $expected_text"
    echo "  stdout: $output"
    echo "  stderr: $(cat "$errors")"
    status=1
  fi
done

# The version alone on its line, nothing else.
if [[ $("$binary" --version 2>/dev/null) != "Dustwane $version" ]]; then
  echo "FAIL: --version printed more than \"Dustwane $version\""
  status=1
fi

for option in $("$binary" --help | grep -oE -- '--[a-z]+' | sort -u); do
  if ! grep -qF -- "\\-\\-${option#--}" "$manual"; then
    echo "FAIL: the manual page does not describe $option"
    status=1
  fi
done
exit $status
