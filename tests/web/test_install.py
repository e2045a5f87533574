"""The site as an installed application: installable (manifest, icons,
service worker), usable with no network once visited, and replaced as a
whole by a new build, never mixed with it. The one-file page and the site
inside a learning platform's frame stay out of it."""

import json
import re
import shutil
import threading
import urllib.parse

import browsers
from pagetest import PageTest, redirect, served
from sitecopy import WORKER_TEMPLATE, copies, relist, run_first_in_site

# Resolves, with its state and the names of the caches, once the page's
# service worker is activated: its cache filled, any older one deleted.
WORKER_ACTIVE = """
return navigator.serviceWorker.ready.then(registration => new Promise(resolve => {
    const worker = registration.active;
    const finish = () => caches.keys().then(names => resolve([worker.state, names]));
    if (worker.state === 'activated') {
        finish();
    } else {
        worker.addEventListener('statechange', () => worker.state === 'activated' && finish());
    }
}));
"""

# Resolves with each image's size as "WxH", or "missing".
IMAGE_SIZES = """
return Promise.all(arguments[0].map(src => new Promise(resolve => {
    const image = new Image();
    image.onload = () => resolve(`${image.naturalWidth}x${image.naturalHeight}`);
    image.onerror = () => resolve('missing');
    image.src = src;
})));
"""

# Notes every service worker the page registers, before the page's scripts.
REGISTER_SPY = """
window.registered = [];
const register = ServiceWorkerContainer.prototype.register;
ServiceWorkerContainer.prototype.register = function (...args) {
    registered.push(args[0]);
    return register.apply(this, args);
};
"""


# Asks the server for a new build of the page's worker; resolves with the
# state the new worker reaches: "installed" (it waits), "redundant" or "none".
INSTALL_ENDS = """
new Promise(resolve => {
    const w = r.installing || r.waiting;
    if (!w) return resolve('none');
    if (w.state === 'installed') return resolve(w.state);
    w.addEventListener('statechange', () =>
        w.state === 'installed' || w.state === 'redundant' ? resolve(w.state) : 0);
})"""
UPDATE = f"return navigator.serviceWorker.getRegistration().then(r => r.update().then(() => {INSTALL_ENDS}));"

# Resolves, as UPDATE does, once the install under way ends.
INSTALLED_NOW = f"return navigator.serviceWorker.getRegistration().then(r => {INSTALL_ENDS});"

# The build a page shows: "" for the one built, else the mark rebuild() put.
BUILD = "getComputedStyle(document.documentElement).getPropertyValue('--build').trim()"

# What page_state() reads.
PAGE_STATE = f"""
const root = document.documentElement;
const controller = navigator.serviceWorker.controller;
return navigator.serviceWorker.getRegistration().then(r => ({{
    ready: root.dataset.ready === 'true',
    build: {BUILD},
    told: root.dataset.newBuild || '',
    controller: controller ? controller.state : 'none',
    waiting: !!(r && r.waiting),
}}));
"""


# Registers the page's worker (or finds it registering) and resolves with
# the state its install ends in: "activated", or "redundant" when it failed.
# The page registers the same worker as it starts: where that first install
# has already failed, the registration it answers with has no worker left.
INSTALLED = """
return navigator.serviceWorker.register('sw.js').then(r => {
    const w = r.installing || r.waiting || r.active;
    if (!w) return 'redundant';
    const done = () => w.state === 'activated' || w.state === 'redundant';
    return done() ? w.state : new Promise(resolve =>
        w.addEventListener('statechange', () => done() && resolve(w.state)));
});
"""


def partial(path):
    """A route that answers with the whole file, as a part of it (206), as
    a proxy or a cache in between may."""

    def answer(handler):
        body = path.read_bytes()
        handler.send_response(206)
        handler.send_header("Content-Type", "text/plain")
        handler.send_header("Content-Range", f"bytes 0-{len(body) - 1}/{len(body)}")
        handler.send_header("Content-Length", str(len(body)))
        handler.end_headers()
        if handler.command != "HEAD":
            handler.wfile.write(body)

    return answer


def held(path, release, query="held"):
    """A route whose answer to a request with the query `query` (any
    request, if None) waits for the event `release`, as a slow network
    holds a file; others come at once."""

    def answer(handler):
        if query is None or urllib.parse.urlsplit(handler.path).query == query:
            release.wait(timeout=60)
        body = path.read_bytes()
        handler.send_response(200)
        handler.send_header("Content-Type", "text/plain")
        handler.send_header("Content-Length", str(len(body)))
        handler.end_headers()
        if handler.command != "HEAD":
            handler.wfile.write(body)

    return answer


# Takes a file out of the copies (so that the page's worker asks the
# network for it), then asks for it, with the query "held", not waiting:
# the worker answers that request until the network lets it through.
FETCH_PAST_THE_COPY = """
const url = new URL(arguments[0], location.href).href;
return caches.keys()
    .then(names => Promise.all(names.map(name => caches.open(name).then(cache => cache.delete(url)))))
    .then(() => { fetch(url + '?held'); return null; });
"""

# Asks the waiting build, as a page of the build in use does, whether it
# may take over; resolves with its answer.
ASK_TO_TAKE_OVER = """
return navigator.serviceWorker.getRegistration().then(r => new Promise(resolve => {
    const answer = new MessageChannel();
    answer.port1.onmessage = ({ data }) => resolve(data);
    r.waiting.postMessage('may a new build take over?', [answer.port2]);
}));
"""

# Resolves with the state of the worker that controls the page, or "none".
CONTROLLER = "return navigator.serviceWorker.controller ? navigator.serviceWorker.controller.state : 'none'"


def worker_copy(site, folder):
    """The name of the copy that the worker now in `folder` (the site
    served as `site`) fills, and the number of files it lists."""
    worker = (folder / "sw.js").read_text(encoding="utf-8")
    build = re.search(r'const build = "([0-9a-f]+)"', worker).group(1)
    files = json.loads(re.search(r"const files = (\[.*?\]);", worker, re.DOTALL).group(1))
    return f"memoires {site.url} {build}", len(files)


def rebuild(site, mark):
    """A new build of the site in place: one file changed, the list in its
    worker written again."""
    sheet = site / "page.css"
    sheet.write_text(sheet.read_text(encoding="utf-8") + f':root{{--build:"{mark}"}}', encoding="utf-8")
    relist(site)


# A learning platform that opens the course in a window of its own, as
# some do in place of a frame: its API holds every call the page makes.
PLATFORM_WINDOW = """<!DOCTYPE html>
<script>
window.calls = [];
window.API = {};
for (const [name, value] of Object.entries({
    LMSInitialize: "true", LMSFinish: "true", LMSGetValue: "", LMSSetValue: "true",
    LMSCommit: "true", LMSGetLastError: "0", LMSGetErrorString: "", LMSGetDiagnostic: "",
})) {
    API[name] = () => (calls.push(name), value);
}
</script>
<button id="open" style="width: 200px; height: 100px" onclick="window.open('index.html', 'lesson')">Ouvrir</button>
"""


class Installation(PageTest):
    def open(self, url):
        """Loads the site and waits for its service worker to be active;
        skips where the engine offers no service worker."""
        self.load(url)
        if not self.js("return 'serviceWorker' in navigator"):
            self.skipTest(f"{self.engine.name}: no service worker in this browser")
        return self.js(WORKER_ACTIVE)

    def assert_runs(self, url):
        """The page at `url` starts and answers a click, from its worker."""
        self.load(url)
        self.assertTrue(self.js("return navigator.serviceWorker.controller !== null"), url)
        self.click("Label3")
        self.assertEqual(self.text("a0"), "1", url)

    def back_to(self, first, others):
        """Closes the tabs `others` still holds and works in the first, for
        the next test."""
        while others:
            self.engine.close_tab(others.pop())
        self.engine.use_tab(first)

    def go_offline(self, server):
        """Stops `server`, as when the network goes away, the browser
        keeping the site's copies as a browser that stores them does. Where
        the engine loses a cache that nothing holds open (its storage in
        memory only, the entries numbered afresh at each opening), a service
        worker the engine stops and starts again between two visits finds
        its copy empty, which no disk-backed browser does: there a tab of
        the origin, outside the site's files, holds every cache open until
        the test ends."""
        if "lasting_caches" in self.engine.lacks:
            first = self.engine.current_tab()
            holder = self.engine.new_tab()
            self.addCleanup(self.back_to, first, [holder])
            self.engine.navigate(server.url + "holds-the-caches")
            self.js("return caches.keys().then(names => Promise.all(names.map(n => caches.open(n))))"
                    ".then(held => { window.held = held; return null; })")
            self.engine.use_tab(first)
        server.stop()

    def page_state(self):
        """What the page and its worker show: whether the page has started,
        its build, what it was told of a new build (its mark), the state of
        the worker in control and whether a new build waits; None while
        the document goes away under the question."""
        try:
            return self.js(PAGE_STATE)
        except (browsers.ScriptError, browsers.EngineError):
            return None

    def wait_for_build(self, mark):
        """Waits until the page has started as the build `mark` (a page
        loads again as a new build takes over). Chromium, now and then, does
        not activate the new build that a page was told takes over until
        that page goes away: the page then runs on as the build it is, and
        the next opening is the new build's."""
        seen = [None]

        def shows():
            seen[0] = self.page_state()
            return seen[0] is not None and seen[0]["ready"] and seen[0]["build"] == mark

        def failure():
            return f"the page never started as the build {mark!r}; it shows {seen[0]}"

        try:
            self.wait_for(shows, failure, timeout=20)
        except self.failureException:
            state = seen[0]
            if not (state and state["ready"] and state["told"] == "takes over" and state["waiting"]):
                raise
            self.load(self.js("return location.href"))
            self.wait_for(shows, failure, timeout=20)

    def test_the_site_is_installable_with_the_programs_name_and_colour(self):
        with copies() as folder, served(folder / "site") as site:
            self.load(site.url)
            manifest = json.loads((folder / "site" / "manifest.webmanifest").read_text(encoding="utf-8"))
            link = self.js("return document.querySelector('link[rel=\"manifest\"]').href")
            self.assertEqual(link, site.url + "manifest.webmanifest")
            face = self.js("return getComputedStyle(document.documentElement).getPropertyValue('--btnface')")
            self.assertEqual(manifest["background_color"], face.strip())
            self.assertEqual(manifest["theme_color"], face.strip())
            self.assertEqual(
                (manifest["name"], manifest["lang"], manifest["display"]), ("Mémoires", "fr", "standalone")
            )
            # Every icon there, at the size it says.
            icons = manifest["icons"] + [{"src": "icons/apple-touch-icon.png", "sizes": "180x180"}]
            self.assertEqual(self.js(IMAGE_SIZES, [icon["src"] for icon in icons]),
                             [icon["sizes"] for icon in icons])
            if "policy_watch" not in self.engine.lacks:
                self.assertEqual(self.js("return window.violations"), [])
            if self.engine.name != "chromium":
                self.skipTest(f"{self.engine.name}: only Chromium's protocol tells installability")
            state, caches = self.open(site.url)
            self.assertEqual((state, len(caches)), ("activated", 1))
            errors = self.engine.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
            self.assertEqual(errors["installabilityErrors"], [])

    def test_once_visited_the_site_runs_with_no_network(self):
        with copies() as folder, served(folder / "site") as site:
            self.open(site.url)
            self.go_offline(site)
            self.load(site.url)
            self.assertTrue(self.js("return navigator.serviceWorker.controller !== null"))
            self.type_answer("5")
            self.validate()
            self.assertEqual(self.background("Shape73"), "rgb(0, 255, 0)")
            self.assertIn("bus de données", self.text("questionLbl"))
            fonts = self.js("return document.fonts.ready.then(() => [...document.fonts].map(f => f.status))")
            self.assertEqual(fonts, ["loaded"] * 3)

    def test_the_copy_holds_the_files_whatever_the_host_redirects(self):
        # A host that sends /index.html to the folder, as clean-URL hosts
        # do, and one that does not: the second visit online, then with no
        # network, by the folder and by index.html alike.
        for routes in ({}, {"/index.html": redirect("/")}):
            with self.subTest(redirects=list(routes)), copies() as folder:
                with served(folder / "site", routes) as site:
                    self.open(site.url)
                    self.assert_runs(site.url)
                    self.go_offline(site)
                    for url in (site.url, site.url + "index.html"):
                        self.assert_runs(url)

    def test_a_file_that_fails_to_install_leaves_the_site_online_until_the_next_visit(self):
        # A file the page itself never loads (so that only the copy lacks
        # it), answered as a part: no copy at all, the site online as ever.
        with copies() as folder:
            licence = "/fonts/DejaVu-LICENSE.txt"
            with served(folder / "site", {licence: partial(folder / "site" / licence[1:])}) as site:
                self.load(site.url)
                if not self.js("return 'serviceWorker' in navigator"):
                    self.skipTest(f"{self.engine.name}: no service worker in this browser")
                self.assertEqual(self.js(INSTALLED), "redundant")
                self.assertEqual(self.js("return caches.keys()"), [])
                self.click("Label3")
                self.assertEqual(self.text("a0"), "1")
                # The next visit, the file whole: the copy, and no network.
                del site.routes[licence]
                self.open(site.url)
                self.go_offline(site)
                self.assert_runs(site.url)

    def test_two_installations_on_one_server_keep_their_own_copies(self):
        # Two courses on two paths of one host, each its own build.
        with copies() as folder:
            host = folder / "host"
            for path in ("one", "two"):
                shutil.copytree(folder / "site", host / path)
            rebuild(host / "two", "2")
            with served(host) as server:
                one, two = server.url + "one/", server.url + "two/"
                self.open(one)
                # A cache as the builds before this one named theirs, with
                # no scope: the next activation deletes it.
                earlier = "memoires-0123456789abcdef"
                self.js("return caches.open(arguments[0]).then(() => null)", earlier)
                self.open(two)
                self.go_offline(server)
                for url, mark in ((one, ""), (two, '"2"')):
                    self.assert_runs(url)
                    self.assertEqual(self.js(f"return {BUILD}"), mark)
                caches = self.js("return caches.keys()")
                self.assertEqual(len(caches), 2, caches)
                self.assertNotIn(earlier, caches)

    def test_a_new_build_replaces_the_copy_as_a_whole(self):
        with copies() as folder, served(folder / "site") as site:
            _, (old_cache,) = self.open(site.url)
            self.load(site.url)  # now a page of the stored copy
            rebuild(folder / "site", "2")
            self.assertEqual(self.js(UPDATE), "installed")
            # The open page still gets its own build's files only.
            self.assertNotIn("--build", self.js("return fetch('page.css').then(r => r.text())"))

            # Opened again with no other page of the old build open, the
            # page asks, the new build takes over and the page loads again:
            # the new build, all of it.
            self.load(site.url)
            self.wait_for_build('"2"')
            sheet = (folder / "site" / "page.css").read_text(encoding="utf-8")
            self.assertEqual(self.js("return fetch('page.css').then(r => r.text())"), sheet)
            _, caches = self.js(WORKER_ACTIVE)
            self.assertEqual(len(caches), 1)
            self.assertNotEqual(caches[0], old_cache)

    def test_a_release_of_the_worker_alone_that_fails_to_install_keeps_the_copy(self):
        # The same files, a new worker; one file comes as a part of it, so
        # the new worker does not install: the copy the site runs from stays.
        with copies() as folder:
            site_folder = folder / "site"
            licence = "fonts/DejaVu-LICENSE.txt"
            with served(site_folder) as site:
                _, (old_cache,) = self.open(site.url)
                self.load(site.url)
                template = folder / "serviceworker.js.in"
                template.write_text(
                    WORKER_TEMPLATE.read_text(encoding="utf-8") + "// the next release\n", encoding="utf-8"
                )
                relist(site_folder, template)
                site.routes["/" + licence] = partial(site_folder / licence)
                self.assertEqual(self.js(UPDATE), "redundant")
                self.assertEqual(self.js("return caches.keys()"), [old_cache])
                self.go_offline(site)
                self.assert_runs(site.url)

    def test_two_releases_in_quick_succession_during_a_handover_end_on_the_newest(self):
        # Build 2 waits; the only page of build 1 lets it take over while
        # build 1's worker still answers a request (which keeps build 2 from
        # being active), and build 3 installs in that moment, replacing
        # build 2 before it is active.
        with copies() as folder:
            site_folder = folder / "site"
            licence = "fonts/DejaVu-LICENSE.txt"
            release = threading.Event()
            with served(site_folder) as site:
                self.open(site.url)
                self.load(site.url)
                first = self.engine.current_tab()
                rebuild(site_folder, "2")
                self.assertEqual(self.js(UPDATE), "installed")
                site.routes["/" + licence] = held(site_folder / licence, release)
                others = []
                self.addCleanup(self.back_to, first, others)
                try:
                    self.js(FETCH_PAST_THE_COPY, licence)
                    self.assertEqual(self.js(ASK_TO_TAKE_OVER), "take over")
                    rebuild(site_folder, "3")
                    self.assertEqual(self.js(UPDATE), "installed")
                    # A page opened in that moment, beside the first: build
                    # 1's worker still answers it, with one build (its own,
                    # or build 2's while it has not yet heard that build 2
                    # was replaced), and the page is told that the new build
                    # waits.
                    others.append(self.engine.new_tab())
                    self.load(site.url)
                    self.wait_for(
                        lambda: self.js("return document.documentElement.dataset.newBuild") == "waits",
                        "the page opened during the handover was never told that the new build waits",
                    )
                    self.assertIn(self.js(f"return {BUILD}"), ("", '"2"'))
                finally:
                    release.set()
                newest_cache, _ = worker_copy(site, site_folder)
                self.back_to(first, others)

                # Opened again as the only page: build 3, whole. An opening
                # may still run as it is, on one build: where the page it
                # replaces still counted as open (the page is told that the
                # new build waits), or where build 3 had begun to take over
                # by itself, no page of the old build being open, with
                # nothing left to ask for. The next opening is build 3's.
                seen = []  # the build of each settled opening

                def settled():
                    state = self.page_state()
                    if state and state["ready"] and (
                        state["build"] == '"3"' or state["told"] == "waits" or not state["waiting"]
                    ):
                        seen.append(state["build"])
                        return True
                    return False

                # Asked once settled, a page of build 2 may already be going
                # away (build 3 active, the page loads again): its build is
                # the one it settled on.
                for _ in range(3):
                    self.load(site.url)
                    self.wait_for(settled, "the page neither took build 3 nor ran on one build", timeout=20)
                    if seen[-1] == '"3"':
                        break
                self.assertEqual(seen[-1], '"3"')
                # Build 3's worker in control, its copy the only one; the
                # page stays (no reload after reload): a click holds.
                self.wait_for(
                    lambda: (self.js(CONTROLLER), self.js("return caches.keys()"))
                    == ("activated", [newest_cache]),
                    "build 3's worker never took control alone",
                )
                self.js("window.stays = true")
                self.click("Label3")
                self.assertEqual(self.text("a0"), "1")
                self.assertTrue(self.js("return window.stays === true"))

    def test_a_build_that_activates_while_a_newer_one_installs_leaves_it_its_copy(self):
        # Build 2 waits; build 3 installs, held by one file; the only page
        # of build 1 lets build 2 take over, and build 2's clean-up finds
        # build 3's copy half filled. Build 3 still installs with its copy
        # whole, which then opens the site with no network.
        with copies() as folder:
            site_folder = folder / "site"
            licence = "fonts/DejaVu-LICENSE.txt"
            release = threading.Event()
            self.addCleanup(release.set)
            with served(site_folder) as site:
                _, (first_cache,) = self.open(site.url)
                self.load(site.url)
                rebuild(site_folder, "2")
                self.assertEqual(self.js(UPDATE), "installed")
                second_cache, _ = worker_copy(site, site_folder)
                site.routes["/" + licence] = held(site_folder / licence, release, query=None)
                rebuild(site_folder, "3")
                third_cache, listed = worker_copy(site, site_folder)
                self.js("return navigator.serviceWorker.getRegistration().then(r => { r.update(); return null; })")
                self.wait_for(lambda: third_cache in self.js("return caches.keys()"), "build 3 never began its copy")

                self.assertEqual(self.js(ASK_TO_TAKE_OVER), "take over")
                self.wait_for(
                    lambda: first_cache not in self.js("return caches.keys()"),
                    "build 2 never took over and cleaned up",
                )
                release.set()
                self.assertEqual(self.js(INSTALLED_NOW), "installed")
                self.assertEqual(sorted(self.js("return caches.keys()")), sorted([second_cache, third_cache]))
                stored = self.js("return caches.open(arguments[0]).then(c => c.keys()).then(k => k.length)", third_cache)
                self.assertEqual(stored, listed)

                # Opened again, the only page: build 3 takes over, and its
                # copy alone opens the site with no network.
                self.load(site.url)
                self.wait_for_build('"3"')
                self.assertEqual(self.js(WORKER_ACTIVE), ["activated", [third_cache]])
                self.go_offline(site)
                self.assert_runs(site.url)
                self.assertEqual(self.js(f"return {BUILD}"), '"3"')

    def test_a_new_build_waits_while_another_page_of_the_old_one_is_open(self):
        with copies() as folder, served(folder / "site") as site:
            _, (old_cache,) = self.open(site.url)
            self.load(site.url)  # a page of the stored copy
            first = self.engine.current_tab()
            rebuild(folder / "site", "2")
            self.assertEqual(self.js(UPDATE), "installed")
            others = [self.engine.new_tab()]
            self.addCleanup(self.back_to, first, others)
            # The second page is the old build's too, and is told the new
            # one waits: the first still runs on its own files.
            self.load(site.url)
            self.wait_for(
                lambda: self.js(f"return document.documentElement.dataset.newBuild === 'waits' || {BUILD}"),
                "the second page was never told that the new build waits",
            )
            self.assertEqual(self.js(f"return {BUILD}"), "")
            self.engine.use_tab(first)
            self.assertEqual(self.js(f"return {BUILD}"), "")
            self.assertNotIn("--build", self.js("return fetch('page.css').then(r => r.text())"))
            self.assertIn(old_cache, self.js("return caches.keys()"))
            self.click("Label3")
            self.assertEqual(self.text("a0"), "1")
            # With the second closed, the first is the old build's only
            # page: reloaded, it is the new build's.
            self.engine.close_tab(others.pop())
            self.load(site.url)
            self.wait_for_build('"2"')
            # The page may be build 2's before build 2's worker is active:
            # the old worker serves the new copy during the handover, and
            # the old copy goes when the new worker activates.
            self.wait_for(
                lambda: len(self.js(WORKER_ACTIVE)[1]) == 1,
                "the old build's copy stayed beside the new one",
                timeout=20,
            )
            self.assertNotEqual(self.js(WORKER_ACTIVE)[1], [old_cache])

    def test_no_copy_from_a_file_inside_a_frame_or_in_a_platforms_window(self):
        self.assertTrue(self.js("return location.href").startswith("file:"))
        self.assertIsNone(self.js("return document.querySelector('link[rel=\"manifest\"]')"))
        with copies() as folder:
            site_folder = folder / "site"
            run_first_in_site(site_folder, REGISTER_SPY)
            (site_folder / "course.html").write_text(
                '<!DOCTYPE html><iframe id="lesson" src="index.html" width="800" height="600"></iframe>',
                encoding="utf-8",
            )
            (site_folder / "platform.html").write_text(PLATFORM_WINDOW, encoding="utf-8")
            with served(site_folder) as site:
                # On its own, the site keeps its copy...
                self.load(site.url)
                if not self.js("return 'serviceWorker' in navigator"):
                    self.skipTest(f"{self.engine.name}: no service worker in this browser")
                self.assertEqual(self.js("return registered"), ["sw.js"])
                # ...in a frame, it does not...
                self.engine.navigate(site.url + "course.html")
                lesson = "document.getElementById('lesson').contentWindow"
                self.wait_for(
                    lambda: self.js(f"return {lesson}.document.documentElement.dataset.ready") == "true",
                    "the site never started in its frame",
                    timeout=20,
                )
                self.assertEqual(self.js(f"return {lesson}.registered"), [])
                # ...nor in a window a platform opened, which serves it.
                self.engine.navigate(site.url + "platform.html")
                first, before = self.engine.current_tab(), set(self.engine.tabs())
                self.click("open")
                opened = []
                self.addCleanup(self.back_to, first, opened)
                self.wait_for(lambda: set(self.engine.tabs()) - before, "the platform opened no window")
                opened += set(self.engine.tabs()) - before
                self.engine.use_tab(opened[0])
                self.wait_for(
                    lambda: self.js("return document.documentElement?.dataset.ready") == "true",
                    "the site never started in the platform's window",
                    timeout=20,
                )
                self.assertEqual(self.js("return window.opener.calls.includes('LMSInitialize')"), True)
                self.assertEqual(self.js("return registered"), [])
