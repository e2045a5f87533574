"""Works the window through the accessibility bus as a screen reader would:
presses A0, W, then A1 (refused: reads and closes the alert), D0 and
"valider", and reads the names back after each press.

Prints ok/FAIL lines; exits 1 on a failure. Runs under Debian's python3 with
python3-pyatspi, on the session's accessibility bus."""
import subprocess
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


def pump(seconds=0.05):
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def wait_for(predicate, what, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        found = predicate()
        if found:
            return found
        pump(0.1)
    return None


def find_frame():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name.startswith("Korvalo"):
                return app, window
    return None


found = wait_for(find_frame, "the window", timeout=20.0)
if not found:
    print("FAIL: the window is not on the accessibility bus")
    print("0 passed, 1 failed")
    sys.exit(1)
app, frame = found


def named(name, root=None):
    for node in descendants(root or frame):
        if node.name == name:
            return node
    return None


def name_starting(prefix):
    node = next((n for n in descendants(frame) if n.name.startswith(prefix)), None)
    return node.name if node else None


def focused_name():
    for node in descendants(frame):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node.name
    return None


# Announcements: the live region shows anew with its new name.
announced = []


def on_event(event):
    try:
        if event.source.getRole() == pyatspi.ROLE_NOTIFICATION and event.detail1 == 1:
            announced.append(event.source.name)
    except Exception:  # the source may be gone
        pass


pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing")

# The wires are out of the tree; what is left is named.
unnamed = [n for n in descendants(frame)
           if not n.name and n.getRole() in (pyatspi.ROLE_FILLER, pyatspi.ROLE_IMAGE,
                                             pyatspi.ROLE_PANEL)]
check(len(unnamed) <= 3, "unnamed fillers, images and panels: %d (the window's frames)"
      % len(unnamed))
pins = sorted(n.name for n in descendants(frame) if n.name.startswith(("Broche", "Ligne vers")))
check(len(pins) == 6, "pin labels read as pins: %s" % ", ".join(pins))

focus_before = focused_name()
check(focus_before == "Réponse", "the answer box has the focus: %s" % focus_before)


def press(name, expect_binding=None):
    node = named(name)
    if node is None:
        check(False, "%s is on the bus" % name)
        return
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(bool(names) and names[0] == "Press", "%s offers a press action: %s" % (name, names))
    if expect_binding is not None:
        check(action.getKeyBinding(0) == expect_binding,
              "%s says its shortcut: %s" % (name, action.getKeyBinding(0)))
    action.doAction(0)


def expect_name(prefix, expected):
    got = wait_for(lambda: name_starting(prefix) == expected and expected, prefix)
    check(got == expected, "reads %r (got %r)" % (expected, name_starting(prefix)))


press("A0", "Alt+Maj+M")
expect_name("A0 : ", "A0 : 1")
press("W", "Alt+Maj+W")
expect_name("R/W : ", "R/W : 0")
check(focused_name() == "Réponse", "presses leave the focus in the answer box: %s"
      % focused_name())

# A1 in write phase: refused with an alert.
press("A1", "Alt+Maj+N")
alert = wait_for(lambda: next((w for w in app if w is not None
                               and w.getRole() == pyatspi.ROLE_ALERT), None), "the alert")
check(alert is not None, "the refusal shows as an alert")
if alert is not None:
    texts = [alert.description] + [n.name for n in descendants(alert)]
    check(not any("\r" in t or "\n" in t for t in texts), "no line break is read: %r" % texts)
    check("Opération non autorisée. L'adresse ne doit pas changer au cours d'une phase "
          "d'écriture !" in texts, "the refusal reads as two sentences")
    ok = named("OK", alert)
    check(ok is not None, "the alert has an OK button")
    if ok is not None:
        ok.queryAction().doAction(0)
    gone = wait_for(lambda: not any(w is not None and w.getRole() == pyatspi.ROLE_ALERT
                                    for w in app), "the alert closes")
    check(bool(gone), "the alert closes")
expect_name("A1 : ", "A1 : 0")

# D0 shows bit 0 of the selected cell; in write phase a press flips it.
d0_before = name_starting("D0 : ")
press("D0", "Alt+Maj+L")
expect_name("D0 : ", "D0 : 0" if d0_before == "D0 : 1" else "D0 : 1")

question_1 = next(n.name for n in descendants(frame) if n.getRole() == pyatspi.ROLE_NOTIFICATION)
press("valider")
expect_name("Question 1 : ", "Question 1 : mauvaise réponse")
question = wait_for(lambda: announced[-1] if announced else None, "the announcement")
live = next(n.name for n in descendants(frame) if n.getRole() == pyatspi.ROLE_NOTIFICATION)
check(bool(question) and question == live and question != question_1,
      "the next question is announced: %r" % question)
# Without a window manager nobody gives the window back the input focus the
# alert took: do it as one would, and see where the window's focus is.
subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Korvalo", "windowfocus",
                "--sync"], check=False, capture_output=True, timeout=10)
check(wait_for(lambda: focused_name() == "Réponse", "focus") is not None,
      "the focus is still in the answer box: %s" % focused_name())

print("%d passed, %d failed" % (1 if failures == 0 else 0, 1 if failures else 0))
sys.exit(1 if failures else 0)
