#!/usr/bin/env bash
# The learning record reaches the disk within about a second of an answer, also when no further
# answer comes: four quick answers, a pause, and a kill that gives the program no chance to save.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

make_program_folder
lively_pet
start_game
play_a_little 4
sleep 1.5
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true

record=$folder/morupo-record.sqlite
[ -f "$record" ] || fail "no learning record"
answers=$(sqlite3 "$record" "SELECT count(*) FROM entries WHERE kind = 'answer'")
[ "$answers" = 4 ] || fail "the record kept $answers of the 4 answers"
echo "PASS"
