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
  comm=$(basename "$2")
  echo "== $who: CPU by library, ms per start (every thread of the program)"
  perf report -i "$out/$who.data" --sort comm,dso --stdio -F sample,comm,dso 2>/dev/null |
    awk -v n="$starts" -v c="$comm" '$2 == c || $2 == "QDBusConnection" || $2 == "QXcbEventQueue" {
      ms[$3] += $1 / 20000 * 1000 / n; all += $1 / 20000 * 1000 / n }
      END { for (d in ms) printf "%8.2f  %s\n", ms[d], d; printf "%8.2f  all\n", all }' |
    sort -rn | head -16 || true
done

