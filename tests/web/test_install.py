"""The site as an installed application: installable (manifest, icons,
service worker), usable with no network once visited, and replaced as a
whole by a new build, never mixed with it. The one-file page and the site
inside a learning platform's frame stay out of it."""

import json

from pagetest import PAGE, PageTest
from sitecopy import copies, relist, served

# Resolves, with its state and the names of the caches, once the page's
# service worker is activated: its cache filled, any older one deleted.
WORKER_ACTIVE = """
const done = arguments[0];
navigator.serviceWorker.ready.then(registration => {
    const worker = registration.active;
    const finish = () => caches.keys().then(names => done([worker.state, names]));
    if (worker.state === 'activated') {
        finish();
    } else {
        worker.addEventListener('statechange', () => worker.state === 'activated' && finish());
    }
}).catch(error => done(String(error)));
"""


class Installation(PageTest):
    def js(self, body, *args):
        return self.driver.execute_script(body, *args)

    def open(self, url):
        self.load(url)
        return self.driver.execute_async_script(WORKER_ACTIVE)

    def test_the_site_is_installable_with_the_programs_name_and_colour(self):
        with copies() as folder, served(folder / "site") as site:
            state, caches = self.open(site.url)
            self.assertEqual(state, "activated")
            self.assertEqual(len(caches), 1)
            errors = self.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
            self.assertEqual(errors["installabilityErrors"], [])
            manifest = json.loads((folder / "site" / "manifest.webmanifest").read_text())
            face = self.js(
                "return getComputedStyle(document.documentElement).getPropertyValue('--btnface')"
            )
            self.assertEqual(manifest["background_color"], face.strip())
            self.assertEqual(manifest["theme_color"], face.strip())
            self.assertEqual((manifest["name"], manifest["lang"], manifest["display"]),
                             ("Mémoires", "fr", "standalone"))
            # Every icon there, at the size it says.
            icons = manifest["icons"] + [{"src": "icons/apple-touch-icon.png", "sizes": "180x180"}]
            sizes = self.driver.execute_async_script(
                "const [sources, done] = arguments;"
                "Promise.all(sources.map(src => new Promise(resolve => {"
                "  const image = new Image(); image.onload = () => resolve("
                "   `${image.naturalWidth}x${image.naturalHeight}`);"
                "  image.onerror = () => resolve('missing'); image.src = src; })))"
                ".then(done);",
                [icon["src"] for icon in icons],
            )
            self.assertEqual(sizes, [icon["sizes"] for icon in icons])
            self.assertEqual(self.js("return window.violations"), [])

    def test_once_visited_the_site_runs_with_no_network(self):
        with copies() as folder, served(folder / "site") as site:
            self.open(site.url)
            site.stop()
            self.load(site.url)
            self.assertTrue(self.js("return navigator.serviceWorker.controller !== null"))
            self.type_answer("5")
            self.validate()
            self.assertEqual(self.background("Shape73"), "rgb(0, 255, 0)")
            self.assertIn("bus de données", self.text("questionLbl"))
            fonts = self.driver.execute_async_script(
                "document.fonts.ready.then(() => arguments[0]([...document.fonts]"
                ".map(f => f.status)))"
            )
            self.assertEqual(fonts, ["loaded"] * 3)

    def test_a_new_build_replaces_the_copy_as_a_whole(self):
        with copies() as folder, served(folder / "site") as site:
            _, (old_cache,) = self.open(site.url)
            self.load(site.url)  # now a page of the stored copy
            # A rebuild changes one file, and so the list in the worker.
            sheet = folder / "site" / "page.css"
            sheet.write_text(sheet.read_text() + ':root{--build:"2"}')
            relist(folder / "site")
            waiting = self.driver.execute_async_script(
                "const done = arguments[0];"
                "navigator.serviceWorker.getRegistration().then(r => r.update().then(() => {"
                "  const w = r.installing || r.waiting;"
                "  if (!w) return done('none');"
                "  if (w.state === 'installed') return done(w.state);"
                "  w.addEventListener('statechange', () =>"
                "   w.state === 'installed' || w.state === 'redundant' ? done(w.state) : 0);"
                "}))"
            )
            self.assertEqual(waiting, "installed")
            # The open page still gets its own build's files only.
            old_sheet = self.driver.execute_async_script(
                "fetch('page.css').then(r => r.text()).then(arguments[0])"
            )
            self.assertNotIn("--build", old_sheet)
            # With no page of the old build left, the new one takes over
            # (once the browser has seen the old page go).
            def new_build_served():
                self.driver.get("about:blank")
                self.load(site.url)
                return self.js(
                    "return getComputedStyle(document.documentElement)"
                    ".getPropertyValue('--build').trim()"
                ) == '"2"'

            self.wait_for(new_build_served, "the new build never took over", timeout=20)
            _, caches = self.driver.execute_async_script(WORKER_ACTIVE)
            self.assertEqual(len(caches), 1)
            self.assertNotEqual(caches[0], old_cache)

    def test_no_copy_from_a_file_or_inside_a_platforms_frame(self):
        self.load(PAGE.as_uri())
        self.assertIsNone(self.js("return document.querySelector('link[rel=\"manifest\"]')"))
        spy = self.driver.execute_cdp_cmd(
            "Page.addScriptToEvaluateOnNewDocument",
            {
                "source": "window.registered = [];"
                "const register = ServiceWorkerContainer.prototype.register;"
                "ServiceWorkerContainer.prototype.register = function (...args) {"
                " registered.push(args[0]); return register.apply(this, args); };"
            },
        )
        self.addCleanup(
            self.driver.execute_cdp_cmd,
            "Page.removeScriptToEvaluateOnNewDocument",
            {"identifier": spy["identifier"]},
        )
        with copies() as folder:
            (folder / "site" / "course.html").write_text(
                '<!DOCTYPE html><iframe id="lesson" src="index.html" width="800" height="600"></iframe>'
            )
            with served(folder / "site") as site:
                # On its own, the site keeps its copy...
                self.load(site.url)
                self.assertEqual(self.js("return registered"), ["sw.js"])
                # ...in a platform's frame, it does not.
                self.driver.get(site.url + "course.html")
                self.driver.switch_to.frame("lesson")
                try:
                    self.wait_for(
                        lambda: self.js("return document.documentElement.dataset.ready") == "true",
                        "the site never started in its frame",
                        timeout=20,
                    )
                    self.assertEqual(self.js("return registered"), [])
                finally:
                    self.driver.switch_to.default_content()
