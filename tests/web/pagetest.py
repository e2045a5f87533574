"""What the page's tests share: a headless Chromium driven by chromedriver,
the page loaded in it, and a learner's hand on the schematic (bit clicks,
reading the levels back from the page).

The page is the one-file edition unless a test serves the site. Paths come
from the environment CTest gives: MEMOIRES_PAGE (memoires.html) and
MEMOIRES_SITE (the site's folder).
"""

import contextlib
import functools
import http.server
import os
import pathlib
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

PAGE = pathlib.Path(os.environ.get("MEMOIRES_PAGE", "build/web/memoires.html")).resolve()
SITE = pathlib.Path(os.environ.get("MEMOIRES_SITE", "build/web/site")).resolve()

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
]

LAYOUT = (792, 571)

# The rows of the schematic a learner clicks, by bit.
ADDRESS_LABELS = ["Label3", "Label4", "Label5", "Label6", "Label7", "Label40"]  # A0..A5
DATA_LEVELS = [f"d{bit}" for bit in range(8)]
DATA_LABELS = [f"Label{116 + bit}" for bit in range(8)]  # D0..D7


def start_browser(lang="fr-FR", size=LAYOUT):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    profile = tempfile.TemporaryDirectory(prefix="memoires-chromium-")
    for flag in CHROMIUM_FLAGS + [f"--user-data-dir={profile.name}", f"--lang={lang}"]:
        options.add_argument(flag)
    options.add_experimental_option("prefs", {"intl.accept_languages": lang})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.profile = profile
    driver.execute_cdp_cmd(
        "Emulation.setDeviceMetricsOverride",
        {"width": size[0], "height": size[1], "deviceScaleFactor": 1, "mobile": False},
    )
    # Every breach of the page's content security policy, from the first byte.
    driver.execute_cdp_cmd(
        "Page.addScriptToEvaluateOnNewDocument",
        {
            "source": "window.violations = [];"
            "document.addEventListener('securitypolicyviolation',"
            " e => window.violations.push(e.violatedDirective + ' ' + e.blockedURI));"
        },
    )
    return driver


@contextlib.contextmanager
def served_site():
    """The site on a loopback port for the time of the block; yields its URL."""

    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=str(SITE))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/"
    finally:
        server.shutdown()
        server.server_close()


class PageTest(unittest.TestCase):
    """One browser for each group of tests, a freshly loaded page (a new
    program) for every test."""

    lang = "fr-FR"
    size = LAYOUT

    @classmethod
    def setUpClass(cls):
        cls.driver = start_browser(cls.lang, cls.size)
        cls.addClassCleanup(cls.driver.profile.cleanup)
        cls.addClassCleanup(cls.driver.quit)

    def setUp(self):
        self.driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride",
            {"width": self.size[0], "height": self.size[1], "deviceScaleFactor": 1, "mobile": False},
        )
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.load(PAGE.as_uri())

    def load(self, url):
        self.driver.get("about:blank")  # a new document even for the same URL
        self.driver.get(url)
        try:
            WebDriverWait(self.driver, 20).until(
                lambda d: d.execute_script("return document.documentElement.dataset.ready")
            )
        except TimeoutException:
            self.fail(f"the page at {url} never started: {self.driver.get_log('browser')}")

    # Reading the page.
    def el(self, name):
        return self.driver.find_element(By.ID, name)

    def text(self, name):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).textContent", name
        )

    def attr(self, name, attribute):
        return self.el(name).get_attribute(attribute)

    def background(self, name):
        return self.driver.execute_script(
            "return getComputedStyle(document.getElementById(arguments[0])).backgroundColor", name
        )

    def has_class(self, name, cls):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).classList.contains(arguments[1])",
            name,
            cls,
        )

    def shown(self, name):
        return self.el(name).is_displayed()

    def levels(self):
        """The address, the data byte and R/W as the level labels show them."""
        a, d, rw = self.driver.execute_script(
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
        return self.driver.execute_script("return document.getElementById('refusal').open")

    # Acting on it, as a learner does: real pointer clicks through the browser.
    def click(self, name):
        # WebDriver's click: a real press and release at the element's
        # centre, refused if something else lies on top there.
        self.el(name).click()

    def double_click(self, name):
        ActionChains(self.driver).double_click(self.el(name)).perform()

    def hover(self, name):
        ActionChains(self.driver).move_to_element(self.el(name)).perform()

    def type_answer(self, text):
        box = self.el("repEdt")
        box.clear()
        box.send_keys(text)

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
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.02)
        self.fail(message)
