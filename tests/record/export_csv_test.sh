#!/usr/bin/env bash
# "morupo --export-csv OUT.csv" writes every answer of the record beside the program, and never
# destroys a file: the record, its journal, the save, the lock, a link, a folder, a device, a page
# of the report and a file of the player's are refused with status 2 and keep their bytes; its
# own export it writes again.
# Usage: export_csv_test.sh PROGRAM RECORD_TOOL
set -euo pipefail
source "$(dirname "$0")/lib.sh"

game=$work/game # a portable copy: its record and save beside it
mkdir -p "$work/home" "$work/folder"
portable_game "$game"
"$tool" fixed "$game/morupo-record.sqlite" $(($(date +%s%N) / 1000000))
printf '[data]\ntsei= 16\n' >"$game/morupo.ini"
echo "a child's notes" >"$work/notes.csv"
ln -s "$work/linked.csv" "$work/link.csv"
export_to() { (cd "$game" && env HOME="$work/home" "$game/morupo" --export-csv "$@"); }
sums() { md5sum "$game/morupo-record.sqlite" "$game/morupo.ini" "$work/notes.csv" "$work/page.html"; }

(cd "$game" && env HOME="$work/home" "$game/morupo" --report "$work/page.html" >/dev/null)
for target in morupo-record.sqlite ./morupo.ini morupo-record.sqlite-wal morupo.lock \
  "$work/notes.csv" "$work/link.csv" "$work/folder" /dev/null "$work/page.html"; do
  before=$(sums)
  export_to "$target" 2>"$work/err" && status=0 || status=$?
  [ "$status" = 2 ] || fail "--export-csv $target ended with status $status"
  grep -q "no export" "$work/err" || fail "--export-csv $target said: $(cat "$work/err")"
  [ "$(sums)" = "$before" ] || fail "--export-csv $target changed a file"
done
[ ! -e "$work/linked.csv" ] || fail "the link was followed"
[ ! -e "$game/morupo.lock" ] || fail "a lock was made"
export_to 2>/dev/null && status=0 || status=$?
[ "$status" = 2 ] || fail "--export-csv without a file name ended with status $status"

printed=$(export_to "$work/answers.csv")
[ "$printed" = "$work/answers.csv" ] || fail "printed '$printed', not the file's path"
export_to "$work/answers.csv" >/dev/null || fail "its own export was not written again"
# The 22 answers of the fixed record after the first line, which spreadsheet programs take for
# the names of the columns.
[ "$(wc -l <"$work/answers.csv")" = 23 ] || fail "$(wc -l <"$work/answers.csv") lines"
head -1 "$work/answers.csv" | grep -q $'^\xEF\xBB\xBFtime_utc,date,time,operation,' ||
  fail "the first line is $(head -1 "$work/answers.csv")"
[ "$(grep -c ',×,7,8,56,' "$work/answers.csv")" = 9 ] || fail "7 × 8 is not there 9 times"
ls "$work" | grep -q '\.part-' && fail "a part-written file was left"
echo "PASS"
