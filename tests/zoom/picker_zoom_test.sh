#!/usr/bin/env bash
# The player picker follows the zoom the child chosen last left in their save: at 2x and 3x it is
# exactly that many times the size it has at 1x; at 4x three children's picker would not fit this
# screen and takes 3x; with no zoom saved it takes the step that suits the screen for the main
# window, 3x here too. The child in front, the first, wears the focus ring, two pixels of the
# layout thick at every zoom, inside their tile's light yellow. A third argument names a folder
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
# A pixel of a screenshot as "r,g,b".
shot_pixel() { # file x y
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# The first tile's corner at 120 and 450 twips: the ring's inner edge (black), then the yellow
# inside it.
expect_ring() { # saved-zoom drawn-zoom
  local shot="$shots/picker_$1.png" x=$((8 * $2)) y=$((30 * $2)) ring=$((2 * $2))
  [ "$(shot_pixel "$shot" $((x + ring - 1)) $((y + ring - 1)))" = "0,0,0" ] ||
    fail "no focus ring $ring pixels thick on the child in front at ${2}x"
  [ "$(shot_pixel "$shot" $((x + ring)) $((y + ring)))" = "255,255,128" ] ||
    fail "the focus ring on the child in front is thicker than $ring pixels at ${2}x"
}

expect_ring 1 1
for zoom_drawn in 2:2 3:3 4:3 none:3; do
  saved=${zoom_drawn%:*}
  drawn=${zoom_drawn#*:}
  [ "$(picker_size "$saved")" = "$((width * drawn))x$((height * drawn))" ] ||
    fail "the picker with zoom $saved saved is not $drawn times its size at 1x ($one)"
  expect_ring "$saved" "$drawn"
done
echo "PASS"
