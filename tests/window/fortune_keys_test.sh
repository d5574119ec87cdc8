#!/usr/bin/env bash
# The fortune board by the keyboard alone, not one mouse event: Alt+1 feeds a clever pet, which
# brings the fortune button, Alt+U opens the board, the arrow keys move the aim mark, a white cross,
# from the play area's middle to its free bottom-left part, and five presses of Space there are the
# game's five shots: the balls go and the board stays. A third argument names a folder to keep the
# screenshots in.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
keep=${3:-}

grey="192,192,192"
age_box=(315 52) # inside the white age box, under the board
white="255,255,255"
middle=($(px 1417) $(px 975))   # where the mark starts: the middle of the play area
corner=($(px 217) $(px 1695))   # five long steps left and three down from there

keep_shot() { [ -z "$keep" ] || import -window "$wid" "$keep/$1.png"; }
[ -z "$keep" ] || mkdir -p "$keep"
keys() { # key... in the focused window, a little apart
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.15
  done
}

make_program_folder
printf '[data]\nuranai= 1500\n[level]\ntlife= 800\ntchino= 2000\n' >"$work/morupo.ini"
start_game
xdotool windowfocus --sync "$wid"

keys alt+1 # a settlement: the fortune button
[ "$(pixel "${age_box[@]}")" = "$white" ] || fail "the age box before the board"
expect_pixel "${corner[@]}" "0,128,255" "the sky, no cross, before the board"
keys alt+u
import -window root "$work/shot.png"
keep_shot keys_open
expect_pixel "${age_box[@]}" "$grey" "Alt+U: the board over the age box"
expect_pixel "${middle[@]}" "$white" "the cross in the middle of the play area"

keys shift+Left shift+Left shift+Left shift+Left shift+Left shift+Down shift+Down shift+Down
import -window root "$work/shot.png"
keep_shot keys_aimed
expect_pixel "${corner[@]}" "$white" "the cross moved to the bottom-left"
box_has_colour 10 10 189 130 "255,255,0" || fail "no yellow balls while the game runs"

for k in 1 2 3 4 5; do
  keys space
  sleep 0.2
  keep_shot "keys_shot_$k"
done
sleep 0.3
shoot_root
! box_has_colour 10 10 189 130 "255,255,0" || fail "the balls still show after five shots"
[ "$(pixel_in_shot "${corner[@]}")" != "$white" ] || fail "the cross still shows after the game"
expect_pixel "${age_box[@]}" "$grey" "the board stays after the game"
keep_shot keys_end
echo "PASS"
