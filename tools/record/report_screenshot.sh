#!/usr/bin/env bash
# Plays the built game for a few minutes under Xvfb as a child would (tools/record/play.py), then
# makes the report of that play with "morupo --report" and photographs it in headless chromium.
# Usage: tools/record/report_screenshot.sh OUT.png
set -euo pipefail
source "$(dirname "$0")/../xvfb_game.sh" 1024x768 "$0" "$@"
out=$(realpath -m "$1")
# A grown, well-fed pet, at the original size.
start_built_game $'[data]\ntsei= 150\nmen= 5\n[level]\ntlife= 900\n[view]\nzoom= 1\n'
python3 "$top/tools/record/play.py" "$wid" "$work/morupo-record.sqlite"
# Every phrase ended with a commit of the record; the game ends as at a logout.
kill "$pid"
wait "$pid" || true
"$work/morupo" --report "$work/report.html" >/dev/null
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
chromium --headless --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$work/profile" "${sandbox[@]}" \
  --force-device-scale-factor=1 --hide-scrollbars --window-size=1240,1180 \
  --screenshot="$out" "file://$work/report.html" >/dev/null 2>&1
echo "$out"
