#!/usr/bin/env bash
# A fresh pet dies of a wrong answer in the real window: the body turns pale, the eyes close, the
# halo shows above the head and the Start button goes. A third argument names a folder to keep
# the screenshot in.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
keep=${3:-}


make_program_folder
start_game
start_feeding
xdotool type "0"
xdotool key Return # a fresh pet has 1 life, and a wrong feed takes 17
# At once: the ascent starts 800 ms after the death, and the screen never settles during it.
sleep 0.3
import -window root "$work/shot.png"
[ -n "$keep" ] && mkdir -p "$keep" && import -window "$wid" "$keep/dead.png"

pale="192,192,255"
expect_pixel "$(px 1447)" "$(px 1005)" "$pale" "pale body"
box_has_colour "$(px 1200)" "$(px 480)" 32 32 "0,0,0" || fail "no halo outline above the head"
box_has_colour "$(px 1200)" "$(px 480)" 32 32 "255,255,255" || fail "no white halo above the head"
# Closed eyes are thin bars: inside the small body, where open eyes darken over a hundred pixels,
# the bars darken a few dozen.
eyes=$(dark_pixels 93 83 26 15)
((eyes > 8 && eyes < 45)) || fail "the eyes are not closed bars: $eyes dark pixels"
# Where Start stood the window's teal shows.
expect_pixel "${button_start[@]}" "0,128,128" "the Start button is hidden"
echo "PASS"
