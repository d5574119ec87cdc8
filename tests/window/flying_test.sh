#!/usr/bin/env bash
# The flying scene in the real window: a pet at levelE exercises; between two screenshots half a
# second apart the clouds have drifted left, the body has left the play area and the dove shows.
# A third argument names a folder to keep the screenshots in.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
keep=${3:-}

button_times=(64 156)

# The left edge, in client pixels, of the white in a play-area band (twips), in a screenshot.
white_left() { # shot top height
  local geometry
  geometry=$(convert "$1" -crop "193x$(($3 / 15))+$((win_x + 10))+$((win_y + $(px "$2")))" +repage \
    -fill black +opaque "#FFFFFF" -format "%@" info:)
  echo "${geometry#*+}" | cut -d+ -f1
}

make_program_folder
printf '[data]\ntsei= 320\n[level]\ntlife= 800\nlevele= 320\n' >"$work/morupo.ini"
start_game
click_at "${button_times[@]}"
sleep 0.3
click_at "${button_start[@]}"
sleep 1.5 # the scene's first tick comes after 800 ms, then one every 100 ms
import -window root "$work/first.png"
sleep 0.5
import -window root "$work/shot.png"

sky="0,128,255"
# The top of the body of level 4, where neither cloud nor the dove passes in these seconds.
expect_pixel "$(px 1447)" "$(px 650)" "$sky" "the body has left the play area"
box_has_colour "$(px 1200)" "$(px 720)" 42 34 "255,255,255" || fail "no dove"
# The upper cloud's band ends above the dove; the lower one's starts below it.
upper_before=$(white_left "$work/first.png" 380 330)
upper_after=$(white_left "$work/shot.png" 380 330)
lower_before=$(white_left "$work/first.png" 1400 400)
lower_after=$(white_left "$work/shot.png" 1400 400)
((upper_after < upper_before)) || fail "the upper cloud did not move: $upper_before, $upper_after"
((lower_after < lower_before)) || fail "the lower cloud did not move: $lower_before, $lower_after"
# Frames of the window for the documentation.
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  for k in 1 2 3 4 5 6 7 8 9 10; do
    import -window "$wid" "$keep/flying_$k.png"
    sleep 0.1
  done
fi
echo "PASS"
