#!/usr/bin/env bash
# The real program played at random for a while: once warmed up, its resident memory stays within
# 2 MB over ten minutes of play, or the same share of that for a shorter run.
# MORUPO_SOAK_SECONDS sets the length of the measured play (60 s by default; 600 for the full
# ten minutes), MORUPO_WARMUP_SECONDS the play before it (20 s).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

seconds=${MORUPO_SOAK_SECONDS:-60}
warmup=${MORUPO_WARMUP_SECONDS:-20}
bound_kb=$((2048 * seconds / 600))

make_program_folder
# A pet saved dead, far enough grown to fly and to have its fortune told, at the original size so
# that the clicks land. What is loaded once for the run is loaded in the warm-up, whatever the
# random play does: its death at start-up loads the death tune; once it has risen, the egg it left
# hatches a new pet, too hungry to exercise, whose hunger box brings in the message box and its
# font; a phrase started with the sound still on loads the phrase tune.
printf '[data]\ntsei= 400\nmen= 5\n[level]\ntlife= 0\ntchino= 2000\n[view]\nzoom= 1\n' >"$folder/morupo.ini"
start_game
wait_for_ascent
click_at "$(px 1447)" "$(px 1327)" # the egg it left: a new pet hatches
sleep 0.5
click_at 64 156 # exercise
press_enter_in_box "はらへった"
sleep 0.5
start_feeding

play_for "$warmup"
base=$(rss_kb)
highest=$base
note_rss() {
  local now
  now=$(rss_kb)
  ((now > highest)) && highest=$now
  echo "rss ${now} kB"
}
echo "after ${warmup} s of warm-up: ${base} kB"
play_for "$seconds" note_rss
note_rss
kill -0 "$pid" || fail "the program ended during play"
growth=$((highest - base))
echo "grew ${growth} kB over ${seconds} s of play (bound ${bound_kb} kB)"
((growth <= bound_kb)) || fail "memory grew by ${growth} kB, more than ${bound_kb} kB"
echo "PASS"
