#!/usr/bin/env bash
# The report the real program writes, opened in a real browser (headless chromium): the grids
# render, probed on the screenshot at a fact always answered right, one always wrong and one
# never asked, from the small fixed record.
# Usage: report_browser_test.sh PROGRAM RECORD_TOOL
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# The program in a folder of its own, so that its record is the one put beside it.
portable_game "$work/game"
now_ms=$(($(date +%s%N) / 1000000))
"$tool" fixed "$work/game/morupo-record.sqlite" $((now_ms - 3600000))
printed=$("$work/game/morupo" --report "$work/report.html")
[ "$printed" = "$work/report.html" ] || fail "printed '$printed', not the page's path"

browser --window-size=1280,1000 --screenshot="$work/shot.png" "file://$work/report.html" \
  >/dev/null || { cat "$work/chromium.log" >&2; fail "chromium did not take the screenshot"; }
[ -s "$work/shot.png" ] || fail "no screenshot"

# The page's layout: a header 96 px high, then the grids side by side from x 16, 16 px apart,
# each 28 px of row labels wide and its cells 28 px square below 50 px of title and column labels.
# The multiplication grid is the third, after addition (9 columns) and subtraction (8 columns).
mul_left=$((16 + (28 + 9 * 28) + 16 + (28 + 8 * 28) + 16))
cell() { # first second: a point inside the cell of first × second, clear of its time label
  echo "$((mul_left + 28 + ($2 - 1) * 28 + 6)) $((96 + 50 + ($1 - 1) * 28 + 6))"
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

expect "$(cell 3 4)" "26,152,80" "3 × 4, always right, green"
expect "$(cell 6 7)" "215,48,39" "6 × 7, always wrong, red"
expect "$(cell 9 9)" "255,255,255" "9 × 9, never asked, white"
# Between two cells the grid's grey shows, so the white above is a cell and not the page.
read -r x y <<<"$(cell 9 9)"
expect "$((x - 6)) $y" "228,228,228" "the gap left of 9 × 9"
echo "PASS"
