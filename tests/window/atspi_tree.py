"""What the AT-SPI checks share: failing with a line, the game's application on the bus, the tree,
pressing a node."""
import sys
import time

import pyatspi


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def application(pid):
    """The application of the process on the accessibility bus, waiting up to ten seconds."""
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.1)
    fail("the game is not on the accessibility bus")


def walk(node):
    yield node
    for k in range(node.childCount):
        child = node.getChildAtIndex(k)
        if child is not None:
            yield from walk(child)


def press(node):
    """Presses a node by its "Press" action, then gives the game a moment to answer."""
    actions = node.queryAction()
    for k in range(actions.nActions):
        if actions.getName(k) == "Press":
            actions.doAction(k)
            time.sleep(0.3)
            return
    fail(f"{node.name!r} has no press action")
