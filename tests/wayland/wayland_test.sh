#!/usr/bin/env bash
# The game native on Wayland: the real program with QT_QPA_PLATFORM=wayland under a headless
# weston of its own, no X server anywhere. At each zoom the save file names, the window is mapped
# and painted at that zoom (the teal of its client area in weston's own screenshot); a phrase is
# begun through the accessibility bus (+, Start, the problem read), and the game is ended through
# its box, saving the pet a year older.
# Keys cannot be sent: weston's headless backend has no seat, so no keyboard or pointer reaches
# any client, and Debian ships neither weston's test module nor a virtual keyboard it would take.
# Usage: wayland_test.sh PROGRAM PROGRAM_DIR (under dbus-run-session)
set -euo pipefail
here=$(dirname "$0")
source "$here/../window/lib.sh" "$1" "$2"
unset DISPLAY
export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=morupo-desktop-$$ QT_QPA_PLATFORM=wayland
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$work/home" "$work/shots"

weston --backend=headless-backend.so --use-pixman --width=1600 --height=1200 --idle-time=0 \
  --socket="$WAYLAND_DISPLAY" --no-config --debug --log="$work/weston.log" &
weston_pid=$!
trap 'end_leftover "$pid"; end_leftover "$weston_pid"; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || fail "weston did not start: $(cat "$work/weston.log")"

# The width of the teal in a screenshot of the whole output (the window's client area, its icon
# in the title bar lying within it); 1 or 0 when nothing teal shows.
teal_width() {
  rm -f "$work"/shots/*.png
  (cd "$work/shots" && weston-screenshooter) || fail "weston took no screenshot"
  convert "$work"/shots/*.png -fill black +opaque '#008080' -fill white -opaque '#008080' \
    -trim -format '%w' info: 2>/dev/null || echo 0
}

make_program_folder
for zoom in 1 2 3; do
  printf '[data]\ntsei= 5\n[level]\ntlife= 800\n[view]\nzoom= %s\n' "$zoom" >"$folder/morupo.ini"
  (cd "$work" && exec env HOME="$work/home" "$folder/morupo" 2>"$work/err") &
  pid=$!
  width=0
  for _ in $(seq 100); do
    width=$(teal_width)
    [ "$width" = $((368 * zoom)) ] && break
    kill -0 "$pid" 2>/dev/null || fail "at ${zoom}x the game ended: $(cat "$work/err")"
    sleep 0.2
  done
  [ "$width" = $((368 * zoom)) ] ||
    fail "at ${zoom}x the window is $width pixels wide, not $((368 * zoom))"

  problem=$(/usr/bin/python3 "$here/play_by_atspi.py" "$pid" "$here/../window") ||
    fail "at ${zoom}x the game did not play through the accessibility bus"
  grep -qE '^[1-9] たす [1-9]$' <<<"$problem" || fail "at ${zoom}x the problem read: $problem"
  status=0
  wait_for_exit "$pid" || status=$?
  pid=
  [ "$status" = 0 ] || fail "at ${zoom}x the game ended with status $status: $(cat "$work/err")"
  expect_saved men " 1"
  expect_saved zoom " $zoom"
  ! grep -i 'wayland\|qt.qpa' "$work/err" || fail "at ${zoom}x Qt complained"
done
echo "PASS"
