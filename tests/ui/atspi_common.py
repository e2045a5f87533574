"""What the pyatspi scripts share: ok/FAIL reporting, the GLib pump, finding
the window and its controls on the accessibility bus."""
import sys
import time

import pyatspi
from gi.repository import GLib

failures = 0


def check(condition, what):
    global failures
    print(("ok: " if condition else "FAIL: ") + what, flush=True)
    if not condition:
        failures += 1


def finish():
    """Ends on the plain "N passed, N failed" line, the script counting as one test."""
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    sys.exit(1 if failures else 0)


def pump(seconds=0.05):
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(predicate, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        found = predicate()
        if found:
            return found
        pump(0.1)
    return None


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_window():
    """The program's application and main window, once on the bus."""
    def look():
        for app in pyatspi.Registry.getDesktop(0):
            if app is None:
                continue
            for window in app:
                if window is not None and window.name.startswith("Korvalo"):
                    return app, window
        return None

    found = wait_for(look, timeout=20.0)
    if not found:
        check(False, "the window is on the accessibility bus")
        finish()
    return found


def named(root, name):
    return next((n for n in descendants(root) if n.name == name), None)


def name_starting(root, prefix):
    node = next((n for n in descendants(root) if n.name.startswith(prefix)), None)
    return node.name if node else None


def focused_name(root):
    for node in descendants(root):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node.name
    return None


def alert_of(app):
    return next((w for w in app if w is not None and w.getRole() == pyatspi.ROLE_ALERT), None)
