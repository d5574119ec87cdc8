#!/usr/bin/env bash
# Five wrong answers to feeding problems, typed into the real window, leave in the save file what
# the care effects and the status rules give for them.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

make_program_folder
start_game

start_feeding
for _ in 1 2 3 4 5; do
  xdotool type --delay 30 "0" # no sum of two digits from 1 to 9 is 0
  xdotool key Return
  sleep 0.2
done
click_at "${button_exit[@]}"
press_enter_in_box "終了の確認"
wait_for_end

# A wrong feed: life -17, fat +25, stress +17, delinquency +17, intelligence -8. The first one
# already takes the fresh pet's life of 1 below zero, and the pet dies with life 0; the later
# answers still add their changes, and the pale body keeps life at 0.
expect_saved men " 1"
expect_saved tsei " 0"
expect_saved tlife " 0"
expect_saved tsibo " 125"
expect_saved tstress " 85"
expect_saved moru " 85"
expect_saved tchino "-40"
echo "PASS"
