#!/usr/bin/env bash
# Plays the built game under Xvfb as a child would (tools/record/play.py) on five days of the last
# week, a sitting of two or three phrases a day, then makes the report of that play with
# "morupo --report" and photographs it in headless chromium, at a desktop's width into OUT.png and,
# when PHONE.png is given, at a phone's (390 px, in a frame of a page of its own: chromium's
# window cannot be that narrow) into PHONE.png. The days before today are played with the clock
# of the game set back by libfaketime (the time it starts from, running on), so the record holds
# the times a real week would give.
# Usage: tools/record/report_screenshot.sh OUT.png [PHONE.png]
set -euo pipefail
source "$(dirname "$0")/../xvfb_game.sh" 1024x768 "$0" "$@"
out=$(realpath -m "$1")
phone=${2:+$(realpath -m "$2")}
faketime_library=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ -e "$faketime_library" ] || { echo "no libfaketime: apt-get install faketime" >&2; exit 1; }
# A grown, well-fed pet, at the original size; the game saves it at every end, as at a logout.
save=$'[data]\ntsei= 150\nmen= 5\n[level]\ntlife= 900\n[view]\nzoom= 1\n'
for day in "6 +×+" "4 ×−" "3 +×−" "1 ×+×" "0 −×"; do
  read -r ago signs <<<"$day"
  game_env=()
  if [ "$ago" -gt 0 ]; then
    game_env=(LD_PRELOAD="$faketime_library" FAKETIME_DONT_FAKE_MONOTONIC=1
      FAKETIME="@$(date -d "$ago days ago" '+%Y-%m-%d') 16:0$ago:00")
  fi
  start_built_game "$save"
  save=
  python3 "$top/tools/record/play.py" "$wid" "$work/morupo-record.sqlite" "$work/looks.json" "$signs"
  # Every phrase ended with a commit of the record.
  kill "$pid"
  wait "$pid" || true
done
"$work/morupo" --report "$work/report.html" >/dev/null
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
shoot() { # window-size out page
  chromium --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/profile" "${sandbox[@]}" \
    --force-device-scale-factor=1 --hide-scrollbars --window-size="$1" \
    --screenshot="$2" "file://$3" >/dev/null 2>&1
}
# The top of the page: this week, what to practise, whether it gets better, and the grids.
shoot 1240,1500 "$out" "$work/report.html"
# Kept small: a page's few colours need no more than 64.
convert "$out" +dither -colors 64 "PNG8:$out"
echo "$out"
if [ -n "$phone" ]; then
  printf '%s' '<!DOCTYPE html><html><body style="margin:0"><iframe src="report.html" width="390"
    height="1400" style="border:0"></iframe></body></html>' >"$work/phone.html"
  shoot 500,1400 "$phone" "$work/phone.html"
  convert "$phone" -crop 390x1400+0+0 +repage +dither -colors 64 "PNG8:$phone"
  echo "$phone"
fi
