#!/usr/bin/env bash
# Whole-process figures of the real game under Xvfb, against the least Qt program that shows one
# window of the same size. Prints rows "figure|target|measured|ratio|verdict".
# Usage: bench/process.sh BUILD_DIR   (run under xvfb-run with a 3840x2160 screen)
set -euo pipefail
build=$1
bench=$build/bench
work=$(mktemp -d)
pid=
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
runs=${BENCH_RUNS:-15}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
row() { printf '%s|%s|%s|%s|%s\n' "$@"; }
verdict() { awk -v m="$1" -v t="$2" 'BEGIN {print (m <= t ? "ok" : "short")}'; }

# The time every thread of a process has spent on a CPU, in milliseconds.
cpu_ms() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.1f", s / 1e6}'; }
# Context switches of every thread: how often the process woke.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}'; }

game_folder() { # SAVE_TEXT
  rm -rf "$work/game"
  mkdir -p "$work/game"
  cp "$build"/game/morupo "$build"/game/*.Mid "$build"/game/*.wav "$build"/game/*.so "$work/game/"
  printf '%b' "$1" >"$work/game/morupo.ini"
}

start_game() {
  "$work/game/morupo" &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^MORUPO$' | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  sleep 1
}
stop_game() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=; }
click() { xdotool mousemove "$((X + $1 * zoom))" "$((Y + $2 * zoom))" click 1; sleep 0.3; }

# Percent of one core over a number of seconds.
cpu_percent_over() {
  local before after
  before=$(cpu_ms "$pid")
  sleep "$1"
  after=$(cpu_ms "$pid")
  awk -v a="$before" -v b="$after" -v s="$1" 'BEGIN {printf "%.2f", (b - a) / (s * 10)}'
}

# Start-up, alternating the game and the minimal program.
game_folder '[data]\nsoundflag= 0\n[view]\nzoom= 1\n'
: >"$work/game.txt"
: >"$work/minimal.txt"
for _ in $(seq "$runs"); do
  "$bench/launch_timer" MORUPO "$work/game/morupo" >>"$work/game.txt"
  "$bench/launch_timer" MINIMAL "$bench/minimal_window" >>"$work/minimal.txt"
done
for column in 1 2 3; do
  game=$(cut -d' ' -f$column "$work/game.txt" | median)
  minimal=$(cut -d' ' -f$column "$work/minimal.txt" | median)
  case $column in
    1) ratio=$(awk -v g="$game" -v m="$minimal" 'BEGIN {printf "%.2f", g / m}')
       row "start-up wall, ms (median of $runs)" "<= 1.25 x minimal" "$game vs $minimal" "$ratio" "$(verdict "$ratio" 1.25)" ;;
    2) ratio=$(awk -v g="$game" -v m="$minimal" 'BEGIN {printf "%.2f", g / m}')
       row "start-up CPU, ms" "<= 1.5 x minimal" "$game vs $minimal" "$ratio" "$(verdict "$ratio" 1.5)" ;;
    3) extra=$(awk -v g="$game" -v m="$minimal" 'BEGIN {printf "%.1f", (g - m) / 1024}')
       row "peak memory at the window, MiB" "<= minimal + 8" "$(awk -v g="$game" 'BEGIN {printf "%.1f", g / 1024}') vs $(awk -v m="$minimal" 'BEGIN {printf "%.1f", m / 1024}')" "+$extra" "$(verdict "$extra" 8)" ;;
  esac
done

# Idle: no timer on, no sound playing.
zoom=1
start_game
sleep 2
before=$(switches "$pid")
sleep 10
after=$(switches "$pid")
idle=$(awk -v a="$before" -v b="$after" 'BEGIN {printf "%.1f", (b - a) / 10}')
row "idle wake-ups a second, every thread" "0" "$idle" "-" "$(verdict "$idle" 0)"
stop_game

# The flying scene (Timer1 and Timer2 at 100 ms) and the fortune board (Timer4 at 50 ms), sound
# off, at 1x and 4x.
for zoom in 1 4; do
  game_folder "[data]\ntsei= 320\nsoundflag= 0\n[level]\ntlife= 800\n[view]\nzoom= $zoom\n"
  start_game
  click 64 156  # "×"
  click 248 224 # Start
  sleep 1
  flying=$(cpu_percent_over 10)
  row "flying scene at ${zoom}x, % of a core" "< 1" "$flying" "-" "$(verdict "$flying" 0.99)"
  stop_game
  game_folder "[data]\nsoundflag= 0\n[level]\ntchino= 2000\n[view]\nzoom= $zoom\n"
  start_game
  click 168 156 # "占い"
  sleep 1
  board=$(cpu_percent_over 10)
  stop_game
  # The same nine balls moved by the least Qt program, for what Qt itself costs on this machine.
  "$bench/minimal_board" "$zoom" &
  pid=$!
  timeout 20 xdotool search --sync --onlyvisible --name '^MINIMAL_BOARD$' >/dev/null
  sleep 2
  least=$(cpu_percent_over 10)
  stop_game
  ratio=$(awk -v g="$board" -v m="$least" 'BEGIN {printf "%.2f", g / m}')
  row "fortune board at ${zoom}x, % of a core" "< 1" "$board vs $least least Qt" "$ratio" \
    "$(verdict "$board" 0.99)"
done

# The phrase music through FluidSynth, against FluidSynth's own player rendering the same file:
# the game's CPU during a phrase with the music, less the same phrase without it.
zoom=1
phrase_cpu() { # SOUNDFLAG
  game_folder "[data]\nsoundflag= $1\n[level]\ntlife= 800\n[view]\nzoom= 1\n"
  start_game
  click 32 156  # "+"
  click 248 224 # Start
  sleep 1
  cpu_percent_over 10
  stop_game
}
with=$(phrase_cpu 1)
without=$(phrase_cpu 0)
music=$(awk -v a="$with" -v b="$without" 'BEGIN {printf "%.2f", a - b}')
font=/usr/share/sounds/sf2/TimGM6mb.sf2
seconds=30.5 # the length of moru.Mid
/usr/bin/time -o "$work/time.txt" -f '%U %S' fluidsynth -q -ni -F "$work/out.wav" "$font" \
  "$build/game/moru.Mid" >/dev/null 2>&1
player=$(awk -v s="$seconds" '{printf "%.2f", ($1 + $2) / s * 100}' "$work/time.txt")
ratio=$(awk -v g="$music" -v p="$player" 'BEGIN {printf "%.2f", g / p}')
row "phrase music, % of a core" "<= fluidsynth -F" "$music vs $player" "$ratio" "$(verdict "$ratio" 1)"
