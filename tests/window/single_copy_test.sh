#!/usr/bin/env bash
# One running copy per save folder. A second start on the same folder writes nothing, brings the
# running copy's window to the front and ends with status 0; a copy in another folder runs beside
# it; once the first copy is killed, leaving its lock behind, the next start plays normally.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# The game's top-level windows from the bottom of the stack to the top, as X keeps them.
stacking() {
  xwininfo -root -children | awk '/"MORUPO"/ { print $1 }' | tac
}

folder=$work/first
make_program_folder
start_game
first_pid=$pid
first_wid=$(printf '0x%x' "$wid")
# The socket a later start calls is the player's alone.
socket=${TMPDIR:-/tmp}/morupo-$(printf '%s' "$(realpath "$work/first")" | sha256sum | cut -c1-32)
[ -S "$socket" ] || fail "the running copy does not listen on $socket"
[ $((8#$(stat -c %a "$socket") & 8#077)) = 0 ] || fail "others may use the socket: $(stat -c %A "$socket")"

folder=$work/portable
make_program_folder
start_game
portable_pid=$pid
[ "$(windows_named '^MORUPO$')" = 2 ] || fail "copies in two folders do not run side by side"
[ "$(stacking | tail -n 1)" != "$first_wid" ] || fail "the later window is not in front"

sleep 0.5
listing() { find "$work/first" -printf '%p %s %T@\n' | sort; }
before=$(listing)
t0=$(date +%s%N)
timeout 10 "$work/first/morupo" && status=0 || status=$?
echo "the second start ended after $((($(date +%s%N) - t0) / 1000000)) ms"
[ "$status" = 0 ] || fail "the second start ended with status $status"
sleep 0.5
[ "$(windows_named '^MORUPO$')" = 2 ] || fail "the second start on one folder showed a window"
[ "$(listing)" = "$before" ] || fail "the second start wrote into the save folder"
[ "$(stacking | tail -n 1)" = "$first_wid" ] || fail "the running copy did not come to the front"
kill -0 "$first_pid" || fail "the running copy ended"

kill -KILL "$first_pid"
wait "$first_pid" 2>/dev/null || true
[ -e "$work/first/morupo.lock" ] || fail "a killed copy should have left its lock behind"
folder=$work/first
start_game # the stale lock is taken over
click_at "${button_exit[@]}"
press_enter_in_box "終了の確認"
wait_for_end
[ -f "$work/first/morupo.ini" ] || fail "the copy after the kill did not save"
[ ! -e "$work/first/morupo.lock" ] || fail "the lock stays after a confirmed exit"
kill "$portable_pid"
echo "PASS"
