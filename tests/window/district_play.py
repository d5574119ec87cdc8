"""Plays one pupil's practice in the running game, reading each problem as a screen reader does,
and prints every answer it typed: the sign, the two operands and 1 for right or 0 for wrong.

Usage: district_play.py PID SIGN BUTTON_X BUTTON_Y START_X START_Y EXTRA [FIRST SECOND]. The
operation's button
and Start are clicked at those points of the screen; Start is clicked again before a phrase nears
its end, so that every answer falls inside a phrase. The play:
  - the problem shown is answered right, then drawn again with Space until it shows and answered
    right again (known by heart, if both were quick);
  - another fact (FIRST SECOND when given) is answered wrong, drawn again and answered wrong once
    more (hard for the pupil);
  - then one more fact for each letter of EXTRA, each not asked before: R answered right, W wrong.
A wrong answer is 0, which no problem of the four operations has for its answer.
"""
import re
import subprocess
import sys
import time

from atspi_tree import application, fail, walk

pid = int(sys.argv[1])
sign = sys.argv[2]
button = (int(sys.argv[3]), int(sys.argv[4]))
start_button = (int(sys.argv[5]), int(sys.argv[6]))
extra = sys.argv[7] if len(sys.argv) > 7 else ""
chosen_hard = (int(sys.argv[8]), int(sys.argv[9])) if len(sys.argv) > 9 else None

readings = {"＋": "たす", "－": "ひく", "×": "かける", "÷": "わる"}
results = {"＋": lambda a, b: a + b, "－": lambda a, b: a - b, "×": lambda a, b: a * b,
           "÷": lambda a, b: a // b}
problem_words = re.compile(rf"^(\d+) {readings[sign]} (\d+)$")
# A phrase ends with the first answer from 27 s after its Start on: Start again well before.
PHRASE_SECONDS = 20

xdotool = subprocess.Popen(["xdotool", "-"], stdin=subprocess.PIPE, text=True)


def send(command):
    xdotool.stdin.write(command + "\n")
    xdotool.stdin.flush()


frame = next((c for c in application(pid) if c.name == "MORUPO"), None) or fail("no MORUPO frame")
nodes = {}
for node in walk(frame):
    nodes.setdefault(node.name, node)
problem_node = nodes.get("もんだい") or fail("no problem label in the tree")
box_node = nodes.get("こたえ") or fail("no answer box in the tree")


def box():
    text = box_node.queryText()
    return text.getText(0, text.characterCount).strip()


def within(condition, what, seconds=5):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return
        time.sleep(0.005)
    fail(f"{what}: the answer box holds {box()!r}, the problem reads {problem_node.name!r}")


def then(text, action):
    """Types a text into the answer box and, once it shows there, runs an action (a key, a click);
    returns when the game has taken it (it empties the box for a new problem or a settlement), so
    that what is read next is what the action left."""
    send(f"type {text}")
    within(lambda: box() == text, f"{text!r} typed")
    send(action)
    within(lambda: box() != text, f"{action!r} after {text!r}")


started = 0.0


def start():
    """Clicks Start; in a phrase, where the answer box has the focus, once the game has taken it."""
    global started
    click = f"mousemove {start_button[0]} {start_button[1]} click 1"
    if shown():
        then("9", click)
    else:
        send(click)
        within(lambda: shown() is not None, "a problem after Start")
    started = time.time()


def shown():
    match = problem_words.match(problem_node.name or "")
    return (int(match[1]), int(match[2])) if match else None


def find(wanted, draws=2000):
    """Draws new problems with Space until one is wanted; returns it."""
    for _ in range(draws):
        if time.time() - started > PHRASE_SECONDS:
            start()
        fact = shown()
        if fact and wanted(fact):
            return fact
        then("9", "key space")
    fail(f"no wanted problem in {draws} draws")


log = []


def answer(fact, right):
    then(str(results[sign](*fact)) if right else "0", "key Return")
    log.append(f"{sign} {fact[0]} {fact[1]} {int(right)}")


send(f"mousemove {button[0]} {button[1]} click 1")
time.sleep(0.3)
start()
known = find(lambda f: f != chosen_hard)
answer(known, True)
answer(find(lambda f: f == known), True)
hard = find(lambda f: f != known and chosen_hard in (None, f))
answer(hard, False)
answer(find(lambda f: f == hard), False)
asked = {known, hard}
for letter in extra:
    fact = find(lambda f: f not in asked)
    asked.add(fact)
    answer(fact, letter == "R")
xdotool.stdin.close()
xdotool.wait()
print("\n".join(log))
