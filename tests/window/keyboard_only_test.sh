#!/usr/bin/env bash
# The whole game by the keyboard alone, not one mouse event: Alt+1 feeds, Alt+S starts, an answer
# typed and entered after 27 seconds ends the phrase, Alt+D drinks, Alt+U opens the fortune board and
# Alt+R closes it, Alt+H opens the settings window where Alt+D puts the defaults and Alt+S takes
# them, and Alt+X with Enter quits and saves. The record and the save file say what happened.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

button_fortune=(168 156)
age_box=(315 52) # inside the white age box, under the board
grey="192,192,192"

make_program_folder
# A clever pet with a bottle: the fortune button comes with the first settlement.
printf '[data]\nuranai= 1500\ndrinka= 1\n[level]\ntlife= 800\ntchino= 2000\n' >"$work/morupo.ini"
start_game
xdotool windowfocus --sync "$wid"

keys() { # key... in the focused window, a little apart
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.2
  done
}

keys alt+1
shoot_root
[ "$(pixel_in_shot "${button_start[@]}")" != "$teal" ] || fail "Alt+1 did not choose feeding: no Start"
[ "$(pixel_in_shot "${button_fortune[@]}")" != "$teal" ] || fail "no fortune button after the settlement"

keys alt+s
# An answer, then another once the phrase clock has passed 27 seconds, which ends the phrase.
keys 0 Return
sleep 28
keys 0 Return

keys alt+d alt+u
shoot_root
expect_pixel "${age_box[@]}" "$grey" "Alt+U: the board's back over the age box"
keys alt+r
expect_pixel "${age_box[@]}" "255,255,255" "Alt+R: the board closed, the age box again"

keys alt+h
wid2=$(timeout 10 xdotool search --sync --onlyvisible --name '^設定$' | head -n 1) ||
  fail "Alt+H did not open the settings window"
xdotool windowfocus --sync "$wid2"
keys alt+d alt+s
for _ in $(seq 30); do
  [ "$(windows_named '^設定$')" = 0 ] && break
  sleep 0.1
done
[ "$(windows_named '^設定$')" = 0 ] || fail "Alt+S did not take the values and hide the window"

xdotool windowfocus --sync "$wid"
keys alt+x
press_enter_in_box "終了の確認"
wait_for_end

expect_saved men " 1"      # one Start
expect_saved drinka " 0"   # the bottle drunk
expect_saved levelb " 40"  # the settings window's defaults taken
kinds=$(sqlite3 "$work/morupo-record.sqlite" "SELECT kind FROM entries WHERE kind <> 'answer'" | tr '\n' ' ')
[[ "$kinds" == *"start phrase_end"*"drink"* ]] || fail "the record holds: $kinds"
echo "PASS"
