"""Reads the running game through AT-SPI as a screen reader does, and plays by what it reads.

Usage: screen_reader.py PID START_FILE. Checks that the tree names every control, that the play area
describes the pet, and answers five problems by their spoken text alone (the shell then finds them
right in the record). Writes the time of its Start to START_FILE (seconds since 1970), prints the
problems it read, one a line, and exits non-zero on a fault.
"""
import re
import subprocess
import sys
import time

from atspi_tree import application, fail, press, walk

pid = int(sys.argv[1])


def by_name(frame):
    found = {}
    for node in walk(frame):
        found.setdefault(node.name, node)
    return found


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        time.sleep(0.15)


frame = next((c for c in application(pid) if c.name == "MORUPO"), None) or fail("no MORUPO frame")
nodes = by_name(frame)
# Every control a player clicks or reads, drawn ones too, with the role a screen reader says.
expected = {
    "+": ("push button", "えさ\nAlt+1"), "×": ("push button", "運動\nAlt+2"),
    "÷": ("push button", "遊び\nAlt+3"), "－": ("push button", "勉強\nAlt+4"),
    "スタート": ("push button", "Alt+S"), "終了": ("push button", "Alt+X"),
    "占い": ("push button", "Alt+U"), "もどる": ("push button", "Alt+R"),
    "MUSIC": ("push button", "おと オン\nAlt+M"), "説明書": ("push button", "機能設定および説明\nAlt+H"),
    "たまご": ("push button", "赤ちゃんにもどります\nAlt+E"), "ドリンク": ("push button", "Alt+D"),
    "こたえ": ("text", ""), "左の目": ("label", "ひらいている"), "右の目": ("label", "ひらいている"),
    "もんだい": ("label", ""), "生命": ("label", ""), "年齢": ("label", ""),
}
for name, (role, description) in expected.items():
    node = nodes.get(name) or fail(f"no {name!r} in the tree; it holds {sorted(n for n in nodes if n)}")
    if node.getRoleName() != role or node.description != description:
        fail(f"{name!r}: {node.getRoleName()} {node.description!r}, not {role} {description!r}")
pet = nodes["ペット"]
state = re.compile(r"^レベル (\d+)、生命 (-?\d+)、ストレス (-?\d+)$")
before = pet.description
state.match(before) or fail(f"the play area says {before!r}")

press(nodes["+"])
press(by_name(frame)["スタート"])
with open(sys.argv[2], "w") as start_file:
    start_file.write(f"{time.time():.3f}\n")
problem = re.compile(r"^(\d+) たす (\d+)$")
seen = []
for _ in range(5):
    spoken = next((n.name for n in walk(frame) if problem.match(n.name or "")), None)
    spoken or fail(f"no problem is read; the tree holds {sorted(n for n in by_name(frame) if n)}")
    seen.append(spoken)
    first, second = map(int, problem.match(spoken).groups())
    subprocess.run(["xdotool", "type", str(first + second)], check=True)
    keys("Return")
after = pet.description
state.match(after) or fail(f"the play area says {after!r}")
after != before or fail(f"the play area still says {before!r} after five right answers")
print("\n".join(seen))
