#!/usr/bin/env bash
# Start-up to the first pixels of the real game under Xvfb, paired with the least Qt window that
# shows one line of Japanese, with a session bus (as on a desktop) and without any (a terminal under
# ssh -X, a kiosk): the wall time, the CPU of every thread and the peak memory at that moment, each
# the median of paired runs with its range. Prints rows "figure|target|measured|ratio|verdict".
# Usage: bench/startup.sh BUILD_DIR   (run under xvfb-run, with a session bus of its own)
set -euo pipefail
build=$1
bench=$build/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
runs=${BENCH_RUNS:-7}
# shellcheck source=stats.sh
source "$(dirname "$0")/stats.sh"

mkdir -p "$work/game"
cp "$build"/game/morupo "$build"/game/*.Mid "$build"/game/*.wav "$build"/game/*.so "$work/game/"
# Paired with the one-label Japanese window, with the session bus
# this script runs under (a desktop's) and without any (a terminal under ssh -X, a kiosk). (No
# start-up cure is left: the launcher split, the font thread, the bus thread and the late start
# each gained less than 5 % here and are gone.)
printf '[data]\nsoundflag= 0\n[view]\nzoom= 1\n' >"$work/game/morupo.ini"
# A start takes well under a tenth of a second, and two in a row differ by a third, so there are three
# times as many pairs here, and which of the two starts first alternates.
starts=$((runs * 3))
startup_rows() { # "with a session bus" | "without a session bus"
  local launch=("$bench/launch_timer")
  [ "$1" = "with a session bus" ] || launch=(env -u DBUS_SESSION_BUS_ADDRESS "$bench/launch_timer")
  : >"$work/game.txt"
  : >"$work/label.txt"
  for pair in $(seq "$starts"); do
    if ((pair % 2)); then
      "${launch[@]}" MORUPO "$work/game/morupo" >>"$work/game.txt"
      "${launch[@]}" MINIMAL_LABEL "$bench/minimal_label" >>"$work/label.txt"
    else
      "${launch[@]}" MINIMAL_LABEL "$bench/minimal_label" >>"$work/label.txt"
      "${launch[@]}" MORUPO "$work/game/morupo" >>"$work/game.txt"
    fi
  done
  for column in 1 2; do
    game=$(cut -d' ' -f$column "$work/game.txt" | spread)
    label=$(cut -d' ' -f$column "$work/label.txt" | spread)
    ratio=$(ratios "$work/game.txt" "$work/label.txt" "$column" | spread)
    if [ "$column" = 1 ]; then what="wall" target=1.1; else what="CPU" target=1.2; fi
    row "start-up $what to the first pixels, $1, ms ($starts pairs)" "<= $target x one-label window" \
      "$(shown "$game") vs $(shown "$label")" "$(shown "$ratio")" "$(spread_verdict "$ratio" "$target")"
  done
  extra=$(paste -d' ' "$work/game.txt" "$work/label.txt" | awk '{printf "%.1f\n", ($3 - $6) / 1024}' | spread)
  row "peak memory at the first pixels, $1, MiB" "<= one-label window + 4" \
    "$(awk '{print $3 / 1024}' "$work/game.txt" | spread | cut -d' ' -f1) vs $(awk '{print $3 / 1024}' "$work/label.txt" | spread | cut -d' ' -f1)" \
    "+$(shown "$extra")" "$(spread_verdict "$extra" 4)"
}
startup_rows "with a session bus"
startup_rows "without a session bus"

