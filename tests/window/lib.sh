# Helpers for the tests that run the real program in a real X window (under xvfb-run).
# Usage: source lib.sh PROGRAM PROGRAM_DIR

program=$1
program_dir=$2
work=$(mktemp -d)
pid=
folder=$work # the program's folder; a test may choose another under $work before making it
trap 'end_leftover "$pid"; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# At the end of a test, whatever ended it: a program it started and left running is asked to end,
# and killed when it has not within a few seconds (one stuck in a box, or hung).
end_leftover() { # [pid]
  [ -n "${1:-}" ] || return 0
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Waits for a program started here to end, within a number of seconds (10 unless given), and
# returns its exit status; fails if it is still running then.
wait_for_exit() { # pid [seconds]
  for _ in $(seq $((${2:-10} * 10))); do
    if ! kill -0 "$1" 2>/dev/null; then
      wait "$1" 2>/dev/null # the status, without the shell's word on a signal that ended it
      return
    fi
    sleep 0.1
  done
  fail "the program did not end within ${2:-10} s"
}

# A fresh program folder: the program and its media files, no save file unless the test puts one.
make_program_folder() {
  mkdir -p "$folder"
  cp "$program" "$folder/morupo"
  for media in "$program_dir"/*.Mid "$program_dir"/*.wav "$program_dir"/*.so; do
    [ -e "$media" ] && cp "$media" "$folder/"
  done
  return 0
}

# Starts a command that becomes the program (exec, env, valgrind) and waits for its main window,
# for window_wait seconds (20 unless set); sets pid, wid, win_x, win_y and started_ms.
start_command() { # command...
  local t0
  t0=$(date +%s%N)
  "$@" &
  pid=$!
  wid=$(timeout "${window_wait:-20}" xdotool search --all --sync --onlyvisible --pid "$pid" \
    --name '^MORUPO$' | head -n 1) || fail "the main window did not show"
  started_ms=$((($(date +%s%N) - t0) / 1000000))
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  win_x=$X
  win_y=$Y
  shoot_root # the first paint has landed
}

# Starts the program in its folder and waits for its window.
start_game() { start_command "$folder/morupo"; }

# A screenshot once the screen has stopped changing (two in a row alike), within a few seconds;
# a slow machine may still be painting.
shoot_root() {
  local before="" now
  for _ in $(seq 15); do
    import -window root "$work/shot.png"
    now=$(md5sum <"$work/shot.png")
    [ "$now" = "$before" ] && return 0
    before=$now
    sleep 0.2
  done
}

# Colour of a pixel of the client area, as "r,g,b", in the last screenshot.
pixel_in_shot() {
  convert "$work/shot.png" -format "%[fx:int(255*p{$((win_x + $1)),$((win_y + $2))}.r)],%[fx:int(255*p{$((win_x + $1)),$((win_y + $2))}.g)],%[fx:int(255*p{$((win_x + $1)),$((win_y + $2))}.b)]" info:
}

# Colour of a pixel of the client area, from a fresh screenshot.
pixel() {
  shoot_root
  pixel_in_shot "$@"
}

expect_pixel() { # x y "r,g,b" what
  local got
  got=$(pixel_in_shot "$1" "$2")
  [ "$got" = "$3" ] || got=$(pixel "$1" "$2")
  [ "$got" = "$3" ] || fail "$4 at ($1,$2): expected $3, got $got"
}

# Clicks a point of the client area, in pixels.
click_at() {
  xdotool mousemove "$((win_x + $1))" "$((win_y + $2))" click 1
}

# Waits for the program to end by itself; fails if it is still running after a few seconds.
wait_for_end() {
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  fail "the program did not end"
}

# Waits for a dead pet's ascent to end: the reset button is hidden once the egg is left in its
# place. The ascent is 130 ticks of 100 ms after a first one of up to 800 ms.
wait_for_ascent() {
  for _ in $(seq 40); do
    sleep 0.5
    import -window root "$work/shot.png"
    [ "$(pixel_in_shot "${button_reset[@]}")" = "$teal" ] && return 0
  done
  expect_pixel "${button_reset[@]}" "$teal" "the reset button is hidden after the ascent"
}

# Answers the message box that should now be open with a key: Enter (its default button) unless
# given another.
press_enter_in_box() { # title [key]
  timeout 10 xdotool search --sync --onlyvisible --name "$1" >/dev/null || fail "no box \"$1\""
  sleep 0.3
  xdotool key "${2:-Return}"
}

# The value of a key in the save file the program wrote.
saved() {
  sed -n "s/^$1=//p" "$folder/morupo.ini"
}

expect_saved() { # key value
  local got
  got=$(saved "$1")
  [ "$got" = "$2" ] || fail "$1: expected '$2', got '$got'"
}

# A place in the play area, in twips, as client pixels: the play area lies at 120 twips inside a
# two-pixel frame.
px() { echo $(((150 + $1) / 15)); }

# Chooses feeding with "+" and presses Start.
start_feeding() {
  click_at "${button_plus[@]}"
  sleep 0.3
  click_at "${button_start[@]}"
  sleep 0.3
}

# Centres of the main window's buttons, in client pixels.
button_plus=(32 156)
button_start=(248 224)
button_exit=(268 156)
button_reset=(336 224) # the reset button, the egg in its nest
teal="0,128,128"       # the main window's back, where a control is hidden

# Whether a rectangle of the client area (pixels) holds any pixel of a colour "r,g,b", in the
# last screenshot.
box_has_colour() { # x y w h r,g,b
  local r g b hex
  IFS=, read -r r g b <<<"$5"
  hex=$(printf '#%02X%02X%02X' "$r" "$g" "$b")
  local colours
  colours=$(convert "$work/shot.png" -crop "${3}x${4}+$((win_x + $1))+$((win_y + $2))" +repage \
    -format %c histogram:info:)
  grep -q "$hex " <<<"$colours"
}

# How many dark pixels a rectangle of the client area holds in the last screenshot.
dark_pixels() { # x y w h
  convert "$work/shot.png" -crop "${3}x${4}+$((win_x + $1))+$((win_y + $2))" +repage \
    -colorspace gray -threshold 25% -negate -format "%[fx:round(mean*w*h)]" info:
}

# --- Places in twips at any zoom, the settings window, the sound output ---

# The zoom a window is drawn at: its client width over the width its layout gives at 1x.
window_zoom() { # window-id width-at-1x-in-pixels
  local width
  width=$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p')
  echo $(((width + $2 / 2) / $2))
}

# Clicks a point of the main window's client area given in twips, at the window's zoom; the
# button is 1 (left) unless given.
click_twips() { # x y [button]
  local z
  z=$(window_zoom "$wid" 368)
  xdotool mousemove "$((win_x + $1 * z / 15))" "$((win_y + $2 * z / 15))" click "${3:-1}"
}

# Opens the settings window with the booklet and waits for it, by its title (設定 unless given);
# sets wid2, win2_x, win2_y, zoom2.
open_settings_window() { # [title]
  click_twips 5040 2760 # the booklet Image8
  wid2=$(timeout 10 xdotool search --sync --onlyvisible --name "^${1:-設定}\$" | head -n 1) ||
    fail "the settings window did not show"
  eval "$(xdotool getwindowgeometry --shell "$wid2")"
  win2_x=$X
  win2_y=$Y
  zoom2=$(window_zoom "$wid2" 541)
}

# Clicks a point of the settings window's client area given in twips.
click_settings_twips() { # x y
  xdotool mousemove "$((win2_x + $1 * zoom2 / 15))" "$((win2_y + $2 * zoom2 / 15))" click 1
}

# Whether the program has an audio output thread of SDL running.
audio_thread_running() {
  grep -qs '^SDLAudio' /proc/"$pid"/task/*/comm
}

# Waits until the program has closed its sound output; fails after a few seconds.
wait_for_closed_output() {
  for _ in $(seq 50); do
    audio_thread_running || return 0
    sleep 0.1
  done
  fail "the sound output stays open while nothing plays"
}

# The 16-bit stereo samples that SDL's disk driver wrote, at 44100 frames a second: the peak and
# the RMS of the frames from one time to another (seconds), and the time of the first frame with
# a sample louder than 1000 (ms, -1 if none), as "peak rms ms". A missing file is silence.
audio_stats() { # file from to
  if [ ! -s "$1" ]; then
    echo "0 0 -1"
    return
  fi
  od -An -v -t d2 -w4 "$1" | awk -v from="$2" -v to="$3" '
    function abs(v) { return v < 0 ? -v : v }
    {
      t = (NR - 1) / 44100
      if (first < 0 && (abs($1) > 1000 || abs($2) > 1000)) first = t * 1000
      if (t < from || t >= to) next
      n += 2; sum += $1 * $1 + $2 * $2
      if (abs($1) > peak) peak = abs($1)
      if (abs($2) > peak) peak = abs($2)
    }
    BEGIN { first = -1; peak = 0 }
    END { printf "%d %d %d\n", peak, n ? sqrt(sum / n) : 0, first }'
}

# Microseconds of the wall clock, without starting a process.
now_us() { echo "${EPOCHREALTIME/./}"; }

# A pointer driven by one xdotool that keeps running and reads its commands as they come, so that
# a press lands when it is asked for, not after the tenth of a second xdotool takes to start.
start_pointer() {
  coproc POINTER { exec xdotool -; }
}
pointer() { # xdotool command
  echo "$*" >&"${POINTER[1]}"
}

# The resident memory of the running program, in kB.
rss_kb() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"
}

# Plays at random for a number of seconds as a player would: a care button and Start, answers
# typed and entered, Space for a new problem, clicks in the play area and on the MUSIC switch.
# Calls the function named by its second argument, if any, about every ten seconds.
play_for() { # seconds [every_ten_seconds]
  local end=$(($(date +%s) + $1)) next=$(($(date +%s) + 10))
  local buttons=("32 156" "64 156" "96 156" "128 156")
  while (($(date +%s) < end)); do
    # shellcheck disable=SC2086
    click_at ${buttons[RANDOM % 4]}
    click_at "${button_start[@]}"
    for _ in 1 2 3 4 5 6; do
      xdotool key $((RANDOM % 10)) Return
      ((RANDOM % 3)) || xdotool key space
      click_at $((10 + RANDOM % 190)) $((10 + RANDOM % 130))
    done
    ((RANDOM % 5)) || click_at 332 100
    if [ -n "${2:-}" ] && (($(date +%s) >= next)); then
      "$2"
      next=$((next + 10))
    fi
  done
}

# --- Ways a game ends ---

# Closes a window by its frame, as the window manager's close button does.
close_by_frame() { # window-id
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/close_by_frame.py" "$1"
}

# A save file for a pet with life enough to play a phrase without dying.
lively_pet() {
  printf '[data]\ntsei= 5\n[level]\ntlife= 800\n' >"$folder/morupo.ini"
}

# Feeds with "+", presses Start and enters a number of wrong answers: each changes the pet at
# once, and Start has made it a year older.
play_a_little() { # answers
  start_feeding
  for _ in $(seq "$1"); do
    xdotool type 0
    xdotool key Return
  done
  sleep 0.3
}

# Whether a window of the game, by its title, shows now; prints how many.
windows_named() { # title-regex
  xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l
}
