#!/usr/bin/env bash
# The kana display in the real program: a right click on a button opens nothing, one on the main
# window's bare surface opens the switch, and so do the Menu key and Shift+F10; the captions, the settings window's title and the exit
# box show their readings; the choice is saved beside the zoom and holds after a restart; switched
# off from the settings window, the game shows its own pixels again.
# A third argument names a folder to keep screenshots of both windows in.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
keep=${3:-}

make_program_folder
printf '[data]\ntsei= 45\n[view]\nzoom= 2\n' >"$folder/morupo.ini"
start_game

windows() { xdotool search --onlyvisible --pid "$pid" | wc -l; }
# The care buttons' captions, えさ to 勉強, a row of the main window untouched by the hints.
captions() {
  local z
  z=$(window_zoom "$wid" 368)
  import -window "$wid" -crop "$((1935 * z / 15))x$((255 * z / 15))+$((240 * z / 15))+$((2640 * z / 15))" \
    +repage rgb:- | md5sum
}
# Opens the kana menu with a right click at a point given in twips and takes its one entry.
switch_at() { # click-command x y
  "$1" "$2" "$3" 3
  sleep 0.5
  [ "$(windows)" -gt "$open_before" ] || fail "no menu at $2,$3"
  xdotool key Down Return
  sleep 0.5
}
click_settings_right() { # x y button
  xdotool mousemove "$((win2_x + $1 * zoom2 / 15))" "$((win2_y + $2 * zoom2 / 15))" click "$3"
}

own=$(captions)
open_before=$(windows)
click_twips 480 2340 3 # a care button
sleep 0.5
[ "$(windows)" -eq "$open_before" ] || fail "a right click on a button opened a window"
click_twips 5040 2760 3 # the booklet
sleep 0.5
[ "$(windows)" -eq "$open_before" ] || fail "a right click on the booklet opened a window"

switch_at click_twips 2600 2900
kana=$(captions)
[ "$kana" != "$own" ] || fail "the care captions did not change"
open_settings_window せってい
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  sleep 0.5
  import -window "$wid2" "$keep/kana_settings.png"
  xdotool windowraise "$wid"
  z=$(window_zoom "$wid" 368)
  xdotool mousemove "$((win_x + 5040 * z / 15 + 4))" "$((win_y + 2760 * z / 15 + 4))" # the booklet shows its hint
  sleep 0.5
  import -window "$wid" "$keep/kana_main.png"
fi
click_settings_twips 1687 7200 # "せってい" takes the values and hides the window
sleep 0.3

click_twips 4027 2347 # "おわり"
press_enter_in_box "おわりの かくにん"
wait_for_end
expect_saved kana " 1"
expect_saved zoom " 2"
expect_saved tsei " 45"

# After a restart the display is on from the start.
start_game
open_before=$(windows)
[ "$(captions)" = "$kana" ] || fail "the kana display did not hold after the restart"
# Without a mouse: the Menu key opens the switch (Escape leaves it as it is), Shift+F10 and K in
# the menu switch it off, Alt+K on again.
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
xdotool key Menu
sleep 0.5
[ "$(windows)" -gt "$open_before" ] || fail "no menu by the Menu key"
xdotool key Escape
sleep 0.5
[ "$(captions)" = "$kana" ] || fail "Escape in the menu switched the display"
xdotool key shift+F10
sleep 0.5
[ "$(windows)" -gt "$open_before" ] || fail "no menu by Shift+F10"
xdotool key k
sleep 0.5
[ "$(captions)" = "$own" ] || fail "K in the menu did not switch the display off"
xdotool key alt+k
sleep 0.5
[ "$(captions)" = "$kana" ] || fail "Alt+K did not switch the display on"
open_settings_window せってい
open_before=$(windows)
click_settings_right 6000 200 3 # the settings window's bare surface
sleep 0.5
[ "$(windows)" -gt "$open_before" ] || fail "no menu on the settings window"
xdotool key Down Return
timeout 10 xdotool search --sync --onlyvisible --name '^設定$' >/dev/null ||
  fail "switched off, the settings window is not titled 設定 again"
click_settings_twips 1687 7200 # "設定" hides the window, which lay over the main one
sleep 0.5
[ "$(captions)" = "$own" ] || fail "switched off, the main window does not show the game's own captions"
click_twips 4027 2347
press_enter_in_box "終了の確認"
wait_for_end
expect_saved kana " 0"
