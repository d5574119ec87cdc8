#!/usr/bin/env bash
# The real program starts from a fresh folder, shows its window, and the exit button with Yes
# writes a new save file and ends the program. On this small screen the view chose 1x, which the
# file keeps apart from the game's values.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

make_program_folder
start_game
echo "window shown ${started_ms} ms after the program started"

expect_pixel 30 30 "0,128,255" "sky-blue play area"
expect_pixel 4 4 "0,128,128" "teal window back"
expect_pixel 362 252 "0,128,128" "teal window back"

click_at "${button_exit[@]}" # "終 了"
press_enter_in_box "終了の確認"
wait_for_end

expected=$(
  cat <<'INI'
[data]
tsei= 0
men= 0
soundflag= 1
drinka= 0
drinkb= 0
drinkc= 0
buta= 0
himan= 0
egd= 20
uranai= 1500
[level]
tlife= 1
tsibo= 0
tstress= 0
moru= 0
tchino= 0
power= 0
levelb= 80
levelc= 160
leveld= 240
levele= 320
levelf= 400
levelg= 480
[view]
zoom= 1
INI
)
[ -f "$work/morupo.ini" ] || fail "no save file was written"
[ "$(cat "$work/morupo.ini")" = "$expected" ] || {
  diff <(echo "$expected") "$work/morupo.ini" >&2
  fail "the save file differs from the fresh layout"
}
echo "PASS"
