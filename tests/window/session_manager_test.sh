#!/usr/bin/env bash
# A desktop's session manager asks the game to save itself, as a logout does: the pet is saved as a
# confirmed exit saves it, before any signal reaches the game. The session manager is the test's
# own (xsmp_manager.cpp), speaking X's session protocol as a desktop's does.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
manager=${MORUPO_XSMP_MANAGER:?names the session manager of this test}

folder=$work/game
make_program_folder
lively_pet
"$manager" >"$work/manager.log" 2>&1 &
manager_pid=$!
trap 'kill "$manager_pid" 2>/dev/null || true; end_leftover "$pid"; rm -rf "$work"' EXIT
said() { grep -q "$1" "$work/manager.log"; }
for _ in $(seq 100); do said '^SESSION_MANAGER=' && break; sleep 0.05; done
said '^SESSION_MANAGER=' || fail "the session manager did not start: $(cat "$work/manager.log")"
export SESSION_MANAGER
SESSION_MANAGER=$(sed -n 's/^SESSION_MANAGER=//p' "$work/manager.log")

start_game
for _ in $(seq 100); do said '^registered ' && break; sleep 0.05; done
said '^registered ' || fail "the game did not register with the session manager"
play_a_little 2
[ "$(saved tlife)" = " 800" ] || fail "the answers were saved before the session manager asked"
kill -USR1 "$manager_pid"
for _ in $(seq 100); do said '^saved \|^not-saved ' && break; sleep 0.1; done
said '^saved ' || fail "the game did not say it saved: $(cat "$work/manager.log")"
[ "$(saved men)" = " 1" ] || fail "the year of the Start was not saved: $(cat "$folder/morupo.ini")"
[ "$(saved tlife)" != " 800" ] || fail "the answers were not saved"
echo "PASS"
