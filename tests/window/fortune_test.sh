#!/usr/bin/env bash
# The fortune board in the real window: a clever pet gets the button after a settlement, the
# board's grey back covers the status bars, the yellow balls move, and five clicks on the play
# area end the game. A third argument names a folder to keep the screenshots in.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
keep=${3:-}

button_fortune=(168 156)
bar_back=(293 93) # the back of the delinquency bar, under the board
grey="192,192,192"

# The yellow of the play area, as a mask, from a screenshot.
balls_of() { # shot
  convert "$1" -crop "189x130+$((win_x + 10))+$((win_y + 10))" +repage \
    -fill black +opaque "#FFFF00" -format "%#" info:
}
keep_shot() { [ -z "$keep" ] || import -window "$wid" "$keep/$1.png"; }
[ -z "$keep" ] || mkdir -p "$keep"

make_program_folder
printf '[data]\nuranai= 1500\n[level]\ntlife= 800\ntchino= 2000\n' >"$work/morupo.ini"
start_game
click_at "${button_plus[@]}" # a settlement
sleep 0.3
shoot_root
[ "$(pixel_in_shot "${button_fortune[@]}")" != "$teal" ] || fail "no fortune button"
expect_pixel "${bar_back[@]}" "255,255,255" "the bar's white back before the board"

click_at "${button_fortune[@]}"
sleep 0.3
import -window root "$work/shot.png"
keep_shot fortune_0
expect_pixel "${bar_back[@]}" "$grey" "the board's back over the bars"
first=$(balls_of "$work/shot.png")
sleep 0.3
import -window root "$work/shot.png"
keep_shot fortune_1
box_has_colour 10 10 189 130 "255,255,0" || fail "no yellow balls"
[ "$first" != "$(balls_of "$work/shot.png")" ] || fail "the balls did not move"

# The bottom-left corner of the play area: nothing lies there but the balls passing by.
for k in 1 2 3 4 5; do
  click_at "$(px 60)" "$(px 1900)"
  sleep 0.35
  keep_shot "fortune_click_$k"
done
sleep 0.3
shoot_root
! box_has_colour 10 10 189 130 "255,255,0" || fail "the balls still show after five clicks"
expect_pixel "${bar_back[@]}" "$grey" "the board stays after the game"
keep_shot fortune_end
echo "PASS"
