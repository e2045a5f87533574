"""Copies of the built pages for a test to change and serve: a file missing
or damaged, a script of the test's run before the page's own, a rebuild
with one file changed. Changed copies, rather than an engine's hooks, so
that every engine runs these tests. They are served by the tests' one
server (pagetest.served), which a test can stop while the browser keeps the
site, as when the network goes away."""

import base64
import contextlib
import hashlib
import pathlib
import re
import shutil
import sys
import tempfile

from pagetest import PAGE, SITE, served  # noqa: F401 - served: what the tests took from here

WEB = pathlib.Path(__file__).resolve().parents[2] / "web"


def installable_site():
    """The assembly's module that lists the site into its service worker."""
    tools = str(WEB / "tools")
    if tools not in sys.path:
        sys.path.insert(0, tools)
    import installablesite as module  # noqa: PLC0415 - from the source tree, on demand

    return module


WORKER_TEMPLATE = WEB / "page" / "serviceworker.js.in"


def relist(site, template=WORKER_TEMPLATE):
    """Writes the site's service worker again over its files as they are
    now, as a new build would, from `template` (the worker's, unless a
    test changes it)."""
    installable_site().write_service_worker(site, template)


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
