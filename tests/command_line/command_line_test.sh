#!/usr/bin/env bash
# The program's command line, with no display at all: help and version print and end, a mistake
# says what is wrong in one line and where to read on ("Try 'morupo --help'.") on the error output
# with status 2, and none of them opens a window or writes a file beside the program. "--report"
# still writes its page. The game itself, with no display to reach, says so in one line.
# Usage: command_line_test.sh PROGRAM PROGRAM_DIR VERSION
set -euo pipefail
version=$3
source "$(dirname "$0")/../window/lib.sh" "$1" "$2"
folder=$work/game
make_program_folder
touch "$work/stamp"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$work/home"

# arguments | status | what the output must hold | on which stream
cases=(
  "--help|0|--report \\[OUT.html\\]|out"
  "-h|0|-h, --help|out"
  "--version|0|^morupo $version\$|out"
  "-v|0|^morupo $version\$|out"
  "--bogus|2|^morupo: Unknown option 'bogus'|err"
  "-x|2|^morupo: Unknown option 'x'|err"
  "play|2|^morupo: unexpected word 'play'|err"
  "--report a.html b.html|2|^morupo: too many words after --report|err"
  "--help|0|--export-csv OUT.csv|out"
  "--export-csv|2|^morupo: --export-csv needs the file to write|err"
  "--export-csv a.csv b.csv|2|^morupo: too many words after --export-csv|err"
  "--help --bogus|2|^morupo: Unknown option 'bogus'|err"
  "--player|2|^morupo: Missing value after '--player'|err"
  "--player Ben --new-player Carl|2|^morupo: --player and --new-player do not go together|err"
  "--help|0|--new-player NAME|out"
  "--help|0|--teacher ROLE|out"
  "--class-setup|2|^morupo: --class-setup needs --teacher ROLE|err"
  "--teacher tan|2|^morupo: --teacher goes with --class-setup|err"
  "--class-setup --teacher|2|^morupo: Missing value after '--teacher'|err"
  "--help|0|--class NAME|out"
  "--class 4a|2|^morupo: --class goes with --class-setup or --class-report|err"
  "--class-setup --class|2|^morupo: Missing value after '--class'|err"
  "--class-report a.html --class|2|^morupo: Missing value after '--class'|err"
)
for row in "${cases[@]}"; do
  IFS='|' read -r arguments status pattern stream <<<"$row"
  # shellcheck disable=SC2086
  got=0
  (cd "$work" && HOME="$work/home" timeout 10 "$folder/morupo" $arguments \
    >"$work/out" 2>"$work/err") || got=$?
  [ "$got" = "$status" ] || fail "morupo $arguments: status $got, expected $status: $(cat "$work/err")"
  grep -qE -- "$pattern" "$work/$stream" || fail "morupo $arguments: no '$pattern' in: $(cat "$work/$stream")"
  if [ "$status" = 2 ]; then
    [ "$(wc -l <"$work/err")" = 2 ] && [ "$(grep -c '^morupo:' "$work/err")" = 1 ] ||
      fail "morupo $arguments: not one line of error: $(cat "$work/err")"
    [ "$(tail -n 1 "$work/err")" = "Try 'morupo --help'." ] ||
      fail "morupo $arguments: does not say where to read on: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "morupo $arguments: wrote to the output: $(cat "$work/out")"
  else
    [ ! -s "$work/err" ] || fail "morupo $arguments: complained: $(cat "$work/err")"
  fi
  written=$(find "$folder" "$work/home" -newer "$work/stamp" -type f)
  [ -z "$written" ] || fail "morupo $arguments wrote $written"
done

# No display to reach: none named, an X display that nobody serves (:149, of this test's range),
# a Wayland socket that is not there. One line says so and the game ends with status 1 (Qt alone
# aborts, status 134, after lines of its own).
# DISPLAY | WAYLAND_DISPLAY | QT_QPA_PLATFORM
displays=("||" ":149||" ":149||xcb" "|morupo-desktop-none|wayland" "|morupo-desktop-none|")
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
for row in "${displays[@]}"; do
  IFS='|' read -r x wayland platform <<<"$row"
  got=0
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/runtime" ${x:+DISPLAY=$x} ${wayland:+WAYLAND_DISPLAY=$wayland} \
    ${platform:+QT_QPA_PLATFORM=$platform} timeout 10 "$folder/morupo" >"$work/out" 2>"$work/err") ||
    got=$?
  [ "$got" = 1 ] || fail "no display ($row): status $got: $(cat "$work/err")"
  [ "$(cat "$work/err")" = "morupo: no display to show the window on (DISPLAY and \
WAYLAND_DISPLAY name none that answers, or Qt has no plugin for it)" ] ||
    fail "no display ($row) said: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "no display ($row): wrote to the output"
done

# Qt's own options reach Qt, such as "-session ID" with which a session manager starts the game
# again: the game plays on (offscreen here) until it is ended.
for arguments in "-session 1234" "-platform offscreen"; do
  got=0
  # shellcheck disable=SC2086
  (cd "$work" && HOME="$work/home" QT_QPA_PLATFORM=offscreen timeout 3 "$folder/morupo" $arguments \
    >/dev/null 2>"$work/err") || got=$?
  [ "$got" = 124 ] || fail "morupo $arguments ended with status $got: $(cat "$work/err")"
done

# The usage and the man page name the same options.
man_page="$(dirname "$0")/../../packaging/morupo.6"
in_usage=$("$folder/morupo" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u)
# A name of more than one word is written "\-\-export\-csv" there.
in_man=$(grep -oE -- '\\-\\-[a-z]([a-z-]|\\-)+' "$man_page" | sed 's/\\//g' | sort -u)
[ "$in_usage" = "$in_man" ] || fail "the usage names $(echo $in_usage), the man page $(echo $in_man)"

# An empty name is refused as other names are: one line that says so, and no page.
got=0
(cd "$work" && HOME="$work/home" timeout 10 "$folder/morupo" --report "" >"$work/out" 2>"$work/err") ||
  got=$?
[ "$got" = 2 ] || fail "morupo --report '': status $got"
[ "$(cat "$work/err")" = "morupo: no report: the name of the file to write is empty" ] ||
  fail "morupo --report '' said: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "morupo --report '' wrote to the output: $(cat "$work/out")"
[ ! -e "$work/home/.cache/morupo/report.html" ] || fail "morupo --report '' wrote a page"

# The report is still written without a display.
(cd "$work" && HOME="$work/home" "$folder/morupo" --report "$work/page.html" >"$work/out") ||
  fail "--report failed"
[ "$(cat "$work/out")" = "$work/page.html" ] || fail "--report printed $(cat "$work/out")"
grep -q '<html' "$work/page.html" || fail "--report wrote no page"
# A page's name that is no valid text is written byte for byte as given.
odd=$(printf '%s/page-\xff.html' "$work")
(cd "$work" && HOME="$work/home" "$folder/morupo" --report "$odd" >/dev/null) ||
  fail "--report to a name that is no valid text failed"
[ -s "$odd" ] || fail "the page is not at the name given: $(ls "$work")"

# Players named on the command line. A name the family would refuse, or one no player has, ends
# the program at once with one line saying why (the name not repeated) and status 2: no usage, no
# window (there is no display here), no file or folder made.
mkdir -p "$folder/players/Ben"
listing() { find "$folder" "$work/home" -newer "$work/stamp" -printf '%p %y\n' | sort; }
long=$(printf 'x%.0s' $(seq 200))
refusals=(
  "--new-player|../x|the name may not hold /"
  "--new-player|a/b|the name may not hold /"
  "--new-player|..|the name may not hold \.\."
  "--new-player|$long|longer than 16 characters"
  "--new-player|$(printf 'あ%.0s' $(seq 17))|longer than 16 characters"
  "--new-player|$(printf 'yu\033[2Jki')|control character"
  "--new-player|$(printf 'yu\377ki')|not valid UTF-8"
  "--new-player|BEN|already there"
  "--new-player|はじめの子|already there"
  "--new-player||the name is empty"
  "--player|Carl|there is no player of that name"
  "--player|../Ben|there is no player of that name"
)
touch "$work/stamp"
for row in "${refusals[@]}"; do
  IFS='|' read -r option name pattern <<<"$row"
  got=0
  (cd "$work" && HOME="$work/home" timeout 10 "$folder/morupo" "$option" "$name" \
    >"$work/out" 2>"$work/err") || got=$?
  [ "$got" = 2 ] || fail "$option '$name': status $got, expected 2: $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "$option '$name': not one line: $(cat "$work/err")"
  grep -qE -- "^morupo: .*$pattern" "$work/err" || fail "$option '$name': said $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "$option '$name': wrote to the output"
  [ -z "$(listing)" ] || fail "$option '$name' made $(listing)"
done
# The report of one player, and the export, which a family of two must name.
got=0
(cd "$work" && HOME="$work/home" "$folder/morupo" --export-csv "$work/a.csv" >/dev/null \
  2>"$work/err") || got=$?
[ "$got" = 2 ] && grep -q -- "--player NAME" "$work/err" || fail "an export of a family: $got"
(cd "$work" && HOME="$work/home" "$folder/morupo" --report "$work/ben.html" --player ben \
  >"$work/out") || fail "--report --player failed"
[ "$(cat "$work/out")" = "$work/ben.html" ] || fail "--report --player printed $(cat "$work/out")"
[ ! -e "$work/ben-Ben.html" ] || fail "the report of one player wrote the family's pages"
echo "PASS"
