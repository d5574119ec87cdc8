"""Plays phrases of feeding, study and exercise in the real window, as a child who learns the
numbers on the go: a number it has not seen yet it cannot read, so it guesses; once the record
shows which problem that was, it knows the number's look from then on. Some facts it keeps
getting wrong. A pet that dies it hatches again from its egg. What it has learnt it keeps in STATE_FILE for the next sitting; SIGNS are the
phrases to play, "+×−+×+×" when none are given.
Usage: play.py WINDOW_ID RECORD_FILE [STATE_FILE [SIGNS]]"""
import json
import os
import hashlib
import random
import sqlite3
import subprocess
import sys
import time

wid, record = sys.argv[1], sys.argv[2]
state = sys.argv[3] if len(sys.argv) > 3 else None
signs = sys.argv[4] if len(sys.argv) > 4 else "+×−+×+×"
random.seed(15 + len(signs))
geometry = dict(line.split("=") for line in subprocess.run(
    ["xdotool", "getwindowgeometry", "--shell", wid], capture_output=True, text=True).stdout.split())
left, top = int(geometry["X"]), int(geometry["Y"])
BUTTONS = {"+": (32, 156), "×": (64, 156), "−": (128, 156)}
START = (248, 224)
EGG = (104, 96)  # where the egg lies once the pet has died
LABELS = [(24, 208), (88, 208)]  # the two operands, 33 pixels square
HARD = {(7, 8), (8, 7), (6, 7), (9, 6), (8, 9), (7, 6)}
looks = {}  # the picture of a number on display -> the number
if state and os.path.exists(state):
    with open(state) as f:
        looks = json.load(f)


def click(x, y):
    subprocess.run(["xdotool", "mousemove", str(left + x), str(top + y), "click", "1"], check=True)
    time.sleep(0.4)


def operand_looks():
    shot = subprocess.run(["import", "-window", "root", "png:-"], capture_output=True).stdout
    out = []
    for x, y in LABELS:
        crop = subprocess.run(["convert", "png:-", "-crop", f"29x29+{left + x + 2}+{top + y + 2}",
                               "rgb:-"], input=shot, capture_output=True).stdout
        out.append(hashlib.md5(crop).hexdigest())
    return out


answered = []  # the looks of each problem answered, in order, as the record keeps the answers


first_row = None  # the record's rows of this sitting begin after this id


def learn():
    """Every answer the record holds by now tells the numbers of the problem it answered."""
    try:
        with sqlite3.connect(f"file:{record}?mode=ro", uri=True) as db:
            rows = db.execute("SELECT first, second FROM entries WHERE kind = 'answer' "
                              "AND id > ? ORDER BY id", (first_row,)).fetchall()
    except sqlite3.Error:
        return
    for seen, row in zip(answered, rows):
        looks.setdefault(seen[0], row[0])
        looks.setdefault(seen[1], row[1])


def reply(sign, a, b):
    value = {"+": a + b, "×": a * b, "−": a - b}[sign]
    if (a, b) in HARD and random.random() < 0.6:
        return value + random.choice([-1, 1, 10])
    return value if random.random() < 0.93 else value + 1


def hatch_if_dead():
    """A child clicks the egg a dead pet leaves, and a new baby hatches; True if it did."""
    try:
        with sqlite3.connect(f"file:{record}?mode=ro", uri=True) as db:
            last = db.execute("SELECT kind FROM entries WHERE kind IN ('death', 'rebirth') "
                              "ORDER BY id DESC LIMIT 1").fetchone()
    except sqlite3.Error:
        return False
    if not last or last[0] != "death":
        return False
    time.sleep(3)  # the ascent
    click(*EGG)
    time.sleep(1)
    return True


def phrase(sign, seconds=33):
    if hatch_if_dead():
        sign = "+"  # a baby is hungry: it is fed first, as the game asks
    click(*BUTTONS[sign])
    click(*START)
    begun = time.time()
    while time.time() - begun < seconds:
        seen = operand_looks()
        known = [looks.get(h) for h in seen]
        typed = reply(sign, *known) if None not in known else random.randint(1, 18)
        time.sleep(random.uniform(0.3, 2.5))  # thinking
        subprocess.run(["xdotool", "type", "--delay", "40", str(typed)], check=True)
        subprocess.run(["xdotool", "key", "Return"], check=True)
        answered.append(seen)
        time.sleep(0.3)
        learn()


def last_row():
    try:
        with sqlite3.connect(f"file:{record}?mode=ro", uri=True) as db:
            return db.execute("SELECT coalesce(max(id), 0) FROM entries").fetchone()[0]
    except sqlite3.Error:
        return 0


first_row = last_row()
for sign in signs:
    phrase(sign)
    print(f"{sign}: {len(answered)} answers, {len(looks)} numbers known", flush=True)
if state:
    with open(state, "w") as f:
        json.dump(looks, f)
