#!/usr/bin/env bash
# Plays the built game for a few minutes under Xvfb as a child would (tools/record/play.py), then
# makes the report of that play with "morupo --report" and photographs it in headless chromium.
# Usage: tools/record/report_screenshot.sh OUT.png
set -euo pipefail
out=$(realpath -m "$1")
top=$(cd "$(dirname "$0")/../.." && pwd)
if [ -z "${DISPLAY:-}" ] || [ -z "${REPORT_SHOT_INNER:-}" ]; then
  exec env REPORT_SHOT_INNER=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$top/build/game/morupo" "$work/"
# A grown, well-fed pet, at the original size.
printf '[data]\ntsei= 150\nmen= 5\n[level]\ntlife= 900\n[view]\nzoom= 1\n' >"$work/morupo.ini"
SDL_AUDIODRIVER=dummy "$work/morupo" &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^MORUPO$' | head -n 1)
sleep 1
python3 "$top/tools/record/play.py" "$wid" "$work/morupo-record.sqlite"
# Every phrase ended with a commit of the record; the game is ended without saving.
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
