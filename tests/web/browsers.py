"""The three browser engines the page's tests run in, behind one small
interface, so that one source of tests drives them all:

- Chromium, through chromedriver and Debian's selenium;
- Firefox ESR, over WebDriver BiDi: a websocket to the browser's own remote
  agent, spoken to by the small client here (Debian has no geckodriver);
- WebKitGTK's MiniBrowser, through WebKitWebDriver and selenium, on an Xvfb
  server of its own.

Every engine loads a URL, runs a script and returns its value (a promise is
awaited), performs W3C input actions (the same JSON for all three), sets the
viewport, takes a screenshot, and says what the page's accessibility tree
holds for an element; it can start as a touch screen's browser, whose
primary pointer is coarse. What an engine cannot do it names in `lacks`,
with the reason a test skips on.
"""

import atexit
import base64
import json
import os
import pathlib
import shutil
import signal
import subprocess
import tempfile
import threading
import time

# The W3C key values of the keys the tests press.
ENTER = "\ue007"
ESCAPE = "\ue00c"
TAB = "\ue004"
SHIFT = "\ue008"
CONTROL = "\ue009"
ALT = "\ue00a"

START_ATTEMPTS = 2
START_TIMEOUT = 60  # seconds for one attempt to bring a browser up


class EngineError(RuntimeError):
    pass


class ScriptError(RuntimeError):
    pass


def _stop(process, timeout=10):
    """Ends a process we started: politely, then for sure."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout)


def _tail(path, lines=15):
    try:
        return "\n".join(pathlib.Path(path).read_text(errors="replace").splitlines()[-lines:])
    except OSError:
        return "(no log)"


def _terminated(signum, frame):
    """CTest's timeout, or any kill: leaves as an interrupt does, so that
    the browsers go down at exit (atexit), not from inside whatever call to
    them the signal broke into."""
    raise KeyboardInterrupt(f"signal {signum}")


class Engine:
    """The interface the tests use. Subclasses start their browser in
    `_start` and stop it in `_stop`; `quit` is safe to call twice and runs at
    exit whatever happened."""

    name = ""
    # feature -> why this engine cannot check it
    lacks = {}

    def __init__(self, lang, size, coarse_pointer=False):
        self.lang = lang
        self.coarse_pointer = coarse_pointer
        self.size = None
        self._closed = False
        self._scratch = tempfile.mkdtemp(prefix=f"memoires-{self.name}-")
        atexit.register(self.quit)
        if threading.current_thread() is threading.main_thread():
            signal.signal(signal.SIGTERM, _terminated)
        errors = []
        for attempt in range(START_ATTEMPTS):
            try:
                self._start()
                break
            except Exception as error:  # noqa: BLE001 - any start failure is retried once
                errors.append(f"attempt {attempt + 1}: {error}")
                self._stop()
        else:
            self.quit()
            raise EngineError(f"{self.name} did not start:\n" + "\n".join(errors))
        try:
            self.set_viewport(*size)
        except BaseException:
            self.quit()
            raise

    def quit(self):
        if self._closed:
            return
        self._closed = True
        try:
            self._stop()
        finally:
            shutil.rmtree(self._scratch, ignore_errors=True)

    # What each engine provides.
    def _start(self):
        raise NotImplementedError

    def _stop(self):
        raise NotImplementedError

    def navigate(self, url):
        """Loads `url` and returns once its load event has fired."""
        raise NotImplementedError

    def run(self, body, *args):
        """Runs `body` as a function's body with `args` as its arguments and
        returns what it returns, a promise awaited: plain values only."""
        raise NotImplementedError

    def perform(self, sources):
        """Performs W3C input action sources, then lets go of every key and
        button they hold."""
        raise NotImplementedError

    def console(self):
        """The console's entries since the last call, as (level, text) with
        level one of error, warning, info."""
        raise NotImplementedError

    def screenshot(self):
        """The viewport as PNG bytes."""
        raise NotImplementedError

    def current_tab(self):
        """The handle of the tab worked in."""
        raise NotImplementedError

    def tabs(self):
        """The handles of every tab and window open."""
        raise NotImplementedError

    def new_tab(self):
        """Opens a tab in front of the others and works in it from then on;
        returns its handle."""
        raise NotImplementedError

    def use_tab(self, handle):
        """Works in that tab from then on."""
        raise NotImplementedError

    def close_tab(self, handle):
        """Closes that tab; when it was the one worked in, works in another
        still open from then on."""
        raise NotImplementedError

    def set_viewport(self, width, height, mobile=False):
        raise NotImplementedError

    def zoom(self, factor):
        """What the browser's zoom at `factor` (2 for 200 %) does to the page
        of the viewport set last: its CSS pixels take `factor` device pixels
        and the viewport as many fewer CSS pixels. set_viewport undoes it."""
        raise EngineError(self.lacks["zoom"])

    def reduce_motion(self, reduce):
        """Whether the system asks for less motion, from now on."""
        raise EngineError(self.lacks["reduced_motion"])

    def tap(self, x, y):
        """A finger's touch at (x, y) of the viewport, through W3C actions."""
        self.perform(
            [
                {
                    "type": "pointer",
                    "id": "finger",
                    "parameters": {"pointerType": "touch"},
                    "actions": [
                        {"type": "pointerMove", "x": x, "y": y},
                        {"type": "pointerDown", "button": 0},
                        {"type": "pointerUp", "button": 0},
                    ],
                }
            ]
        )

    def accessible(self, element_id, role, name):
        """Whether the accessibility tree holds the element under this role
        and this name (runs of blanks folded). Roles by the engines' common
        names: "image" for ARIA's img."""
        raise NotImplementedError

    def ax_node(self, element_id):
        """The element's node of the accessibility tree, with what only
        Chromium tells: ignored, description, selected, pressed."""
        raise NotImplementedError


# Runs a body through execute_async_script so that a promise is awaited and
# an exception comes back as a value rather than as the driver's timeout.
_ASYNC = """
const done = arguments[arguments.length - 1];
const args = Array.prototype.slice.call(arguments, 0, -1);
Promise.resolve()
    .then(() => (function () { %s }).apply(null, args))
    .then(value => done({value: value === undefined ? null : value}),
          error => done({error: String(error && error.stack || error)}));
"""


class _Selenium(Engine):
    driver = None

    def navigate(self, url):
        self.driver.get(url)

    def run(self, body, *args):
        result = self.driver.execute_async_script(_ASYNC % body, *args)
        if "error" in result:
            raise ScriptError(result["error"])
        return result["value"]

    def perform(self, sources):
        from selenium.webdriver.remote.command import Command

        try:
            self.driver.execute(Command.W3C_ACTIONS, {"actions": sources})
        finally:
            self.driver.execute(Command.W3C_CLEAR_ACTIONS)

    def screenshot(self):
        return self.driver.get_screenshot_as_png()

    def current_tab(self):
        return self.driver.current_window_handle

    def tabs(self):
        return self.driver.window_handles

    def new_tab(self):
        self.driver.switch_to.new_window("tab")
        return self.driver.current_window_handle

    def use_tab(self, handle):
        self.driver.switch_to.window(handle)

    def close_tab(self, handle):
        current = self.driver.current_window_handle
        self.driver.switch_to.window(handle)
        self.driver.close()
        self.driver.switch_to.window(current if current != handle else self.driver.window_handles[0])

    def _stop(self):
        if self.driver is not None:
            try:
                self.driver.quit()
            except Exception:  # noqa: BLE001 - the browser may be gone already
                pass
            self.driver = None


CHROMIUM_FLAGS = [
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--hide-scrollbars",
    "--disable-breakpad",  # no crash handler left behind
]


class Chromium(_Selenium):
    name = "chromium"
    lacks = {}

    def _start(self):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        profile = tempfile.mkdtemp(dir=self._scratch)
        for flag in CHROMIUM_FLAGS + [f"--user-data-dir={profile}", f"--lang={self.lang}"]:
            options.add_argument(flag)
        options.add_experimental_option("prefs", {"intl.accept_languages": self.lang})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(30)
        # Every breach of the page's content security policy, from the first byte.
        self.driver.execute_cdp_cmd(
            "Page.addScriptToEvaluateOnNewDocument", {"source": POLICY_WATCH}
        )
        if self.coarse_pointer:
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})

    def set_viewport(self, width, height, mobile=False):
        self.driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile},
        )
        self.size = self.unzoomed = (width, height)

    def zoom(self, factor):
        width, height = self.unzoomed
        self.driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride",
            {"width": round(width / factor), "height": round(height / factor), "deviceScaleFactor": factor,
             "mobile": False},
        )
        self.size = None  # the next test sets its viewport again

    def reduce_motion(self, reduce):
        self.driver.execute_cdp_cmd(
            "Emulation.setEmulatedMedia",
            {"features": [{"name": "prefers-reduced-motion", "value": "reduce" if reduce else ""}]},
        )

    def console(self):
        levels = {"SEVERE": "error", "WARNING": "warning"}
        return [(levels.get(e["level"], "info"), e["message"]) for e in self.driver.get_log("browser")]

    def tap(self, x, y):
        # Chromium turns touches into clicks only with touch emulation on,
        # which also makes its primary pointer coarse: on for the tap only,
        # unless this is a touch screen's browser.
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
        try:
            point = {"x": x, "y": y}
            self.driver.execute_cdp_cmd(
                "Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]}
            )
            self.driver.execute_cdp_cmd(
                "Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []}
            )
        finally:
            if not self.coarse_pointer:
                self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def ax_node(self, element_id):
        document = self.driver.execute_cdp_cmd("DOM.getDocument", {"depth": 0})
        node = self.driver.execute_cdp_cmd(
            "DOM.querySelector", {"nodeId": document["root"]["nodeId"], "selector": f"#{element_id}"}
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
            **{k: v for k, v in props.items() if k in ("pressed", "selected")},
        }

    def accessible(self, element_id, role, name):
        node = self.ax_node(element_id)
        return not node["ignored"] and (node["role"], node["name"]) == (role, " ".join(name.split()))


# Installed before any script of a page runs, where the engine can: every
# breach of the page's content security policy.
POLICY_WATCH = (
    "window.violations = [];"
    "document.addEventListener('securitypolicyviolation',"
    " e => window.violations.push(e.violatedDirective + ' ' + e.blockedURI));"
)


class Firefox(Engine):
    """Firefox ESR over WebDriver BiDi, on a fresh profile of its own."""

    name = "firefox"
    lacks = {
        "ax_node": "Firefox's WebDriver BiDi finds nodes by role and name but tells no "
        "description, state or ignored node of the accessibility tree",
        "reduced_motion": "Firefox's WebDriver BiDi emulates no media feature, and the system's "
        "wish for less motion is read once, at the browser's start",
    }
    binary = "/usr/bin/firefox-esr"

    # No traffic of its own: the machine has no network, and a test must not
    # wait on a request that never returns. navigator.language comes from the
    # first accepted language.
    PREFS = {
        "app.update.disabledForTesting": True,
        "app.update.auto": False,
        "app.normandy.enabled": False,
        "app.shield.optoutstudies.enabled": False,
        "browser.aboutwelcome.enabled": False,
        "browser.newtabpage.enabled": False,
        "browser.ping-centre.telemetry": False,
        "browser.region.network.url": "",
        "browser.region.update.enabled": False,
        "browser.safebrowsing.blockedURIs.enabled": False,
        "browser.safebrowsing.downloads.enabled": False,
        "browser.safebrowsing.malware.enabled": False,
        "browser.safebrowsing.phishing.enabled": False,
        "browser.safebrowsing.provider.google.updateURL": "",
        "browser.safebrowsing.provider.google4.updateURL": "",
        "browser.safebrowsing.provider.mozilla.updateURL": "",
        "browser.search.geoip.url": "",
        "browser.search.update": False,
        "browser.shell.checkDefaultBrowser": False,
        "browser.startup.homepage": "about:blank",
        "browser.startup.page": 0,
        "browser.topsites.contile.enabled": False,
        "browser.translations.enable": False,
        "browser.uitour.enabled": False,
        "captivedetect.canonicalURL": "",
        "datareporting.healthreport.uploadEnabled": False,
        "datareporting.policy.dataSubmissionEnabled": False,
        "dom.push.connection.enabled": False,
        "extensions.blocklist.enabled": False,
        "extensions.getAddons.cache.enabled": False,
        "extensions.systemAddon.update.enabled": False,
        "extensions.update.enabled": False,
        "geo.provider.network.url": "",
        "identity.fxaccounts.enabled": False,
        "media.gmp-gmpopenh264.enabled": False,
        "media.gmp-manager.updateEnabled": False,
        "network.captive-portal-service.enabled": False,
        "network.connectivity-service.enabled": False,
        "network.dns.disablePrefetch": True,
        "network.http.speculative-parallel-limit": 0,
        "network.prefetch-next": False,
        "network.trr.mode": 5,  # no DNS over HTTPS
        "services.settings.server": "data:,",
        "toolkit.telemetry.enabled": False,
        "toolkit.telemetry.server": "data:,",
        "toolkit.telemetry.unified": False,
    }

    process = None
    socket = None

    def _start(self):
        import websocket

        profile = pathlib.Path(tempfile.mkdtemp(dir=self._scratch, prefix="profile-"))
        prefs = dict(self.PREFS, **{"intl.accept_languages": self.lang})
        if self.coarse_pointer:
            # A touch screen's pointer: coarse, without hover.
            prefs.update({"ui.primaryPointerCapabilities": 1, "ui.allPointerCapabilities": 1})
        (profile / "user.js").write_text(
            "".join(f"user_pref({json.dumps(k)}, {json.dumps(v)});\n" for k, v in prefs.items())
        )
        self._log = pathlib.Path(self._scratch) / "firefox.log"
        with open(self._log, "ab") as log:
            self.process = subprocess.Popen(
                [self.binary, "--headless", "--no-remote", "--remote-debugging-port=0",
                 "--profile", str(profile), "about:blank"],
                stdin=subprocess.DEVNULL, stdout=log, stderr=log,
            )
        # The remote agent writes its port in the profile once it listens.
        port_file = profile / "WebDriverBiDiServer.json"
        deadline = time.monotonic() + START_TIMEOUT
        port = None
        while port is None:
            if self.process.poll() is not None:
                raise EngineError(f"firefox-esr exited with {self.process.returncode}:\n{_tail(self._log)}")
            if time.monotonic() > deadline:
                raise EngineError(f"no WebDriver BiDi port within {START_TIMEOUT} s:\n{_tail(self._log)}")
            try:
                port = json.loads(port_file.read_text())["ws_port"]
            except (OSError, ValueError, KeyError):
                time.sleep(0.05)
        self.socket = websocket.create_connection(
            f"ws://127.0.0.1:{port}/session", timeout=START_TIMEOUT, suppress_origin=True
        )
        self._next = 0
        self._events = []
        self.command("session.new", {"capabilities": {}})
        # The window Firefox starts with never has the system's focus in
        # headless mode, so Enter on a focused button does nothing there: a
        # window opened in the foreground has it.
        first = self.command("browsingContext.getTree", {"maxDepth": 0})["contexts"][0]["context"]
        self.context = self.command("browsingContext.create", {"type": "window", "background": False})["context"]
        self.command("browsingContext.close", {"context": first})
        self.command("session.subscribe", {"events": ["log.entryAdded"]})
        self.command("script.addPreloadScript", {"functionDeclaration": f"() => {{ {POLICY_WATCH} }}"})

    def _stop(self):
        if self.socket is not None:
            try:
                self.command("browser.close", {})
            except Exception:  # noqa: BLE001 - it may be gone already
                pass
            try:
                self.socket.close()
            except Exception:  # noqa: BLE001
                pass
            self.socket = None
        _stop(self.process)
        self.process = None

    def command(self, method, params):
        """Sends one command and returns its result; events that arrive in
        the meantime are kept."""
        import websocket

        self._next += 1
        ident = self._next
        self.socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                raise EngineError(f"firefox-esr did not answer {method}") from None
            if message.get("id") == ident:
                if message.get("type") == "error":
                    raise EngineError(f"{method}: {message.get('error')}: {message.get('message')}")
                return message["result"]
            if message.get("type") == "event":
                self._events.append(message)

    def navigate(self, url):
        self.command("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"})

    def run(self, body, *args):
        result = self.command(
            "script.callFunction",
            {
                "functionDeclaration": f"function () {{ {body} }}",
                "arguments": [_to_bidi(a) for a in args],
                "target": {"context": self.context},
                "awaitPromise": True,
                "resultOwnership": "none",
            },
        )
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise ScriptError(details.get("text") or json.dumps(details))
        return _from_bidi(result["result"])

    def perform(self, sources):
        try:
            self.command("input.performActions", {"context": self.context, "actions": sources})
        finally:
            self.command("input.releaseActions", {"context": self.context})

    def console(self):
        self.command("session.status", {})  # a round trip: whatever was logged is in
        entries = [
            ({"warn": "warning", "error": "error"}.get(e["params"]["level"], "info"), e["params"]["text"])
            for e in self._events
            if e.get("method") == "log.entryAdded"
        ]
        self._events = []
        return entries

    def screenshot(self):
        return base64.b64decode(self.command("browsingContext.captureScreenshot", {"context": self.context})["data"])

    def current_tab(self):
        return self.context

    def tabs(self):
        return [c["context"] for c in self.command("browsingContext.getTree", {"maxDepth": 0})["contexts"]]

    def new_tab(self):
        self.context = self.command("browsingContext.create", {"type": "tab", "background": False})["context"]
        return self.context

    def use_tab(self, handle):
        self.command("browsingContext.activate", {"context": handle})
        self.context = handle

    def close_tab(self, handle):
        self.command("browsingContext.close", {"context": handle})
        if handle == self.context:
            self.context = self.command("browsingContext.getTree", {"maxDepth": 0})["contexts"][0]["context"]
            self.command("browsingContext.activate", {"context": self.context})

    def set_viewport(self, width, height, mobile=False):
        # Desktop Firefox has no mobile viewport: the width is the layout
        # viewport's whatever the page's meta tag says.
        self.command(
            "browsingContext.setViewport",
            {"context": self.context, "viewport": {"width": width, "height": height}, "devicePixelRatio": 1},
        )
        self.size = self.unzoomed = (width, height)

    def zoom(self, factor):
        width, height = self.unzoomed
        self.command(
            "browsingContext.setViewport",
            {
                "context": self.context,
                "viewport": {"width": round(width / factor), "height": round(height / factor)},
                "devicePixelRatio": factor,
            },
        )
        self.size = None  # the next test sets its viewport again

    def accessible(self, element_id, role, name):
        nodes = self.command(
            "browsingContext.locateNodes",
            {
                "context": self.context,
                "locator": {"type": "accessibility", "value": {"role": role, "name": " ".join(name.split())}},
            },
        )["nodes"]
        return any(n["value"].get("attributes", {}).get("id") == element_id for n in nodes)


def _to_bidi(value):
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [_to_bidi(v) for v in value]}
    if isinstance(value, dict):
        return {"type": "object", "value": [[k, _to_bidi(v)] for k, v in value.items()]}
    raise TypeError(f"no BiDi value for {value!r}")


def _from_bidi(remote):
    kind = remote["type"]
    if kind in ("undefined", "null"):
        return None
    if kind == "number":
        value = remote["value"]
        return float(value.replace("Infinity", "inf")) if isinstance(value, str) else value
    if kind in ("string", "boolean"):
        return remote["value"]
    if kind in ("array", "set"):
        return [_from_bidi(v) for v in remote.get("value", [])]
    if kind in ("object", "map"):
        return {k if isinstance(k, str) else json.dumps(k): _from_bidi(v) for k, v in remote.get("value", [])}
    return {"type": kind}


class Xvfb:
    """An X server on a display number it picks itself, for the time of
    the engine."""

    def __init__(self):
        read, write = os.pipe()
        try:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", "2048x1536x24", "-nolisten", "tcp"],
                pass_fds=[write], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            )
        finally:
            os.close(write)
        try:
            number = b""
            deadline = time.monotonic() + 20
            os.set_blocking(read, False)
            while not number.endswith(b"\n"):
                if self.process.poll() is not None or time.monotonic() > deadline:
                    raise EngineError("Xvfb did not start")
                try:
                    chunk = os.read(read, 16)
                except BlockingIOError:
                    time.sleep(0.05)
                    continue
                if not chunk:
                    raise EngineError("Xvfb did not start")
                number += chunk
            self.display = ":" + number.decode().strip()
        except BaseException:
            _stop(self.process)
            raise
        finally:
            os.close(read)

    def stop(self):
        _stop(self.process)


class WebKit(_Selenium):
    """WebKitGTK's MiniBrowser under WebKitWebDriver, on its own Xvfb."""

    name = "webkit"
    lacks = {
        "console": "WebKitWebDriver keeps no console log",
        "policy_watch": "WebKitWebDriver runs no script before a page's own, so a breach of "
        "the policy during the load would go unseen",
        "ax_node": "WebKitWebDriver tells an element's role and name, no description, "
        "state or ignored node of the accessibility tree",
        "other_buttons": "WebKitWebDriver releases a right or middle button as the left one, "
        "so the page sees that button held from then on",
        "touch": "WebKitWebDriver performs a touch pointer's actions as the mouse's "
        "(the page sees pointerType mouse)",
        "coarse_pointer": "WebKitGTK takes its pointer from the X server's devices, and Xvfb "
        "has no touch screen",
        "reduced_motion": "WebKitWebDriver emulates no media feature, and WebKitGTK reads the "
        "wish for less motion from the desktop's settings, which Xvfb has none of",
        "zoom": "WebKitWebDriver can neither zoom the page nor change its device pixel ratio",
        # MiniBrowser under automation keeps a session's storage in memory,
        # where WebKit numbers a cache's entries afresh each time the cache
        # is opened again but looks them up by their old numbers: once no
        # page or worker of the origin holds a cache open (its service
        # worker stopped between two visits), the cache reads back empty.
        "lasting_caches": "WebKitGTK under WebDriver keeps storage in memory only, where a cache "
        "that no page or worker holds open reads back empty",
    }
    minibrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
    # navigator.language comes from the locale of the browser's process.
    LOCALES = {
        "fr-FR": "fr_FR.UTF-8",
        "en-US": "en_US.UTF-8",
        "de-CH": "de_CH.UTF-8",
        "ar-EG": "ar_EG.UTF-8",
    }

    xvfb = None

    def _start(self):
        from selenium import webdriver
        from selenium.webdriver.remote.webdriver import WebDriver as Remote
        from selenium.webdriver.webkitgtk.service import Service

        self.xvfb = Xvfb()
        locale = self.LOCALES[self.lang]
        env = dict(os.environ, DISPLAY=self.xvfb.display, LANG=locale, LANGUAGE="", LC_ALL=locale)
        env.pop("WAYLAND_DISPLAY", None)
        options = webdriver.WebKitGTKOptions()
        options.binary_location = self.minibrowser
        options.add_argument("--automation")
        self.service = Service(
            "/usr/bin/WebKitWebDriver", log_path=os.path.join(self._scratch, "driver.log"), env=env
        )
        self.service.start()
        self.driver = Remote(command_executor=self.service.service_url, options=options)
        self.driver.set_script_timeout(30)
        language = self.driver.execute_script("return navigator.language")
        if language != self.lang:
            raise EngineError(
                f"navigator.language is {language!r}, not {self.lang!r}: is the {locale} locale built?"
            )

    def _stop(self):
        super()._stop()
        if getattr(self, "service", None) is not None:
            try:
                self.service.stop()
            except Exception:  # noqa: BLE001
                pass
            self.service = None
        if self.xvfb is not None:
            self.xvfb.stop()
            self.xvfb = None

    def set_viewport(self, width, height, mobile=False):
        # The window's size holds its frame and toolbar: size it again by
        # what the viewport came out as. The X server resizes the window a
        # moment after the driver has answered, later on a busy machine:
        # wait for the viewport to change before measuring it again.
        def viewport():
            return self.driver.execute_script("return [innerWidth, innerHeight]")

        deadline = time.monotonic() + 15
        inner = viewport()
        while inner != [width, height]:
            if time.monotonic() > deadline:
                raise EngineError(
                    f"MiniBrowser's viewport came out {inner[0]} x {inner[1]}, not {width} x {height}"
                )
            outer = self.driver.get_window_size()
            self.driver.set_window_size(
                outer["width"] + width - inner[0], outer["height"] + height - inner[1]
            )
            resized = viewport()
            settled = time.monotonic() + 3
            while resized == inner and time.monotonic() < settled:
                time.sleep(0.05)
                resized = viewport()
            inner = resized
        self.size = (width, height)

    def console(self):
        raise EngineError(self.lacks["console"])

    def accessible(self, element_id, role, name):
        from selenium.webdriver.common.by import By

        element = self.driver.find_element(By.ID, element_id)
        return (element.aria_role, " ".join(element.accessible_name.split())) == (role, " ".join(name.split()))


ENGINES = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}


def start(engine, lang, size, coarse_pointer=False):
    """The engine's browser; with `coarse_pointer`, a touch screen's, where
    the engine can be one (not where it lacks "coarse_pointer")."""
    try:
        kind = ENGINES[engine]
    except KeyError:
        raise EngineError(f"no engine {engine!r}: one of {', '.join(ENGINES)}") from None
    if coarse_pointer and "coarse_pointer" in kind.lacks:
        raise EngineError(kind.lacks["coarse_pointer"])
    return kind(lang, size, coarse_pointer)
