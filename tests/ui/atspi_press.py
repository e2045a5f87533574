"""Works the window through the accessibility bus as a screen reader would:
presses A0, W, then A1 (refused: reads the alert, finds A2 and D1 dead
while it shows, closes it), D0 and "valider", and reads the names back after
each press.

Prints ok/FAIL lines; exits 1 on a failure. Runs under Debian's python3 with
python3-pyatspi, on the session's accessibility bus."""
import subprocess

import pyatspi

from atspi_common import (alert_of, check, descendants, finish, find_window, focused_name,
                          name_starting, named, wait_for)

app, frame = find_window()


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

focus_before = focused_name(frame)
check(focus_before == "Réponse", "the answer box has the focus: %s" % focus_before)


def press(name, expect_binding=None):
    node = named(frame, name)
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
    got = wait_for(lambda: name_starting(frame, prefix) == expected and expected)
    check(got == expected, "reads %r (got %r)" % (expected, name_starting(frame, prefix)))


press("A0", "Alt+Maj+M")
expect_name("A0 : ", "A0 : 1")
press("W", "Alt+Maj+W")
expect_name("R/W : ", "R/W : 0")
check(focused_name(frame) == "Réponse", "presses leave the focus in the answer box: %s"
      % focused_name(frame))

# A1 in write phase: refused with an alert.
d1_before = name_starting(frame, "D1 : ")
press("A1", "Alt+Maj+N")
alert = wait_for(lambda: alert_of(app))
check(alert is not None, "the refusal shows as an alert")
if alert is not None:
    texts = [alert.description] + [n.name for n in descendants(alert)]
    check(not any("\r" in t or "\n" in t for t in texts), "no line break is read: %r" % texts)
    check("Opération non autorisée. L'adresse ne doit pas changer au cours d'une phase "
          "d'écriture !" in texts, "the refusal reads as two sentences")
    # The dialog is modal for a screen reader too: while it shows, a press
    # does nothing. A2 would be refused with a second dialog, D1 flipped.
    press("A2")
    press("D1")
    ok = named(alert, "OK")
    check(ok is not None, "the alert has an OK button")
    if ok is not None:
        ok.queryAction().doAction(0)
    gone = wait_for(lambda: alert_of(app) is None)
    check(bool(gone), "the alert closes and no other is left: %s"
          % [w.name for w in app if w is not None and w.getRole() == pyatspi.ROLE_ALERT])
expect_name("A1 : ", "A1 : 0")
expect_name("A2 : ", "A2 : 0")
expect_name("D1 : ", d1_before)

# D0 shows bit 0 of the selected cell; in write phase a press flips it.
d0_before = name_starting(frame, "D0 : ")
press("D0", "Alt+Maj+L")
expect_name("D0 : ", "D0 : 0" if d0_before == "D0 : 1" else "D0 : 1")

question_1 = next(n.name for n in descendants(frame) if n.getRole() == pyatspi.ROLE_NOTIFICATION)
press("valider")
expect_name("Question 1 : ", "Question 1 : mauvaise réponse")
question = wait_for(lambda: announced[-1] if announced else None)
live = next(n.name for n in descendants(frame) if n.getRole() == pyatspi.ROLE_NOTIFICATION)
check(bool(question) and question == live and question != question_1,
      "the next question is announced: %r" % question)
# Without a window manager nobody gives the window back the input focus the
# alert took: do it as one would, and see where the window's focus is.
subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Korvalo", "windowfocus",
                "--sync"], check=False, capture_output=True, timeout=10)
check(wait_for(lambda: focused_name(frame) == "Réponse") is not None,
      "the focus is still in the answer box: %s" % focused_name(frame))

finish()
