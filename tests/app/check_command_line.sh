#!/bin/bash
# The command line answers in the terminal with no display at all: --help,
# --version, mistakes and the commands without a window (inspect, dive),
# each with its exit status and the stream it answers on (counts in correct
# English on the Linux profile, as written on the Mac's); help wins over a
# mistake; a plain start says in one line that it needs a display. The
# manual page names every option --help lists.
set -u
binary=$1 manual=$2 version=$3
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM COLUMNS
unset "${!XDG_@}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
errors=$scratch/errors
# A fixture home: one cache, one download, every place the profile reads.
export HOME=$scratch/home
mkdir -p "$HOME/.cache/pip" "$HOME/.config" "$HOME/.local/share" "$HOME/Downloads" "$scratch/empty"
head -c 5000 /dev/zero >"$HOME/.cache/pip/wheel"
head -c 3000 /dev/zero >"$HOME/Downloads/tool.deb"
status=0

# arguments | exit status | stream (out or err) | text expected there
# A mistake prints nothing on standard output.
cases=(
  "--help|0|out|--places <profile>"
  "-h|0|out|-v, --version"
  "--help|0|out|dustwane dive [PATH…] [--format=text|json]"
  "--help|0|out|nothing is moved from the command line"
  "--version|0|out|Dustwane $version"
  "-v|0|out|Dustwane $version"
  "--help --places bogus|0|out|Usage: "
  "--places bogus|2|err|Unknown places \"bogus\": choose linux or macos."
  "--threads=3|2|err|Unknown thread count \"3\": choose 1 or 2."
  "--frobnicate|2|err|Run “dustwane --help” to see the options."
  "--bogus|2|err|Unknown option \"--bogus\"."
  "-x|2|err|Unknown option \"-x\"."
  "--help|0|out|Usage: dustwane [options]"
  "surplus|2|err|Unexpected argument \"surplus\"."
  "--places macos|2|err|Dustwane needs a graphical display and none was found"
  "|2|err|without one, try “dustwane inspect” or “dustwane dive”."
  "inspect --help|0|out|Nothing is moved from the command line"
  "inspect -h --frobnicate|0|out|Usage: dustwane inspect [FOLDER] [options]"
  "dive --help|0|out|--one-file-system"
  "dive --help|0|out|Exit status: 0 done, 1 done with notices"
  "inspect|0|out|The Development Wing"
  "inspect --format=json|0|out|\"schema\": 1"
  "inspect --format json --min-size=1M|0|out|\"candidates\": ["
  "inspect --places=macos|1|out|Could not inspect"
  "inspect $HOME/Downloads|0|out|tool.deb"
  "dive $scratch/empty|0|out|Deep inspection"
  "inspect $HOME/Downloads|0|out|1 candidate · "
  "inspect --places=macos $HOME/Downloads|0|out|1 candidate(s) · "
  "dive --map-depth=1 $scratch/empty|0|out|Where the space went (disk usage, 1 level deep)"
  "dive --places=macos --map-depth=1 $scratch/empty|0|out|Where the space went (disk usage, 1 level(s) deep)"
  "dive --format=json --one-file-system --map-depth=2 $scratch/empty|0|out|\"examined\": 0"
  "inspect --min-size=abc|2|err|Unknown size \"abc\": write it as 500M, 2G or a count of bytes."
  "inspect --min-size=-5M|2|err|Unknown size \"-5M\""
  "inspect --min-size=12XB|2|err|Unknown size \"12XB\""
  "inspect --min-size|2|err|Missing value after \"--min-size\"."
  "inspect --frobnicate|2|err|Unknown option \"--frobnicate\" for inspect."
  "inspect --map-depth=2|2|err|Unknown option \"--map-depth=2\" for inspect."
  "dive --min-size=1M|2|err|Unknown option \"--min-size=1M\" for dive."
  "dive --one-file-system=yes|2|err|The option \"--one-file-system\" takes no value."
  "dive --map-depth=deep|2|err|Unknown map depth \"deep\": choose a number from 0 to 64."
  "inspect --format=xml|2|err|Unknown format \"xml\": choose text or json."
  "inspect --places=windows|2|err|Unknown places \"windows\": choose linux or macos."
  "inspect $scratch/missing|2|err|No folder \"$scratch/missing\": it does not exist."
  "dive $scratch/missing|2|err|Run “dustwane dive --help” to see the options."
  "inspect $HOME/.cache/pip/wheel|2|err|is not a folder."
  "inspect $HOME $scratch|2|err|Unexpected argument \"$scratch\": inspect takes one folder."
  "inspect /|2|err|That folder is too broad to review safely."
  "inspect $HOME|2|err|That folder is too broad to review safely."
)
for case in "${cases[@]}"; do
  IFS='|' read -r arguments expected_status stream expected_text <<<"$case"
  # shellcheck disable=SC2086 # the arguments are split on purpose
  output=$(timeout 20 "$binary" $arguments 2>"$errors")
  actual_status=$?
  if [[ $actual_status != "$expected_status" ]]; then
    echo "FAIL: dustwane $arguments exited $actual_status, not $expected_status"
    status=1
  fi
  if [[ $stream == out ]]; then said=$output; else said=$(cat "$errors"); fi
  if ! grep -qF -- "$expected_text" <<<"$said"; then
    echo "FAIL: dustwane $arguments did not say on std$stream: $expected_text"
    echo "  stdout: ${output:0:600}"
    echo "  stderr: $(cat "$errors")"
    status=1
  fi
  if [[ $expected_status == 2 && -n $output ]]; then
    echo "FAIL: dustwane $arguments printed on standard output after a mistake: ${output:0:200}"
    status=1
  fi
done

# Without a display the window says so in one line.
if [[ $("$binary" 2>&1 >/dev/null | wc -l) != 1 ]]; then
  echo "FAIL: without a display, dustwane did not answer in one line"
  status=1
fi

# A display that is named but does not answer: the same line, no abort.
said=$(DISPLAY=:987 QT_QPA_PLATFORM=xcb timeout 20 "$binary" 2>&1 >/dev/null)
answered=$?
if [[ $answered != 2 ]] || ! grep -qF "Dustwane needs a graphical display" <<<"$said"; then
  echo "FAIL: with an unreachable display, dustwane exited $answered and said: $said"
  status=1
fi

# The version alone on its line, nothing else.
if [[ $("$binary" --version 2>/dev/null) != "Dustwane $version" ]]; then
  echo "FAIL: --version printed more than \"Dustwane $version\""
  status=1
fi

# The commands and the answers above load no GUI library: the window is a
# program of its own, which dustwane starts, with the same arguments, once it
# has a display (here a stand-in beside a copy of dustwane).
if ldd "$binary" | grep -qE 'libQt6(Gui|Widgets|Qml|Quick)'; then
  echo "FAIL: dustwane loads a GUI library: $(ldd "$binary" | grep -oE 'libQt6(Gui|Widgets|Qml|Quick)[^ ]*' | tr '\n' ' ')"
  status=1
fi
mkdir -p "$scratch/programs"
cp "$binary" "$scratch/programs/dustwane"
printf '#!/bin/sh\necho "window: $*"\n' >"$scratch/programs/dustwane-window"
chmod +x "$scratch/programs/dustwane-window"
started=$(QT_QPA_PLATFORM=offscreen "$scratch/programs/dustwane" --places=macos --threads=1 2>&1)
if [[ $started != "window: --places=macos --threads=1" ]]; then
  echo "FAIL: with a display, dustwane did not start its window with its arguments: $started"
  status=1
fi

for option in $("$binary" --help | grep -oE -- '--[a-z][a-z-]*[a-z]' | sort -u); do
  # The manual writes each hyphen as \-.
  if ! grep -qF -- "${option//-/\\-}" "$manual"; then
    echo "FAIL: the manual page does not describe $option"
    status=1
  fi
done
exit $status
