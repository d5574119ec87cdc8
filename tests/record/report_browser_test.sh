#!/usr/bin/env bash
# The report the real program writes, opened in a real browser (headless chromium): the grids
# render, probed on the screenshot at a fact known by heart (always right, quickly), one always
# wrong and one never asked, from the small fixed record.
# Usage: report_browser_test.sh PROGRAM RECORD_TOOL
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# The program in a folder of its own, so that its record is the one put beside it.
portable_game "$work/game"
now_ms=$(($(date +%s%N) / 1000000))
"$tool" fixed "$work/game/morupo-record.sqlite" $((now_ms - 3600000))
printed=$("$work/game/morupo" --report "$work/report.html")
[ "$printed" = "$work/report.html" ] || fail "printed '$printed', not the page's path"

# Where the page draws the multiplication grid, read by a script on a copy of the page: the
# script's line at the page's end moves nothing above it.
with_probe "$work/report.html" "$(dirname "$0")/probes/grid_box.js" "$work/probed.html"
browser --window-size=1280,2400 --dump-dom "file://$work/probed.html" >"$work/report.dom" ||
  { cat "$work/chromium.log" >&2; fail "chromium did not load the page"; }
read -r mul_left mul_top <<<"$(sed -n 's|.*<pre id="probe">\([0-9]* [0-9]*\)</pre>.*|\1|p' "$work/report.dom")"
[ -n "$mul_top" ] || fail "no multiplication grid on the page"
browser --window-size=1280,2400 --screenshot="$work/shot.png" "file://$work/probed.html" \
  >/dev/null || { cat "$work/chromium.log" >&2; fail "chromium did not take the screenshot"; }
[ -s "$work/shot.png" ] || fail "no screenshot"

# Each grid is 28 px of row labels wide and its cells 28 px square below 62 px of title, what
# the rows and columns are, and column labels.
cell() { # first second: a point inside the cell of first × second, clear of its mark and time
  echo "$((mul_left + 28 + ($2 - 1) * 28 + 6)) $((mul_top + 62 + ($1 - 1) * 28 + 6))"
}
pixel() { # x y
  convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}
expect() { # "x y" colour what
  local got
  # shellcheck disable=SC2086
  got=$(pixel $1)
  [ "$got" = "$2" ] || fail "$3 at ($1): expected $2, got $got"
}

expect "$(cell 3 4)" "26,152,80" "3 × 4, known by heart, green"
expect "$(cell 6 7)" "253,174,97" "6 × 7, always wrong, orange: practising"
expect "$(cell 9 9)" "255,255,255" "9 × 9, never asked, white"
# Between two cells the grid's grey shows, so the white above is a cell and not the page.
read -r x y <<<"$(cell 9 9)"
expect "$((x - 6)) $y" "228,228,228" "the gap left of 9 × 9"
echo "PASS"
