#!/usr/bin/env bash
# "morupo --report" never destroys a file: the record, the save and a file of the player's are
# refused with status 2 and keep their bytes; its own page is written again; a FIFO in the
# record's place does not hold it up; a relative XDG_CACHE_HOME is ignored.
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
