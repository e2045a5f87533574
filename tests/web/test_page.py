"""The page in a real browser engine (MEMOIRES_ENGINE: chromium, firefox or
webkit). The program decides everything and its rules are tested on its
side (tests/window); here the page must draw the control table, carry out
each kind of call the program makes on its view (caption, colour,
transparency, visibility, down state, hint, progress, accessible name and
description, selection, edit text, window caption, refusal, announce,
timer), hand over each kind of event (click with its press count, tap,
press with button, keys and position, press without a pointer, shortcut,
the answer box's text), and run whole: the questionnaire to its result in
two languages, the focus, what a screen reader gets, both editions."""

import json
import unittest

import answers
from pagetest import (
    ADDRESS_LABELS,
    ALT,
    ARTIFACTS,
    AXE,
    CONTROL,
    DATA_LABELS,
    DATA_LEVELS,
    ENTER,
    ESCAPE,
    LEFT,
    PAGE,
    RIGHT,
    SHIFT,
    TAB,
    PageTest,
    served_site,
)

CAPTION = "Korvalo - Association simple de mémoires"
# The drawing's colours, the classic light values the program gives.
RED = "rgb(255, 0, 0)"
NAVY = "rgb(0, 0, 128)"
BTNFACE = "rgb(239, 239, 239)"
CREAM = "rgb(255, 251, 240)"
LIME = "rgb(0, 255, 0)"
# The program's blink: the chip selects hidden for the long interval,
# painted for the short one (milliseconds).
BLINK_LONG = 1000
BLINK_SHORT = 350


# Keeps the page's timers that are armed and have neither run nor been
# cleared (window.pendingTimers), so that a test waits for a timer of the
# page to have run rather than for a time. Installed once.
WATCH_TIMERS = """
if (!window.pendingTimers) {
    const set = window.setTimeout, clear = window.clearTimeout;
    window.pendingTimers = new Set();
    window.setTimeout = function (callback, delay, ...rest) {
        const id = set.call(window, (...args) => {
            pendingTimers.delete(id);
            callback(...args);
        }, delay, ...rest);
        pendingTimers.add(id);
        return id;
    };
    window.clearTimeout = function (id) {
        pendingTimers.delete(id);
        clear.call(window, id);
    };
}
"""


def wait_for_timers(test, message):
    """Waits until every timer of the page armed now (WATCH_TIMERS) has run
    or been cleared."""
    armed = test.js("return [...pendingTimers]")
    test.wait_for(
        lambda: test.js("return arguments[0].filter(id => pendingTimers.has(id)).length", armed) == 0,
        message,
    )


def cell(address):
    """The id of the cell at a system address, through its panel's order."""
    return (
        "document.getElementById(arguments[0] < 32 ? 'mem1data' : 'mem2data')"
        ".children[arguments[0] % 32].id"
    )


def control_table(test):
    """The program's control table as the page gets it, from a second copy
    of the program in the one file: by name, each row with its place in the
    window (a panel's children inside their panel); and the drawing's
    numbers (the layout's size...)."""
    rows, drawing = test.js(
        "return unpackProgram(document.getElementById('wasm').textContent.trim())"
        ".then(binary => createMemoires({wasmBinary: binary}))"
        ".then(m => [JSON.parse(m.controlTable()), JSON.parse(m.drawing())])"
    )
    def place(row):
        parent = place(rows[row["parent"]]) if row["parent"] >= 0 else (0, 0)
        return row["left"] + parent[0], row["top"] + parent[1]

    for row in rows:
        row["x"], row["y"] = place(row)
    return {row["name"]: row for row in rows}, drawing


class StartState(PageTest):
    def test_title_and_every_control_in_place(self):
        self.assertEqual(self.title(), CAPTION)
        # At scale 1, each control where the program's table puts it, and
        # of its size but for the labels, which take their text's.
        table, _ = control_table(self)
        for name in (
            "Label40", "a5", "validBtn", "repEdt", "ProgressBar2", "Shape73", "data100Lbl", "Shape17", "questionLbl"
        ):
            with self.subTest(control=name):
                row = table[name]
                rect = self.rect(name)
                self.assertEqual(rect[0:2], [row["x"], row["y"]])
                if row["kind"] != "label" or row["fixedSize"]:
                    self.assertEqual(rect[2:4], [row["width"], row["height"]])

    def test_fonts_ship_with_the_page(self):
        loaded = self.js(
            "return document.fonts.ready.then(() => [...document.fonts]"
            ".filter(f => f.status === 'loaded').map(f => f.family.replace(/\"/g, '') + ' ' + f.weight))"
        )
        self.assertCountEqual(loaded, ["Comic Neue 400", "Comic Neue 700", "Schematic Sans 700"])


class BenchClicks(PageTest):
    def test_a_click_and_what_the_program_redraws(self):
        # A0 moves the selection from the cell at 0 to the cell at 1: a
        # caption, two colours, the selection and a name change.
        first, second = (self.js(f"return {cell(a)}", a) for a in (0, 1))
        self.click(ADDRESS_LABELS[0])
        self.assertEqual(self.text("a0"), "1")
        self.assertEqual((self.background(first), self.background(second)), (NAVY, RED))
        self.assertEqual((self.attr(first, "aria-selected"), self.attr(second, "aria-selected")), ("false", "true"))
        self.assertTrue(self.engine.accessible("a0", "image", "A0 : 1"))

    def test_a_write_through_either_label_of_a_bit(self):
        self.click("w")
        self.assertEqual(self.text("rw"), "0")
        self.assertEqual((self.background("w"), self.background("r")), (RED, BTNFACE))
        # The level and the bit's name both take the click.
        for name in (DATA_LEVELS[0], DATA_LABELS[3]):
            self.click(name)
        self.assertEqual(self.data(), 0b00001001)
        self.assertEqual(self.text("data100Lbl"), "0 0 0 0  1 0 0 1")
        self.assertEqual(self.attr("data100Lbl", "aria-label"), "Mem1, case 00 : 0 0 0 0  1 0 0 1, sélectionnée")

    def test_a_tap_is_a_click(self):
        self.tap(ADDRESS_LABELS[1])
        self.wait_for(lambda: self.text("a1") == "1", "a tap on A1 did not set it")


class KeyboardAndPress(PageTest):
    def test_shortcuts_click_without_moving_the_focus(self):
        for key, name in [("M", "Label3"), ("X", "Label40"), ("R", "r")]:
            with self.subTest(key=key):
                self.assertEqual(self.attr(name, "aria-keyshortcuts"), f"Alt+Shift+{key}")
        self.keys(ALT, SHIFT, "m")
        self.assertEqual(self.text("a0"), "1")
        self.assertEqual(self.active(), "repEdt")
        self.assertEqual(self.value("repEdt"), "")
        self.keys(ALT, SHIFT, "w")  # write phase
        self.assertEqual(self.rw(), 0)
        self.keys(ALT, SHIFT, "m")  # an address bit while writing: refused
        self.assertTrue(self.refusal_open())
        self.assertEqual(self.attr("refusal", "role"), "alertdialog")
        self.assertEqual(
            self.text("refusalReading"),
            "Opération non autorisée. L'adresse ne doit pas changer au cours d'une phase d'écriture !",
        )
        self.keys(ALT, SHIFT, "r")  # the dialog holds the keys too
        self.assertEqual(self.rw(), 0)

    def test_a_press_without_a_pointer_is_the_programs_press(self):
        # A screen reader's press action reaches the page as a click with no
        # pointer behind it, which a script's click() also is.
        press = lambda name: self.js("document.getElementById(arguments[0]).click()", name)
        press("Label3")
        self.assertEqual(self.text("a0"), "1")
        press("textBtn")
        self.assertEqual(self.attr("textBtn", "aria-pressed"), "true")
        result = self.text("questionLbl")
        press("Shape74")  # a dot outside the correction mode: nothing
        self.assertEqual(self.text("questionLbl"), result)
        self.assertEqual(self.attr("questionLbl", "role"), "status")


class Refusals(PageTest):
    ADDRESS = "L`adresse ne doit pas changer au cours d`une phase d`écriture !"
    DATA = "Le bus de données ne peut être modifié en phase de lecture !"
    CASES = [
        # what to do first, the refused click, the level it must leave alone,
        # its second line, how to close
        ("w", "Label3", "a0", ADDRESS, ENTER),
        (None, "d2", "d2", DATA, ESCAPE),
        (None, "Label121", "d5", DATA, "refusalOk"),
        (None, "Label116", "d0", DATA, "close()"),  # closed some other way
    ]

    def test_refused_clicks(self):
        for first, refused, level, second_line, close in self.CASES:
            with self.subTest(click=refused):
                if first:
                    self.click(first)
                before = self.text(level), self.text("questionLbl"), self.levels()
                self.click(refused)
                self.assertTrue(self.refusal_open())
                self.assertEqual(self.text("refusalTitle"), "Erreur")
                self.assertEqual(self.text("refusalMessage"), "Opération non autorisée :\n" + second_line)
                self.assertEqual(self.text("refusalOk"), "OK")
                self.assertEqual(
                    self.text("refusalReading"), "Opération non autorisée. " + second_line.replace("`", "'")
                )
                self.assertEqual(self.active(), "refusalOk")
                # The page beneath takes no click while the dialog is open.
                left, top, _, _ = self.rect("Label4")
                self.click_at(left + 4, top + 4)
                self.assertEqual(self.text("a1"), "0")
                if close == "refusalOk":
                    self.click(close)
                elif close == "close()":
                    self.js("document.getElementById('refusal').close()")
                else:
                    self.keys(close)
                self.wait_for(lambda: not self.refusal_open(), f"{close!r} left the dialog open")
                self.assertEqual((self.text(level), self.text("questionLbl"), self.levels()), before)
                self.click("r")

    def test_ok_gives_the_clicks_back_at_once(self):
        # OK, then a click in the same turn of the page, before the
        # dialog's close event: the click counts.
        self.click("d2")
        self.assertTrue(self.refusal_open())
        self.js("document.getElementById('refusalOk').click(); document.getElementById('Label3').click()")
        self.assertFalse(self.refusal_open())
        self.assertEqual(self.address(), 1)

    def test_the_dialog_and_the_program_agree_when_a_refusal_follows_ok(self):
        # OK, then at once a click refused again: the dialog opens again
        # before the first one's close event comes, and that event leaves
        # the program refusing while the dialog shows.
        self.click("w")
        self.click("Label3")
        self.js(
            "window.closes = 0;"
            "document.getElementById('refusal').addEventListener('close', () => ++closes);"
            "document.getElementById('refusalOk').click(); document.getElementById('Label3').click()"
        )
        self.wait_for(lambda: self.js("return closes") >= 1, "the first refusal's close event never came")
        self.assertTrue(self.refusal_open())
        self.js("document.getElementById('r').click()")  # a screen reader's press under the dialog
        self.assertEqual(self.rw(), 0)
        self.keys(ESCAPE)
        self.wait_for(lambda: not self.refusal_open(), "Escape left the dialog open")
        self.click("r")
        self.assertEqual(self.rw(), 1)

    def test_the_blink_goes_on_behind_the_dialog(self):
        self.click("w")
        self.click("Label3")
        self.assertTrue(self.refusal_open())
        first = self.has_class("dec1", "transparent")
        self.wait_for(
            lambda: self.has_class("dec1", "transparent") != first, "the chip selects stopped blinking"
        )
        self.assertTrue(self.refusal_open())


class Blink(PageTest):
    def test_the_timer_runs_at_the_programs_intervals(self):
        # Each flip of the chip selects, and each timer the page arms, with
        # the state the chip selects are in at that moment.
        self.js(
            "const state = () => ['dec1', 'dec2'].map(id =>"
            " document.getElementById(id).classList.contains('transparent'));"
            "window.flips = []; window.arms = [];"
            "new MutationObserver(() => flips.push(state()))"
            ".observe(document.getElementById('dec1'), {attributes: true, attributeFilter: ['class']});"
            "const set = window.setTimeout, callbacks = [];"
            "window.setTimeout = function (callback, delay, ...rest) {"
            "  if (!callbacks.includes(callback)) callbacks.push(callback);"
            "  arms.push([callbacks.indexOf(callback), delay, ...state()]);"
            "  return set.call(window, callback, delay, ...rest);"
            "};"
        )
        count = lambda: self.js("return [flips.length, arms.length]")
        self.wait_for(lambda: min(count()) >= 4, "the chip selects did not blink four times", timeout=15)
        flips = self.js("return flips")
        # Both chip selects together, hidden and painted in turn.
        for (was, was2), (now, now2) in zip(flips, flips[1:]):
            self.assertEqual(now, now2)
            self.assertNotEqual(was, now)
        # Each tick re-arms the timer with the program's interval: the long
        # one once hidden, the short one once painted. The timer is that
        # one: the callback armed most often (a balloon's timer may come between).
        arms = self.js("return arms")
        tick = max({arm[0] for arm in arms}, key=lambda callback: sum(arm[0] == callback for arm in arms))
        ticks = [arm for arm in arms if arm[0] == tick]
        self.assertGreaterEqual(len(ticks), 4)
        for _, delay, hidden, hidden2 in ticks:
            self.assertEqual(hidden, hidden2)
            self.assertEqual(delay, BLINK_LONG if hidden else BLINK_SHORT)


    # Pending timers the page armed with a blink's interval from now on
    # (window.blinkTimers): the blink's own once it has ticked.
    WATCH_BLINK = f"""
    const set = window.setTimeout, clear = window.clearTimeout;
    window.blinkTimers = new Set();
    window.setTimeout = function (callback, delay, ...rest) {{
        const id = set.call(window, (...args) => {{
            blinkTimers.delete(id);
            callback(...args);
        }}, delay, ...rest);
        if (delay === {BLINK_LONG} || delay === {BLINK_SHORT}) blinkTimers.add(id);
        return id;
    }};
    window.clearTimeout = function (id) {{
        blinkTimers.delete(id);
        clear.call(window, id);
    }};
    """

    def painted(self, selected):
        """Both chip selects steady in the blink's painted phase: the
        selected chip's red, the other in the window's colour."""
        self.assertFalse(self.has_class("dec1", "transparent"))
        self.assertFalse(self.has_class("dec2", "transparent"))
        colours = (RED, BTNFACE) if selected == "dec1" else (BTNFACE, RED)
        self.assertEqual((self.background("dec1"), self.background("dec2")), colours)

    def test_a_key_and_a_click_stop_the_blink_and_start_it_again(self):
        for name, reading in [("dec1", "CS de Mem1 : 0"), ("dec2", "CS de Mem2 : 1")]:
            with self.subTest(control=name):
                self.assertEqual(self.attr(name, "aria-keyshortcuts"), "Alt+Shift+P")
                self.assertTrue(self.engine.accessible(name, "button", reading))
        self.js(self.WATCH_BLINK)
        self.wait_for(lambda: self.js("return blinkTimers.size") == 1, "the blink did not tick", timeout=5)
        ways = [
            ("the key, then a click on dec2", lambda: self.keys(ALT, SHIFT, "p"), lambda: self.click("dec2")),
            ("a click on dec1, then the key", lambda: self.click("dec1"), lambda: self.keys(ALT, SHIFT, "p")),
        ]
        for way, stop, start in ways:
            with self.subTest(way=way):
                stop()
                self.assertEqual(self.js("return blinkTimers.size"), 0)
                self.painted("dec1")
                self.click("Label40")  # A5: the steady levels follow
                self.painted("dec2")
                self.keys(ALT, SHIFT, "x")  # A5 back (a second click there could be a double click)
                self.painted("dec1")
                start()
                self.assertEqual(self.js("return blinkTimers.size"), 1)
                self.wait_for(lambda: self.has_class("dec1", "transparent"), "the blink did not start again")
                self.assertTrue(self.has_class("dec2", "transparent"))
                self.assertEqual(self.active(), "repEdt")

    def test_less_motion_holds_the_levels_steady(self):
        # Asked for at start: over a whole period of the blink, nothing
        # flips and no timer of a blink's interval is armed.
        self.skip_unless("reduced_motion")
        self.engine.reduce_motion(True)
        self.addCleanup(self.engine.reduce_motion, False)
        self.reload()
        self.painted("dec1")
        flips, armed = self.js(
            "const flips = [];"
            "const watch = new MutationObserver(records => flips.push(...records.map(r => r.target.id)));"
            "for (const id of ['dec1', 'dec2'])"
            "  watch.observe(document.getElementById(id), {attributes: true, attributeFilter: ['class']});"
            "const armed = [];"
            "const set = window.setTimeout;"
            "window.setTimeout = function (callback, delay, ...rest) {"
            "  armed.push(delay);"
            "  return set.call(window, callback, delay, ...rest);"
            "};"
            "return new Promise(done => set.call(window, () => {"
            "  watch.disconnect(); window.setTimeout = set; done([flips, armed]);"
            f"}}, {BLINK_LONG + BLINK_SHORT}));"
        )
        self.assertEqual(flips, [])
        self.assertEqual([delay for delay in armed if delay in (BLINK_LONG, BLINK_SHORT)], [])
        self.click("Label40")
        self.painted("dec2")
        # The wish withdrawn, the blink starts again.
        self.engine.reduce_motion(False)
        self.wait_for(lambda: self.has_class("dec1", "transparent"), "the blink did not start again")


class Runs(PageTest):
    """Goes through the 42 questions as a learner would."""

    def start_cells(self):
        texts = self.js(
            "return [...document.querySelectorAll('#mem1data > *, #mem2data > *')].map(e => e.textContent)"
        )
        return {address: answers.cell_value(text) for address, text in enumerate(texts)}

    def run_through(self, wrong=()):
        cells = self.start_cells()
        for k in range(1, 43):
            dots_before = self.dot_colours()
            answers.answer(self, k, k not in wrong, cells)
            self.assertEqual(self.dot_colours()[k - 1], RED if k in wrong else LIME, f"question {k}")
            self.assertEqual(self.dot_colours()[k:], dots_before[k:])

    def dot_colours(self):
        return self.js(
            "return [...document.getElementById('scorePanl').children]"
            ".filter(e => e.dataset.row).map(e => getComputedStyle(e).backgroundColor)"
        )


class Questionnaire(Runs):
    def test_an_answer_moves_the_questionnaire_on(self):
        first = self.text("questionLbl")
        self.type_answer("5")
        self.validate()
        self.assertEqual(self.dot_colours()[:2], [LIME, CREAM])
        self.assertEqual(self.attr("ProgressBar2", "aria-valuenow"), "1")
        fill = self.js("return document.getElementById('ProgressBar2').firstChild.getBoundingClientRect().width")
        self.assertEqual(fill, 336 // 42)  # one block of the inner 336 pixels
        self.assertEqual(self.value("repEdt"), "")
        self.assertNotEqual(self.text("questionLbl"), first)
        self.assertTrue(self.text("questionLbl"))
        self.assertEqual(self.attr("Shape73", "aria-label").split(" : ")[0], "Question 1")

    def test_a_perfect_run(self):
        self.run_through()
        self.assertEqual(self.text("questionLbl"), "Votre résultat : 100 %")
        self.assertEqual(self.attr("ProgressBar2", "aria-valuenow"), "42")
        self.assertEqual(self.attr("Shape112", "aria-label").split(" : ")[0], "Question 42")
        self.assertFalse(self.shown("repEdt"))
        self.assertFalse(self.shown("validBtn"))
        fill = self.js("return document.getElementById('ProgressBar2').firstChild.getBoundingClientRect().width")
        self.assertEqual(fill, 336)

    def test_enter_in_the_answer_box_presses_nothing(self):
        self.type_answer("5")
        self.keys(ENTER)
        self.assertEqual(self.dot_colours()[0], CREAM)
        self.assertTrue(self.text("questionLbl").startswith("Indiquer, ci-dessous,  le nombre"))
        self.keys(TAB)
        self.keys(ENTER)  # the button itself takes Enter
        self.wait_for(lambda: self.dot_colours()[0] == LIME, "Enter on valider did not validate")


class ResultInFrench(Runs):
    lang = "fr-FR"
    separator = ","
    WRONG = (2, 14, 16, 29, 33, 38, 42)  # 35 good out of 42: 83.3 %

    def test_the_result_uses_the_language_separator(self):
        self.run_through(self.WRONG)
        self.assertEqual(self.text("questionLbl"), f"Votre résultat : 83{self.separator}3 %")
        self.correction_mode()

    def correction_mode(self):
        # Dots do nothing before the correction mode.
        result = self.text("questionLbl")
        self.click("Shape74")
        self.assertEqual(self.text("questionLbl"), result)
        # The gesture is Shift with the left button on the bar's right end,
        # Ctrl allowed: the page hands over the button, the keys and the
        # place, and nothing else counts.
        names = {SHIFT: "Shift", CONTROL: "Ctrl", LEFT: "left", RIGHT: "right"}
        for keys, x, button in [((SHIFT,), 300, LEFT), ((), 330, LEFT), ((SHIFT,), 330, RIGHT)]:
            with self.subTest(keys="+".join(names[k] for k in keys), x=x, button=names[button]):
                if button != LEFT:
                    self.skip_unless("other_buttons")
                self.press_bar(keys, x, button)
                self.assertEqual(self.title(), CAPTION)
        self.press_bar((SHIFT, CONTROL), 330, LEFT)
        self.assertEqual(self.title(), CAPTION + " *** correction finale ***")
        # A screen reader's press on a dot reopens its question too.
        self.js("document.getElementById('Shape75').click()")  # dot 3
        self.assertIn("capacité", self.text("questionLbl"))
        # A red dot reopens its question; answered right, it turns green.
        self.click("Shape74")  # dot 2
        self.assertTrue(self.shown("repEdt"))
        self.assertIn("bits", self.text("questionLbl"))
        answers.answer(self, 2, True, {})
        self.assertEqual(self.dot_colours()[1], LIME)
        self.assertEqual(self.attr("ProgressBar2", "aria-valuenow"), "36")

    def press_bar(self, keys, x, button):
        """A press at `x` layout pixels into the progress bar."""
        left, top, _, height = self.rect("ProgressBar2")
        self.click_at(left + x, top + height / 2, button=button, keys=keys)


class ResultInEnglish(ResultInFrench):
    lang = "en-US"
    separator = "."


class Hints(PageTest):
    def balloon(self):
        return self.js(
            "const b = document.getElementById('balloon');"
            "return b.classList.contains('hidden') ? '' : b.textContent"
        )

    def balloon_after_rest(self, name, expected):
        """Rests the pointer on `name`: the balloon must come to read
        `expected`, or with "" stay away once the page's own delay is over
        (every timer the page had armed once the pointer came to rest has
        run)."""
        self.js(WATCH_TIMERS)
        self.hover(name)
        if expected:
            self.wait_for(lambda: self.balloon() == expected, f"{name}: no balloon {expected!r}")
        else:
            wait_for_timers(self, f"{name}: the page's timers did not run")
            self.assertEqual(self.balloon(), "", name)

    def test_a_balloon_shows_what_the_program_says(self):
        for name, balloon in [
            ("Label3", "bit 0 du bus d'adresse"),
            ("ad101Lbl", "numéros de cases mémoire de Mem1"),  # its panel's
            ("Label1", ""),
        ]:
            with self.subTest(hover=name):
                self.balloon_after_rest(name, balloon)

    def test_a_new_hint_shows_at_once(self):
        # The pointer rests on the hint button while its shortcut switches
        # the hints off: the balloon, the down state and the description
        # follow.
        self.balloon_after_rest("textBtn", "cacher les bulles de texte explicatif")
        description = self.attr("textBtn", "aria-description")
        self.keys(ALT, SHIFT, "e")
        self.wait_for(
            lambda: self.balloon() == "Montrer les bulles de texte explicatif", "the balloon kept the old hint"
        )
        self.assertEqual(self.attr("textBtn", "aria-pressed"), "true")
        self.assertTrue(self.has_class("textBtn", "down"))
        self.assertNotEqual(self.attr("textBtn", "aria-description"), description)
        self.assertIn("montrer les bulles", self.attr("textBtn", "aria-description").lower())
        self.balloon_after_rest("Label3", "")


class Focus(PageTest):
    def test_only_the_answer_box_and_its_button_take_the_focus(self):
        tabbable = self.js(
            "return [...document.querySelectorAll('[data-row]')].filter(e => e.tabIndex >= 0).map(e => e.id)"
        )
        self.assertEqual(tabbable, ["repEdt", "validBtn"])
        self.assertEqual(self.active(), "repEdt")
        self.keys(TAB)
        self.assertEqual(self.active(), "validBtn")
        self.keys(SHIFT, TAB)
        self.assertEqual(self.active(), "repEdt")
        # Clicking the schematic leaves the focus in the box.
        for name in ("Label3", "textBtn", "Shape73", "ProgressBar2", "questionLbl"):
            self.click(name)
            self.assertEqual(self.active(), "repEdt", name)


class Accessibility(PageTest):
    CONTROLS = [
        # id, role, name, description
        ("Label3", "button", "A0", "bit 0 du bus d'adresse"),
        ("Label40", "button", "A5", "bit 5 du bus d'adresse"),
        ("d0", "button", "D0 : 0", "niveau logique de D0"),
        ("Label116", "button", "D0", "bit 0 du bus de données"),
        ("r", "button", "R", "Bit de sélection lecture écriture. R=Read (lecture)"),
        ("w", "button", "W", "Bit de sélection lecture écriture. W=Write (écriture)"),
        ("textBtn", "button", "Bulles de texte explicatif", "cacher les bulles de texte explicatif"),
        ("Shape73", "button", "Question 1 : sans réponse", None),
        ("validBtn", "button", "valider", "valide la réponse"),
        ("repEdt", "textbox", "Réponse", "zone où taper la réponse à la question"),
        ("a0", "image", "A0 : 0", "niveau logique de A0"),
        ("questionLbl", "status", None, None),
        ("ProgressBar2", "progressbar", "Bonnes réponses", None),
        ("data100Lbl", "option", "Mem1, case 00 : 0 0 0 0  0 0 0 0, sélectionnée", None),
        ("mem1data", "listbox", "Mem1, contenu des cases", "les 32 cases de 8 bits de Mem1"),
    ]

    def test_roles_and_names(self):
        for name, role, reading, _ in self.CONTROLS:
            with self.subTest(control=name):
                if reading is None:  # named by what it shows
                    reading = self.text(name)
                self.assertTrue(
                    self.engine.accessible(name, role, reading), f"{name} is no {role} named {reading!r}"
                )
                # Pressable, yet out of the Tab order: only two controls are in it.
                if role == "button" and name != "validBtn":
                    self.assertEqual(self.attr(name, "tabindex"), "-1")

    def test_descriptions_and_states(self):
        self.skip_unless("ax_node")
        for name, _, _, description in self.CONTROLS:
            if description is not None:
                with self.subTest(control=name):
                    self.assertEqual(self.engine.ax_node(name)["description"], description)
        self.assertEqual(self.engine.ax_node("data100Lbl").get("selected"), True)
        self.click("Label3")
        self.assertEqual(self.engine.ax_node("data100Lbl").get("selected"), False)
        self.assertEqual(self.engine.ax_node("data101Lbl").get("selected"), True)
        self.click("textBtn")
        self.assertEqual(self.engine.ax_node("textBtn").get("pressed"), "true")

    def test_wires_are_hidden(self):
        self.skip_unless("ax_node")
        for name in ("Shape1", "Shape5", "Shape14", "Shape65", "Shape67"):
            with self.subTest(wire=name):
                self.assertTrue(self.engine.ax_node(name)["ignored"])


# The audit: axe-core from the page tests' lock file (scorm/), run on the
# page as it stands, by the success criteria of WCAG 2.0, 2.1 and 2.2 at
# levels A and AA, and the rules on landmarks and headings besides.
AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"]
AXE_RULES = ["landmark-one-main", "region", "page-has-heading-one", "heading-order"]
# Each violation's nodes, with what the exceptions are checked by: whether
# the node is a control of the drawing, and the selected memory cell.
RUN_AXE = """
const [tags, rules] = arguments;
const options = {
    runOnly: {type: "tag", values: tags},
    rules: Object.fromEntries(rules.map(rule => [rule, {enabled: true}])),
    resultTypes: ["violations"],
};
return axe.run(document, options).then(results => results.violations.map(violation => ({
    rule: violation.id,
    nodes: violation.nodes.map(node => {
        const element = document.querySelector(node.target[0]);
        return {
            target: node.target.join(" "),
            drawn: !!element && element.hasAttribute("data-row"),
            selected: !!element && element.getAttribute("aria-selected") === "true",
        };
    }),
})));
"""


class Audit(PageTest):
    """axe-core on the page at start, with a refusal open and at the
    result. Two exceptions, each held to its nodes: the selected cell's
    white on red (the program's own colours), and, where an engine counts
    it, the size of the drawing's controls, fixed by the layout."""

    def audit(self, state):
        if not self.js("return typeof axe === 'object'"):
            self.js(AXE.read_text(encoding="utf-8") + "\nreturn null;")
        violations = self.js(RUN_AXE, AXE_TAGS, AXE_RULES)
        (ARTIFACTS / f"axe-{self.engine.name}-{state}.json").write_text(json.dumps(violations, indent=1))
        exceptions = {
            "color-contrast": ("the selected cell", lambda node: node["selected"]),
            "target-size": ("a control of the drawing", lambda node: node["drawn"]),
        }
        for violation in violations:
            rule = violation["rule"]
            with self.subTest(state=state, rule=rule):
                self.assertIn(rule, exceptions, violation["nodes"])
                what, allowed = exceptions[rule]
                others = [node["target"] for node in violation["nodes"] if not allowed(node)]
                self.assertEqual(others, [], f"{rule} on more than {what}")

    def test_at_start(self):
        self.audit("start")

    def test_with_a_refusal_open(self):
        self.click("d2")
        self.assertTrue(self.refusal_open())
        self.audit("refusal")

    def test_at_the_result(self):
        self.js("for (let k = 0; k < 42; ++k) document.getElementById('validBtn').click()")
        self.assertEqual(self.text("questionLbl"), "Votre résultat : 0 %")
        self.audit("result")

    def test_one_main_and_a_heading_that_draws_nothing(self):
        # Everything the page shows is in main, the heading first: the
        # window's caption, read and not painted, and the caption still
        # once the correction mode adds to it.
        outside = self.js(
            "return [...document.body.children].filter(e => e.tagName !== 'MAIN' && e.tagName !== 'SCRIPT')"
            ".map(e => e.id || e.tagName)"
        )
        self.assertEqual(outside, [])
        self.assertEqual(self.js("return document.querySelector('main').firstElementChild.id"), "caption")
        self.assertTrue(self.engine.accessible("caption", "heading", CAPTION))
        _, _, width, height = self.rect("caption")
        self.assertLessEqual(width, 1)
        self.assertLessEqual(height, 1)
        self.js("for (let k = 0; k < 42; ++k) document.getElementById('validBtn').click()")
        left, top, width, height = self.rect("ProgressBar2")
        self.click_at(left + width - 4, top + height / 2, keys=(SHIFT,))
        self.assertEqual(self.text("caption"), CAPTION + " *** correction finale ***")


class Zoom(PageTest):
    def window_box(self):
        """The window's box in CSS pixels, its width in device pixels, and
        how far the page scrolls across and down."""
        return self.js(
            "const r = document.getElementById('window').getBoundingClientRect();"
            "const page = document.documentElement;"
            "return [r.width, r.height, r.width * devicePixelRatio,"
            " page.scrollWidth - innerWidth, page.scrollHeight - innerHeight]"
        )

    def test_zoom_enlarges_the_window_and_the_page_scrolls(self):
        self.skip_unless("zoom")
        width, height, device_width, across, down = self.window_box()
        self.assertLessEqual((across, down), (0, 0))  # at 100 % it fits
        for factor in (2, 1.5):
            with self.subTest(zoom=factor):
                self.engine.zoom(factor)
                self.wait_for(
                    lambda: abs(self.js("return devicePixelRatio") - factor) < 1e-6, "the zoom did not take"
                )
                zoomed = self.window_box()
                self.assertAlmostEqual(zoomed[2], device_width * factor, delta=1)
                self.assertGreater(max(zoomed[3:]), 0)
                # What shows beyond the viewport is there to scroll to and click.
                self.js("document.getElementById('Label3').scrollIntoView({block: 'center', inline: 'center'})")
                before = self.text("a0")
                self.click("Label3")
                self.assertNotEqual(self.text("a0"), before)
        self.engine.zoom(1)
        self.wait_for(lambda: self.js("return devicePixelRatio") == 1, "the zoom did not come back")
        self.assertEqual(self.window_box(), [width, height, device_width, across, down])


class Editions(PageTest):
    def within_policy(self):
        with self.subTest(check="no breach of the content security policy"):
            self.skip_unless("policy_watch")
            self.assertEqual(self.js("return window.violations"), [])

    def test_the_one_file_runs_from_disk_within_its_policy(self):
        self.assertTrue(self.js("return location.href").startswith("file://"))
        self.assertEqual(self.js("return performance.getEntriesByType('resource').length"), 0)
        self.click("Label3")
        self.assertEqual(self.text("a0"), "1")
        self.within_policy()

    def test_the_site_loads_only_its_own_files(self):
        with served_site() as url:
            self.load(url)
            resources = self.js("return performance.getEntriesByType('resource').map(e => e.name)")
            self.assertTrue(resources)
            for resource in resources:
                self.assertTrue(resource.startswith(url), resource)
            self.click("Label3")
            self.assertEqual(self.text("a0"), "1")
            self.within_policy()

    def test_the_console_stays_quiet(self):
        # Loading either edition, clicking, a refusal and its dialog: not
        # one error or warning.
        self.skip_unless("console")
        with served_site() as url:
            for page in (PAGE.as_uri(), url):
                with self.subTest(page=page):
                    self.engine.console()
                    self.load(page)
                    self.click("w")
                    self.click("Label3")
                    self.keys(ESCAPE)
                    self.wait_for(lambda: not self.refusal_open(), "the refusal stayed open")
                    noise = [e for e in self.engine.console() if e[0] in ("error", "warning")]
                    self.assertEqual(noise, [])

    def test_the_layout_scales_with_the_viewport(self):
        # Twice the size on a wide screen; a phone held upright, whose
        # viewport the 792-px layout must not widen.
        table, drawing = control_table(self)
        layout_width, layout_height = drawing["layoutWidth"], drawing["layoutHeight"]
        button = table["validBtn"]
        for width, height, mobile in [(2 * layout_width, 1300, False), (480, 800, True)]:
            with self.subTest(viewport=(width, height)):
                self.engine.set_viewport(width, height, mobile)
                self.reload()
                k = min(width / layout_width, height / layout_height)
                left, top = (width - layout_width * k) / 2, (height - layout_height * k) / 2
                got = self.rect("validBtn") + [self.js("return innerWidth")]
                expected = [
                    left + button["x"] * k,
                    top + button["y"] * k,
                    button["width"] * k,
                    button["height"] * k,
                    width,
                ]
                for value, want in zip(got, expected):
                    self.assertAlmostEqual(value, want, delta=0.05)  # float transforms
                self.click("Label3")  # clicks land where the controls show
                self.assertEqual(self.text("a0"), "1")
                # A mouse's browser: no advice to turn the screen.
                self.assertFalse(self.shown("turnDevice"))


if __name__ == "__main__":
    unittest.main()
