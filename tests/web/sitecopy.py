"""Copies of the built pages for a test to change and serve: a file missing
or damaged, a script of the test's run before the page's own, a rebuild
with one file changed, a server that goes away while the browser keeps the
site. Changed copies, rather than an engine's hooks, so that every engine
runs these tests."""

import base64
import contextlib
import functools
import hashlib
import http.server
import pathlib
import re
import shutil
import sys
import tempfile
import threading

from pagetest import PAGE, SITE

WEB = pathlib.Path(__file__).resolve().parents[2] / "web"


def installable_site():
    """The assembly's module that lists the site into its service worker."""
    tools = str(WEB / "tools")
    if tools not in sys.path:
        sys.path.insert(0, tools)
    import installablesite as module  # noqa: PLC0415 - from the source tree, on demand

    return module


def relist(site):
    """Writes the site's service worker again over its files as they are
    now, as a new build would."""
    installable_site().write_service_worker(site, WEB / "page" / "serviceworker.js.in")


# Where a script put in a page runs before the page's own: right after its
# content security policy, which must be in force first.
POLICY_TAG = re.compile(r'<meta http-equiv="Content-Security-Policy" content="[^"]*">')


def run_first_in_site(site, source):
    """Makes `source` the first script of the site's index.html, as a file
    of the site, which the site's policy lets in; lists the site again."""
    (site / "first.js").write_text(source, encoding="utf-8")
    index = site / "index.html"
    text, count = POLICY_TAG.subn(lambda m: m.group(0) + '\n<script src="first.js"></script>',
                                  index.read_text(encoding="utf-8"), count=1)
    assert count == 1, "no policy in the site's index.html"
    index.write_text(text, encoding="utf-8")
    relist(site)


def run_first_in_one_file(page, source):
    """Makes `source` the first script of the one file, inline, its hash
    added to the file's policy."""
    digest = base64.b64encode(hashlib.sha256(source.encode()).digest()).decode()

    def with_script(match):
        policy = match.group(0).replace("script-src ", f"script-src 'sha256-{digest}' ", 1)
        return policy + f"\n<script>{source}</script>"

    text, count = POLICY_TAG.subn(with_script, page.read_text(encoding="utf-8"), count=1)
    assert count == 1, "no policy in the one file"
    page.write_text(text, encoding="utf-8")


@contextlib.contextmanager
def copies():
    """A scratch folder holding a copy of the site (`site/`) and of the one
    file (`memoires.html`)."""
    with tempfile.TemporaryDirectory(prefix="memoires-copy-") as folder:
        folder = pathlib.Path(folder)
        shutil.copytree(SITE, folder / "site")
        shutil.copy(PAGE, folder / "memoires.html")
        yield folder


class Server:
    """A folder on a loopback port until stopped; the port is then closed."""

    def __init__(self, folder):
        class Quiet(http.server.SimpleHTTPRequestHandler):
            extensions_map = {
                **http.server.SimpleHTTPRequestHandler.extensions_map,
                ".wasm": "application/wasm",
                ".webmanifest": "application/manifest+json",
            }

            def log_message(self, *args):
                pass

            def end_headers(self):
                # Files change between loads here: the browser asks again
                # each time rather than take its cached copy.
                self.send_header("Cache-Control", "no-cache")
                super().end_headers()

        handler = functools.partial(Quiet, directory=str(folder))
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
def served(folder):
    server = Server(folder)
    try:
        yield server
    finally:
        server.stop()
