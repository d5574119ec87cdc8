# Helpers for the tests that run the real program in a real X window (under xvfb-run).
# Usage: source lib.sh PROGRAM PROGRAM_DIR

program=$1
program_dir=$2
work=$(mktemp -d)
folder=$work # the program's folder; a test may choose another under $work before making it
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A fresh program folder: the program and its media files, no save file unless the test puts one.
make_program_folder() {
  mkdir -p "$folder"
  cp "$program" "$folder/morupo"
  for media in "$program_dir"/*.Mid "$program_dir"/*.wav; do
    [ -e "$media" ] && cp "$media" "$folder/"
  done
  return 0
}

# Starts the program and waits for its window; sets pid, wid, win_x, win_y and started_ms.
start_game() {
  local t0
  t0=$(date +%s%N)
  "$folder/morupo" &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^MORUPO$' | head -n 1) ||
    fail "the main window did not show"
  started_ms=$((($(date +%s%N) - t0) / 1000000))
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  win_x=$X
  win_y=$Y
  shoot_root # the first paint has landed
}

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

# Answers the message box that should now be open with the Enter key (its default button).
press_enter_in_box() {
  timeout 10 xdotool search --sync --onlyvisible --name "$1" >/dev/null || fail "no box \"$1\""
  sleep 0.3
  xdotool key Return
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

# Whether a rectangle of the client area (pixels) holds any pixel of a colour "r,g,b", in the
# last screenshot.
box_has_colour() { # x y w h r,g,b
  local r g b hex
  IFS=, read -r r g b <<<"$5"
  hex=$(printf '#%02X%02X%02X' "$r" "$g" "$b")
  convert "$work/shot.png" -crop "${3}x${4}+$((win_x + $1))+$((win_y + $2))" +repage \
    -format %c histogram:info: | grep -q "$hex "
}

# How many dark pixels a rectangle of the client area holds in the last screenshot.
dark_pixels() { # x y w h
  convert "$work/shot.png" -crop "${3}x${4}+$((win_x + $1))+$((win_y + $2))" +repage \
    -colorspace gray -threshold 25% -negate -format "%[fx:round(mean*w*h)]" info:
}
