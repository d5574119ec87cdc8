#!/usr/bin/env bash
# A whole game in the real window, from a prepared save file: an old, stressed and clever pet
# plays the fortune board, dies of the age penalty and is reborn from its egg; the baby answers
# right before any operation is chosen, earns a bottle and drinks it; a phrase of feeding and then
# study is answered wrong while the sound switch is turned on and the settings window changes
# every threshold; the phrase ends, the fortune board is played once more and the exit is
# confirmed. Every value of the save file is then compared with what the rules give.
#
# Usage: whole_game_test.sh PROGRAM PROGRAM_DIR [FOLDER [ZOOM]]
# FOLDER keeps the screenshots of the stages (otherwise they go to the work folder); ZOOM (1 to 4,
# default 1) is written into the save file's [view] section, and every place scales with it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
shots=${3:-}
zoom=${4:-1}
[ -n "$shots" ] || shots=$work
mkdir -p "$shots"
t_test=$(now_us)

# --- Places, in twips of the main window's client area, and colours ---

# Client twips as client pixels at the zoom, and play-area twips as client pixels: the play area
# lies at 120 twips inside a frame of two pixels (30 twips) at every zoom.
cx() { echo $(($1 * zoom / 15)); }
pa() { echo $(((150 + $1) * zoom / 15)); }
click_play() { click_twips $((150 + $1)) $((150 + $2)); }

plus=(487 2347)          # "+"
study=(1927 2347)        # "－"
start=(3727 3367)        # "スタート"
answer_box=(2527 3367)   # the answer box
fortune=(2527 2347)      # "占い"
board_back=(2527 2707)   # "もどる"
exit_button=(4027 2347)  # "終 了"
music=(4987 1507)        # the MUSIC switch
reset_button=(5040 3360) # the egg in its nest, right panel
bare=(2700 3750)         # the bare window surface below the drill row

white="255,255,255"
pale="192,192,255"
light_red="255,192,192"
grey="192,192,192"
nest="240,200,48"
brown="139,69,19"

# A point of the body below the eyes and the fever flush, at growth levels 1 and 2.
body=(1432 1300)

shot_no=0
# A screenshot of a window (the main one unless given) for the stage just played.
keep_stage() { # name [window]
  shot_no=$((shot_no + 1))
  import -window "${2:-$wid}" "$shots/$(printf '%02d' "$shot_no")_$1.png"
}
# A fresh screenshot of the screen, at once: while timers run the screen never settles.
shoot() { import -window root "$work/shot.png"; }
# Whether a check holds on a fresh screenshot within about two seconds; a busy machine may still
# be handling the last click.
within() { # command...
  for _ in $(seq 10); do
    shoot
    "$@" && return 0
    sleep 0.2
  done
  return 1
}
# The pointer over the bare window, so that the keys go to the main window.
hover_main() { xdotool mousemove "$((win_x + $(cx "${bare[0]}")))" "$((win_y + $(cx "${bare[1]}")))"; }
# Types an answer into the answer box and enters it.
answer() { # text
  click_twips "${answer_box[@]}"
  [ -z "$1" ] || xdotool type --delay 30 "$1"
  xdotool key Return
  sleep 0.15
}
# Whether a play-area rectangle (twips) holds a colour, in the last screenshot. The colours are
# read whole before they are searched: a search that stops at the first match would cut the pipe
# and fail the pipeline.
play_has() { # x y w h r,g,b
  local r g b colours
  IFS=, read -r r g b <<<"$5"
  colours=$(convert "$work/shot.png" \
    -crop "$(cx "$3")x$(cx "$4")+$((win_x + $(pa "$1")))+$((win_y + $(pa "$2")))" +repage \
    -format %c histogram:info:)
  grep -q "$(printf '#%02X%02X%02X ' "$r" "$g" "$b")" <<<"$colours"
}
play_lacks() { ! play_has "$@"; }
# Five clicks on the bottom-left corner of the play area, then "もどる" once the balls have gone.
play_fortune_board() { # stage-name
  click_twips "${fortune[@]}"
  within play_has 0 0 2835 1950 "255,255,0" || fail "no yellow balls in the play area"
  keep_stage "$1_open"
  expect_pixel "$(cx 3600)" "$(cx 1400)" "$grey" "the fortune board's back over the bars"
  for _ in 1 2 3 4 5; do
    click_play 60 1900
    sleep 0.25
  done
  within play_lacks 0 0 2835 1950 "255,255,0" || fail "the balls still show after five clicks"
  keep_stage "$1_played"
  click_twips "${board_back[@]}"
  sleep 0.3
}
# Answers the exit box with its default button: the pointer is put into the box first, since
# without a window manager the keys go to the window under the pointer.
confirm_exit() {
  local box
  click_twips "${exit_button[@]}"
  box=$(timeout 10 xdotool search --sync --onlyvisible --name '^終了の確認$' | head -n 1) ||
    fail "no exit box"
  sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$box")"
  # shellcheck disable=SC2153 # X, Y and WIDTH come from the geometry
  xdotool mousemove "$((X + WIDTH / 2))" "$((Y + 8))"
  sleep 0.1
  xdotool key Return
}

# --- The prepared save file ---

# A pet of 30 with 100 right answers (growth level 2), life 100 and stress 950, intelligence 300
# above its fortune threshold of 250, a drink quota of 3, the sound flag 2 (which counts as off),
# and the default growth thresholds (their keys are missing).
make_program_folder
cat >"$folder/morupo.ini" <<INI
[data]
tsei= 100
men= 30
soundflag= 2
drinka= 0
drinkb= 0
drinkc= 0
buta= 0
himan= 0
egd= 3
uranai= 250
[level]
tlife= 100
tsibo= 0
tstress= 950
moru= 0
tchino= 300
power= 10
[view]
zoom= $zoom
INI

# --- Start-up ---
# Age 30: the ceiling is 800 and every age penalty adds 20 stress and takes 10 life. Start-up
# runs the penalty (stress 970, life 90), then three status passes at stress 700..1000, each
# taking 10 life (life 60), then the penalty once more (stress 990, life 50): the pet lives.
# Intelligence 300 above 250 shows the fortune button; the flag 2 leaves the switch unlit.
start_game
[ "$(window_zoom "$wid" 368)" = "$zoom" ] || fail "the main window is not drawn at ${zoom}x"
read -r screen_w screen_h <<<"$(xdotool getdisplaygeometry)"
eval "$(xdotool getwindowgeometry --shell "$wid")"
((win_x >= 0 && win_y >= 0 && win_x + WIDTH <= screen_w && win_y + HEIGHT <= screen_h)) ||
  fail "the ${WIDTH}x${HEIGHT} main window at $win_x,$win_y does not lie on the" \
    "${screen_w}x${screen_h} screen"
shoot
expect_pixel "$(pa "${body[0]}")" "$(pa "${body[1]}")" "$white" "the living pet's body"
[ "$(pixel_in_shot "$(cx "${fortune[0]}")" "$(cx "${fortune[1]}")")" != "$teal" ] ||
  fail "no fortune button at start-up"
[ "$(pixel_in_shot "$(cx 4710)" "$(cx 1350)")" != "$light_red" ] ||
  fail "the MUSIC switch is lit for a sound flag of 2"
keep_stage startup

# --- The fortune board, with the pet's own intelligence ---
# Opening adds 10 delinquency; five clicks on the empty sky end the game (a ball passing there
# would only mark a cell); "もどる" runs one status pass: stress 990 takes 10 life (life 40).
play_fortune_board fortune_old
shoot
expect_pixel "$(pa "${body[0]}")" "$(pa "${body[1]}")" "$white" "the pet still living after the board"

# --- Death ---
# Enter before any operation: the expected answer is 0, so the empty box is right, with no care
# effect. Its settlement runs two status passes (life 20) and the age penalty (stress 1010,
# life 10); the status pass after it finds stress above 1000 and the pet dies.
answer ""
shoot
expect_pixel "$(pa "${body[0]}")" "$(pa "${body[1]}")" "$pale" "the dead pet's pale body"
keep_stage dead

# --- The departed state and the rebirth ---
# An operation button while the pet is dead only shows the egg in the play area (also after the
# fortune board hid the egg's place) and hides the reset button; a click on that egg brings the
# baby: age 0, life 1, one right answer, every other value of the pet 0, no bottles.
click_twips "${plus[@]}"
within play_has 1200 1200 480 480 "$nest" || fail "no egg in the play area after an operation button"
expect_pixel "$(cx "${reset_button[0]}")" "$(cx "${reset_button[1]}")" "$teal" "the reset button hidden"
keep_stage departed
click_play 1440 1440
sleep 0.4
shoot
expect_pixel "$(pa 1447)" "$(pa 1005)" "$white" "the baby's white body"
[ "$(pixel_in_shot "$(cx "${reset_button[0]}")" "$(cx "${reset_button[1]}")")" != "$teal" ] ||
  fail "the reset button did not come back"
keep_stage reborn

# --- Right answers and a bottle ---
# Still no operation, so Enter on the empty box is right again: right answers 2 and 3. The right
# answer that killed the pet already counted toward the quota, and neither death nor rebirth
# resets that count, so the second Enter reaches the quota of 3 and shows bottle 1.
answer ""
answer ""
within play_has 2625 1560 120 315 "$brown" || fail "no bottle after the quota of right answers"
keep_stage bottle
# Drinking it: life 1 + 300 = 301, below the ceiling of 1000 (age 0). Its flag stays 1 while the
# bottle is hidden; the exit would clear it.
click_play 2685 1717
within play_lacks 2625 1560 120 315 "$brown" || fail "the bottle was not drunk"
keep_stage drunk

# --- A phrase of feeding, then of study ---
# "+" settles (nothing changes in these bands), Start makes the pet 1 and restarts the drink count.
# Three wrong feeds: each life -17, fat +25, stress +17, delinquency +17, intelligence -8, all in
# bands where the status rules change nothing (life 250, fat 75, stress 51, delinquency 51,
# intelligence -24). "－" in the middle of the phrase keeps the clock running; one wrong study:
# life -8, fat +8, stress +17, delinquency +25, intelligence -25 (life 242, fat 83, stress 68,
# delinquency 76, intelligence -49). No bottle: no right answer since Start.
click_twips "${plus[@]}"
sleep 0.2
click_twips "${start[@]}"
t_start=$(now_us)
sleep 0.2
for _ in 1 2 3; do answer 0; done
click_twips "${study[@]}"
sleep 0.2
answer 0
sleep 0.3
shoot
! play_has 2625 1560 120 315 "$brown" || fail "a bottle without a right answer since Start"
keep_stage phrase

# The sound switch: the flag 2 counts as off, so a click turns the sound on (flag 1).
click_twips "${music[@]}"
sleep 0.3
shoot
expect_pixel "$(cx 4710)" "$(cx 1350)" "$light_red" "the MUSIC switch lit"

# --- The settings window, opened beside the running phrase ---
# Each box is read as a number and rounded half to even: 12.5 gives 12, 13.5 gives 14, 150.5
# gives 150, 199.5 gives 200; "400abc" reads 400; "x9" does not begin with a number and reads 0;
# a quota of 0.5 rounds to 0; -99.5 rounds to -100.
open_settings_window
eval "$(xdotool getwindowgeometry --shell "$wid2")"
((X >= 0 && Y >= 0 && X + WIDTH <= screen_w && Y + HEIGHT <= screen_h)) ||
  fail "the ${WIDTH}x${HEIGHT} settings window at $X,$Y does not lie on the screen"
sleep 0.3
keep_stage settings_open "$wid2"
# Box centres in the settings window's twips, with the texts to type.
settings_boxes=(
  "2227 3307 12.5"   # ２レベル正解数
  "2227 3787 13.5"   # ３レベル正解数
  "2227 4267 150.5"  # ４レベル正解数
  "4507 3307 199.5"  # ５レベル正解数
  "4507 3787 400abc" # ６レベル正解数
  "4507 4267 x9"     # ７レベル正解数
  "2227 6307 0.5"    # 基準正解数
  "6667 6787 -99.5"  # 知能基準値
)
for entry in "${settings_boxes[@]}"; do
  read -r bx by text <<<"$entry"
  click_settings_twips "$bx" "$by"
  xdotool key ctrl+a
  xdotool type --delay 20 -- "$text"
done
keep_stage settings_changed "$wid2"
click_settings_twips 1687 7200 # "設定"
sleep 0.4
! xdotool search --onlyvisible --name '^設定$' >/dev/null || fail "\"設定\" left the settings window shown"
hover_main

# A quota of 0 earns the bottle at the next answer after Start, even a wrong one: bottle 1 shows
# again. The wrong study: life 234, fat 91, stress 85, delinquency 101, intelligence -74, which is
# at least the new threshold -100: the settlement shows the fortune button.
answer 0
within play_has 2625 1560 120 315 "$brown" || fail "no bottle at a quota of 0"
keep_stage quota_zero

# --- The end of the phrase ---
# Only an answer from the 270th tick of the phrase clock on ends the phrase. The last wrong study:
# life 226, fat 99, stress 102, delinquency 126, intelligence -99; the phrase ends, the settlement
# empties the problem display and no new problem comes.
while (($(now_us) - t_start < 28300000)); do sleep 0.1; done
# The settlement and a new problem come in one event, so a display that shows no digit has ended.
no_problem() { (($(dark_pixels "$(cx 400)" "$(cx 3160)" "$(cx 415)" "$(cx 415)") == 0)); }
answer 0
within no_problem || fail "a new problem after 28 s: the phrase did not end"
keep_stage phrase_end

# --- The fortune board again, now that the threshold is -100 ---
# Opening adds 10 delinquency (136); "もどる" changes nothing in these bands.
play_fortune_board fortune_young
keep_stage after_board

# --- The confirmed exit ---
# Bottle 1 shows, so drinka stays 1; the hidden bottles 2 and 3 write 0. A value of 0 or more is
# written after a blank, a negative one right after the equals sign; the threshold keys missing
# from the prepared file come at the end of their section.
confirm_exit
wait_for_end

expected=$(
  cat <<INI
[data]
tsei= 3
men= 1
soundflag= 1
drinka= 1
drinkb= 0
drinkc= 0
buta= 0
himan= 0
egd= 0
uranai=-100
[level]
tlife= 226
tsibo= 99
tstress= 102
moru= 136
tchino=-99
power= 0
levelb= 12
levelc= 14
leveld= 150
levele= 200
levelf= 400
levelg= 0
[view]
zoom= $zoom
INI
)
[ "$(cat "$folder/morupo.ini")" = "$expected" ] || {
  diff <(echo "$expected") "$folder/morupo.ini" >&2
  fail "the save file differs from what the rules give"
}
echo "whole game at ${zoom}x in $((($(now_us) - t_test) / 1000000)) s"
echo "PASS"
