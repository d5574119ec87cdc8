#!/usr/bin/env bash
# The end of the desktop session saves the pet as a confirmed exit does, without asking: a logout
# or shutdown's SIGTERM, a closed terminal's SIGHUP, Ctrl+C's SIGINT, during a phrase or while
# the exit box waits for an answer.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

for case in TERM HUP INT TERM-with-the-exit-box-open; do
  signal=${case%%-*}
  folder=$work/$case
  make_program_folder
  lively_pet
  start_game
  play_a_little 2
  if [ "$signal" != "$case" ]; then
    click_at "${button_exit[@]}"
    timeout 10 xdotool search --sync --onlyvisible --name "終了の確認" >/dev/null ||
      fail "$case: no exit box"
  fi
  kill -"$signal" "$pid"
  wait_for_end
  wait "$pid" && status=0 || status=$?
  [ "$status" = 0 ] || fail "$case: the program ended with status $status"
  [ "$(saved men)" = " 1" ] || fail "$case: the year of the Start was not saved: $(cat "$folder/morupo.ini")"
  [ "$(saved tlife)" != " 800" ] || fail "$case: the answers were not saved"
  echo "$case: saved"
done
echo "PASS"
