"""The page in a real headless Chromium: what it shows at start, the bench's
clicks and refusals, the blink, the questionnaire to its result in two
languages, the correction mode, hints, focus, what a screen reader gets, and
both editions (the one file from disk, the site over HTTP)."""

import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

import answers
from pagetest import ADDRESS_LABELS, DATA_LABELS, DATA_LEVELS, PAGE, PageTest, served_site

CAPTION = "Korvalo - Association simple de mémoires"
RED = "rgb(255, 0, 0)"
NAVY = "rgb(0, 0, 128)"
BTNFACE = "rgb(239, 239, 239)"
CREAM = "rgb(255, 251, 240)"
LIME = "rgb(0, 255, 0)"


def cell(address):
    """The id of the cell at a system address, through its panel's order."""
    return (
        "document.getElementById(arguments[0] < 32 ? 'mem1data' : 'mem2data')"
        ".children[arguments[0] % 32]"
    )


class StartState(PageTest):
    def test_title_and_every_control_in_place(self):
        self.assertEqual(self.driver.title, CAPTION)
        # Layout pixels at scale 1: the control table's places and sizes.
        for name, box in {
            "Label40": (8, 130, None, None),
            "a5": (32, 130, None, None),
            "validBtn": (636, 494, 109, 29),
            "repEdt": (472, 302, 309, 28),
            "ProgressBar2": (452, 50, 340, 13),
            "Shape73": (452, 34, 9, 9),  # scorePanl at 452,30, dot at 0,4
            "data100Lbl": (152, 126, None, None),  # mem1data at 144,122, cell at 8,4
            "Shape17": (12, 526, 421, 5),
            "questionLbl": (472, 138, 313, 149),
        }.items():
            with self.subTest(control=name):
                rect = self.driver.execute_script(
                    "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                    "return [r.left, r.top, r.width, r.height];",
                    name,
                )
                self.assertEqual(rect[0:2], list(box[0:2]))
                if box[2] is not None:
                    self.assertEqual(rect[2:4], list(box[2:4]))

    def test_bench_and_questionnaire_at_start(self):
        for bit in range(6):
            self.assertEqual(self.text(f"a{bit}"), "0")
        self.assertEqual(self.rw(), 1)
        self.assertEqual(self.background("r"), RED)
        self.assertEqual(self.background("w"), BTNFACE)
        self.assertEqual(self.background("data100Lbl"), RED)  # Mem1 $00 selected
        self.assertEqual(self.background("data101Lbl"), NAVY)
        self.assertEqual(self.text("data101Lbl"), "1 0 1 0  0 0 0 1")
        self.assertEqual(
            self.text("questionLbl"),
            "Indiquer, ci-dessous,  le nombre de bits d'adresse que possède la mémoire Mem1.",
        )
        dots = self.driver.execute_script(
            "return [...document.getElementById('scorePanl').children]"
            ".filter(e => e.dataset.row).map(e => getComputedStyle(e).backgroundColor)"
        )
        self.assertEqual(dots, [CREAM] * 42)
        self.assertEqual(self.attr("ProgressBar2", "aria-valuenow"), "0")
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "repEdt")

    def test_fonts_ship_with_the_page(self):
        loaded = self.driver.execute_async_script(
            "const done = arguments[0];"
            "document.fonts.ready.then(() => done([...document.fonts]"
            ".filter(f => f.status === 'loaded').map(f => f.family + ' ' + f.weight)))"
        )
        self.assertCountEqual(
            loaded, ["Comic Neue 400", "Comic Neue 700", "Schematic Sans 700"]
        )


class BenchClicks(PageTest):
    def test_each_address_bit_moves_the_selection(self):
        for bit, label in enumerate(ADDRESS_LABELS):
            with self.subTest(bit=bit):
                self.click(label)
                self.assertEqual(self.text(f"a{bit}"), "1")
                address = self.address()
                selected = self.driver.execute_script(f"return {cell(address)}.id", address)
                self.assertEqual(self.background(selected), RED)
                self.assertEqual(self.attr(selected, "aria-selected"), "true")
                self.click(label)
                self.assertEqual(self.text(f"a{bit}"), "0")
                self.assertEqual(self.background(selected), NAVY)

    def test_a5_switches_the_chip_selects(self):
        self.assertEqual((self.text("dec1"), self.text("dec2")), ("0", "1"))
        self.click("Label40")
        self.assertEqual((self.text("dec1"), self.text("dec2")), ("1", "0"))
        mem2_first = self.driver.execute_script(f"return {cell(32)}.id", 32)
        self.assertEqual(self.background(mem2_first), RED)

    def test_read_and_write_select_the_phase(self):
        for label, level, red, face in [("w", "0", "w", "r"), ("r", "1", "r", "w")]:
            with self.subTest(click=label):
                self.click(label)
                self.assertEqual(self.text("rw"), level)
                self.assertEqual(self.background(red), RED)
                self.assertEqual(self.background(face), BTNFACE)

    def test_a_double_click_toggles_once(self):
        self.double_click("Label3")
        self.assertEqual(self.text("a0"), "1")

    def test_writing_a_bit_through_either_label(self):
        self.click("w")
        for level_or_name in (DATA_LEVELS[0], DATA_LABELS[3]):
            self.click(level_or_name)
        self.assertEqual(self.data(), 0b00001001)
        self.assertEqual(self.text("data100Lbl"), "0 0 0 0  1 0 0 1")
        self.assertEqual(self.attr("data100Lbl", "aria-label"), "Mem1, case 00 : 0 0 0 0  1 0 0 1, sélectionnée")

    def test_a_tap_is_a_click(self):
        rect = self.driver.execute_script(
            "const r = document.getElementById('Label4').getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];"
        )
        point = {"x": rect[0], "y": rect[1]}
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self.wait_for(lambda: self.text("a1") == "1", "a tap on A1 did not set it")


class KeyboardAndPress(PageTest):
    def test_shortcuts_click_without_moving_the_focus(self):
        for keys, level, name in [("m", "a0", "Label3"), ("x", "a5", "Label40"), ("r", "rw", "r")]:
            with self.subTest(key=keys):
                self.assertEqual(self.attr(name, "aria-keyshortcuts"), f"Alt+Shift+{keys.upper()}")
        chord = lambda letter: ActionChains(self.driver).key_down(Keys.ALT).key_down(
            Keys.SHIFT
        ).send_keys(letter).key_up(Keys.SHIFT).key_up(Keys.ALT).perform()
        chord("m")
        self.assertEqual(self.text("a0"), "1")
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "repEdt")
        self.assertEqual(self.el("repEdt").get_attribute("value"), "")
        chord("w")  # write phase
        self.assertEqual(self.rw(), 0)
        before = self.text("d0")  # the selected cell's bit 0
        chord("l")  # D0
        self.assertEqual(self.text("d0"), "0" if before == "1" else "1")
        chord("m")  # an address bit while writing: refused
        self.assertTrue(self.refusal_open())
        self.assertEqual(self.attr("refusal", "role"), "alertdialog")
        self.assertEqual(
            self.text("refusalReading"),
            "Opération non autorisée. L'adresse ne doit pas changer au cours d'une phase "
            "d'écriture !",
        )
        chord("r")  # the dialog holds the keys too
        self.assertEqual(self.rw(), 0)

    def test_a_press_without_a_pointer_is_the_programs_press(self):
        # A screen reader's press action reaches the page as a click with no
        # pointer behind it, which a script's click() also is.
        press = lambda name: self.driver.execute_script(
            "document.getElementById(arguments[0]).click()", name
        )
        press("Label3")
        self.assertEqual(self.text("a0"), "1")
        press("textBtn")
        self.assertEqual(self.attr("textBtn", "aria-pressed"), "true")
        result = self.text("questionLbl")
        press("Shape74")  # a dot outside the correction mode: nothing
        self.assertEqual(self.text("questionLbl"), result)
        self.assertEqual(self.attr("questionLbl", "role"), "status")


class Refusals(PageTest):
    CASES = [
        # what to do first, the refused click, the level it must leave alone, how to close
        ("w", "Label3", "a0", Keys.ENTER, "L`adresse ne doit pas changer au cours d`une phase d`écriture !"),
        (None, "d2", "d2", Keys.ESCAPE, "Le bus de données ne peut être modifié en phase de lecture !"),
        ("w", "Label40", "a5", Keys.ESCAPE, "L`adresse ne doit pas changer au cours d`une phase d`écriture !"),
        (None, "Label121", "d5", Keys.ENTER, "Le bus de données ne peut être modifié en phase de lecture !"),
    ]

    def test_refused_clicks(self):
        for first, refused, level, key, second_line in self.CASES:
            with self.subTest(click=refused):
                if first:
                    self.click(first)
                before = self.text(level), self.text("questionLbl"), self.address(), self.data()
                self.click(refused)
                self.assertTrue(self.refusal_open())
                self.assertEqual(self.text("refusalTitle"), "Erreur")
                self.assertEqual(
                    self.text("refusalMessage"), "Opération non autorisée :\n" + second_line
                )
                self.assertEqual(self.text("refusalOk"), "OK")
                self.assertEqual(
                    self.text("refusalReading"),
                    "Opération non autorisée. " + second_line.replace("`", "'"),
                )
                self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "refusalOk")
                # The page beneath takes no click while the dialog is open.
                rect = self.driver.execute_script(
                    "const r = document.getElementById('Label4').getBoundingClientRect();"
                    "return [r.left + 4, r.top + 4];"
                )
                self.click_at(*rect)
                self.assertEqual(self.text("a1"), "0")
                self.driver.switch_to.active_element.send_keys(key)
                self.wait_for(lambda: not self.refusal_open(), f"{key!r} left the dialog open")
                self.assertEqual(
                    (self.text(level), self.text("questionLbl"), self.address(), self.data()), before
                )
                self.click("r")

    def click_at(self, x, y):
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(x), int(y)).click()
        actions.perform()

    def test_the_blink_goes_on_behind_the_dialog(self):
        self.click("w")
        self.click("Label3")
        self.assertTrue(self.refusal_open())
        first = self.has_class("dec1", "transparent")
        self.wait_for(
            lambda: self.has_class("dec1", "transparent") != first,
            "the chip selects stopped blinking",
            timeout=3,
        )
        self.assertTrue(self.refusal_open())


class Blink(PageTest):
    def test_long_then_short(self):
        # Record each flip of the chip-select levels for a few seconds.
        flips = self.driver.execute_async_script(
            "const done = arguments[0], seen = [], dec1 = document.getElementById('dec1');"
            "new MutationObserver(() => seen.push([performance.now(),"
            " dec1.classList.contains('transparent'),"
            " document.getElementById('dec2').classList.contains('transparent')]))"
            ".observe(dec1, {attributes: true, attributeFilter: ['class']});"
            "setTimeout(() => done(seen), 4200);"
        )
        self.assertGreaterEqual(len(flips), 4)
        # Hidden for the long interval, painted for the short one; both together.
        for (_, was, was2), (_, now, now2) in zip(flips, flips[1:]):
            self.assertNotEqual(was, now)
            self.assertEqual(now, now2)
        for (t0, _, _), (t1, hidden_after, _) in zip(flips, flips[1:]):
            gap = t1 - t0
            if hidden_after:
                self.assertGreaterEqual(gap, 340)  # painted for 350 ms
                self.assertLess(gap, 990)
            else:
                self.assertGreaterEqual(gap, 990)  # hidden for 1000 ms


class Runs(PageTest):
    """Goes through the 42 questions as a learner would."""

    def start_cells(self):
        texts = self.driver.execute_script(
            "return [...document.querySelectorAll('#mem1data > *, #mem2data > *')]"
            ".map(e => e.textContent)"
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
        return self.driver.execute_script(
            "return [...document.getElementById('scorePanl').children]"
            ".filter(e => e.dataset.row).map(e => getComputedStyle(e).backgroundColor)"
        )


class Questionnaire(Runs):
    def test_a_perfect_run(self):
        self.run_through()
        self.assertEqual(self.text("questionLbl"), "Votre résultat : 100 %")
        self.assertEqual(self.attr("ProgressBar2", "aria-valuenow"), "42")
        self.assertEqual(self.attr("Shape112", "aria-label").split(" : ")[0], "Question 42")
        self.assertFalse(self.shown("repEdt"))
        self.assertFalse(self.shown("validBtn"))
        fill = self.driver.execute_script(
            "return document.getElementById('ProgressBar2').firstChild.getBoundingClientRect().width"
        )
        self.assertEqual(fill, 336)

    def test_enter_in_the_answer_box_presses_nothing(self):
        self.type_answer("5")
        self.el("repEdt").send_keys(Keys.ENTER)
        self.assertEqual(self.dot_colours()[0], CREAM)
        self.assertTrue(self.text("questionLbl").startswith("Indiquer, ci-dessous,  le nombre"))
        self.el("validBtn").send_keys(Keys.ENTER)  # the button itself takes Enter
        self.assertEqual(self.dot_colours()[0], LIME)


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
        # Ctrl allowed; nothing else counts.
        bar = self.el("ProgressBar2")
        for keys, x in [((Keys.SHIFT,), 300), ((), 330)]:
            self.press_bar(bar, keys, x)
            self.assertEqual(self.driver.title, CAPTION)
        self.press_bar(bar, (Keys.SHIFT, Keys.CONTROL), 330)
        self.assertEqual(self.driver.title, CAPTION + " *** correction finale ***")
        # A screen reader's press on a dot reopens its question too.
        self.driver.execute_script("document.getElementById('Shape75').click()")  # dot 3
        self.assertIn("capacité", self.text("questionLbl"))
        # A red dot reopens its question; answered right, it turns green.
        self.click("Shape74")  # dot 2
        self.assertTrue(self.shown("repEdt"))
        self.assertIn("bits", self.text("questionLbl"))
        answers.answer(self, 2, True, {})
        self.assertEqual(self.dot_colours()[1], LIME)
        self.assertEqual(self.attr("ProgressBar2", "aria-valuenow"), "36")

    def press_bar(self, bar, keys, x):
        chain = ActionChains(self.driver)
        for key in keys:
            chain.key_down(key)
        chain.move_to_element_with_offset(bar, x - 170, 0).click()
        for key in keys:
            chain.key_up(key)
        chain.perform()


class ResultInEnglish(ResultInFrench):
    lang = "en-US"
    separator = "."


class Hints(PageTest):
    def balloon(self):
        return self.driver.execute_script(
            "const b = document.getElementById('balloon');"
            "return b.classList.contains('hidden') ? '' : b.textContent"
        )

    def balloon_after_rest(self, name, expected):
        """Rests the pointer on `name`; the balloon must come to read
        `expected`, or with "" stay away for longer than its delay."""
        self.hover(name)
        if expected:
            self.wait_for(lambda: self.balloon() == expected, f"{name}: no balloon {expected!r}")
        else:
            time.sleep(1.0)  # twice the balloon's delay
            self.assertEqual(self.balloon(), "", name)

    def test_balloons_and_the_hint_switch(self):
        for name, balloon in [
            ("Label3", "bit 0 du bus d'adresse"),
            ("ad101Lbl", "numéros de cases mémoire de Mem1"),  # its panel's
            ("textBtn", "cacher les bulles de texte explicatif"),
            ("Label1", ""),
        ]:
            with self.subTest(hover=name):
                self.balloon_after_rest(name, balloon)
        self.click("textBtn")
        self.assertEqual(self.attr("textBtn", "aria-pressed"), "true")
        self.balloon_after_rest("Label3", "")
        self.balloon_after_rest("textBtn", "Montrer les bulles de texte explicatif")
        # Both presses of a double click count on the hint button.
        self.double_click("textBtn")
        self.assertEqual(self.attr("textBtn", "aria-pressed"), "true")
        self.click("textBtn")
        self.assertEqual(self.attr("textBtn", "aria-pressed"), "false")


class Focus(PageTest):
    def test_only_the_answer_box_and_its_button_take_the_focus(self):
        tabbable = self.driver.execute_script(
            "return [...document.querySelectorAll('[data-row]')]"
            ".filter(e => e.tabIndex >= 0).map(e => e.id)"
        )
        self.assertEqual(tabbable, ["repEdt", "validBtn"])
        active = lambda: self.driver.switch_to.active_element.get_attribute("id")
        self.assertEqual(active(), "repEdt")
        ActionChains(self.driver).send_keys(Keys.TAB).perform()
        self.assertEqual(active(), "validBtn")
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        self.assertEqual(active(), "repEdt")
        # Clicking the schematic leaves the focus in the box.
        for name in ("Label3", "textBtn", "Shape73", "ProgressBar2", "questionLbl"):
            self.click(name)
            self.assertEqual(active(), "repEdt", name)


class Accessibility(PageTest):
    def ax(self, name):
        document = self.driver.execute_cdp_cmd("DOM.getDocument", {"depth": 0})
        node = self.driver.execute_cdp_cmd(
            "DOM.querySelector", {"nodeId": document["root"]["nodeId"], "selector": f"#{name}"}
        )
        tree = self.driver.execute_cdp_cmd(
            "Accessibility.getPartialAXTree", {"nodeId": node["nodeId"], "fetchRelatives": False}
        )
        found = tree["nodes"][0]
        props = {p["name"]: p["value"].get("value") for p in found.get("properties", [])}
        return {
            "ignored": found.get("ignored", False),
            "role": found.get("role", {}).get("value"),
            "name": found.get("name", {}).get("value"),
            "description": found.get("description", {}).get("value"),
            "focusable": props.get("focusable", False),
            **{k: v for k, v in props.items() if k in ("pressed", "selected")},
        }

    def test_names_roles_and_descriptions(self):
        for name, role, reading, description in [
            ("Label3", "button", "A0", "bit 0 du bus d'adresse"),
            ("Label40", "button", "A5", "bit 5 du bus d'adresse"),
            ("d0", "button", "D0 : 0", "niveau logique de D0"),
            ("Label116", "button", "D0", "bit 0 du bus de données"),
            ("r", "button", "R", "Bit de sélection lecture écriture. R=Read (lecture)"),
            ("w", "button", "W", "Bit de sélection lecture écriture. W=Write (écriture)"),
            ("textBtn", "button", "Bulles de texte explicatif", "cacher les bulles de texte explicatif"),
            ("Shape73", "button", None, None),
            ("validBtn", "button", "valider", "valide la réponse"),
            ("repEdt", "textbox", "Réponse", "zone où taper la réponse à la question"),
            ("a0", "image", "A0 : 0", "niveau logique de A0"),
            ("ProgressBar2", "progressbar", "Bonnes réponses", None),
            ("data100Lbl", "option", "Mem1, case 00 : 0 0 0 0  0 0 0 0, sélectionnée", None),
            ("mem1data", "listbox", "Mem1, contenu des cases", "les 32 cases de 8 bits de Mem1"),
        ]:
            with self.subTest(control=name):
                node = self.ax(name)
                self.assertFalse(node["ignored"])
                self.assertEqual(node["role"], role)
                if reading is not None:
                    # The accessibility tree folds runs of blanks.
                    self.assertEqual(node["name"], " ".join(reading.split()))
                else:
                    self.assertTrue(node["name"])
                if description is not None:
                    self.assertEqual(node["description"], description)
                # Pressable, yet out of the Tab order: only two controls are in it.
                if role == "button" and name != "validBtn":
                    self.assertEqual(self.attr(name, "tabindex"), "-1")

    def test_states_follow_the_bench(self):
        self.assertEqual(self.ax("data100Lbl").get("selected"), True)
        self.click("Label3")
        self.assertEqual(self.ax("data100Lbl").get("selected"), False)
        self.assertEqual(self.ax("data101Lbl").get("selected"), True)
        self.assertEqual(self.ax("Shape16")["name"], self.ax("Shape23")["name"])
        self.assertIn("1", self.ax("Shape16")["name"])
        self.click("textBtn")
        self.assertEqual(self.ax("textBtn").get("pressed"), "true")

    def test_wires_are_hidden(self):
        for name in ("Shape1", "Shape5", "Shape14", "Shape65", "Shape67"):
            with self.subTest(wire=name):
                self.assertTrue(self.ax(name)["ignored"])


class Editions(PageTest):
    def test_the_one_file_runs_from_disk_within_its_policy(self):
        self.assertTrue(self.driver.current_url.startswith("file://"))
        self.assertEqual(self.driver.execute_script("return window.violations"), [])
        self.assertEqual(
            self.driver.execute_script("return performance.getEntriesByType('resource').length"), 0
        )
        self.click("Label3")
        self.assertEqual(self.text("a0"), "1")

    def test_the_site_loads_only_its_own_files(self):
        with served_site() as url:
            self.load(url)
            resources = self.driver.execute_script(
                "return performance.getEntriesByType('resource').map(e => e.name)"
            )
            self.assertTrue(resources)
            for resource in resources:
                self.assertTrue(resource.startswith(url), resource)
            self.assertEqual(self.driver.execute_script("return window.violations"), [])
            self.click("Label3")
            self.assertEqual(self.text("a0"), "1")

    def test_the_layout_scales_with_the_viewport(self):
        # Twice the size on a wide screen; half a phone held upright, whose
        # viewport the 792-px layout must not widen.
        for width, height, mobile in [(1584, 1300, False), (400, 700, True)]:
            with self.subTest(viewport=(width, height)):
                self.driver.execute_cdp_cmd(
                    "Emulation.setDeviceMetricsOverride",
                    {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile},
                )
                self.load(PAGE.as_uri())
                k = min(width / 792, height / 571)
                left, top = (width - 792 * k) / 2, (height - 571 * k) / 2
                rect = self.driver.execute_script(
                    "const r = document.getElementById('validBtn').getBoundingClientRect();"
                    "return [r.left, r.top, r.width, r.height, innerWidth];"
                )
                expected = [left + 636 * k, top + 494 * k, 109 * k, 29 * k, width]
                for got, want in zip(rect, expected):
                    self.assertAlmostEqual(got, want, delta=0.05)  # float transforms
                self.click("Label3")  # clicks land where the controls show
                self.assertEqual(self.text("a0"), "1")


if __name__ == "__main__":
    unittest.main()
