"""Plays the running game through AT-SPI alone, the one input a headless compositor leaves.

Usage: play_by_atspi.py PID WINDOW_TESTS_DIR (where atspi_tree.py is). Chooses feeding with "+", presses Start, waits for the problem to be
read ("N たす M"), then presses the exit button and "はい" in the box that asks. Prints the problem.
"""
import re
import subprocess
import sys
import time

sys.path.insert(0, sys.argv[2])
from atspi_tree import application, fail, press, walk  # noqa: E402

pid = int(sys.argv[1])


def find(root, name, seconds=10):
    """The first node of that name under root, waiting for it to appear."""
    for _ in range(seconds * 10):
        node = next((n for n in walk(root) if n.name == name), None)
        if node is not None:
            return node
        time.sleep(0.1)
    fail(f"no {name!r} under {root.name!r}")


app = application(pid)
frame = next((c for c in app if c.name == "MORUPO"), None) or fail("no MORUPO frame")
if sys.argv[3:] == ["exit"]:
    press(find(frame, "終了"))
    sys.exit(0)
press(find(frame, "+"))
press(find(frame, "スタート"))
problem = re.compile(r"^\d+ たす \d+$")
spoken = None
for _ in range(50):
    spoken = next((n.name for n in walk(frame) if problem.match(n.name or "")), None)
    if spoken:
        break
    time.sleep(0.1)
spoken or fail("no problem is read after Start")
print(spoken)
# The exit button's press answers only once the box it opens is closed, so it is pressed from a
# process of its own, which this one does not wait for until it has answered the box.
exit_press = subprocess.Popen([sys.executable, __file__, str(pid), sys.argv[2], "exit"])
# The box that asks is a window of its own; its yes button is named by its caption.
for _ in range(100):
    yes = next((n for box in app if box is not None and box.name != "MORUPO" for n in walk(box)
                if n.getRoleName() == "push button" and (n.name or "").startswith("はい")), None)
    if yes is not None:
        break
    time.sleep(0.1)
else:
    fail("no box asks before the end")
press(yes)
exit_press.wait(timeout=30)
