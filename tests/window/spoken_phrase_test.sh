#!/usr/bin/env bash
# One phrase played with the keyboard alone while the real screen reader (orca) listens, on a
# session bus and under a window manager of the test's own: its debug file lists what it says, in
# order. Each new problem is said as it appears, each Enter says whether the answer was right and
# then the next problem, and the last Enter says the phrase's end with the pet's state as the save
# file then holds it; the MUSIC switch is said off and on. The problems are answered from what was
# said alone, right and wrong in turn. Skipped (77) where orca is not installed.
set -euo pipefail
command -v orca >/dev/null && command -v openbox >/dev/null || {
  echo "skipped: orca or openbox is not installed"
  exit 77
}
if [ -z "${MORUPO_SESSION_BUS:-}" ]; then
  MORUPO_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The reader's settings and the speech service's socket stay in the test's folder.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
said=$work/orca.log
helpers=()
# The reader ends before the terminal it runs on, which then takes its status.
end_helpers() {
  for p in "${helpers[@]}"; do
    for child in $(ps -o pid= --ppid "$p"); do end_leftover "$child"; done
    end_leftover "$p"
  done
}
trap 'end_leftover "$pid"; end_helpers; rm -rf "$work"' EXIT

openbox >/dev/null 2>&1 &
helpers+=($!)
# The reader writes its debug file through a buffer, a line at a time only to a terminal: it is run
# on one, whose lines go to the file as they come.
script -qfec "exec orca -d braille -u '$work/orca' --debug-file=/dev/stdout" "$said" \
  </dev/null >/dev/null 2>&1 &
helpers+=($!)

# What the reader said as the game's notification, one utterance a line, in order.
notifications() {
  sed -n "s/.*SPEECH OUTPUT: 'notification \(.*\)\.'{.*/\1/p" "$said" 2>/dev/null
}
# Waits until the reader has said something matching a pattern, within a number of seconds.
wait_for_speech() { # pattern seconds what
  for _ in $(seq $(($2 * 10))); do
    grep -q "SPEECH OUTPUT: '$1" "$said" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the reader did not say $3 within $2 s"
}
# Waits for the reader's next notification, the count-th, and prints it.
next_notification() { # count
  for _ in $(seq 100); do
    local line
    line=$(notifications | sed -n "$1p")
    if [ -n "$line" ]; then
      echo "$line"
      return 0
    fi
    sleep 0.1
  done
  fail "notification $1 was not said; it said $(notifications | tr '\n' '|')"
}

make_program_folder
lively_pet
start_game
# The reader gets going only once an application has joined the accessibility bus.
wait_for_speech "Screen reader on" 20 "that it is on"
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
wait_for_speech "MORUPO frame" 15 "the window's name"

xdotool key alt+1
sleep 0.3
xdotool key alt+s
problem_re='^([0-9]) たす ([0-9])$'
first=$(next_notification 1)
[[ $first =~ $problem_re ]] || fail "the first thing said after Start is '$first', not a problem"
expected=("$first")
a=${BASH_REMATCH[1]}
b=${BASH_REMATCH[2]}
# Answers until the phrase has ended, the odd ones right and the even ones wrong, each from the
# problem last said. The phrase ends with the first answer after about 27 s.
n=1
while :; do
  if ((n % 2)); then answer=$((a + b)) result=せいかい; else answer=$((a + b + 1)) result=ちがう; fi
  xdotool type "$answer"
  xdotool key Return
  heard=$(next_notification $((n + 1)))
  if [[ $heard == "$result。フレーズおわり。"* ]]; then
    expected+=("$heard")
    break
  fi
  next_re="^$result。([0-9]) たす ([0-9])$"
  [[ $heard =~ $next_re ]] ||
    fail "after answer $n ($answer, $result) the reader said '$heard'"
  expected+=("$heard")
  a=${BASH_REMATCH[1]}
  b=${BASH_REMATCH[2]}
  ((n++ < 80)) || fail "the phrase did not end"
  sleep 0.4
done
((n >= 4)) || fail "the phrase ended after $n answers"
state_re='フレーズおわり。レベル ([0-9]+)、生命 (-?[0-9]+)、ストレス (-?[0-9]+)$'
[[ ${expected[-1]} =~ $state_re ]] || fail "the phrase's end was said as '${expected[-1]}'"
life=${BASH_REMATCH[2]}
stress=${BASH_REMATCH[3]}

xdotool key alt+m
[ "$(next_notification $((n + 2)))" = "おと オフ" ] || fail "MUSIC off was not said"
xdotool key alt+m
[ "$(next_notification $((n + 3)))" = "おと オン" ] || fail "MUSIC on was not said"

# Nothing else was said as a notification, and nothing twice: the whole list in order.
got=$(notifications)
want=$(printf '%s\n' "${expected[@]}" "おと オフ" "おと オン")
[ "$got" = "$want" ] || fail "the reader said
$got
where the play asked for
$want"

xdotool key alt+x
press_enter_in_box "終了の確認"
wait_for_end
[ "$(saved tlife | tr -d ' ')" = "$life" ] || fail "the life said, $life, is not the one saved"
[ "$(saved tstress | tr -d ' ')" = "$stress" ] || fail "the stress said, $stress, is not saved"
echo "PASS: $n answers, $((n + 3)) utterances in order"
