"""The SCORM 1.2 package: the zip and its manifest, and the page it holds run
inside a test learning platform, a page served from 127.0.0.1 that hosts the
unzipped package in a frame under a real SCORM 1.2 run-time (scorm-again,
installed from tests/web/scorm/package-lock.json), writes down every call
made to it, with its arguments and its answer, and keeps what each commit
saves in a store on the test server, from which a later session re-enters.

Paths come from the environment CTest gives: MEMOIRES_SCORM_PACKAGE (the
zip), MEMOIRES_SCORM_RUNTIME (the folder npm installed the run-time into),
and those of pagetest."""

import itertools
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time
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
from pagetest import FACTS, PageTest, served_site as served

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
PACKAGE = pathlib.Path(
    os.environ.get("MEMOIRES_SCORM_PACKAGE", "build/web/memoires-scorm12.zip")
).resolve()
RUNTIME = pathlib.Path(os.environ.get("MEMOIRES_SCORM_RUNTIME", "build/web/scorm-runtime")).resolve()
# The one-file page the package holds, and the fonts' licence texts beside it.
ONE_FILE = pathlib.Path(os.environ.get("MEMOIRES_PAGE", "build/web/memoires.html")).resolve()
FONTS = FACTS.parent / "fonts"

# The learner's lines under the window, as the program writes them.
LINES = json.loads(FACTS.read_text(encoding="utf-8"))["platformLines"]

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
INTERACTION = re.compile(r"^cmi\.interactions\.(\d+)\.(.+)$")
# What a platform keeps of an interaction, in the order the page writes it.
FIELDS = ["id", "type", "student_response", "result", "time", "correct_responses.0.pattern"]
# The same wrong answers in every run that compares two.
WRONG = (2, 14, 16, 29, 33, 38, 42)


def interactions(calls):
    """The interaction entries written, by index: {field: value}, in the
    order of their indices."""
    entries = {}
    for call in calls:
        if call[0] == "LMSSetValue" and call[3] == "true":
            match = INTERACTION.match(call[1])
            if match:
                entries.setdefault(int(match[1]), {})[match[2]] = call[2]
    return [entries[n] for n in sorted(entries)]


def stored_interactions(record):
    """The interactions a learner's record holds, by index, as interactions() gives them."""
    entries = {}
    for element, value in record.items():
        match = INTERACTION.match(element)
        if match:
            entries.setdefault(int(match[1]), {})[match[2]] = value
    return [entries[n] for n in sorted(entries)]


def store_route(store):
    """A learning platform's store of learners' records, `store` a dict, as
    the route /store?learner=NAME&delay=MS: GET answers NAME's record as
    JSON; POST with {"replace": bool, "values": {...}} merges the values
    into it (or replaces it); each after MS milliseconds, a slow server."""

    def answer(handler):
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(handler.path).query)
        name = query["learner"][0]
        time.sleep(int(query.get("delay", ["0"])[0]) / 1000)
        if handler.command == "POST":
            commit = json.loads(handler.rfile.read(int(handler.headers["Content-Length"])))
            record = {} if commit["replace"] else dict(store.get(name, {}))
            record.update(commit["values"])
            store[name] = record
            body = b"{}"
        else:
            body = json.dumps(store.get(name, {})).encode("utf-8")
        handler.send_response(200)
        handler.send_header("Content-Type", "application/json")
        handler.send_header("Content-Length", str(len(body)))
        handler.end_headers()
        handler.wfile.write(body)

    return answer


def sets(calls):
    """The LMSSetValue calls as (element, value, answer)."""
    return [tuple(call[1:4]) for call in calls if call[0] == "LMSSetValue"]


class PlatformTest(PageTest):
    """The package unzipped beside the test platform and the run-time, all
    served over HTTP with a store of learners' records; each test opens the
    platform afresh, as a learner of its own."""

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
        cls.requests = []
        cls.store = {}
        cls.url = cls.enterClassContext(
            served(root, routes={"/store": store_route(cls.store)}, requests=cls.requests)
        )
        cls.learners = itertools.count(1)

    def setUp(self):
        self.learner = f"{self.id()}-{next(self.learners)}"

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

    def enter(self, **query):
        """This test's learner enters the course."""
        self.open_platform(learner=self.learner, **query)

    def leave(self):
        """The learner leaves the activity: the frame goes elsewhere, and the
        session ends."""
        self.driver.switch_to.default_content()
        self.driver.execute_script("document.getElementById('course').src = 'about:blank'")
        self.wait_for(
            lambda: self.driver.execute_script("return window.calls.at(-1)[0]") == "LMSFinish",
            "leaving the page did not finish",
        )

    def leave_the_frame(self):
        """The frame goes elsewhere, whatever the page calls or not."""
        self.driver.switch_to.default_content()
        self.driver.execute_script("document.getElementById('course').src = 'about:blank'")
        self.wait_for(
            lambda: self.driver.execute_script("return document.getElementById('course')"
                                               ".contentWindow.location.href") == "about:blank",
            "the frame did not leave the package",
        )

    def record(self):
        return self.store.get(self.learner, {})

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

    def hide_and_come_back_without_a_save(self):
        """Another tab in front hides the page, then the course's tab comes back."""
        course = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.driver.close()
        self.driver.switch_to.window(course)
        self.driver.switch_to.frame(self.driver.find_element(By.ID, "course"))

    def calls(self):
        """The platform's log so far, read from the frame."""
        return self.driver.execute_script("return parent.calls")

    def console(self):
        return self.driver.execute_script("return window.consoleLines")

    def commits(self):
        return [call for call in self.calls() if call[0] == "LMSCommit"]

    def answer_saved(self, k, good, cells):
        """Answers question k, then waits for the save that follows its dot."""
        before = len(self.commits())
        answers.answer(self, k, good, cells)
        self.wait_for(lambda: len(self.commits()) > before, f"answer {k} was not saved")

    def start_cells(self):
        texts = self.driver.execute_script(
            "return [...document.querySelectorAll('#mem1data > *, #mem2data > *')]"
            ".map(e => e.textContent)"
        )
        return {address: answers.cell_value(text) for address, text in enumerate(texts)}

    def run_through(self, wrong=(), first=1, last=42, cells=None):
        cells = cells if cells is not None else self.start_cells()
        for k in range(first, last + 1):
            self.answer_saved(k, k not in wrong, cells)

    def shown(self):
        """What the window shows: every control's text, look, value and
        reading, but the chip-select levels' blink, the balloon under the
        pointer and what a hidden answer box holds (no question reads it: the
        next one that shows the box sets it)."""
        return self.driver.execute_script(
            """return [...document.querySelectorAll('[id]:not(#balloon)')].map(e => [
                e.id, e.textContent, e.getAttribute('style'),
                e.classList.contains('hidden') ? null : e.value,
                [...e.classList].filter(c => c !== 'transparent').join(' '),
                e.getAttribute('aria-valuenow'), e.getAttribute('aria-label'),
                e.getAttribute('aria-pressed')])"""
        )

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
                self.assertEqual(list(entry)[: len(FIELDS)], FIELDS)
                if typed:
                    good = key["text"] if result == "correct" else "?" + key["text"]
                    # The text, then the bench where the question judges it too.
                    self.assertEqual(entry["student_response"].split("; ")[0], good)
                    self.assertIn(key["text"], [entry[f].split("; ")[0] for f in entry
                                                if f.endswith(".pattern")])
                else:
                    self.assertTrue(entry["student_response"])
                    self.assertTrue(entry["correct_responses.0.pattern"])

    def assert_score_then_commit(self, calls, raw, status):
        """The calls that end `calls`: the score, its status, no state left, a commit."""
        self.assertEqual(
            [tuple(call) for call in calls[-7:]],
            [
                ("LMSSetValue", "cmi.core.score.raw", raw, "true"),
                ("LMSSetValue", "cmi.core.score.min", "0", "true"),
                ("LMSSetValue", "cmi.core.score.max", "100", "true"),
                ("LMSSetValue", "cmi.core.lesson_status", status, "true"),
                ("LMSSetValue", "cmi.core.exit", "", "true"),
                ("LMSSetValue", "cmi.suspend_data", "", "true"),
                ("LMSCommit", "", "true"),
            ],
        )

    def assert_session_opened(self, calls, mastery, entry="", count="0"):
        self.assertEqual(
            [tuple(call[:2]) + (call[-1],) for call in calls[:7]],
            [
                ("LMSInitialize", "", "true"),
                ("LMSGetValue", "cmi.core.lesson_mode", "normal"),
                ("LMSGetValue", "cmi.core.lesson_status", "not attempted"),
                ("LMSGetValue", "cmi.core.entry", entry),
                ("LMSGetValue", "cmi.suspend_data", ""),
                ("LMSGetValue", "cmi.student_data.mastery_score", mastery),
                ("LMSGetValue", "cmi.interactions._count", count),
            ],
        )


class ScormPerfectRun(PlatformTest):
    def test_a_perfect_run_then_the_page_goes(self):
        self.open_platform()
        self.run_through()
        calls = self.calls()
        self.assert_session_opened(calls, "")
        self.assertEqual(tuple(calls[7]), ("LMSSetValue", "cmi.core.lesson_status", "incomplete", "true"))
        self.assert_entries(interactions(calls), ["correct"] * 42)
        self.assert_score_then_commit(calls, "100", "completed")
        # One commit for each answer, the last one's with the score.
        self.assertEqual([call[0] for call in calls].count("LMSCommit"), 42)
        # The run-time took every value.
        self.assertTrue(all(answer == "true" for _, _, answer in sets(calls)))
        self.assertEqual(self.driver.execute_script("return parent.API.cmi.core.score.raw"), "100")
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
        self.leave()
        calls = self.driver.execute_script("return window.calls")
        self.assertEqual([call[0] for call in calls].count("LMSFinish"), 1)
        self.assertEqual([tuple(call[:2]) for call in calls[-3:]],
                         [("LMSSetValue", "cmi.core.session_time"), ("LMSCommit", ""),
                          ("LMSFinish", "")])

    def test_each_answer_is_saved_as_it_is_judged(self):
        self.open_platform()
        self.type_answer("5")
        self.validate()
        self.wait_for(lambda: self.commits(), "the answer was not saved")
        calls = self.calls()[8:]
        self.assertEqual(
            [tuple(call[:3]) for call in calls if call[0] != "LMSGetValue"],
            [
                ("LMSSetValue", "cmi.interactions.0.id", "q01"),
                ("LMSSetValue", "cmi.interactions.0.type", "fill-in"),
                ("LMSSetValue", "cmi.interactions.0.student_response", "5"),
                ("LMSSetValue", "cmi.interactions.0.result", "correct"),
                ("LMSSetValue", "cmi.interactions.0.time", calls[4][2]),
                ("LMSSetValue", "cmi.interactions.0.correct_responses.0.pattern", "5"),
                ("LMSSetValue", "cmi.suspend_data", calls[6][2]),
                ("LMSSetValue", "cmi.core.lesson_status", "incomplete"),
                ("LMSSetValue", "cmi.core.exit", "suspend"),
                ("LMSCommit", "", "true"),
            ],
        )
        self.assertTrue(calls[6][2])  # the run's state


class ScormMastery(PlatformTest):
    def test_one_right_fails_then_a_correction_is_recorded_and_the_grade_stays(self):
        self.open_platform(mastery="80")
        self.run_through(wrong=range(2, 43))
        calls = self.calls()
        self.assert_session_opened(calls, "80")
        self.assert_entries(interactions(calls), ["correct"] + ["wrong"] * 41)
        self.assert_score_then_commit(calls, "2.4", "failed")

        # Question 2 reopened and answered right: a record of the correction,
        # for the teacher to see; the score and the status stay the run's.
        self.open_correction()
        self.click("Shape74")  # the dot of question 2
        before = len(self.commits())
        answers.answer(self, 2, True, {})
        self.wait_for(lambda: len(self.commits()) > before, "the correction was not saved")
        corrected = self.calls()[len(calls):]
        entries = interactions(corrected)
        self.assertEqual(len(entries), 1)
        self.assertEqual(
            {f: entries[0][f] for f in ("id", "type", "student_response", "result")},
            {"id": "q02c", "type": "fill-in", "student_response": "8", "result": "correct"},
        )
        self.assertTrue(any(call[1] == "cmi.interactions.42.id" for call in corrected))
        self.assertEqual([call for call in corrected
                          if call[0] == "LMSSetValue" and call[1].startswith("cmi.core.")], [])
        self.assertEqual(self.driver.execute_script("return parent.API.cmi.core.score.raw"), "2.4")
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

    def test_a_platform_that_refuses_to_open_is_none(self):
        # The platform opened the session itself (as a frame reloaded after
        # the session's end may find it): the page's opening is refused, and
        # SCORM 1.2 allows no other call after that. The learner is told.
        self.open_platform(opened="1")
        self.use_the_page()
        self.assertEqual(len(self.console()), 1)
        self.assertEqual(self.text("notRecorded"), LINES["sessionRefused"])
        self.assertTrue(self.driver.find_element(By.ID, "notRecorded").is_displayed())
        self.leave_the_frame()
        self.assertEqual(
            [tuple(call) for call in self.driver.execute_script("return window.calls")],
            [
                ("LMSInitialize", "", "false"),
                ("LMSGetLastError", "101"),
                ("LMSGetErrorString", "101", "General Exception"),
            ],
        )


class ScormPlatformErrors(PlatformTest):
    def test_a_refused_interaction_does_not_block_the_next(self):
        self.enter(refuseid="q01")
        cells = self.start_cells()
        self.run_through(last=3, cells=cells)
        self.assertEqual([e["id"] for e in stored_interactions(self.record())], ["q02", "q03"])
        self.assertEqual(self.attr("ProgressBar2", "aria-valuenow"), "3")
        lines = self.console()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn("cmi.interactions.0.id", lines[0])

    def test_a_refused_commit_s_records_arrive_with_the_next(self):
        self.enter(refusecommit="1")
        cells = self.start_cells()
        self.answer_saved(1, True, cells)
        self.assertEqual(stored_interactions(self.record()), [])
        self.assertEqual(self.text("notSaving"), LINES["notSaving"])
        self.assertEqual(self.attr("notSaving", "role"), "status")
        self.answer_saved(2, True, cells)
        self.wait_for(lambda: self.text("notSaving") == "", "the line did not go")
        # Written again at a new index: it may be there twice, never not at all.
        self.assertEqual({e["id"] for e in stored_interactions(self.record())}, {"q01", "q02"})
        self.assertEqual(self.record()["cmi.core.lesson_status"], "incomplete")
        self.assertEqual(len(self.console()), 1)
        self.assertTrue(all(answer == "true" for _, _, answer in sets(self.calls())))

    def test_a_platform_without_interactions_still_keeps_the_run(self):
        self.enter(without="cmi.interactions")
        self.run_through(last=2)
        self.assertEqual(stored_interactions(self.record()), [])
        self.assertEqual(self.record()["cmi.core.exit"], "suspend")
        self.assertTrue(self.record()["cmi.suspend_data"])
        self.assertEqual(len(self.console()), 1)  # once, and no record asked again
        self.assertEqual(len([c for c in self.calls() if "interactions" in c[1]]), 2)


class ScormResume(PlatformTest):
    def test_a_renderer_that_dies_leaves_what_was_answered(self):
        self.enter()
        self.run_through(wrong=WRONG, last=30)
        self.wait_for(lambda: len(stored_interactions(self.record())) == 30,
                      "the store does not hold 30 interactions")
        at31 = self.shown()
        # A tab to go on in, opened behind so that the course's page is not
        # hidden: it dies with no event at all.
        course = self.driver.current_window_handle
        self.driver.execute_cdp_cmd("Target.createTarget", {"url": "about:blank", "background": True})
        (spare,) = set(self.driver.window_handles) - {course}
        try:
            self.driver.execute_cdp_cmd("Page.crash", {})
        except Exception:  # noqa: BLE001 - the renderer dies under the call
            pass
        self.driver.switch_to.window(spare)
        # The spare tab as the browser's first: the viewport and the console's spy.
        self.engine.set_viewport(*self.size)
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": CONSOLE_SPY})
        record = self.record()
        self.assertEqual(len(stored_interactions(record)), 30)
        self.assertEqual(record["cmi.core.lesson_status"], "incomplete")
        self.assertEqual(record["cmi.core.exit"], "suspend")
        self.enter()
        self.assertEqual(self.shown(), at31)

    def test_leave_after_20_then_go_on_as_without_a_break(self):
        # The same answers without a break, as another learner.
        self.open_platform(learner=self.learner + "-unbroken")
        self.run_through(wrong=WRONG)
        unbroken = self.store[self.learner + "-unbroken"]

        self.enter()
        cells = self.start_cells()
        self.run_through(wrong=WRONG, last=20, cells=cells)
        before = self.shown()
        self.leave()
        # The commit made as the page went reached the store.
        self.wait_for(lambda: "cmi.core.session_time" in self.record(),
                      "the last commit did not reach the store")
        self.enter()
        self.assertEqual(self.shown(), before)
        self.assertEqual(self.attr("ProgressBar2", "aria-valuenow"), "17")  # 20 less 3 wrong
        calls = self.calls()
        self.assertEqual(tuple(calls[3][:2]) + (calls[3][-1],),
                         ("LMSGetValue", "cmi.core.entry", "resume"))
        self.assertEqual(tuple(calls[6][:2]) + (calls[6][-1],),
                         ("LMSGetValue", "cmi.interactions._count", "20"))
        self.run_through(wrong=WRONG, first=21, cells=cells)
        record = self.record()
        keep = ("id", "type", "student_response", "result")
        self.assertEqual([{f: e[f] for f in keep} for e in stored_interactions(record)],
                         [{f: e[f] for f in keep} for e in stored_interactions(unbroken)])
        self.assertEqual([e["id"] for e in stored_interactions(record)],
                         [f"q{k:02d}" for k in range(1, 43)])
        for element in ("cmi.core.score.raw", "cmi.core.lesson_status", "cmi.core.exit",
                        "cmi.suspend_data"):
            self.assertEqual(record[element], unbroken[element], element)
        self.assertEqual(record["cmi.core.score.raw"], "83.3")
        self.assertEqual(self.console(), [])

    def test_a_damaged_state_starts_at_question_1(self):
        self.open_platform(learner=self.learner + "-new")
        fresh = self.shown()
        self.store[self.learner] = {
            "cmi.core.lesson_status": "incomplete",
            "cmi.core.exit": "suspend",
            "cmi.suspend_data": "not a state",
        }
        self.enter()
        self.assertEqual(self.shown(), fresh)
        self.assertEqual(len(self.console()), 1)


class ScormPlayers(PlatformTest):
    """The page under the rules of the players a course meets: what only the
    page can break (every call taken, the store's records and state, the
    learner's lines)."""

    def test_re_entry_after_20_under_the_app_s_count_overwrites_nothing(self):
        self.enter(player="app")
        cells = self.start_cells()
        self.run_through(wrong=WRONG, last=20, cells=cells)
        self.leave()
        self.wait_for(lambda: "cmi.core.session_time" in self.record(),
                      "the last commit did not reach the store")
        self.enter(player="app")
        calls = self.calls()
        # Counted alphabetically, 20 records read as 18: their ids are
        # written again where the count stands, before any new record.
        self.assertEqual(calls[6][1:], ["cmi.interactions._count", "18"])
        self.run_through(wrong=WRONG, first=21, cells=cells)
        record = self.record()
        self.assertEqual([e["id"] for e in stored_interactions(record)],
                         [f"q{k:02d}" for k in range(1, 43)])
        self.assert_entries(stored_interactions(record),
                            ["wrong" if k in WRONG else "correct" for k in range(1, 43)])
        self.assertEqual(record["cmi.core.score.raw"], "83.3")
        self.assertTrue(all(answer == "true" for _, _, answer in sets(self.calls())))
        self.assertEqual(self.console(), [])

    def test_a_refused_save_at_the_result_arrives_after(self):
        # The web player's rule: what the refused request carried is never
        # sent again unless it changes.
        for refused, line_stays in (({"refusecommit": "42"}, False),
                                    ({"refuse": "cmi.core.score.raw"}, True)):
            with self.subTest(**refused):
                self.learner += "+"
                self.enter(player="web", **refused)
                self.run_through(wrong=WRONG)
                self.assertEqual(self.text("notSaving"), LINES["notSaving"])
                self.hide_and_come_back()
                record = self.record()
                self.assertEqual({e["id"] for e in stored_interactions(record)},
                                 {f"q{k:02d}" for k in range(1, 43)})
                self.assertEqual(record["cmi.core.lesson_status"], "completed")
                self.assertEqual(record["cmi.core.exit"], "")
                if line_stays:
                    # Refused by the platform itself: not written again.
                    self.assertEqual(self.text("notSaving"), LINES["notSaving"])
                    self.assertNotIn("cmi.core.score.raw", record)
                else:
                    self.wait_for(lambda: self.text("notSaving") == "", "the line did not go")
                    self.assertEqual(record["cmi.core.score.raw"], "83.3")
                self.assertEqual(len(self.console()), 1)

    def test_what_is_not_recorded_writes_nothing_and_says_so(self):
        self.store[self.learner] = {"cmi.core.lesson_status": "passed", "cmi.core.exit": "",
                                    "cmi.core.score.raw": "90.5"}
        for query, line in (({"reopen": "1"}, "finishedAttempt"), ({"mode": "browse"}, "preview")):
            with self.subTest(**query):
                self.enter(**query)
                self.assertEqual(self.text("notRecorded"), LINES[line])
                cells = self.start_cells()
                for k in (1, 2):
                    answers.answer(self, k, True, cells)
                self.assertEqual(self.attr("ProgressBar2", "aria-valuenow"), "2")
                self.leave()
                self.assertEqual([c[0] for c in self.calls()
                                  if c[0] in ("LMSSetValue", "LMSCommit")], [])
                self.assertEqual(self.record()["cmi.core.lesson_status"], "passed")

    def test_a_stopped_page_makes_no_call(self):
        self.enter()
        self.run_through(last=2)
        before = len(self.calls())
        self.driver.execute_script("window.memoiresFailed()")
        self.assertEqual(self.driver.execute_script(
            "return document.documentElement.dataset.stopped"), "stoppedInPlatform")
        self.assertTrue(self.driver.find_element(By.ID, "stoppedInPlatform").is_displayed())
        self.hide_and_come_back_without_a_save()
        self.leave_the_frame()
        self.assertEqual(len(self.driver.execute_script("return window.calls")), before)


class ScormPackage(PlatformTest):
    """The zip itself, and the page it holds fetching nothing after itself."""

    def test_the_zip_holds_the_one_file_its_licences_and_the_manifest(self):
        with zipfile.ZipFile(PACKAGE) as package:
            names = package.namelist()
            root = ET.fromstring(package.read(MANIFEST))  # well-formed, or this raises
            page = package.read("index.html")
        self.assertEqual(
            sorted(names),
            ["ComicNeue-LICENSE.txt", "DejaVu-LICENSE.txt", "imsmanifest.xml", "index.html"],
        )
        self.assertEqual(page, ONE_FILE.read_bytes())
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

    def test_the_same_bytes_at_every_build(self):
        with zipfile.ZipFile(PACKAGE) as package:
            infos = package.infolist()
        self.assertEqual([info.filename for info in infos], sorted(info.filename for info in infos))
        for info in infos:
            self.assertEqual(info.date_time, (1980, 1, 1, 0, 0, 0), info.filename)
        # Built again from the same page, later: the same bytes.
        with tempfile.TemporaryDirectory() as scratch:
            again = pathlib.Path(scratch) / "again.zip"
            licences = [arg for name in ("ComicNeue-LICENSE.txt", "DejaVu-LICENSE.txt")
                        for arg in ("--licence", FONTS / name)]
            subprocess.run(
                [sys.executable, SOURCE / "web" / "tools" / "scormpackage.py", "--page", ONE_FILE,
                 *licences, "--facts", FACTS, "--out", again],
                check=True,
            )
            self.assertEqual(again.read_bytes(), PACKAGE.read_bytes())

    def test_the_page_fetches_nothing_after_itself(self):
        del self.requests[:]
        self.enter()
        self.run_through(last=2)
        self.hide_and_come_back()
        self.leave()
        self.assertEqual([path for path in self.requests if path.startswith("/package/")],
                         ["/package/index.html"])


if __name__ == "__main__":
    unittest.main()
