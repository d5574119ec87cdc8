#!/usr/bin/env bash
# Takes a screenshot of the main window of a freshly built game, under Xvfb.
# Usage: tools/screenshot.sh OUT.png [SAVE_FILE]  (the save file is put beside the program first)
set -euo pipefail
out=$(realpath -m "$1")
save=${2:-}
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ] || [ -z "${SCREENSHOT_INNER:-}" ]; then
  exec env SCREENSHOT_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$top/build/game/morupo" "$work/"
cp "$top"/build/game/*.Mid "$top"/build/game/*.wav "$top"/build/game/*.so "$work/" 2>/dev/null || true
[ -n "$save" ] && cp "$save" "$work/morupo.ini"
SDL_AUDIODRIVER=dummy "$work/morupo" &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^MORUPO$' | head -n 1)
sleep 1
import -window "$wid" "$out"
echo "$out"
