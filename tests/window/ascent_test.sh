#!/usr/bin/env bash
# A fresh pet dies of a wrong answer and rises out of the real window's play area; the egg is left
# there and the reset button goes; a click on that egg brings the baby back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

nest="240,200,48"

make_program_folder
start_game
start_feeding
xdotool type "0"
xdotool key Return # a fresh pet has 1 life, and a wrong feed takes 17

wait_for_ascent
box_has_colour "$(px 1200)" "$(px 1200)" 32 32 "$nest" || fail "no egg in the play area"
! box_has_colour "$(px 1140)" "$(px 100)" 41 100 "192,192,255" || fail "the pale body is still in view"

click_at "$(px 1440)" "$(px 1300)"
sleep 0.5
shoot_root
expect_pixel "$(px 1447)" "$(px 1005)" "255,255,255" "the baby's white body"
[ "$(pixel_in_shot "${button_reset[@]}")" != "$teal" ] || fail "the reset button did not come back"
echo "PASS"
