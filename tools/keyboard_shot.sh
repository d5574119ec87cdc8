#!/usr/bin/env bash
# Takes the handbook's picture of the keyboard (docs/keyboard.png): the main window at 2x with the
# focus ring on ÷, reached by Tab as a player would, and the hover hint of ＋, under Xvfb.
# Usage: tools/keyboard_shot.sh OUT.png
set -euo pipefail
source "$(dirname "$0")/xvfb_game.sh" 1280x1024 "$0" "$@"
out=$(realpath -m "$1")
start_built_game $'[data]\ntsei= 5\ndrinka= 1\n[level]\ntlife= 800\n[view]\nzoom= 2\n'
xdotool windowfocus --sync "$wid"
xdotool key alt+1 # ＋ chosen, so that Start shows
sleep 0.3
for _ in 1 2; do # from ＋ over × to ÷
  xdotool key Tab
  sleep 0.2
done
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 64)) $((Y + 312)) # over ＋, for its hint
sleep 2
import -window root -crop "736x514+$X+$Y" +repage "$out"
echo "$out"
