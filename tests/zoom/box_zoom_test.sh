#!/usr/bin/env bash
# The game's message boxes follow the zoom of the window they open over: from 2x to 4x the exit
# box, the hunger box and the box of a failed save are the box they are at 1x made as many times
# larger, within a few pixels, their text as large as the window's. Each box is measured from its
# X window: its size, and the rows of its pixels that hold dark ink (its text, the buttons'
# captions, the icon), which grow with the zoom. A third argument names a folder to keep
# screenshots of the boxes in.
# Usage: box_zoom_test.sh PROGRAM PROGRAM_DIR [SHOTS_DIR]  (under xvfb-run on a large screen)
set -euo pipefail
source "$(dirname "$0")/../window/lib.sh" "$1" "$2"
shots=${3:-$work}

# The size of the open box of this title and its rows of ink, as "WIDTHxHEIGHT ROWS".
box_size() { # title name zoom
  local box shot="$shots/$2_${3}x.png"
  box=$(timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n 1) || fail "no box $1"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$box")"
  import -window "$box" "$shot"
  echo "${WIDTH}x${HEIGHT} $(convert "$shot" -colorspace gray -threshold 30% -negate \
    -scale "1x${HEIGHT}!" -threshold 0 -format "%[fx:round(mean*h)]" info:)"
}

declare -A sizes
for zoom in 1 2 3 4; do
  folder="$work/$zoom"
  make_program_folder
  # A hungry pet, so that "×" opens the hunger box; the save file is made read-only, so that the
  # confirmed exit cannot write it.
  printf '[data]\ntsei= 5\n[level]\ntlife= 20\n[view]\nzoom= %s\n' "$zoom" >"$folder/morupo.ini"
  start_game
  [ "$(window_zoom "$wid" 368)" = "$zoom" ] || fail "the window is not at ${zoom}x"
  click_twips 960 2340 # "×"
  sizes[hunger$zoom]=$(box_size "はらへった" hunger "$zoom")
  xdotool key Return
  chmod a-w "$folder/morupo.ini"
  click_twips 4020 2340 # "終 了"
  sizes[exit$zoom]=$(box_size "終了の確認" exit "$zoom")
  xdotool key Return
  sizes[failure$zoom]=$(box_size "保存できません" failure "$zoom")
  xdotool key Escape # back to the game
  sleep 0.3
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "${zoom}x: exit ${sizes[exit$zoom]}, hunger ${sizes[hunger$zoom]}, failure ${sizes[failure$zoom]}"
done

# At zoom z a box is z times its size at 1x, give or take two pixels a step for the rounding.
for box in exit hunger failure; do
  IFS=x read -r w1 h1 <<<"${sizes[${box}1]% *}"
  for zoom in 2 3 4; do
    IFS=x read -r w h <<<"${sizes[$box$zoom]% *}"
    for pair in "$w $((w1 * zoom))" "$h $((h1 * zoom))"; do
      read -r got want <<<"$pair"
      (((got - want) ** 2 <= (2 * zoom) ** 2)) ||
        fail "the $box box at ${zoom}x is ${w}x$h, at 1x ${w1}x$h1"
    done
  done
done

# At zoom z every row of ink is z rows: the box holds z times the rows of ink it holds at 1x, or
# more where a longer line now wraps; a half row of each is left for rounding.
for box in exit hunger failure; do
  rows1=${sizes[${box}1]#* }
  for zoom in 2 3 4; do
    rows=${sizes[$box$zoom]#* }
    ((rows * 2 >= rows1 * (zoom * 2 - 1))) ||
      fail "the $box box at ${zoom}x has $rows rows of ink, at 1x $rows1"
  done
done
echo "PASS"
