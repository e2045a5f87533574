"""The page is never a dead blank: without script, without WebAssembly,
when the program cannot be loaded or started, and when it stops on an
internal error later, it says so in French in place of the window, with
what to try; and others' errors (an extension's, a platform's) do not stop
it. And an answer of any length, pasted or not, reaches the program, which
judges it as the desktop does and goes on to the result."""

import json

import answers
from pagetest import FACTS, PAGE, PageTest
from sitecopy import copies, run_first_in_one_file, run_first_in_site, served
from test_page import LIME, RED, WATCH_TIMERS, Runs, wait_for_timers

# The program's texts, as the build carries them into the page.
_facts = json.loads(FACTS.read_text(encoding="utf-8"))
NO_SCRIPT = _facts["noScript"]
# What went wrong, then what to try, by the id of the message.
MESSAGES = {kind: (m["what"], m["advice"]) for kind, m in _facts["failures"].items()}

# A browser whose WebAssembly is turned off (Lockdown Mode) or absent.
NO_WEBASSEMBLY = "delete window.WebAssembly;"
# A device out of memory: the program's heap cannot grow.
NO_MORE_MEMORY = (
    "WebAssembly.Memory.prototype.grow = () => { throw new RangeError('no memory left'); };"
)
# Keeps every WebAssembly instance the page makes, so that a test can break
# the program from inside.
KEEP_INSTANCES = """
window.wasmInstances = [];
for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) {
        return original.apply(this, args).then(result => {
            wasmInstances.push(result.instance || result);
            return result;
        });
    };
}
"""


class Failures(PageTest):
    def open(self, url):
        """Loads `url` and waits until the program is up or the page has
        said why not; returns which message it shows, or None."""
        self.engine.navigate("about:blank")
        self.engine.navigate(url)
        self.wait_for(
            lambda: self.js(
                "const root = document.documentElement;"
                "return root.dataset.ready === 'true' || root.hasAttribute('data-stopped')"
            ),
            f"{url} neither started nor said why",
            timeout=20,
        )
        return self.js("return document.documentElement.dataset.stopped || null")

    def assert_says(self, kind):
        """The message `kind` shows, alone, in place of the window."""
        self.wait_for(
            lambda: self.js("return document.documentElement.dataset.stopped") == kind,
            f"the page does not say {kind}",
        )
        shown = self.js(
            "return [...document.querySelectorAll('.failure')]"
            ".filter(e => e.getClientRects().length)"
            ".map(e => [e.id, [...e.children].map(p => p.textContent)])"
        )
        self.assertEqual(shown, [[kind, list(MESSAGES[kind])]])
        self.assertEqual(self.attr(kind, "role"), "alert")
        self.assertFalse(self.shown("window"))
        self.assertFalse(self.refusal_open())

    def test_without_script_the_page_says_it_needs_it(self):
        # Script off is a browser's setting, which only Chromium's own
        # protocol turns at run time; what the page holds for it is checked
        # in every engine.
        self.assertEqual(
            self.js("return document.querySelector('noscript').textContent"),
            f'<p class="failure">{NO_SCRIPT}</p>',
        )
        if self.engine.name != "chromium":
            self.skipTest(f"{self.engine.name}: script cannot be turned off during a test")
        driver = self.engine.driver
        driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            self.engine.navigate("about:blank")
            self.engine.navigate(PAGE.as_uri())
            body = driver.find_element("tag name", "body").text
            # The page's heading, the window's caption, is there for screen
            # readers only: one pixel, clipped, which WebDriver still counts
            # as text.
            heading = driver.find_element("id", "caption").text
        finally:
            driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
        self.assertTrue(heading)
        self.assertEqual(body.removeprefix(heading).strip(), NO_SCRIPT)

    def test_without_webassembly_both_editions_say_so(self):
        with copies() as folder:
            run_first_in_one_file(folder / "memoires.html", NO_WEBASSEMBLY)
            run_first_in_site(folder / "site", NO_WEBASSEMBLY)
            with served(folder / "site") as site:
                for url in ((folder / "memoires.html").as_uri(), site.url):
                    with self.subTest(url=url):
                        self.assertEqual(self.open(url), "noWebAssembly")
                        self.assert_says("noWebAssembly")

    def test_a_program_that_cannot_be_loaded_says_so(self):
        with copies() as folder:
            site = folder / "site"
            one_file = folder / "memoires.html"
            # The one file with its packed WebAssembly cut short.
            text = one_file.read_text(encoding="utf-8")
            start = text.index('id="wasm">') + len('id="wasm">')
            end = text.index("</script>", start)
            half = start + (end - start) // 8 * 4
            one_file.write_text(text[:half] + text[end:], encoding="utf-8")
            self.open(one_file.as_uri())
            self.assert_says("notLoaded")
            wasm = (site / "memoires.wasm").read_bytes()
            # Each damage alone: the site's file, and what it holds instead.
            damages = [
                ("the site's program cut short", "memoires.wasm", wasm[: len(wasm) // 2]),
                ("the site's program missing", "memoires.wasm", None),
                ("the program's glue missing", "memoires.js", None),
                ("the page's script missing", "page.js", None),
            ]
            with served(site) as server:
                for what, name, damaged in damages:
                    with self.subTest(damage=what):
                        intact = (site / name).read_bytes()
                        if damaged is None:
                            (site / name).unlink()
                        else:
                            (site / name).write_bytes(damaged)
                        try:
                            self.open(server.url)
                            self.assert_says("notLoaded")
                        finally:
                            (site / name).write_bytes(intact)

    def test_the_sites_document_without_its_files_says_so(self):
        # The document came, and nothing else (a network or a stored copy
        # that failed every other file): no style sheet, no script but the
        # guard the document holds. Its message shows, unstyled, and nothing
        # of the window is drawn.
        with copies() as folder:
            bare = folder / "bare"
            bare.mkdir()
            (bare / "index.html").write_bytes((folder / "site" / "index.html").read_bytes())
            with served(bare) as server:
                self.assertEqual(self.open(server.url), "notLoaded")
                shown = self.js(
                    "return [...document.querySelectorAll('.failure')]"
                    ".filter(e => e.getClientRects().length)"
                    ".map(e => [e.id, [...e.children].map(p => p.innerText.trim())])"
                )
                self.assertEqual(shown, [["notLoaded", list(MESSAGES["notLoaded"])]])
                self.assertEqual(self.js("return document.getElementById('window').childElementCount"), 0)

    def test_an_abort_in_the_program_stops_it_with_a_message(self):
        # The heap cannot grow, and an answer set longer than any box takes
        # more than the program has: it aborts, out of memory. (WebKit keeps
        # 524,288 characters of a value a script sets: three bytes each in
        # the program, still more than its heap.)
        with copies() as folder:
            page = folder / "memoires.html"
            run_first_in_one_file(page, NO_MORE_MEMORY + WATCH_TIMERS)
            self.assertIsNone(self.open(page.as_uri()))
            self.click("Label3")
            self.assertEqual(self.text("a0"), "1")
            self.js("document.getElementById('repEdt').value = '€'.repeat(8 << 20)")
            self.click("validBtn")
            self.assert_says("stopped")
            # Nothing reaches the stopped program: no shortcut (Alt+Shift+M
            # would flip A0 back)...
            self.js(
                "window.dispatchEvent(new KeyboardEvent('keydown',"
                " {key: 'M', code: 'KeyM', altKey: true, shiftKey: true}))"
            )
            self.assertEqual(self.text("a0"), "1")
            # ...and no blink: once the timers armed before the stop have
            # run, the chip selects are as they were.
            blink = self.js("return ['dec1', 'dec2'].map(id => document.getElementById(id).className)")
            wait_for_timers(self, "the page's timers did not run out")
            self.assertEqual(
                self.js("return ['dec1', 'dec2'].map(id => document.getElementById(id).className)"), blink
            )
            self.assert_says("stopped")

    def test_a_trap_in_a_call_into_the_program_stops_it_with_a_message(self):
        # A refusal is open when the program breaks: the message replaces
        # the dialog too.
        with copies() as folder:
            page = folder / "memoires.html"
            run_first_in_one_file(page, KEEP_INSTANCES)
            self.assertIsNone(self.open(page.as_uri()))
            self.click("w")
            self.click("Label3")
            self.assertTrue(self.refusal_open())
            # Every function the program calls through its table is gone:
            # its next virtual call traps (a WebAssembly RuntimeError).
            self.js(
                "const table = Object.values(wasmInstances[0].exports)"
                "  .find(v => v instanceof WebAssembly.Table);"
                "for (let i = 1; i < table.length; ++i) table.set(i, null);"
            )
            self.click("refusalOk")
            self.assert_says("stopped")

    def test_once_stopped_no_handler_calls_the_program_or_the_platform(self):
        # Hosted by a platform that notes every call: once the program has
        # stopped, the page's handlers (leaving the page, a shortcut, a
        # resize) reach neither the program nor the platform.
        with copies() as folder:
            page = folder / "memoires.html"
            run_first_in_one_file(page, PLATFORM)
            self.assertIsNone(self.open(page.as_uri()))
            self.assertIn("LMSInitialize", self.js("return calls"))
            self.click("Label3")
            # Stopped as the page stops it on an internal error, the
            # program itself left whole, so that a call would go through;
            # in a platform that keeps the run, the message says so.
            self.js("window.memoiresFailed()")
            self.assert_says("stoppedInPlatform")
            before = self.js("return calls.length")
            self.js(
                "dispatchEvent(new KeyboardEvent('keydown', {key: 'M', code: 'KeyM', altKey: true, shiftKey: true}));"
                "dispatchEvent(new Event('resize'));"
                "dispatchEvent(new PageTransitionEvent('pagehide', {persisted: false}));"
            )
            self.assertEqual(self.js("return calls.slice(arguments[0])", before), [])
            self.assert_says("stoppedInPlatform")


# A learning platform's API in the page's own window, which the page finds
# first: it answers every call as a willing platform and notes its name.
PLATFORM = """
window.calls = [];
window.API = {};
for (const [name, value] of Object.entries({
    LMSInitialize: 'true', LMSFinish: 'true', LMSGetValue: '', LMSSetValue: 'true',
    LMSCommit: 'true', LMSGetLastError: '0', LMSGetErrorString: '', LMSGetDiagnostic: '',
})) {
    API[name] = () => (calls.push(name), value);
}
"""

# Another's script in the page's own world, as an extension or a platform
# injects it: inline, so that in the one file it reports the document's
# address as the page's own scripts do. It rejects and throws as the page
# loads, and again at a test's word; another origin's error reaches the
# window as "Script error.".
FOREIGN = """
window.foreign = {
    throws: () => setTimeout(() => { throw new Error('a platform'); }),
    rejects: () => setTimeout(() => Promise.reject(new Error('a platform'))),
    otherOrigin: () => dispatchEvent(new ErrorEvent('error', {message: 'Script error.'})),
};
window.seen = 0;
addEventListener('error', () => ++seen);
addEventListener('unhandledrejection', () => ++seen);
Promise.reject(new Error('a platform'));
throw new Error('a platform');
"""


class ForeignErrors(PageTest):
    def assert_running(self):
        """The program is up and takes a click."""
        self.assertIsNone(self.js("return document.documentElement.dataset.stopped || null"))
        self.assertTrue(self.shown("window"))
        before = self.address()
        self.click("Label3")
        self.assertEqual(self.address(), before ^ 1)

    def test_errors_from_elsewhere_leave_the_program_running(self):
        with copies() as folder:
            page = folder / "memoires.html"
            run_first_in_one_file(page, FOREIGN)
            for error in (None, "throws", "rejects", "otherOrigin"):
                with self.subTest(error=error or "as the page loads"):
                    self.load(page.as_uri())
                    # Both errors of the load, seen by the window.
                    self.wait_for(lambda: self.js("return seen") >= 2, "the load's errors did not come")
                    if error:
                        self.js("foreign[arguments[0]]()", error)
                        self.wait_for(lambda: self.js("return seen") >= 3, f"{error}: no error came")
                    self.assert_running()


class LongAnswers(Runs):
    def test_a_megabyte_pasted_or_set_is_judged_and_the_run_goes_on(self):
        megabyte = 1 << 20
        # A paste into the box: it keeps what the desktop's box keeps.
        kept = self.js(
            "const box = document.getElementById('repEdt'); box.focus();"
            "document.execCommand('insertText', false, 'x'.repeat(arguments[0]));"
            "return [box.maxLength, box.value.length]",
            megabyte,
        )
        self.assertEqual(kept, [32767, 32767])
        self.validate()
        self.assertEqual(self.dot_colours()[0], RED)
        self.assertTrue(self.text("questionLbl").startswith("Indiquer, ci-dessous, le nombre de bits"))
        # Longer than the box holds, set by a script: judged all the same.
        self.js("document.getElementById('repEdt').value = '8' + 'é'.repeat(arguments[0])", megabyte)
        self.validate()
        self.assertEqual(self.dot_colours()[1], RED)
        self.assertIn("capacité", self.text("questionLbl"))
        # And the rest of the run as ever, to its result: 40 out of 42.
        cells = self.start_cells()
        for k in range(3, 43):
            answers.answer(self, k, True, cells)
            self.assertEqual(self.dot_colours()[k - 1], LIME, f"question {k}")
        self.assertEqual(self.text("questionLbl"), "Votre résultat : 95,2 %")
