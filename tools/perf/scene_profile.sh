#!/usr/bin/env bash
# Where the flying scene's CPU goes: runs the game's flying scene at a zoom under an X server of
# its own, records its threads with perf for some seconds, and prints the X server's and the
# game's CPU and the share of the game's samples under the view's sync (what a change count could
# at most skip), the comparison of the light controls, and the painting.
# Usage: tools/perf/scene_profile.sh BUILD_DIR [ZOOM] [SECONDS]   (needs perf and xvfb-run)
set -euo pipefail
build=$(cd "$1" && pwd)
zoom=${2:-1}
seconds=${3:-10}
here=$(cd "$(dirname "$0")/../.." && pwd)
out=${KEEP_PROFILE:-$(mktemp -d)}
trap '[ -n "${KEEP_PROFILE:-}" ] || rm -rf "$out"' EXIT
xvfb-run -a -s "-screen 0 3840x2160x24" bash -c '
  set -euo pipefail
  build=$1 zoom=$2 seconds=$3 here=$4 out=$5
  mkdir -p "$out/game"
  cp "$build"/game/morupo "$build"/game/*.Mid "$build"/game/*.wav "$build"/game/*.so "$out/game/"
  pid=$("$here/tools/perf/flying.sh" "$out/game" "$zoom")
  xserver=$(pgrep -f "^Xvfb ${DISPLAY} " | head -n 1)
  cpu_ms() { cat /proc/"$1"/task/*/schedstat | awk "{s += \$1} END {printf \"%.1f\", s / 1e6}"; }
  g0=$(cpu_ms "$pid"); x0=$(cpu_ms "$xserver")
  perf record -q -F 20000 --call-graph dwarf,16384 -p "$pid" -o "$out/perf.data" -- sleep "$seconds" 2>/dev/null
  g1=$(cpu_ms "$pid"); x1=$(cpu_ms "$xserver")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "game_cpu_percent $(awk -v a="$g0" -v b="$g1" -v s="$seconds" "BEGIN {printf \"%.2f\", (b - a) / (s * 10)}")"
  echo "xserver_cpu_percent $(awk -v a="$x0" -v b="$x1" -v s="$seconds" "BEGIN {printf \"%.2f\", (b - a) / (s * 10)}")"
' _ "$build" "$zoom" "$seconds" "$here" "$out"
# Inclusive shares of the game's samples: a sample counts for a part when one of its frames is
# that function, once however deep.
perf script -i "$out/perf.data" -F comm,tid,ip,sym 2>/dev/null | awk '
  function tally() { total++; for (k in seen) hit[k]++; delete seen }
  /^[^ \t]/ { if (n) tally(); n = 1; next }
  NF >= 2 { for (k in pat) if ($2 == pat[k]) seen[k] = 1 }
  BEGIN {
    pat["the view sync after each event"] = "qtview::View::sync"
    pat["  the windows sync (widgets and light controls)"] = "qtview::FormWindow::sync"
    pat["    the light controls compared with their snapshot"] = "qtview::LightSnapshot::repaint"
    pat["  the timers sync"] = "qtview::View::syncTimers"
    pat["the game handlers run by the dispatcher"] = "qtview::Dispatcher::run"
    pat["painting the picture box"] = "qtview::PictureBoxWidget::paintEvent"
    pat["painting the window"] = "qtview::FormWindow::paintEvent"
  }
  END { if (n) tally(); printf "samples %d\n", total
        for (k in pat) printf "%6.2f%%  %s\n", 100 * hit[k] / (total ? total : 1), k }' | sort -k2
