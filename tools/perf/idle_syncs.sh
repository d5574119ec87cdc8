#!/usr/bin/env bash
# How many of the view's syncs in the flying scene change nothing on the screen: counts, with
# uprobes, each sync after an event and each widget update Qt is asked for, for some seconds, and
# prints the syncs a second and those that no update followed. Those are all a change count of the
# model could skip; times the cost of a sync that changes nothing (scripts/bench's row "an event
# that changes nothing") they bound what it could gain. Needs perf with uprobes (root) and xvfb-run.
# Usage: tools/perf/idle_syncs.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-20}
out=$(mktemp -d)
widgets=$(readlink -f "$(ldd "$build/game/morupo" | awk '/libQt6Widgets/ {print $3}')")
cleanup() {
  perf probe -q -d 'probe_morupo:viewsync' 2>/dev/null || true
  perf probe -q -d 'probe_libQt6Widgets:mupd*' 2>/dev/null || true
  rm -rf "$out"
}
trap cleanup EXIT
mkdir -p "$out/game"
cp "$build"/game/morupo "$build"/game/*.Mid "$build"/game/*.wav "$build"/game/*.so "$out/game/"
perf probe -q -x "$out/game/morupo" -a viewsync=_ZN6qtview4View4syncEv
n=0
for symbol in _ZN7QWidget6updateERK5QRect _ZN7QWidget6updateERK7QRegion _ZN7QWidget6updateEv; do
  address=$(nm -D "$widgets" | awk -v s="$symbol" '$3 ~ "^" s "@" {print "0x" $1}')
  perf probe -q -x "$widgets" -a "mupd$((n++))=$address"
done
xvfb-run -a -s "-screen 0 3840x2160x24" bash -c '
  set -euo pipefail
  out=$1 seconds=$2 here=$3
  pid=$("$here/tools/perf/flying.sh" "$out/game" 1)
  perf record -q -e probe_morupo:viewsync -e "probe_libQt6Widgets:mupd*" -p "$pid" \
    -o "$out/probes.data" -- sleep "$seconds" 2>/dev/null
  kill "$pid"; wait "$pid" 2>/dev/null || true
' _ "$out" "$seconds" "$(cd "$(dirname "$0")/../.." && pwd)" 2>/dev/null
perf script -i "$out/probes.data" -F event 2>/dev/null | awk -v s="$seconds" '
  $1 ~ /viewsync/ { if (syncs && !updated) idle++; syncs++; updated = 0; next }
  { updated = 1 }
  END { if (syncs && !updated) idle++
        printf "syncs a second %.1f, followed by no update %.1f (%.0f %%)\n", syncs / s, idle / s, 100 * idle / syncs }'
