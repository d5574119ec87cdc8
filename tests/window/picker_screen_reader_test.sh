#!/usr/bin/env bash
# The window that asks who plays, through AT-SPI as a screen reader reads it, on a session bus of
# its own: each child is a button named as typed, described by the pet's level and the day last
# played, the child chosen last has the focus, every button of the window has its name, and a
# screen reader's press on a child plays that child.
set -euo pipefail
if [ -z "${MORUPO_SESSION_BUS:-}" ]; then
  MORUPO_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_DATA_HOME="$work/data"

make_program_folder
printf '[data]\ntsei= 100\n[level]\ntlife= 600\n' >"$folder/morupo.ini"
mkdir -p "$folder/players/Hana" "$folder/players/Mika"
printf '[data]\ntsei= 500\n[level]\ntlife= 700\n' >"$folder/players/Hana/morupo.ini"
printf '[family]\nlast=Mika\n' >"$folder/morupo-family.ini" # Mika was chosen last

"$folder/morupo" &
pid=$!
pick=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" \
  --name '^MORUPO だれが あそぶ？$' | head -n 1) || fail "the picker did not show"
xdotool windowfocus --sync "$pick"
sleep 0.5
/usr/bin/python3 - "$pid" "$(dirname "$0")" <<'PY' || fail "the picker read through AT-SPI"
import sys

import pyatspi

sys.path.insert(0, sys.argv[2])
from atspi_tree import application, fail, walk

pid = int(sys.argv[1])
app = application(pid)
frame = next((c for c in app if c.name == "MORUPO だれが あそぶ？"), None) or fail("no picker frame")
buttons = {n.name: n for n in walk(frame) if n.getRoleName() == "push button"}
expected = {
    "はじめの こ": "レベル 2、", "Hana": "レベル 7、", "Mika": "レベル 0、まだ あそんで いない",
    "あそぶ": "", "あたらしい こ": "Alt+N", "なまえを かえる": "Alt+R", "けす": "Alt+D", "やめる": "",
}
for name, description in expected.items():
    node = buttons.get(name) or fail(f"no button {name!r}; the picker holds {sorted(buttons)}")
    if not node.description.startswith(description):
        fail(f"{name!r} is described {node.description!r}, not {description!r}…")
focused = [n for n, b in buttons.items() if b.getState().contains(pyatspi.STATE_FOCUSED)]
focused == ["Mika"] or fail(f"the focus is on {focused}, not on Mika, chosen last")
actions = buttons["Hana"].queryAction()
press = next((k for k in range(actions.nActions) if actions.getName(k) == "Press"), None)
press is not None or fail("Hana's button has no press action")
actions.doAction(press)
PY

# The press played Hana: her main window, and her Start in her save alone.
wid=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^MORUPO$' |
  head -n 1) || fail "the screen reader's press on Hana opened no main window"
xdotool windowfocus --sync "$wid"
for k in alt+1 alt+s alt+x; do
  xdotool key "$k"
  sleep 0.2
done
press_enter_in_box "終了の確認"
wait_for_end
grep -qx 'men= 1' "$folder/players/Hana/morupo.ini" || fail "Hana's Start is not in her save"
! grep -q '^men=' "$folder/morupo.ini" || fail "the first child's save was written"
[ ! -e "$folder/players/Mika/morupo.ini" ] || fail "Mika's save was written"
echo "PASS"
