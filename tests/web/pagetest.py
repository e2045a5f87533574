"""What the page's tests share: a browser engine (browsers.py), the page
loaded in it, and a learner's hand on the schematic: real pointer presses at
a control's centre, keys, typing, and the levels read back from the page.

The engine is MEMOIRES_ENGINE (chromium, firefox or webkit; chromium when
unset). The page is the one-file edition unless a test serves the site.
Paths come from the environment CTest gives: MEMOIRES_PAGE (memoires.html),
MEMOIRES_SITE (the site's folder) and MEMOIRES_FACTS (pagefacts.json); a
screenshot of a page that never started goes to MEMOIRES_ARTIFACTS.

Every test that serves files serves them with the one server here
(`served`, `served_site`): a folder as a static host serves it, plus the
routes a test adds (a host's redirect, an endpoint).
"""

import contextlib
import functools
import http.server
import os
import pathlib
import tempfile
import threading
import time
import types
import unittest
import urllib.parse

import browsers
from browsers import ALT, CONTROL, ENTER, ESCAPE, SHIFT, TAB  # noqa: F401 - for the tests

ENGINE = os.environ.get("MEMOIRES_ENGINE", "chromium")
PAGE = pathlib.Path(os.environ.get("MEMOIRES_PAGE", "build/web/memoires.html")).resolve()
SITE = pathlib.Path(os.environ.get("MEMOIRES_SITE", "build/web/site")).resolve()
ARTIFACTS = pathlib.Path(os.environ.get("MEMOIRES_ARTIFACTS", tempfile.gettempdir()))
# What the build carries into the page from the program: its texts, by name.
FACTS = pathlib.Path(os.environ.get("MEMOIRES_FACTS", "build/web/web/pagefacts.json")).resolve()
# axe-core, the accessibility audit, as the page tests' lock file installs it.
AXE = pathlib.Path(
    os.environ.get("MEMOIRES_AXE", "build/web/scorm-runtime/node_modules/axe-core/axe.min.js")
).resolve()

LAYOUT = (792, 571)

# The rows of the schematic a learner clicks, by bit.
ADDRESS_LABELS = ["Label3", "Label4", "Label5", "Label6", "Label7", "Label40"]  # A0..A5
DATA_LEVELS = [f"d{bit}" for bit in range(8)]
DATA_LABELS = [f"Label{116 + bit}" for bit in range(8)]  # D0..D7

LEFT, MIDDLE, RIGHT = 0, 1, 2  # pointer buttons


class Handler(http.server.SimpleHTTPRequestHandler):
    """Serves a folder as a static host does, quietly. The browser asks
    again for every file each time rather than take its cached copy, since
    tests change files between loads. `routes` maps a path (no query) to a
    function of the handler that answers in place of the folder, for any
    method: a host's own behaviour, or an endpoint a test needs.
    `requests`, a list if given, gets the path of every request, in order."""

    routes = {}
    requests = None
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
    }

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        # Python's server answers If-Modified-Since by the file's time in
        # whole seconds: a file a test writes again within the second the
        # browser fetched it (a rebuild, a worker released anew) would come
        # back "not modified", the browser keeping the old one. Every answer
        # is the file as it is now.
        del self.headers["If-Modified-Since"]
        return super().send_head()

    def route(self):
        path = urllib.parse.urlsplit(self.path).path
        if self.requests is not None:
            self.requests.append(path)
        answer = self.routes.get(path)
        if answer is None:
            return False
        answer(self)
        return True

    def do_GET(self):
        if not self.route():
            super().do_GET()

    def do_HEAD(self):
        if not self.route():
            super().do_HEAD()

    def do_POST(self):
        if not self.route():
            self.send_error(501)

    do_PUT = do_POST


def redirect(to, status=301):
    """A route that sends the browser to `to`, as clean-URL hosts send
    /index.html to /."""

    def answer(handler):
        handler.send_response(status)
        handler.send_header("Location", to)
        handler.send_header("Content-Length", "0")
        handler.end_headers()

    return answer


class Server:
    """A folder on a loopback port until stopped (then the port is closed,
    as when the network goes away); `routes` as Handler's, which a test may
    change while the server runs; `requests` as Handler's. Its URL ends
    with a slash."""

    def __init__(self, folder=SITE, routes=None, requests=None):
        self.routes = dict(routes or {})
        handler = functools.partial(
            type("Routed", (Handler,), {"routes": self.routes, "requests": requests}),
            directory=str(folder),
        )
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}/"

    def stop(self):
        if self._thread is not None:
            self._server.shutdown()
            self._server.server_close()
            self._thread = None


@contextlib.contextmanager
def served(folder=SITE, routes=None, requests=None):
    """A Server for the time of the block."""
    server = Server(folder, routes, requests)
    try:
        yield server
    finally:
        server.stop()


@contextlib.contextmanager
def served_site(directory=SITE, routes=None, requests=None):
    """A folder, the site unless told, on a loopback port for the time of
    the block; yields its URL."""
    with served(directory, routes, requests) as server:
        yield server.url


def start_browser(lang="fr-FR", size=LAYOUT):
    """A headless Chromium's selenium driver with the page's viewport, for
    the page's benchmark (benchmarks/page_benchmark.py); its `profile.cleanup()`
    stops the browser and removes its profile."""
    engine = browsers.Chromium(lang, size)
    engine.driver.profile = types.SimpleNamespace(cleanup=engine.quit)
    return engine.driver


def pointer(actions, kind="mouse"):
    return {"type": "pointer", "id": kind, "parameters": {"pointerType": kind}, "actions": actions}


def keyboard(actions):
    return {"type": "key", "id": "keyboard", "actions": actions}


def chord_actions(keys):
    """Each key down in turn, then up in the reverse order."""
    return [{"type": "keyDown", "value": k} for k in keys] + [
        {"type": "keyUp", "value": k} for k in reversed(keys)
    ]


class PageTest(unittest.TestCase):
    """One browser for each group of tests, a freshly loaded page (a new
    program) for every test."""

    lang = "fr-FR"
    size = LAYOUT

    @classmethod
    def setUpClass(cls):
        cls.engine = browsers.start(ENGINE, cls.lang, cls.size)
        cls.addClassCleanup(cls.engine.quit)

    def setUp(self):
        if self.engine.size != self.size:
            self.engine.set_viewport(*self.size)
        self.load(PAGE.as_uri())

    def load(self, url):
        self.engine.navigate("about:blank")  # a new document even for the same URL
        self.engine.navigate(url)
        deadline = time.monotonic() + 20
        # A page of the site loads itself again when a new build takes over:
        # until the page has a document of its own, and its script has
        # started, ask again.
        last_error = None
        while True:
            try:
                if self.js("return document.documentElement?.dataset.ready === 'true'"):
                    return
            except (browsers.ScriptError, browsers.EngineError) as error:
                last_error = error  # the document went away under the question
            if time.monotonic() > deadline:
                log = "" if "console" in self.engine.lacks else f", its console: {self.engine.console()}"
                error = f", the last error: {last_error}" if last_error else ""
                self.fail(f"the page at {url} never started (see {self.snapshot()}){log}{error}")
            time.sleep(0.02)

    def reload(self):
        """A new program in the same page."""
        self.load(self.js("return location.href"))

    def snapshot(self):
        """Saves what the viewport shows beside the test's build folder;
        returns the file's path."""
        path = ARTIFACTS / f"{self.engine.name}-{self.id()}.png"
        path.write_bytes(self.engine.screenshot())
        return path

    def skip_unless(self, feature):
        """Skips what this engine cannot check, saying why."""
        if feature in self.engine.lacks:
            self.skipTest(f"{self.engine.name}: {self.engine.lacks[feature]}")

    # Reading the page.
    def js(self, body, *args):
        """Runs a script in the page: see browsers.Engine.run."""
        return self.engine.run(body, *args)

    def text(self, name):
        return self.js("return document.getElementById(arguments[0]).textContent", name)

    def attr(self, name, attribute):
        return self.js("return document.getElementById(arguments[0]).getAttribute(arguments[1])", name, attribute)

    def value(self, name):
        return self.js("return document.getElementById(arguments[0]).value", name)

    def title(self):
        return self.js("return document.title")

    def active(self):
        """The id of the element that has the focus."""
        return self.js("return document.activeElement && document.activeElement.id")

    def background(self, name):
        return self.js(
            "return getComputedStyle(document.getElementById(arguments[0])).backgroundColor", name
        )

    def has_class(self, name, cls):
        return self.js(
            "return document.getElementById(arguments[0]).classList.contains(arguments[1])", name, cls
        )

    def shown(self, name):
        return self.js(
            "const e = document.getElementById(arguments[0]);"
            "return e.getClientRects().length > 0 && getComputedStyle(e).visibility === 'visible'",
            name,
        )

    def rect(self, name):
        return self.js(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height]",
            name,
        )

    def levels(self):
        """The address, the data byte and R/W as the level labels show them."""
        a, d, rw = self.js(
            "const t = id => Number(document.getElementById(id).textContent);"
            "let a = 0, d = 0;"
            "for (let b = 0; b < 6; ++b) a |= t('a' + b) << b;"
            "for (let b = 0; b < 8; ++b) d |= t('d' + b) << b;"
            "return [a, d, t('rw')];"
        )
        return a, d, rw

    def address(self):
        return self.levels()[0]

    def data(self):
        return self.levels()[1]

    def rw(self):
        return self.levels()[2]

    def refusal_open(self):
        return self.js("return document.getElementById('refusal').open")

    # Acting on it, as a learner does: real pointer presses through the
    # browser's input, at the centre of what shows.
    def centre(self, name):
        """The point a click on `name` lands on, in whole CSS pixels; fails,
        as WebDriver's element click does, when something else lies on top
        there."""
        x, y, on_top = self.js(
            "const e = document.getElementById(arguments[0]), r = e.getBoundingClientRect();"
            "const x = Math.floor(r.left + r.width / 2), y = Math.floor(r.top + r.height / 2);"
            "const top = document.elementFromPoint(x, y);"
            "return [x, y, top && e.contains(top) ? '' : top ? top.id || top.tagName : 'nothing'];",
            name,
        )
        if on_top:
            self.fail(f"a click on {name} would land on {on_top}")
        return x, y

    def click_at(self, x, y, count=1, button=LEFT, keys=()):
        """`count` presses and releases of `button` at (x, y) with `keys`
        held: a double click when count is 2."""
        presses = [{"type": "pointerMove", "x": int(x), "y": int(y)}]
        for _ in range(count):
            presses += [{"type": "pointerDown", "button": button}, {"type": "pointerUp", "button": button}]
        sources = [pointer([{"type": "pause"}] * len(keys) + presses)]
        if keys:
            held = chord_actions(keys)
            sources.append(keyboard(held[: len(keys)] + [{"type": "pause"}] * len(presses) + held[len(keys) :]))
        self.engine.perform(sources)

    def click(self, name):
        self.click_at(*self.centre(name))

    def double_click(self, name):
        self.multi_click(name, 2)

    def multi_click(self, name, count):
        """`count` presses in a row at one place, as fast as a hand can."""
        self.click_at(*self.centre(name), count=count)

    def hover(self, name):
        x, y = self.centre(name)
        self.engine.perform([pointer([{"type": "pointerMove", "x": x, "y": y}])])

    def tap(self, name):
        self.engine.tap(*self.centre(name))

    def keys(self, *chord):
        """Presses the keys together, as a chord: keys(ALT, SHIFT, "m")."""
        self.engine.perform([keyboard(chord_actions(chord))])

    def type_answer(self, text):
        self.js("const box = document.getElementById('repEdt'); box.value = ''; box.focus();")
        self.engine.perform([keyboard([a for c in text for a in chord_actions([c])])])

    def validate(self):
        self.click("validBtn")

    def set_address(self, address):
        """Read phase, address bus at `address` (A5 the high bit)."""
        if self.rw() != 1:
            self.click("r")
        now = self.address()
        for bit in range(6):
            if (now >> bit) & 1 != (address >> bit) & 1:
                self.click(ADDRESS_LABELS[bit])
        self.assertEqual(self.address(), address)

    def write_byte(self, address, value):
        """Writes `value` at `address` bit by bit; stays in write phase."""
        self.set_address(address)
        self.click("w")
        now = self.data()
        for bit in range(8):
            if (now >> bit) & 1 != (value >> bit) & 1:
                self.click(DATA_LEVELS[bit])
        self.assertEqual(self.data(), value)

    def wait_for(self, condition, message, timeout=5):
        """Waits until `condition()` holds; else fails with `message` (or
        what `message()` says then, for a message that tells what was seen)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.02)
        self.fail(message() if callable(message) else message)
