"""Fingers on a touch screen: a tap goes to the control drawn where it lands,
or from the window's face to the nearest control that takes a click within
reach; quick taps on two neighbouring bits are two clicks; the mouse keeps
the desktop's behaviour. And on a touch screen held upright and narrow, a
line above the window suggests turning it."""

import functools
import json
import unittest

import browsers
from pagetest import ADDRESS_LABELS, DATA_LABELS, DATA_LEVELS, ENGINE, FACTS, LAYOUT, PAGE, PageTest

# What takes a click or a press: the bits, R and W, the two buttons, the
# score dots and the progress bar.
CLICKED = ADDRESS_LABELS + DATA_LEVELS + DATA_LABELS + ["r", "w", "validBtn", "textBtn"]
PRESSED = ["ProgressBar2"] + [f"Shape{n}" for n in [*range(73, 89), 71, 72, *range(89, 113)]]

# Safari on an iPhone or an iPad sends a tap's mouse events and click only
# to an element it deems clickable: a link or a form control, or one with
# one of these listeners on it or on an ancestor below the body, or a
# pointer cursor there (which the window never shows).
FORM_CONTROLS = {"A", "BUTTON", "INPUT", "SELECT", "TEXTAREA"}
MOUSE_LISTENERS = {"click", "mousedown", "mouseup"}

# The element `name` and its ancestors below the body, each as its tag and
# its computed cursor.
CHAIN = """
const chain = [];
for (let e = document.getElementById(arguments[0]); e && e !== document.body; e = e.parentElement) {
    chain.push([e.tagName, getComputedStyle(e).cursor]);
}
return chain;
"""


class Taps(PageTest):
    # A phone held sideways: the drawing at about two thirds of its size.
    size = (844, 390)

    # Where a finger lands, and the address bits it must flip: beside a
    # control (its name, a side, CSS pixels off its edge) or on its centre.
    CASES = [
        ("beside A1, to its left", ("Label4", "left", 4), 0b000010),
        ("between A0 and A1, nearer A0", ("Label3", "below", 1), 0b000001),
        ("between A0 and A1, nearer A1", ("Label4", "above", 1), 0b000010),
        ("on A1's level, which takes no click", ("a1", "centre", 0), 0),
        ("beside A1's level, nearer it than A1", ("a1", "left", 1), 0),
        ("below A5, within reach", ("Label40", "below", 20), 0b100000),
        ("below A5, out of reach", ("Label40", "below", 30), 0),
    ]

    def setUp(self):
        super().setUp()
        self.count_clicks()

    def count_clicks(self):
        """Counts the clicks the browser makes, after the page's own
        handler has had each."""
        self.js("window.clicks = 0; addEventListener('click', () => ++clicks)")

    def point(self, name, side, apart):
        """The point about `apart` CSS pixels off `name`'s drawn box on
        `side`, across from its middle, or its centre, in whole pixels;
        checks that what lies there is the window's face (or the control
        itself, for its centre)."""
        x, y, on = self.js(
            "const [name, side, apart] = arguments;"
            "const r = document.getElementById(name).getBoundingClientRect();"
            "const x = Math.round({left: r.left - apart, right: r.right + apart}[side] ?? (r.left + r.right) / 2);"
            "const y = Math.round({above: r.top - apart, below: r.bottom + apart}[side] ?? (r.top + r.bottom) / 2);"
            "const hit = document.elementFromPoint(x, y);"
            "return [x, y, hit && (hit.id || hit.tagName)];",
            name,
            side,
            apart,
        )
        self.assertEqual(on, name if side == "centre" else "window", f"{apart} px {side} of {name}")
        return x, y

    def fingers(self):
        """This engine's touch inputs: its own touch actions, and in
        Chromium its touch emulation too."""
        self.skip_unless("touch")
        ways = {"touch actions": functools.partial(browsers.Engine.tap, self.engine)}
        if self.engine.name == "chromium":
            ways["touch emulation"] = self.engine.tap
        return ways

    def wait_for_clicks(self, count):
        self.wait_for(lambda: self.js("return clicks") >= count, f"no {count} clicks came")

    def test_a_tap_goes_to_the_control_it_lands_on_or_beside(self):
        for way, tap in self.fingers().items():
            for what, (name, side, apart), flipped in self.CASES:
                with self.subTest(way=way, tap=what):
                    self.load(PAGE.as_uri())
                    self.count_clicks()
                    tap(*self.point(name, side, apart))
                    self.wait_for_clicks(1)
                    self.assertEqual(self.address(), flipped)

    def test_quick_taps_on_two_neighbouring_bits_are_two_clicks(self):
        # Chromium counts the second tap as the second press of a double
        # click, by where it lands; the page counts by control.
        for way, tap in self.fingers().items():
            with self.subTest(way=way):
                self.load(PAGE.as_uri())
                self.count_clicks()
                tap(*self.point("Label3", "centre", 0))
                tap(*self.point("Label4", "centre", 0))
                self.wait_for_clicks(2)
                self.assertEqual(self.address(), 0b000011)

    def test_a_tap_on_an_ipad_reaches_every_control_that_takes_a_click_or_a_press(self):
        # Read as Safari reads it, through Chromium's DevTools protocol:
        # the listeners on each control and on its ancestors below the body.
        if self.engine.name != "chromium":
            self.skipTest(f"{self.engine.name}: only Chromium's protocol lists an element's listeners")
        cdp = self.engine.driver.execute_cdp_cmd
        self.maxDiff = None

        def listeners(name, up):
            expression = (
                f"(() => {{ let e = document.getElementById({name!r});"
                f" for (let i = 0; i < {up}; ++i) e = e.parentElement; return e; }})()"
            )
            node = cdp("Runtime.evaluate", {"expression": expression})["result"]["objectId"]
            found = cdp("DOMDebugger.getEventListeners", {"objectId": node, "depth": 0})["listeners"]
            return {listener["type"] for listener in found}

        unreached, pointing = [], []
        for name in CLICKED + PRESSED:
            chain = self.js(CHAIN, name)
            self.assertTrue(chain, f"no {name} on the page")
            clickable = any(
                tag in FORM_CONTROLS or listeners(name, up) & MOUSE_LISTENERS for up, (tag, _) in enumerate(chain)
            )
            if not clickable:
                unreached.append(name)
            if any(cursor == "pointer" for _, cursor in chain):
                pointing.append(name)
        self.assertEqual(unreached, [], "no click, mousedown or mouseup listener on these or above them")
        self.assertEqual(pointing, [], "a pointer cursor on these or above them")

    def test_the_mouse_beside_a_bit_clicks_nothing(self):
        self.click_at(*self.point("Label4", "left", 5))
        self.wait_for_clicks(1)
        self.assertEqual(self.address(), 0)


class UprightPhone(PageTest):
    """A touch screen's browser (a coarse pointer), where the engine can be
    one."""

    size = (390, 844)

    @classmethod
    def setUpClass(cls):
        lacks = browsers.ENGINES[ENGINE].lacks
        if "coarse_pointer" in lacks:
            raise unittest.SkipTest(f"{ENGINE}: {lacks['coarse_pointer']}")
        cls.engine = browsers.start(ENGINE, cls.lang, cls.size, coarse_pointer=True)
        cls.addClassCleanup(cls.engine.quit)

    def setUp(self):
        self.engine.set_viewport(*self.size, mobile=True)
        self.load(PAGE.as_uri())

    def line(self):
        """The line's text when it shows, else None."""
        return self.text("turnDevice") if self.shown("turnDevice") else None

    def test_upright_a_line_above_the_window_says_to_turn_it_until_it_is_turned(self):
        advice = json.loads(FACTS.read_text(encoding="utf-8"))["turnDevice"]
        self.assertEqual(self.line(), advice)
        # Above the window, within the screen, and the window still works.
        _, line_top, _, line_height = self.rect("turnDevice")
        _, window_top, _, _ = self.rect("window")
        self.assertGreaterEqual(line_top, 0)
        self.assertLessEqual(line_top + line_height, window_top + 0.5)  # laid out to sub-pixels
        self.click("Label3")
        self.assertEqual(self.address(), 1)
        # Turned: the line goes, and comes back when turned upright again.
        width, height = self.size
        self.engine.set_viewport(height, width, mobile=True)
        self.wait_for(lambda: self.line() is None, "the line stayed once the phone was turned")
        self.engine.set_viewport(width, height, mobile=True)
        self.wait_for(lambda: self.line() == advice, "the line did not come back upright")

    def test_no_line_sideways_or_on_a_wider_screen(self):
        # A phone sideways, an iPad upright, and the layout's own size.
        for size in [(844, 390), (768, 1024), LAYOUT]:
            with self.subTest(viewport=size):
                self.engine.set_viewport(*size, mobile=True)
                self.reload()
                self.assertIsNone(self.line())


if __name__ == "__main__":
    unittest.main()
