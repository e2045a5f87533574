"""Types the bench's shortcuts where a learner would, the focus in the answer
box, on a US QWERTY and then on a French AZERTY keyboard layout, and reads
what they did back through the accessibility bus: every address bit, W, every
data bit, R, the hint switch, a refused data bit and its dialog. Plain
typing still goes to the answer box, and Tab still moves between the answer
box and "valider" only."""
import subprocess

import pyatspi

from atspi_common import (alert_of, check, descendants, finish, find_window, focused_name,
                          name_starting, named, wait_for)

app, frame = find_window()
ANSWER = "Réponse"


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, capture_output=True, timeout=10)


def focus_window():
    # No window manager: give the window the input focus, as one would.
    xdotool("search", "--onlyvisible", "--name", "Korvalo", "windowfocus", "--sync")
    wait_for(lambda: focused_name(frame) is not None, timeout=5)


def key(chord):
    xdotool("key", "--clearmodifiers", chord)


def level(prefix):
    return name_starting(frame, prefix + " : ")


def expect_level(prefix, value, what):
    expected = "%s : %s" % (prefix, value)
    got = wait_for(lambda: level(prefix) == expected and expected, timeout=5)
    check(got == expected, "%s: reads %r (got %r)" % (what, expected, level(prefix)))


def flipped(value):
    return "0" if value.endswith("1") else "1"


def answer_text():
    box = named(frame, ANSWER)
    text = box.queryText()
    return text.getText(0, text.characterCount)


# Letters only, Alt+Shift held: the same meaning on both layouts.
address = {0: "m", 1: "n", 2: "b", 3: "v", 4: "c", 5: "x"}
data = {0: "l", 1: "k", 2: "j", 3: "h", 4: "g", 5: "f", 6: "d", 7: "s"}

focus_window()
check(focused_name(frame) == ANSWER, "the answer box has the focus at start")

for layout in ("us", "fr"):
    # No wait: the X server queues the program's keymap change before any key
    # typed after setxkbmap returns, and xdotool reads the new keymap itself.
    subprocess.run(["setxkbmap", layout], check=True, timeout=10)
    tag = "[%s]" % layout
    query = subprocess.run(["setxkbmap", "-query"], check=True, capture_output=True, text=True,
                           timeout=10).stdout
    check("layout:     %s" % layout in query, "%s the X server's layout is %s" % (tag, layout))

    # Plain letters are the answer box's.
    typed = "azqw" if layout == "us" else "qwaz"
    xdotool("type", "--delay", "20", typed)
    check(wait_for(lambda: answer_text() == typed, timeout=5) is not None,
          "%s plain typing goes to the answer box: %r" % (tag, answer_text()))

    # Address bits, in read phase: each shortcut flips its bit, twice restores it.
    for bit, letter in address.items():
        before = level("A%d" % bit).split(" : ")[1]
        key("alt+shift+" + letter)
        expect_level("A%d" % bit, flipped(before), "%s Alt+Shift+%s" % (tag, letter.upper()))
        key("alt+shift+" + letter)
        expect_level("A%d" % bit, before, "%s Alt+Shift+%s again" % (tag, letter.upper()))

    # A data bit in read phase is refused: the dialog shows, Enter closes it.
    key("alt+shift+l")
    alert = wait_for(lambda: alert_of(app), timeout=5)
    check(alert is not None, "%s Alt+Shift+L in read phase is refused" % tag)
    if alert is not None:
        key("Return")
        check(wait_for(lambda: alert_of(app) is None, timeout=5) is not None,
              "%s Enter closes the refusal" % tag)
    focus_window()

    key("alt+shift+w")
    expect_level("R/W", "0", "%s Alt+Shift+W" % tag)
    for bit, letter in data.items():
        before = level("D%d" % bit).split(" : ")[1]
        key("alt+shift+" + letter)
        expect_level("D%d" % bit, flipped(before), "%s Alt+Shift+%s" % (tag, letter.upper()))
        key("alt+shift+" + letter)
        expect_level("D%d" % bit, before, "%s Alt+Shift+%s again" % (tag, letter.upper()))
    key("alt+shift+r")
    expect_level("R/W", "1", "%s Alt+Shift+R" % tag)

    hints = named(frame, "Bulles de texte explicatif")
    key("alt+shift+e")
    check(wait_for(lambda: hints.getState().contains(pyatspi.STATE_CHECKED), timeout=5)
          is not None, "%s Alt+Shift+E turns the hints off" % tag)
    key("alt+shift+e")
    check(wait_for(lambda: not hints.getState().contains(pyatspi.STATE_CHECKED), timeout=5)
          is not None, "%s Alt+Shift+E turns them on again" % tag)

    check(answer_text() == typed, "%s the shortcuts left the answer alone: %r"
          % (tag, answer_text()))
    check(focused_name(frame) == ANSWER, "%s the focus stayed in the answer box: %s"
          % (tag, focused_name(frame)))

    # Tab goes from the answer box to "valider" and back: nothing else takes it.
    key("Tab")
    check(wait_for(lambda: focused_name(frame) == "valider", timeout=5) is not None,
          "%s Tab moves to valider" % tag)
    key("Tab")
    check(wait_for(lambda: focused_name(frame) == ANSWER, timeout=5) is not None,
          "%s Tab moves back to the answer box" % tag)
    key("ctrl+a")
    key("BackSpace")
    wait_for(lambda: answer_text() == "", timeout=5)

finish()
