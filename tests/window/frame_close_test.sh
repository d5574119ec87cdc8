#!/usr/bin/env bash
# Closing the main window by its frame asks as "終 了" does. No goes back to the game, with the
# phrase stopped, and writes nothing; Yes saves what was played and ends the program.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

make_program_folder
lively_pet
before=$(cat "$folder/morupo.ini")
start_game
play_a_little 3

close_by_frame "$wid"
press_enter_in_box "終了の確認" alt+n # いいえ
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "No on the frame's box ended the program"
[ "$(windows_named '^MORUPO$')" = 1 ] || fail "the main window is gone after No"
[ "$(cat "$folder/morupo.ini")" = "$before" ] || fail "No wrote the save file"

close_by_frame "$wid"
press_enter_in_box "終了の確認" # はい
wait_for_end
expect_saved men " 1"  # Start made the pet a year older
[ "$(saved tlife)" != " 800" ] || fail "the wrong answers' loss of life was not saved"
echo "PASS"
