#!/usr/bin/env bash
# A click on the feet of a small pet, where the empty egg target lies, must not wipe the pet: the
# saved values come back unchanged after a confirmed exit.
set -euo pipefail
source "$(dirname "$0")/lib.sh"


make_program_folder
printf '[data]\ntsei= 50\nmen= 3\n[level]\ntlife= 700\ntchino= 20\n' >"$folder/morupo.ini"
start_game
for foot_left in 1300 1500; do # both feet, below the eyes, inside the egg target
  click_at "$(px "$foot_left")" "$(px 1420)"
  sleep 0.2
done
click_at "${button_exit[@]}"
press_enter_in_box "終了の確認"
wait_for_end

expect_saved tsei " 50"
expect_saved men " 3"
expect_saved tchino " 20"
echo "PASS"
