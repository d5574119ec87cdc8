#!/usr/bin/env bash
# The menu entry's action 学習の記録 as installed: it writes the report into the player's cache
# folder and hands that one file to xdg-open, also from a home folder whose name has blanks and
# quotes in it.
# Usage: report_action_test.sh PROGRAM RECORD_TOOL
set -euo pipefail
source "$(dirname "$0")/lib.sh"
packaging="$(cd "$(dirname "$0")/../../packaging" && pwd)"

# The installed layout: the action beside the launcher, the program in lib/games/morupo.
mkdir -p "$work/root/games" "$work/bin"
cp "$packaging/morupo-report.sh" "$work/root/games/morupo-report"
portable_game "$work/root/lib/games/morupo"
"$tool" fixed "$work/root/lib/games/morupo/morupo-record.sqlite" $(($(date +%s%N) / 1000000))
# xdg-open only notes what it was asked to open.
cat >"$work/bin/xdg-open" <<'FAKE'
#!/bin/sh
printf '%s\n' "$#" "$@" >"$OPENED"
FAKE
chmod +x "$work/bin/xdg-open"

home="$work/a home; \$(touch pwned) 'x'"
mkdir -p "$home"
env -u XDG_CACHE_HOME HOME="$home" OPENED="$work/opened" PATH="$work/bin:$PATH" \
  sh "$work/root/games/morupo-report"
page="$home/.cache/morupo/report.html"
[ -s "$page" ] || fail "no report in the cache folder"
grep -q '7 × 8: 4 of 9 right' "$page" || fail "the report is not of the record beside the program"
[ "$(cat "$work/opened")" = "$(printf '1\n%s' "$page")" ] || fail "xdg-open was asked: $(cat "$work/opened")"
[ ! -e pwned ] && [ ! -e "$work/pwned" ] || fail "a folder name ran as a command"
echo "PASS"
