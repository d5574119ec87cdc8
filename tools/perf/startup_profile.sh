#!/usr/bin/env bash
# Where the start-up to the first pixels goes: starts the game and the one-label Japanese window
# a number of times each under perf (each start ended at its first pixels, as the bench does), and
# prints for each the CPU per start by library and the heaviest functions, side by side.
# Usage: tools/perf/startup_profile.sh BUILD_DIR [STARTS]   (needs perf and xvfb-run)
set -euo pipefail
build=$(cd "$1" && pwd)
starts=${2:-30}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -p "$out/game"
cp "$build"/game/morupo "$build"/game/*.Mid "$build"/game/*.wav "$build"/game/*.so "$out/game/"
printf '[data]\nsoundflag= 0\n[view]\nzoom= 1\n' >"$out/game/morupo.ini"
export SDL_AUDIODRIVER=dummy
for who in game label; do
  if [ "$who" = game ]; then set -- MORUPO "$out/game/morupo"; else set -- MINIMAL_LABEL "$build/bench/minimal_label"; fi
  xvfb-run -a -s "-screen 0 3840x2160x24" perf record -q -F 20000 -o "$out/$who.data" -- \
    bash -c 'for i in $(seq "$1"); do "$2" "${@:3}" >/dev/null; done' _ "$starts" \
    "$build/bench/launch_timer" "$@" 2>/dev/null
  # Every thread of the program, whatever it is named, but not the timer or the shell around it.
  comms=$(perf report -i "$out/$who.data" --sort comm --stdio -F comm 2>/dev/null |
    awk '/^ *[^#]/ && !/launch_timer|bash|seq|perf/ {print $1}' | paste -sd, -)
  per_start() { awk -v n="$starts" '/^ +[0-9.]+%/ {s = $2; $1 = ""; $2 = ""; printf "%8.2f %s\n", s / 20000 * 1000 / n, $0}' | sort -rn; }
  echo "== $who ($comms): CPU by library, ms per start"
  perf report -i "$out/$who.data" --comms "$comms" --sort dso --stdio -F overhead,sample,dso 2>/dev/null | per_start | head -14 || true
  echo "== $who: heaviest functions, ms per start"
  perf report -i "$out/$who.data" --comms "$comms" --sort dso,sym --stdio -F overhead,sample,dso,sym 2>/dev/null | per_start | head -25 || true
done
