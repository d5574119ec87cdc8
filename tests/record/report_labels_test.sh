#!/usr/bin/env bash
# Every label of every picture of the report is drawn whole inside its picture, at every length:
# the report of a year of play (three-digit counts, minutes over a hundred), of the four sittings
# of the plays and of the small fixed record, measured in headless chromium on a copy of each page
# with a script that reads each text's drawn box.
# Usage: report_labels_test.sh PROGRAM RECORD_TOOL
set -euo pipefail
source "$(dirname "$0")/lib.sh"
probes="$(dirname "$0")/probes"

portable_game "$work/game"
now_ms=$(($(date +%s%N) / 1000000))
for record in year plays fixed; do
  rm -f "$work/game/morupo-record.sqlite"*
  "$tool" "$record" "$work/game/morupo-record.sqlite" "$now_ms" >/dev/null
  "$work/game/morupo" --report "$work/$record.html" >/dev/null
  with_probe "$work/$record.html" "$probes/label_boxes.js" "$work/$record-probed.html"
  browser --window-size=1280,1000 --dump-dom "file://$work/$record-probed.html" >"$work/$record.dom" ||
    { cat "$work/chromium.log" >&2; fail "chromium did not load the $record page"; }
  result=$(sed -n '/<pre id="probe">/,/<\/pre>/p' "$work/$record.dom")
  # Four grids, four weekly charts, two daily ones and the pet's life.
  grep -q "pictures 11" <<<"$result" || fail "the $record page: $result"
  if grep -q "OUT\|EMPTY" <<<"$result"; then fail "the $record page: $result"; fi
done
echo "PASS"
