#!/usr/bin/env bash
# Several children on one computer, by the keyboard alone: a family of one makes a second child
# with --new-player, the picker then opens before the main window and takes a third by Alt+N,
# refusing the names that are no names with its box kept open; each child plays in turn from the
# picker, which offers the one chosen last, and each Start lands in that child's morupo.ini only.
# A child renamed and one removed, each after its question: the removed one's folder lies whole
# in the trash. Escape leaves the picker: the game ends with status 0 and no save is written.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
export XDG_DATA_HOME="$work/data" # the trash and the menu entry

picker='^MORUPO だれが あそぶ？$'
name_box='^あたらしい こ$'

keys() { # key... a little apart
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.2
  done
}

# Starts the program, which must open the picker and no main window; sets pid and pick.
start_picker() {
  "$folder/morupo" &
  pid=$!
  pick=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name "$picker" |
    head -n 1) || fail "the picker did not show"
  [ "$(windows_named '^MORUPO$')" = 0 ] || fail "the main window opened before a child was chosen"
  xdotool windowfocus --sync "$pick"
  sleep 0.3
}

# In the main window that the picker opened: a Start, then Alt+X and Enter save and end.
start_once_and_quit() {
  wid=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^MORUPO$' |
    head -n 1) || fail "no main window after the picker"
  xdotool windowfocus --sync "$wid"
  keys alt+1 alt+s alt+x
  press_enter_in_box "終了の確認"
  wait_for_end
}

# The saves of every child, to tell which one a game changed.
snapshot() { (cd "$folder" && find . -path ./data -prune -o -name morupo.ini -print | sort | xargs md5sum) >"$work/$1"; }
changed_saves() { # before after: the saves made or changed between them
  comm -13 <(sort "$work/$1") <(sort "$work/$2") | awk '{print $2}'
}
# Whether a command comes true within five seconds.
soon() {
  for _ in $(seq 50); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
gone() { [ ! -e "$1" ]; }
box_closed() { [ "$(windows_named "$name_box")" = 0 ]; }
folders() { find "$folder/players" -mindepth 1 -maxdepth 1 | wc -l; }
age_of() { sed -n 's/^men=//p' "$1"; }
players_named() { grep -qx "first=$1" "$folder/morupo-family.ini"; }

make_program_folder
printf '[data]\ntsei= 100\n[level]\ntlife= 600\n' >"$folder/morupo.ini"

# A family of one shows no picker; --new-player makes the second child and plays them.
start_command "$folder/morupo" --new-player Hana
[ "$(windows_named "$picker")" = 0 ] || fail "--new-player opened the picker"
xdotool windowfocus --sync "$wid"
keys alt+x
press_enter_in_box "終了の確認"
wait_for_end
[ -f "$folder/players/Hana/morupo.ini" ] || fail "--new-player made no save for Hana"

# A third child through the picker. What the family refuses keeps the box open and makes no
# folder: a path, a name with a slash, one of 200 characters.
start_picker
keys alt+n
timeout 10 xdotool search --sync --onlyvisible --name "$name_box" >/dev/null || fail "Alt+N opened no name box"
for name in "../x" "a/b" "$(printf 'a%.0s' $(seq 200))"; do
  keys ctrl+a
  xdotool type --delay 5 "$name"
  keys Return
  sleep 0.3
  [ "$(windows_named "$name_box")" = 1 ] || fail "the name box closed on the refused name '${name:0:20}'"
  [ "$(folders)" = 1 ] || fail "a folder was made for the refused name '${name:0:20}'"
done
keys ctrl+a
xdotool type --delay 20 "Mika"
keys Return
soon box_closed || fail "the name box stayed open on Mika"
[ -d "$folder/players/Mika" ] && [ "$(folders)" = 2 ] || fail "Mika did not make exactly one folder: $(ls "$folder/players")"

# The new child is offered: Enter plays Mika, whose Start makes her a year older, and only her.
snapshot before
keys Return
start_once_and_quit
snapshot after
[ "$(changed_saves before after)" = "./players/Mika/morupo.ini" ] ||
  fail "Mika's game changed: $(changed_saves before after)"
[ "$(age_of "$folder/players/Mika/morupo.ini")" = " 1" ] || fail "Mika's Start is not in her save"

# The picker offers Mika, chosen last: one step left is Hana, then the first child.
for child in Hana first; do
  snapshot before
  start_picker
  keys Left Return
  start_once_and_quit
  snapshot after
  save="./players/$child/morupo.ini"
  [ "$child" = first ] && save="./morupo.ini"
  [ "$(changed_saves before after)" = "$save" ] || fail "$child's game changed: $(changed_saves before after)"
  [ "$(age_of "$folder/$save")" = " 1" ] || fail "$child's Start is not in their save"
done

# An emoji is a name the family takes: exactly one folder more. Escape then leaves the picker.
snapshot before
start_picker
keys alt+n
timeout 10 xdotool search --sync --onlyvisible --name "$name_box" >/dev/null || fail "Alt+N opened no name box"
# xdotool types a character the keyboard lacks through a key it maps for the moment: give the
# program time to learn the new map before the next key.
sleep 0.3
xdotool type --delay 200 "🐣"
sleep 0.5
keys Return
soon box_closed || fail "the name box stayed open on an emoji"
[ -d "$folder/players/🐣" ] && [ "$(folders)" = 3 ] || fail "the emoji did not make exactly one folder: $(ls "$folder/players")"
printf '[data]\ntsei= 3\n' >"$folder/players/🐣/morupo.ini"

# The new child is in front: Alt+D asks, Enter (はい) moves their folder to the trash.
keys alt+d
press_enter_in_box '^けす$'
soon gone "$folder/players/🐣" || fail "the removed child's folder is still there"
grep -qx 'tsei= 3' "$XDG_DATA_HOME/Trash/files/🐣/morupo.ini" || fail "the removed child's save is not whole in the trash"
[ -f "$XDG_DATA_HOME/Trash/info/🐣.trashinfo" ] || fail "the trash does not say where the folder came from"

# The first child, chosen last, is in front again: Alt+R, a new name, Enter and はい rename them.
keys alt+r
timeout 10 xdotool search --sync --onlyvisible --name '^なまえを かえる$' >/dev/null || fail "Alt+R opened no name box"
keys ctrl+a
xdotool type --delay 20 "Sora"
keys Return
press_enter_in_box '^なまえを かえる$'
soon players_named Sora || fail "the first child was not renamed Sora"
keys Escape
status=0
wait_for_exit "$pid" || status=$?
[ "$status" = 0 ] || fail "Escape in the picker ended the game with status $status"
snapshot after
[ -z "$(changed_saves before after)" ] || fail "leaving the picker wrote $(changed_saves before after)"
echo "PASS"
