#!/usr/bin/env bash
# The game through AT-SPI, as a screen reader reads it, on a session bus of its own: the tree names
# every control and describes the pet; five problems answered from their spoken text alone are all
# right in the record, so the text followed each new problem; a phrase's end is said on the
# notification.
set -euo pipefail
if [ -z "${MORUPO_SESSION_BUS:-}" ]; then
  MORUPO_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

make_program_folder
lively_pet
start_game
xdotool windowfocus --sync "$wid"
/usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$pid" "$work/started" >"$work/problems" ||
  fail "read through AT-SPI"

# The phrase ends with the first answer between 27 and 30 seconds after its Start.
# The start is written a little after the press, once the press has been given time to land.
sleep "$(awk -v started="$(cat "$work/started")" -v now="$EPOCHREALTIME" \
  'BEGIN { wait = started + 28 - now; print (wait > 0 ? wait : 0) }')"
xdotool type 0
xdotool key Return
sleep 0.5
/usr/bin/python3 - "$pid" <<'PY' || fail "the phrase's end was not said"
import sys, time, pyatspi
pid = int(sys.argv[1])
app = next(a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.get_process_id() == pid)
frame = next(c for c in app if c.name == "MORUPO")
status = [frame.getChildAtIndex(k) for k in range(frame.childCount)]
news = [n.name for n in status if n.getRoleName() == "notification"]
print(news)
# The last answer, 0, is wrong for every problem: its result comes first, in the same words.
sys.exit(0 if news and news[0].startswith("ちがう。フレーズおわり。レベル ") else 1)
PY

xdotool key alt+x
press_enter_in_box "終了の確認"
wait_for_end
answers=$(sqlite3 "$work/morupo-record.sqlite" \
  "SELECT first || ' たす ' || second || ' ' || right FROM entries WHERE kind = 'answer' ORDER BY id LIMIT 5")
expected=$(sed 's/$/ 1/' "$work/problems")
[ "$answers" = "$expected" ] || fail "the record holds
$answers
where the spoken problems, answered right, were
$expected"
echo "PASS"
