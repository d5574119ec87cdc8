#!/usr/bin/env bash
# The program finds its own folder whatever bytes its name holds: in a folder named in Shift-JIS
# (not valid UTF-8), it reads the pet saved there and writes it back there.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

folder="$work/$(printf '\x83\x82\x83\x8b\x83\x7c')" # "モルポ" in Shift-JIS
make_program_folder
printf '[data]\ntsei= 123\nmen= 4\n' >"$folder/morupo.ini"
start_game
click_at "${button_exit[@]}"
press_enter_in_box "終了の確認"
wait_for_end

expect_saved tsei " 123"
expect_saved men " 4"
expect_saved levelg " 480" # written by the game, not only the file put there
[ ! -e "$work/morupo.ini" ] || fail "a save file beside the program's folder"
echo "PASS"
