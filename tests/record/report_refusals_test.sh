#!/usr/bin/env bash
# "morupo --report" never destroys a file: the record, the save and a file of the player's are
# refused with status 2 and keep their bytes; a file the game would keep is refused before it is
# there, of any player of the family and the family's own; its own page is written again; a FIFO in
# the record's place does not hold it up; a relative XDG_CACHE_HOME is ignored.
# Usage: report_refusals_test.sh PROGRAM RECORD_TOOL
set -euo pipefail
source "$(dirname "$0")/lib.sh"

game=$work/game # a portable copy: its record and save beside it
mkdir -p "$work/home"
portable_game "$game"
"$tool" fixed "$game/morupo-record.sqlite" $(($(date +%s%N) / 1000000))
printf '[data]\ntsei= 16\n' >"$game/morupo.ini"
echo "a child's notes" >"$work/notes.txt"
report() { (cd "$game" && env HOME="$work/home" "$game/morupo" --report "$@"); }

for target in morupo-record.sqlite ./morupo.ini morupo-record.sqlite-wal "$work/notes.txt"; do
  before=$(md5sum <"$game/morupo-record.sqlite")$(md5sum <"$game/morupo.ini")$(md5sum <"$work/notes.txt")
  report "$target" 2>"$work/err" && status=0 || status=$?
  [ "$status" = 2 ] || fail "--report $target ended with status $status"
  grep -q "no report" "$work/err" || fail "--report $target said: $(cat "$work/err")"
  after=$(md5sum <"$game/morupo-record.sqlite")$(md5sum <"$game/morupo.ini")$(md5sum <"$work/notes.txt")
  [ "$after" = "$before" ] || fail "--report $target changed a file"
done
[ ! -e "$game/morupo-record.sqlite-wal" ] || fail "a journal was written"

# Files the game keeps that are not there yet: of the player reported, of another player of the
# family, and the family's own file. Each is refused with status 2 and one line, and nothing is
# written. A family of two, its second child not played yet, its family's file not written yet.
family=$work/family
portable_game "$family"
"$tool" fixed "$family/morupo-record.sqlite" $(($(date +%s%N) / 1000000))
mkdir -p "$family/players/Yui"
# the copy of the game | the file | the words after it
not_yet=(
  "$game|$game/morupo-family.ini|"
  "$family|$family/morupo-family.ini|"
  "$family|$family/morupo-family.ini|--player はじめの子"
  "$family|$family/players/Yui/morupo.ini|--player はじめの子"
  "$family|$family/players/Yui/morupo-record.sqlite|--player はじめの子"
  "$family|$family/players/Yui/morupo-record.sqlite-wal|--player はじめの子"
  "$family|$family/players/Yui/morupo-record.sqlite-journal|"
  "$family|$family/players/Yui/morupo.lock|--player はじめの子"
  "$family|$family/morupo-record.sqlite-shm|--player Yui"
)
for row in "${not_yet[@]}"; do
  IFS='|' read -r copy target words <<<"$row"
  # The export of a family of two names a player; without one it is refused for that.
  commands=(--report)
  [ -n "$words" ] || [ "$copy" = "$game" ] && commands+=(--export-csv)
  for command in "${commands[@]}"; do
    said="$command $target $words"
    touch "$work/stamp"
    # shellcheck disable=SC2086
    (cd "$work" && env HOME="$work/home" "$copy/morupo" "$command" "$target" $words \
      >/dev/null 2>"$work/err") && status=0 || status=$?
    [ "$status" = 2 ] || fail "$said ended with status $status"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$said said: $(cat "$work/err")"
    grep -q "is a file the game keeps" "$work/err" || fail "$said said: $(cat "$work/err")"
    [ ! -e "$target" ] || fail "$said wrote it"
    written=$(find "$game" "$family" "$work/home" -newer "$work/stamp")
    [ -z "$written" ] || fail "$said wrote $written"
  done
done

report "$work/page.html" >/dev/null || fail "no page at a new name"
report "$work/page.html" >/dev/null || fail "its own page was not written again"
grep -q '7 × 8: 4 of 9 right' "$work/page.html" || fail "the page is not of the record"

# The cache folder by the XDG rules: a relative value is ignored, whatever the current folder.
(cd "$work" && env HOME="$work/home" XDG_CACHE_HOME=relative "$game/morupo" --report >/dev/null)
[ -s "$work/home/.cache/morupo/report.html" ] || fail "the page is not in the home's cache folder"
[ ! -e "$work/relative" ] || fail "a relative XDG_CACHE_HOME was followed"

rm "$game/morupo-record.sqlite"
mkfifo "$game/morupo-record.sqlite"
timeout 10 env HOME="$work/home" "$game/morupo" --report "$work/fifo.html" 2>/dev/null &&
  status=0 || status=$?
[ "$status" = 1 ] || fail "a FIFO in the record's place: status $status"
echo "PASS"
