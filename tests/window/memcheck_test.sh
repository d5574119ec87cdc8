#!/usr/bin/env bash
# The real program under valgrind's memcheck through one scenario: start, feed and answer, change
# the sound, open the settings window, quit with Yes. No invalid read, write or free anywhere, and
# no leak of the game's own (the system libraries' leaks are suppressed by tests/valgrind/).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
command -v valgrind >/dev/null || fail "valgrind is not installed"
suppressions="$(cd "$(dirname "$0")/../valgrind" && pwd)/system.supp"

make_program_folder
printf '[view]\nzoom= 1\n' >"$folder/morupo.ini"
# Only the game itself: a child that the libraries fork to start a helper (the session bus's
# launcher, where there is no bus) keeps, until its exec, what the game's other threads held.
window_wait=110
start_command valgrind --tool=memcheck --child-silent-after-fork=yes --leak-check=full \
  --show-leak-kinds=definite --errors-for-leak-kinds=definite \
  --suppressions="$suppressions" --num-callers=40 --log-file="$work/memcheck.log" \
  "$folder/morupo"
sleep 2

start_feeding
for answer in 5 9 12 3; do
  xdotool type --delay 100 "$answer"
  xdotool key Return
  sleep 0.5
done
click_at 332 100 # MUSIC
sleep 1
click_at 336 184 # the booklet: the settings window
# The settings window opens at the screen's corner, over the main window: out of the way with it,
# once it shows (a loaded machine under valgrind may take a while).
settings=$(timeout 60 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^設定$' | head -n 1) ||
  fail "the settings window did not show"
sleep 1
xdotool windowmove "$settings" 600 400
sleep 2
click_at "${button_exit[@]}"
timeout 30 xdotool search --sync --onlyvisible --name "終了の確認" >/dev/null || fail "no exit box"
sleep 1
xdotool key Return
for _ in $(seq 120); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end under valgrind"
wait "$pid" || true

log=$work/memcheck.log
# MORUPO_MEMCHECK_LOG keeps valgrind's whole report for a look afterwards.
[ -z "${MORUPO_MEMCHECK_LOG:-}" ] || cp "$log" "$MORUPO_MEMCHECK_LOG"
grep -E "Invalid (read|write|free)|Mismatched free|definitely lost in|ERROR SUMMARY" "$log" | head -n 20
if grep -qE "Invalid (read|write|free)|Mismatched free" "$log"; then
  sed -n '/Invalid\|Mismatched/,/^==[0-9]*== $/p' "$log" | head -n 80 >&2
  fail "memcheck found invalid memory use"
fi
if grep -q "definitely lost in" "$log"; then
  sed -n '/definitely lost in/,/^==[0-9]*== $/p' "$log" | head -n 120 >&2
  fail "memcheck found a leak of the game's"
fi
[ -f "$folder/morupo.ini" ] && grep -q '^tsei=' "$folder/morupo.ini" || fail "the exit did not save"
echo "PASS"
