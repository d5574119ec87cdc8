#!/usr/bin/env bash
# Starts the game of a folder in its flying scene at a zoom, under this session's X server, and
# prints its process id once it flies; the game goes on until it is ended. The folder holds the
# program and its media; its save is written here.
# Usage: pid=$(tools/perf/flying.sh GAME_FOLDER ZOOM)
set -euo pipefail
game=$1
zoom=$2
export SDL_AUDIODRIVER=dummy
printf "[data]\ntsei= 320\nsoundflag= 0\n[level]\ntlife= 800\n[view]\nzoom= %s\n" "$zoom" \
  >"$game/morupo.ini"
"$game/morupo" >/dev/null 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name "^MORUPO$" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
sleep 1
xdotool mousemove "$((X + 64 * zoom))" "$((Y + 156 * zoom))" click 1 # "×"
sleep 0.3
xdotool mousemove "$((X + 248 * zoom))" "$((Y + 224 * zoom))" click 1 # Start
sleep 1.5
echo "$pid"
