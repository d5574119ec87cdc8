#!/usr/bin/env bash
# The figure at each growth level, in the real window: the save file sets the count of right
# answers, and pixel probes look where the body, eyes, beak, arms and wings must be. A third
# argument names a folder to keep the screenshots in.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
keep=${3:-}

white="255,255,255"
black="0,0,0"
yellow="255,255,0"
sky="0,128,255"

# Play-area twips to client pixels: the play area's place plus its two-pixel frame.

# Colour at a play-area point, or somewhere in a play-area rectangle (all in twips).
at() { # x y colour what
  expect_pixel "$(px "$1")" "$(px "$2")" "$3" "$4"
}
somewhere() { # left top width height colour what
  box_has_colour "$(px "$1")" "$(px "$2")" $(($3 / 15)) $(($4 / 15)) "$5" || fail "$6: no $5"
}
nowhere() { # left top width height colour what
  ! box_has_colour "$(px "$1")" "$(px "$2")" $(($3 / 15)) $(($4 / 15)) "$5" || fail "$6: $5 found"
}

make_program_folder
counts=(0 1 81 161 241 321 401 481)
body_top=(960 960 840 720 600 480 360 360)
eye_top=(1080 1080 1000 960 840 720 600 600)
beak_top=(- - - - 1050 960 840 840)

for level in 0 1 2 3 4 5 6 7; do
  printf '[data]\ntsei= %s\n' "${counts[$level]}" >"$work/morupo.ini"
  start_game
  shoot_root
  if [ -n "$keep" ]; then
    mkdir -p "$keep"
    import -window "$wid" "$keep/level_$level.png"
  fi
  what="level $level"
  top=${body_top[$level]}
  at 1447 $((top + 45)) "$white" "$what: top of the body"
  at 1447 $((top - 60)) "$sky" "$what: sky just above the body"
  somewhere 1200 "${eye_top[$level]}" 500 255 "$black" "$what: eyes"
  if ((level <= 1)); then
    eyes=$(dark_pixels 93 83 26 15)
    ((eyes > 80)) || fail "$what: the eyes are not open dots: $eyes dark pixels"
  fi
  if [ "${beak_top[$level]}" = - ]; then
    nowhere 1320 1050 255 135 "$yellow" "$what: no beak yet"
  else
    at 1447 $((${beak_top[$level]} + 67)) "$yellow" "$what: beak"
  fi
  case $level in
    4) at 1100 1000 "$sky" "$what: no arms yet" ;;
    5)
      somewhere 1080 900 60 200 "$white" "$what: left arm beside the body"
      somewhere 1755 900 60 200 "$white" "$what: right arm beside the body"
      nowhere 490 360 500 600 "$white" "$what: no wings yet"
      ;;
    6 | 7)
      somewhere 490 360 500 600 "$white" "$what: left wing"
      somewhere 1900 360 450 600 "$white" "$what: right wing"
      ;;
  esac
  kill "$pid"
  wait_for_exit "$pid" || true
done
echo "PASS"
