#!/usr/bin/env bash
# One run of a moving scene under the X server of this session: the game's flying scene or its
# fortune board, or the least Qt program making the same motion (least-flying, least-board), for a
# number of seconds. Prints the percent of a core that the program and the X server each used,
# "program x_server".
# Usage: bench/motion.sh BUILD_DIR flying|board|least-flying|least-board ZOOM SECONDS [VARIABLE=VALUE...]
#   (the variables are set for the program alone: a cure switched off, the transport)
set -euo pipefail
build=$1
scene=$2
zoom=$3
seconds=$4
shift 4
work=$(mktemp -d)
pid=
trap 'if kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# The time every thread of a process has spent on a CPU, in milliseconds.
cpu_ms() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.1f", s / 1e6}'; }
xserver=$(pgrep -f "^Xvfb ${DISPLAY} " | head -n 1)
[ -n "$xserver" ] || { echo "motion.sh: no Xvfb for $DISPLAY" >&2; exit 1; }

if [[ $scene == least-* ]]; then
  env "$@" "$build/bench/minimal_motion" "${scene#least-}" "$zoom" &
  pid=$!
  timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^MINIMAL_MOTION$' >/dev/null
else
  mkdir -p "$work/game"
  cp "$build"/game/morupo "$build"/game/*.Mid "$build"/game/*.wav "$build"/game/*.so "$work/game/"
  case $scene in
    flying) save="[data]\ntsei= 320\nsoundflag= 0\n[level]\ntlife= 800\n" ;;
    board) save="[data]\nsoundflag= 0\n[level]\ntchino= 2000\n" ;;
  esac
  printf '%b[view]\nzoom= %s\n' "$save" "$zoom" >"$work/game/morupo.ini"
  env "$@" "$work/game/morupo" &
  pid=$!
  wid=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^MORUPO$' | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  sleep 1
  click() { xdotool mousemove "$((X + $1 * zoom))" "$((Y + $2 * zoom))" click 1; sleep 0.3; }
  if [ "$scene" = flying ]; then
    click 64 156  # "×"
    click 248 224 # Start
  else
    click 168 156 # "占い"
  fi
fi
sleep 1.5
program_before=$(cpu_ms "$pid")
x_before=$(cpu_ms "$xserver")
sleep "$seconds"
program_after=$(cpu_ms "$pid")
x_after=$(cpu_ms "$xserver")
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
awk -v a="$program_before" -v b="$program_after" -v c="$x_before" -v d="$x_after" -v s="$seconds" \
  'BEGIN {printf "%.3f %.3f\n", (b - a) / (s * 10), (d - c) / (s * 10)}'
