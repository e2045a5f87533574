"""The SCORM 1.2 package: the zip and its manifest, and the page it holds run
inside a test learning platform, a page served from 127.0.0.1 that hosts the
unzipped package in a frame under a real SCORM 1.2 run-time (scorm-again,
installed from tests/web/scorm/package-lock.json) and writes down every call
made to it, with its arguments and its answer.

Paths come from the environment CTest gives: MEMOIRES_SCORM_PACKAGE (the
zip), MEMOIRES_SCORM_RUNTIME (the folder npm installed the run-time into),
and those of pagetest."""

import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse
import xml.etree.ElementTree as ET
import zipfile

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import answers
import browsers
from pagetest import SITE, PageTest, served_site as served

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
PACKAGE = pathlib.Path(
    os.environ.get("MEMOIRES_SCORM_PACKAGE", "build/web/memoires-scorm12.zip")
).resolve()
RUNTIME = pathlib.Path(os.environ.get("MEMOIRES_SCORM_RUNTIME", "build/web/scorm-runtime")).resolve()
# What the build carries from the program, the package's title among it.
FACTS = pathlib.Path(os.environ.get("MEMOIRES_FACTS", "build/web/web/pagefacts.json")).resolve()

MANIFEST = "imsmanifest.xml"
IMSCP = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
ADLCP = "{http://www.adlnet.org/xsd/adlcp_rootv1p2}"

# Every console message and uncaught error of every frame, from its first
# byte, kept in the frame's window.consoleLines.
CONSOLE_SPY = """
window.consoleLines = [];
for (const level of ["log", "info", "warn", "error", "debug", "trace"]) {
    const real = console[level];
    console[level] = (...args) => {
        window.consoleLines.push([level, ...args.map(String)].join(" "));
        return real.apply(console, args);
    };
}
addEventListener("error", (e) => window.consoleLines.push("uncaught " + e.message));
addEventListener("unhandledrejection", (e) => window.consoleLines.push("rejected " + e.reason));
"""

CLOCK = re.compile(r"^([01]\d|2[0-3]):[0-5]\d:[0-5]\d$")
SESSION = re.compile(r"^\d{4}:[0-5]\d:[0-5]\d\.\d\d$")
INTERACTION = re.compile(r"^cmi\.interactions\.(\d+)\.(\w+)$")


def interactions(calls):
    """The interaction entries written, by index: {field: value}, in the
    order of their indices."""
    entries = {}
    for call in calls:
        if call[0] == "LMSSetValue":
            match = INTERACTION.match(call[1])
            if match:
                entries.setdefault(int(match[1]), {})[match[2]] = call[2]
    return [entries[n] for n in sorted(entries)]


def sets(calls):
    """The LMSSetValue calls as (element, value, answer)."""
    return [tuple(call[1:4]) for call in calls if call[0] == "LMSSetValue"]


class PlatformTest(PageTest):
    """The package unzipped beside the test platform and the run-time, all
    served over HTTP; each test opens the platform afresh."""

    @classmethod
    def setUpClass(cls):
        # Chromium whatever the engine the page's groups run in: the checks
        # read every frame's console through its DevTools protocol.
        cls.engine = browsers.Chromium(cls.lang, cls.size)
        cls.addClassCleanup(cls.engine.quit)
        cls.driver = cls.engine.driver
        cls.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": CONSOLE_SPY})
        root = pathlib.Path(cls.enterClassContext(tempfile.TemporaryDirectory(prefix="memoires-lms-")))
        with zipfile.ZipFile(PACKAGE) as package:
            package.extractall(root / "package")
        shutil.copy(HERE / "scorm" / "platform.html", root)
        shutil.copy(RUNTIME / "node_modules" / "scorm-again" / "dist" / "scorm12.min.js", root)
        cls.root = root
        cls.url = cls.enterClassContext(served(root))

    def open_platform(self, **query):
        """Opens the platform with the package in its frame, and works in
        the frame from then on."""
        self.driver.switch_to.default_content()
        self.driver.get("about:blank")
        self.driver.get(self.url + "platform.html?" + urllib.parse.urlencode(query))
        frame = WebDriverWait(self.driver, 20).until(lambda d: d.find_element(By.ID, "course"))
        self.driver.switch_to.frame(frame)
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script("return document.documentElement.dataset.ready")
        )

    def hide_and_come_back(self):
        """Another tab in front hides the page, then the course's tab comes
        back; waits until the page has saved its time."""
        before = len(self.calls())
        course = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.driver.switch_to.window(course)
        self.driver.switch_to.frame(self.driver.find_element(By.ID, "course"))
        self.wait_for(lambda: len(self.calls()) > before and self.calls()[-1][0] == "LMSCommit",
                      "hiding the page saved nothing")
        for handle in self.driver.window_handles:
            if handle != course:
                self.driver.switch_to.window(handle)
                self.driver.close()
        self.driver.switch_to.window(course)
        self.driver.switch_to.frame(self.driver.find_element(By.ID, "course"))

    def calls(self):
        """The platform's log so far, read from the frame."""
        return self.driver.execute_script("return parent.calls")

    def console(self):
        return self.driver.execute_script("return window.consoleLines")

    def start_cells(self):
        texts = self.driver.execute_script(
            "return [...document.querySelectorAll('#mem1data > *, #mem2data > *')]"
            ".map(e => e.textContent)"
        )
        return {address: answers.cell_value(text) for address, text in enumerate(texts)}

    def run_through(self, wrong=()):
        cells = self.start_cells()
        for k in range(1, 43):
            answers.answer(self, k, k not in wrong, cells)

    def open_correction(self):
        """The hidden gesture: Shift and a left click at the bar's right end."""
        bar = self.driver.find_element(By.ID, "ProgressBar2")
        ActionChains(self.driver).key_down(Keys.SHIFT).move_to_element_with_offset(
            bar, 330 - 170, 0
        ).click().key_up(Keys.SHIFT).perform()

    def assert_entries(self, entries, results):
        """Interaction entries for questions 1.. in order, with `results`."""
        self.assertEqual(len(entries), len(results))
        for k, (entry, result) in enumerate(zip(entries, results), start=1):
            with self.subTest(question=k):
                key = answers.KEY[k]
                typed = "text" in key
                self.assertEqual(entry["id"], f"q{k:02d}")
                self.assertEqual(entry["type"], "fill-in" if typed else "performance")
                self.assertEqual(entry["result"], result)
                self.assertRegex(entry["time"], CLOCK)
                if typed:
                    good = key["text"] if result == "correct" else "?" + key["text"]
                    self.assertEqual(entry["student_response"], good)
                else:
                    self.assertTrue(entry["student_response"])
                self.assertEqual(
                    list(entry), ["id", "type", "student_response", "result", "time"]
                )

    def assert_score_then_commit(self, calls, raw, status):
        """The calls that end `calls`: the score, its status, a commit."""
        self.assertEqual(
            [tuple(call) for call in calls[-5:]],
            [
                ("LMSSetValue", "cmi.core.score.raw", raw, "true"),
                ("LMSSetValue", "cmi.core.score.min", "0", "true"),
                ("LMSSetValue", "cmi.core.score.max", "100", "true"),
                ("LMSSetValue", "cmi.core.lesson_status", status, "true"),
                ("LMSCommit", "", "true"),
            ],
        )

    def assert_session_opened(self, calls, mastery):
        self.assertEqual(
            [tuple(call) for call in calls[:7]],
            [
                ("LMSInitialize", "", "true"),
                ("LMSGetValue", "cmi.core.lesson_status", "not attempted"),
                ("LMSGetLastError", "0"),
                ("LMSSetValue", "cmi.core.lesson_status", "incomplete", "true"),
                ("LMSGetValue", "cmi.student_data.mastery_score", mastery),
                ("LMSGetLastError", "0"),
                ("LMSGetValue", "cmi.interactions._count", "0"),
            ],
        )


class ScormPerfectRun(PlatformTest):
    def test_a_perfect_run_then_the_page_goes(self):
        self.open_platform()
        self.run_through()
        calls = self.calls()
        self.assert_session_opened(calls, "")
        self.assert_entries(interactions(calls), ["correct"] * 42)
        self.assert_score_then_commit(calls, "100", "completed")
        # The run-time took every value; the page loaded nothing from elsewhere.
        self.assertTrue(all(answer == "true" for _, _, answer in sets(calls)))
        self.assertEqual(self.driver.execute_script("return parent.API.cmi.core.score.raw"), "100")
        resources = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => e.name)"
        )
        for resource in resources:
            self.assertTrue(resource.startswith(self.url + "package/"), resource)
        self.assertEqual(self.console(), [])
        self.assertEqual(self.driver.execute_script("return window.violations"), [])

        # Another tab hides the page: the time so far is saved, the session
        # goes on. Leaving the page ends it.
        self.hide_and_come_back()
        # Each time it is hidden (the browser may hide it again as the other
        # tab goes), the time so far, then a commit; never an end.
        saved = self.calls()[len(calls):]
        self.assertTrue(saved)
        for written, committed in zip(saved[0::2], saved[1::2]):
            self.assertEqual(written[:2], ["LMSSetValue", "cmi.core.session_time"])
            self.assertRegex(written[2], SESSION)
            self.assertEqual(tuple(committed), ("LMSCommit", "", "true"))
        self.assertEqual(len(saved) % 2, 0)
        calls = self.calls()
        self.driver.execute_script("parent.document.getElementById('course').src = 'about:blank'")
        self.driver.switch_to.default_content()
        self.wait_for(
            lambda: self.driver.execute_script("return document.getElementById('course')"
                                               ".contentWindow.location.href") == "about:blank",
            "the frame did not leave the package",
        )
        self.assertEqual(self.driver.execute_script("return window.calls.length"), len(calls) + 3)

    def test_a_tab_switch_keeps_the_session_and_leaving_ends_it(self):
        self.open_platform()
        self.type_answer("5")
        self.validate()
        self.hide_and_come_back()
        self.type_answer("8")
        self.validate()
        self.driver.switch_to.default_content()
        self.driver.execute_script("document.getElementById('course').src = 'about:blank'")
        self.wait_for(
            lambda: self.driver.execute_script("return window.calls.at(-1)[0]") == "LMSFinish",
            "leaving the page did not finish",
        )
        calls = self.driver.execute_script("return window.calls")
        self.assertEqual([call[0] for call in calls].count("LMSFinish"), 1)
        self.assertEqual([entry["result"] for entry in interactions(calls)], ["correct"] * 2)
        self.assertEqual(
            [tuple(call[:2]) for call in calls[-3:]],
            [("LMSSetValue", "cmi.core.session_time"), ("LMSSetValue", "cmi.core.exit"),
             ("LMSFinish", "")],
        )


class ScormMastery(PlatformTest):
    def test_one_right_fails_then_a_correction_raises_the_score(self):
        self.open_platform(mastery="80")
        self.run_through(wrong=range(2, 43))
        calls = self.calls()
        self.assert_session_opened(calls, "80")
        self.assert_entries(interactions(calls), ["correct"] + ["wrong"] * 41)
        self.assert_score_then_commit(calls, "2.4", "failed")

        # Question 2 reopened and answered right: a new entry of the same
        # question, then the corrected score.
        self.open_correction()
        self.click("Shape74")  # the dot of question 2
        answers.answer(self, 2, True, {})
        corrected = self.calls()[len(calls):]
        self.assertEqual(
            [tuple(call[1:3]) for call in corrected[:4]],
            [
                ("cmi.interactions.42.id", "q02"),
                ("cmi.interactions.42.type", "fill-in"),
                ("cmi.interactions.42.student_response", "8"),
                ("cmi.interactions.42.result", "correct"),
            ],
        )
        self.assertEqual(corrected[4][1], "cmi.interactions.42.time")
        self.assertEqual(len(corrected), 10)
        self.assert_score_then_commit(corrected, "4.8", "failed")
        self.assertTrue(all(answer == "true" for _, _, answer in sets(self.calls())))
        self.assertEqual(self.console(), [])


class ScormWithoutPlatform(PlatformTest):
    def use_the_page(self):
        """A judged answer and a bench click, as on the site."""
        self.type_answer("5")
        self.validate()
        self.assertEqual(self.attr("ProgressBar2", "aria-valuenow"), "1")
        self.click("Label3")
        self.assertEqual(self.text("a0"), "1")

    def test_alone_the_page_is_the_site(self):
        self.load(self.url + "package/index.html")
        self.use_the_page()
        self.assertEqual(self.console(), [])
        self.assertEqual(self.driver.execute_script("return window.violations"), [])

    def test_a_platform_of_another_origin_is_out_of_reach(self):
        # The same files from a second port: another origin, whose API the
        # page may not read.
        with served(self.root) as other:
            self.open_platform(package=other + "package/index.html")
            self.use_the_page()
            self.assertEqual(self.console(), [])
            self.driver.switch_to.default_content()
            self.assertEqual(self.driver.execute_script("return window.calls"), [])


class ScormPlatformErrors(PlatformTest):
    def test_each_error_is_written_once_and_the_page_goes_on(self):
        # The platform opened the session itself, and keeps no interactions:
        # the page's opening is refused once, each of its answers five times.
        self.open_platform(opened="1", without="cmi.interactions")
        self.type_answer("5")
        self.validate()
        self.type_answer("8")
        self.validate()
        self.assertEqual(self.attr("ProgressBar2", "aria-valuenow"), "2")
        calls = self.calls()
        self.assertEqual(
            [tuple(call) for call in calls[:3]],
            [
                ("LMSInitialize", "", "false"),
                ("LMSGetLastError", "101"),
                ("LMSGetErrorString", "101", "General Exception"),
            ],
        )
        refused = [call for call in sets(calls) if call[2] == "false"]
        self.assertEqual(len(refused), 10)
        self.assertTrue(all(element.startswith("cmi.interactions.") for element, _, _ in refused))
        self.assertEqual(
            self.console(),
            [
                'warn SCORM LMSInitialize("") 101 General Exception',
                'warn SCORM LMSSetValue("cmi.interactions.0.id", "q01") 401 Not implemented error',
            ],
        )


class ScormPackage(unittest.TestCase):
    """The zip itself; no browser."""

    def test_the_manifest_lists_every_file_and_nothing_else(self):
        with zipfile.ZipFile(PACKAGE) as package:
            names = package.namelist()
            root = ET.fromstring(package.read(MANIFEST))  # well-formed, or this raises
        self.assertEqual(root.tag, IMSCP + "manifest")
        self.assertEqual(root.findtext(f"{IMSCP}metadata/{IMSCP}schema"), "ADL SCORM")
        self.assertEqual(root.findtext(f"{IMSCP}metadata/{IMSCP}schemaversion"), "1.2")
        organizations = root.findall(f"{IMSCP}organizations/{IMSCP}organization")
        self.assertEqual(len(organizations), 1)
        items = organizations[0].findall(f"{IMSCP}item")
        self.assertEqual(len(items), 1)
        title = json.loads(FACTS.read_text(encoding="utf-8"))["packageTitle"]
        self.assertEqual(items[0].findtext(f"{IMSCP}title"), title)
        self.assertEqual(root.findtext(f"{IMSCP}organizations/{IMSCP}organization/{IMSCP}title"), title)
        resources = root.findall(f"{IMSCP}resources/{IMSCP}resource")
        self.assertEqual(len(resources), 1)
        resource = resources[0]
        self.assertEqual(items[0].get("identifierref"), resource.get("identifier"))
        self.assertEqual(resource.get("type"), "webcontent")
        self.assertEqual(resource.get(ADLCP + "scormtype"), "sco")
        self.assertEqual(resource.get("href"), "index.html")
        listed = [file.get("href") for file in resource.findall(f"{IMSCP}file")]
        self.assertCountEqual(listed, [name for name in names if name != MANIFEST])
        self.assertIn("index.html", listed)
        self.assertIn(MANIFEST, names)
        # The site, every file of it, and only it.
        site = sorted(p.relative_to(SITE).as_posix() for p in SITE.rglob("*") if p.is_file())
        self.assertEqual(sorted(listed), site)

    def test_the_same_bytes_at_every_build(self):
        with zipfile.ZipFile(PACKAGE) as package:
            infos = package.infolist()
        self.assertEqual([info.filename for info in infos], sorted(info.filename for info in infos))
        for info in infos:
            self.assertEqual(info.date_time, (1980, 1, 1, 0, 0, 0), info.filename)
        # Built again from the same site, later: the same bytes.
        with tempfile.TemporaryDirectory() as scratch:
            again = pathlib.Path(scratch) / "again.zip"
            subprocess.run(
                [sys.executable, SOURCE / "web" / "tools" / "scormpackage.py", "--site", SITE, "--facts", FACTS, "--out", again],
                check=True,
            )
            self.assertEqual(again.read_bytes(), PACKAGE.read_bytes())


if __name__ == "__main__":
    unittest.main()
