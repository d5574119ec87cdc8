#!/usr/bin/env bash
# The settings window in the real program: opened with the booklet while an exercise phrase runs,
# which goes on beside it; "初期値" and "設定" clicked; the confirmed exit writes the eight values.
# A third argument names a folder to keep a screenshot of the settings window in.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
keep=${3:-}

make_program_folder
# A pet with life enough to exercise, some right answers and some intelligence to show.
printf '[data]\ntsei= 45\n[level]\ntlife= 600\ntchino= 230\n' >"$folder/morupo.ini"
start_game

click_twips 967 2347  # "×": exercise
sleep 0.3
click_twips 3727 3367 # Start
sleep 0.3
open_settings_window
[ "$win2_x,$win2_y" = "0,0" ] || fail "the settings window shows at $win2_x,$win2_y, not at the screen's corner"
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  sleep 0.5
  import -window "$wid2" "$keep/settings_window.png"
fi

# The board's picture shows whole: down its left edge it is the picture's grey, also where the two
# long lines of the drink box reach under it.
sleep 0.3
import -window "$wid2" "$work/settings.png"
for y in 4620 5580 5820 6500; do
  x=$((5160 * zoom2 / 15))
  at=$((y * zoom2 / 15))
  got=$(convert "$work/settings.png" -format "%[fx:int(255*p{$x,$at}.r)],%[fx:int(255*p{$x,$at}.g)],%[fx:int(255*p{$x,$at}.b)]" info:)
  [ "$got" = "192,192,192" ] || fail "the board picture's left edge at twips 5160,$y shows $got"
done

# The feet keep bouncing beside the open settings window: the exercise phrase goes on. The main
# window is brought in front to be seen; the settings window keeps its place.
xdotool windowraise "$wid"
z=$(window_zoom "$wid" 368)
feet=() # the feet, play-area twips 1140..1740 by 1260..1620
for _ in 1 2 3 4 5 6; do
  import -window root "$work/shot.png"
  feet+=("$(convert "$work/shot.png" -crop "$((600 * z / 15))x$((360 * z / 15))+$((win_x + $(px 1140) * z))+$((win_y + $(px 1260) * z))" +repage rgb:- | md5sum)")
  sleep 0.35
done
distinct=$(printf '%s\n' "${feet[@]}" | sort -u | wc -l)
((distinct >= 2)) || fail "the feet stood still while the settings window was open"

click_settings_twips 3127 7200 # "初期値"
sleep 0.3
click_settings_twips 1687 7200 # "設定"
sleep 0.5
! xdotool search --onlyvisible --name '^設定$' >/dev/null || fail "\"設定\" left the settings window shown"

click_twips 4027 2347 # the exit button
press_enter_in_box "終了の確認"
wait_for_end

expect_saved levelb " 40"
expect_saved levelc " 80"
expect_saved leveld " 120"
expect_saved levele " 180"
expect_saved levelf " 240"
expect_saved levelg " 300"
expect_saved egd " 20"
expect_saved uranai " 800"
expect_saved men " 1"
echo "PASS"
