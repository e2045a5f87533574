"""What differs from one device to the next, handled as the desktop does:
the browser's count of quick presses, the shortcuts on any keyboard (macOS's
Option characters included), and the decimal separator of the browser's
language in the result."""

from pagetest import PAGE, PageTest


class PressCounts(PageTest):
    # How many presses in a row on A0, and the level it shows after: each
    # odd press is a click, the second press of a double click none.
    CASES = [(1, "1"), (2, "1"), (3, "0")]

    def presses(self, name, count):
        """`count` presses in a row, as quick as a hand: the browser counts
        them as one burst (event.detail 1, 2, 3...)."""
        self.js(
            "window.counts = [];"
            "document.getElementById(arguments[0]).addEventListener('click',"
            " e => counts.push(e.detail))",
            name,
        )
        self.multi_click(name, count)
        self.assertEqual(self.js("return counts"), list(range(1, count + 1)))

    def test_quick_presses_count_as_on_the_desktop(self):
        for count, level in self.CASES:
            with self.subTest(presses=count):
                self.load(PAGE.as_uri())
                self.presses("Label3", count)
                self.assertEqual(self.text("a0"), level)
        # The hint button takes each press: down, then up again.
        self.js(
            "window.pressed = [];"
            "new MutationObserver(() => pressed.push(document.getElementById('textBtn')"
            ".getAttribute('aria-pressed'))).observe(document.getElementById('textBtn'),"
            " {attributes: true, attributeFilter: ['aria-pressed']});"
        )
        self.presses("textBtn", 2)
        self.wait_for(lambda: len(self.js("return pressed")) >= 2, "the second press went missing")
        self.assertEqual(self.js("return pressed"), ["true", "false"])
        # "valider" pressed twice in a row answers twice, as a push button does.
        self.presses("validBtn", 2)
        self.assertIn("capacité", self.text("questionLbl"))  # question 3

    # Presses in a row as a browser may count them, by place and time
    # rather than by control: each press's control ("window" for the face)
    # and the count the browser gives its click; then the address.
    BURSTS = [
        ("A0, then A1 as a second press", [("Label3", 1), ("Label4", 2)], 0b11),
        ("A0, then a double click on A1", [("Label3", 1), ("Label4", 2), ("Label4", 3)], 0b11),
        ("A0, the face, then A0 again", [("Label3", 1), ("window", 2), ("Label3", 3)], 0b00),
    ]

    def test_a_press_on_another_control_is_a_new_click(self):
        for what, burst, address in self.BURSTS:
            with self.subTest(what):
                self.load(PAGE.as_uri())
                self.js(
                    "for (const [name, count] of arguments[0]) {"
                    "  const e = document.getElementById(name), r = e.getBoundingClientRect();"
                    "  const at = {bubbles: true, clientX: r.left + 2, clientY: r.top + 2};"
                    "  e.dispatchEvent(new PointerEvent('pointerdown', {...at, pointerType: 'mouse'}));"
                    "  e.dispatchEvent(new MouseEvent('click', {...at, detail: count}));"
                    "}",
                    [list(press) for press in burst],
                )
                self.assertEqual(self.address(), address)


class Shortcuts(PageTest):
    # A keydown as a keyboard sends it: its character, its physical key,
    # Alt and Shift held or not; then what it must do: flip an address bit,
    # a data bit (in write phase), the hint button, or nothing.
    CASES = [
        ("the letter on a QWERTY keyboard", "m", "KeyM", True, True, "A0"),
        ("the letter on an AZERTY keyboard, elsewhere", "m", "Semicolon", True, True, "A0"),
        ("macOS Option+Shift+M: another character", "Â", "KeyM", True, True, "A0"),
        ("macOS Option+Shift+X", "˛", "KeyX", True, True, "A5"),
        ("macOS Option+Shift+L: a data bit", "Ò", "KeyL", True, True, "D0"),
        ("macOS Option+Shift+E: a dead key", "Dead", "KeyE", True, True, "hints"),
        ("a letter beats the key it sits on", "x", "KeyM", True, True, "A5"),
        ("no letter on a key that bears none", "µ", "Backslash", True, True, None),
        ("Alt alone", "m", "KeyM", True, False, None),
        ("Shift alone", "M", "KeyM", False, True, None),
    ]

    def state(self):
        """The address, the data byte while writing (in read phase it
        follows the address), and whether the hints are off."""
        address, data, rw = self.levels()
        return address, data if rw == 0 else None, self.attr("textBtn", "aria-pressed")

    def test_each_keyboard_reaches_its_shortcut(self):
        for what, key, code, alt, shift, does in self.CASES:
            with self.subTest(what):
                self.load(PAGE.as_uri())
                if does == "D0":
                    self.click("w")  # data bits are set in write phase
                address, data, hints = self.state()
                expected = {
                    "A0": (address ^ 1, data, hints),
                    "A5": (address ^ 32, data, hints),
                    "D0": (address, data ^ 1 if data is not None else None, hints),
                    "hints": (address, data, "true"),
                    None: (address, data, hints),
                }[does]
                self.js(
                    "const box = document.getElementById('repEdt');"
                    "box.dispatchEvent(new KeyboardEvent('keydown', {key: arguments[0],"
                    " code: arguments[1], altKey: arguments[2], shiftKey: arguments[3],"
                    " bubbles: true, cancelable: true}))",
                    key,
                    code,
                    alt,
                    shift,
                )
                self.assertEqual(self.state(), expected)
                self.assertFalse(self.refusal_open())


class DecimalSeparator:
    """The result in the browser's language: one good answer out of 42."""

    def test_the_result_uses_the_languages_separator(self):
        self.type_answer("5")
        self.validate()
        # The 41 other questions, each left empty: then the button goes.
        for _ in range(41):
            self.js("document.getElementById('repEdt').value = ''")
            self.validate()
        self.assertFalse(self.shown("validBtn"))
        self.assertEqual(self.text("questionLbl"), f"Votre résultat : 2{self.separator}4 %")


class SeparatorInFrench(DecimalSeparator, PageTest):
    lang = "fr-FR"
    separator = ","


class SeparatorInAmericanEnglish(DecimalSeparator, PageTest):
    lang = "en-US"
    separator = "."


class SeparatorInSwissGerman(DecimalSeparator, PageTest):
    lang = "de-CH"
    separator = "."


class SeparatorInEgyptianArabic(DecimalSeparator, PageTest):
    lang = "ar-EG"
    separator = "\u066b"  # ARABIC DECIMAL SEPARATOR; the digits stay the program's
