#!/usr/bin/env bash
# Whole-process figures of the real game under Xvfb, each against the least Qt program that does
# the same: start-up against a window with one Japanese label, the moving scenes against a program
# that moves the same balls, both with the X server's own CPU. Each figure is the median of paired
# runs (BENCH_RUNS, 7 unless set) with its range. Prints rows "figure|target|measured|ratio|verdict".
# Usage: bench/process.sh BUILD_DIR   (run under xvfb-run with a 3840x2160 screen)
set -euo pipefail
build=$1
bench=$build/bench
work=$(mktemp -d)
pid=
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
runs=${BENCH_RUNS:-7}
# shellcheck source=stats.sh
source "$(dirname "$0")/stats.sh"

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

# Start-up to the first pixels, with the session bus this script runs under and without any.
bash "$(dirname "$0")/startup.sh" "$build"

# Idle: no timer on, no sound playing.
zoom=1
game_folder '[data]\nsoundflag= 0\n[view]\nzoom= 1\n'
start_game
sleep 2
before=$(switches "$pid")
sleep 10
after=$(switches "$pid")
idle=$(awk -v a="$before" -v b="$after" 'BEGIN {printf "%.1f", (b - a) / 10}')
row "idle wake-ups a second, every thread" "0" "$idle" "-" "$(verdict "$idle" 0)"
stop_game

# The moving scenes, the game and the X server together, each run paired with the least Qt
# program making the same motion on both transports (shared memory and the socket); the transport
# that suits the least program best at that zoom is its floor. Each run is a fresh program measured
# for some seconds.
seconds=${BENCH_SECONDS:-6}
motion() { bash "$(dirname "$0")/motion.sh" "$build" "$@" | awk '{printf "%.3f\n", $1 + $2}'; }
for zoom in 1 4; do
  for scene in flying board; do
    : >"$work/$scene.txt"
    : >"$work/least-both.txt"
    for _ in $(seq "$runs"); do
      shm=$(motion "least-$scene" "$zoom" "$seconds")
      socket=$(motion "least-$scene" "$zoom" "$seconds" QT_XCB_NO_MITSHM=1)
      echo "$shm $socket" >>"$work/least-both.txt"
      motion "$scene" "$zoom" "$seconds" >>"$work/$scene.txt"
    done
    best=$(awk '{s += $1; k += $2} END {print (s <= k ? 1 : 2)}' "$work/least-both.txt")
    cut -d' ' -f"$best" "$work/least-both.txt" >"$work/least.txt"
    transport=$([ "$best" = 1 ] && echo "shared memory" || echo socket)
    game=$(spread <"$work/$scene.txt")
    least=$(spread <"$work/least.txt")
    ratio=$(ratios "$work/$scene.txt" "$work/least.txt" 1 | spread)
    row "$scene at ${zoom}x, game + X server, % of a core" "<= 1.15 x least Qt + X ($transport)" \
      "$(shown "$game") vs $(shown "$least")" "$(shown "$ratio")" "$(spread_verdict "$ratio" 1.15)"
  done
  # What each cure gains, each on the scene where it matters most: the repaint's on the board, the
  # clip per rectangle on both (the flying scene's clouds and dove are large at 4x), the coarse
  # timers in flight, where two timers tick at one interval. The socket is taken at 1x only among
  # these zooms, so only there can going without it tell.
  cures=(board:MORUPO_NO_PARTIAL_REPAINT board:MORUPO_NO_PAINT_CACHE board:MORUPO_NO_CLIP_PER_RECT
    flying:MORUPO_NO_CLIP_PER_RECT flying:MORUPO_NO_COARSE_TIMERS)
  [ "$zoom" = 1 ] && cures+=(board:MORUPO_NO_SOCKET)
  for pair in "${cures[@]}"; do
    scene=${pair%%:*}
    cure=${pair#*:}
    without=$work/$scene-$cure.txt
    : >"$without"
    for _ in $(seq "$runs"); do motion "$scene" "$zoom" "$seconds" "$cure=1" >>"$without"; done
    gain=$(paste -d' ' "$without" "$work/$scene.txt" | awk '{printf "%.1f\n", ($1 - $2) / $1 * 100}' | spread)
    row "  $scene at ${zoom}x with $cure" "the cure gains >= 5 %" \
      "$(spread <"$without" | cut -d' ' -f1) vs $(cut -d' ' -f1 <<<"$(spread <"$work/$scene.txt")")" \
      "gain $(shown "$gain") %" "$(awk -v g="$gain" 'BEGIN {split(g, r, " "); print (r[1] >= 5 ? "pays" : "does not pay")}')"
  done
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
