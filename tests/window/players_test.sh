#!/usr/bin/env bash
# Several children on one computer, in real windows.
# - A family of one sees nothing new: after a play and an exit, every file and folder of the save
#   folder, the data folder and the home folder is what it was, save the game's own.
# - "--new-player NAME" makes a player and plays them; "--player NAME" plays a player; each plays
#   in a window of their own at the same time, each on the files of their own folder, and a
#   second start on a player who plays brings their window to the front, writing nothing.
# - The menu entry of the user gets an action per player, which desktop-file-validate accepts and
#   which GIO starts, as a desktop does, on that player, even one named with an emoji and the marks
#   that a command line treats specially; a player gone loses their action, a family of one its
#   entry.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
packaging="$(dirname "$0")/../../packaging"
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_DATA_DIRS=$work/system
mkdir -p "$HOME" "$XDG_DATA_HOME" "$work/system/applications"
cp "$packaging/morupo.desktop" "$work/system/applications/"
entry=$XDG_DATA_HOME/applications/morupo.desktop

folder=$work/game
make_program_folder
first="はじめの こ"

end_game() { # pid: the end of the session saves and ends the game
  kill -TERM "$1"
  wait_for_exit "$1" || true
}

# --- A family of one ---
start_game
end_game "$pid"
[ -f "$folder/morupo.ini" ] || fail "the first play saved nothing"
everything() {
  find "$work" -path "$work/shot.png" -prune -o -printf '%P %y %m\n' | sort
  md5sum "$folder/morupo.ini"
}
before=$(everything)
start_game
click_at "${button_exit[@]}"
press_enter_in_box "終了の確認"
wait_for_end
[ "$(everything)" = "$before" ] || fail "a family of one changed: $(diff <(echo "$before") <(everything))"

# --- Two players at once, and a third ---
start_command "$folder/morupo" --new-player Ben
ben_pid=$pid
ben_wid=$(printf '0x%x' "$wid")
[ -d "$folder/players/Ben" ] || fail "--new-player made no folder"
start_command "$folder/morupo" --player "$first"
first_pid=$pid
[ "$(windows_named '^MORUPO$')" = 2 ] || fail "two players do not play at once"
[ -e "$folder/morupo.lock" ] && [ -e "$folder/players/Ben/morupo.lock" ] ||
  fail "each player's copy holds the lock of their own folder"

# A second start on Ben, by another spelling of the name: Ben's window comes forward.
stacking() { xwininfo -root -children | awk '/"MORUPO"/ { print $1 }' | tac; }
[ "$(stacking | tail -n 1)" != "$ben_wid" ] || fail "Ben's window is in front already"
ben_files() { find "$folder/players/Ben" -printf '%p %s %T@\n' | sort; }
ben_before=$(ben_files)
timeout 10 "$folder/morupo" --player BEN || fail "the second start on Ben failed"
sleep 0.5
[ "$(windows_named '^MORUPO$')" = 2 ] || fail "a second start on Ben showed a window"
[ "$(stacking | tail -n 1)" = "$ben_wid" ] || fail "Ben's window did not come to the front"
[ "$(ben_files)" = "$ben_before" ] || fail "the second start on Ben wrote into Ben's folder"
grep -qx "last=$first" "$folder/morupo-family.ini" || fail "the last choice: $(cat "$folder/morupo-family.ini")"

# Ben's pet is Ben's: Ben's save and record are in Ben's folder.
end_game "$ben_pid"
[ -f "$folder/players/Ben/morupo.ini" ] || fail "Ben's pet was not saved in Ben's folder"
[ -f "$folder/players/Ben/morupo-record.sqlite" ] || fail "Ben's record is not in Ben's folder"

tricky='🐣 "$H`x` 9%'
start_command "$folder/morupo" --new-player "$tricky"
end_game "$pid"
end_game "$first_pid"

# --- The menu entry ---
[ -f "$entry" ] || fail "no menu entry in $XDG_DATA_HOME/applications"
remarks=$(desktop-file-validate "$entry" 2>&1) || fail "the menu entry: $remarks"
[ -z "$remarks" ] || fail "the menu entry: $remarks"
grep -qx 'Actions=report;player-[0-9a-f]*;player-[0-9a-f]*;player-[0-9a-f]*;' "$entry" ||
  fail "the actions: $(grep Actions= "$entry")"
grep -qx 'Exec=morupo-report' "$entry" || fail "the report's action is gone"
# The desktop starts an action as GIO does: "morupo" is the program on the PATH.
mkdir -p "$work/bin"
ln -s "$folder/morupo" "$work/bin/morupo"
launch() { # player
  PATH=$work/bin:$PATH /usr/bin/python3 -c '
import sys, gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
entry, player = sys.argv[1:]
app = Gio.DesktopAppInfo.new_from_filename(entry)
names = [a for a in app.list_actions() if app.get_action_name(a) == player]
assert len(names) == 1, names
app.launch_action(names[0], None)' "$entry" "$1"
}
tricky_folder=$folder/players/$tricky
launch "$tricky"
for _ in $(seq 100); do
  [ -e "$tricky_folder/morupo.lock" ] && break
  sleep 0.2
done
[ -e "$tricky_folder/morupo.lock" ] || fail "the action did not start the game on '$tricky'"
timeout 20 xdotool search --all --sync --onlyvisible --name '^MORUPO$' >/dev/null ||
  fail "the action's game shows no window"
launched=$(head -n 1 "$tricky_folder/morupo.lock")
[ "$(windows_named '^MORUPO$')" = 1 ] || fail "the action started more than one game"
kill -TERM "$launched"
for _ in $(seq 50); do kill -0 "$launched" 2>/dev/null || break; sleep 0.1; done

# A player gone loses their action at the next start; a family of one loses the entry.
rm -r "$tricky_folder"
start_command "$folder/morupo" --player Ben
end_game "$pid"
grep -qx 'Actions=report;player-[0-9a-f]*;player-[0-9a-f]*;' "$entry" ||
  fail "the gone player's action stays: $(grep Actions= "$entry")"
! grep -q '^Name=🐣' "$entry" || fail "the gone player's action stays"
rm -r "$folder/players/Ben"
start_game
end_game "$pid"
[ ! -e "$entry" ] || fail "a family of one keeps the family's menu entry"
echo "PASS"
