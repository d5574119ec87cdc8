#!/usr/bin/env bash
# The player picker follows the zoom the child chosen last left in their save: at 2x and 3x it is
# exactly that many times the size it has at 1x; at 4x three children's picker would not fit this
# screen and takes 3x; with no zoom saved it takes the step that suits the screen for the main
# window, 3x here too. A third argument names a folder
# to keep screenshots of the picker in.
# Usage: picker_zoom_test.sh PROGRAM PROGRAM_DIR [SHOTS_DIR]  (under xvfb-run on a large screen)
set -euo pipefail
source "$(dirname "$0")/../window/lib.sh" "$1" "$2"
shots=${3:-$work}

make_program_folder
mkdir -p "$folder/players/はなこ" "$folder/players/たろう"
printf '[data]\ntsei= 500\n[level]\ntlife= 700\n' >"$folder/players/たろう/morupo.ini"
touch -d '1 day ago' "$folder/players/たろう/morupo.ini" # played yesterday

# The picker's size at a zoom saved in the first child's save ("none": no [view] section).
picker_size() { # zoom
  printf '[data]\ntsei= 200\n[level]\ntlife= 600\n' >"$folder/morupo.ini"
  [ "$1" = none ] || printf '[view]\nzoom= %s\n' "$1" >>"$folder/morupo.ini"
  "$folder/morupo" &
  pid=$!
  local pick
  pick=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" \
    --name '^MORUPO だれが あそぶ？$' | head -n 1) || fail "the picker did not show at zoom $1"
  sleep 0.5
  import -window "$pick" "$shots/picker_$1.png"
  eval "$(xdotool getwindowgeometry --shell "$pick")"
  xdotool windowfocus --sync "$pick" key Escape
  wait_for_end
  echo "${WIDTH}x${HEIGHT}"
}

one=$(picker_size 1)
width=${one%x*}
height=${one#*x}
for zoom_drawn in 2:2 3:3 4:3 none:3; do
  saved=${zoom_drawn%:*}
  drawn=${zoom_drawn#*:}
  [ "$(picker_size "$saved")" = "$((width * drawn))x$((height * drawn))" ] ||
    fail "the picker with zoom $saved saved is not $drawn times its size at 1x ($one)"
done
echo "PASS"
