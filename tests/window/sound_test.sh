#!/usr/bin/env bash
# Real sound, written by SDL's disk driver: an operation button clicks at once, Start plays the
# phrase music, and with the MUSIC switch off the same presses stay silent. Between sounds the
# output is closed, so no audio thread runs while nothing plays.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

out=$work/sound.raw
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$out

# Buttons and the switch, their centres in twips of the main window.
plus=(487 2347)
start=(3727 3367)
switch=(4987 1507)

# Presses a control of the main window (in twips) and waits for the output to open; sets
# delay_us, from the press to the opening.
press_and_wait_for_output() { # x y
  local z t0
  z=$(window_zoom "$wid" 368)
  pointer mousemove "$((win_x + $1 * z / 15))" "$((win_y + $2 * z / 15))"
  sleep 0.3
  rm -f "$out"
  t0=$(now_us)
  pointer click 1
  while [ ! -e "$out" ]; do
    (($(now_us) - t0 < 3000000)) || fail "pressing ($1,$2) opened no sound output"
  done
  delay_us=$(($(now_us) - t0))
}

make_program_folder
start_game
start_pointer
wait_for_closed_output # start-up loads the click and closes the output again
echo "idle: no audio thread"

# "+" clicks at its mouse-down.
press_and_wait_for_output "${plus[@]}"
sleep 0.6
read -r peak rms loud_ms <<<"$(audio_stats "$out" 0 0.035)" # the click lasts 35 ms
echo "click: peak $peak, RMS $rms, first loud sample $((delay_us / 1000 + loud_ms)) ms after the press" \
  "(output open after $((delay_us / 1000)) ms, sample at $loud_ms ms)"
((loud_ms >= 0)) || fail "the click wrote only silence"
((delay_us / 1000 + loud_ms <= 50)) || fail "the click came $((delay_us / 1000 + loud_ms)) ms after the press"
((peak > 4000)) || fail "the click is too quiet: peak $peak"
wait_for_closed_output

# Start: its own click, then the phrase music.
press_and_wait_for_output "${start[@]}"
sleep 2.5
read -r peak rms _ <<<"$(audio_stats "$out" 0.3 2.3)"
echo "phrase music: peak $peak, RMS $rms"
((peak > 4000 && rms > 300)) || fail "Start wrote no music: peak $peak, RMS $rms"
audio_thread_running || fail "the output closed while the music plays"

# The switch off: its own mouse-down still clicks, then both devices close.
click_twips "${switch[@]}"
wait_for_closed_output
for control in plus start; do
  eval "place=(\"\${${control}[@]}\")"
  rm -f "$out"
  click_twips "${place[@]}"
  sleep 1
  read -r peak rms _ <<<"$(audio_stats "$out" 0 10)"
  ((peak <= 1)) || fail "with the switch off, $control wrote sound: peak $peak"
  audio_thread_running && fail "with the switch off, $control opened the output"
done
echo "switch off: silence"

# The switch on: its own mouse-down is silent (the click device holds no file yet); then the
# click is back.
rm -f "$out"
click_twips "${switch[@]}"
sleep 0.6
read -r peak _ _ <<<"$(audio_stats "$out" 0 10)"
((peak <= 1)) || fail "the switch clicked as it turned the sound on: peak $peak"
wait_for_closed_output
press_and_wait_for_output "${plus[@]}"
sleep 0.4
read -r peak _ loud_ms <<<"$(audio_stats "$out" 0 0.2)"
((peak > 4000 && loud_ms >= 0)) || fail "after the switch turned on, \"+\" did not click: peak $peak"
echo "PASS"
