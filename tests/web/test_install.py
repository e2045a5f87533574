"""The site as an installed application: installable (manifest, icons,
service worker), usable with no network once visited, and replaced as a
whole by a new build, never mixed with it. The one-file page and the site
inside a learning platform's frame stay out of it."""

import json

from pagetest import PAGE, PageTest
from sitecopy import copies, relist, run_first_in_site, served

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


class Installation(PageTest):
    def open(self, url):
        """Loads the site and waits for its service worker to be active;
        skips where the engine offers no service worker."""
        self.load(url)
        if not self.js("return 'serviceWorker' in navigator"):
            self.skipTest(f"{self.engine.name}: no service worker in this browser")
        return self.js(WORKER_ACTIVE)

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
            site.stop()
            self.load(site.url)
            self.assertTrue(self.js("return navigator.serviceWorker.controller !== null"))
            self.type_answer("5")
            self.validate()
            self.assertEqual(self.background("Shape73"), "rgb(0, 255, 0)")
            self.assertIn("bus de données", self.text("questionLbl"))
            fonts = self.js("return document.fonts.ready.then(() => [...document.fonts].map(f => f.status))")
            self.assertEqual(fonts, ["loaded"] * 3)

    def test_a_new_build_replaces_the_copy_as_a_whole(self):
        with copies() as folder, served(folder / "site") as site:
            _, (old_cache,) = self.open(site.url)
            self.load(site.url)  # now a page of the stored copy
            # A rebuild changes one file, and so the list in the worker.
            sheet = folder / "site" / "page.css"
            sheet.write_text(sheet.read_text(encoding="utf-8") + ':root{--build:"2"}', encoding="utf-8")
            relist(folder / "site")
            waiting = self.js(
                "return navigator.serviceWorker.getRegistration().then(r => r.update().then(() =>"
                " new Promise(resolve => {"
                "  const w = r.installing || r.waiting;"
                "  if (!w) return resolve('none');"
                "  if (w.state === 'installed') return resolve(w.state);"
                "  w.addEventListener('statechange', () =>"
                "   w.state === 'installed' || w.state === 'redundant' ? resolve(w.state) : 0);"
                " })))"
            )
            self.assertEqual(waiting, "installed")
            # The open page still gets its own build's files only.
            old_sheet = self.js("return fetch('page.css').then(r => r.text())")
            self.assertNotIn("--build", old_sheet)

            # Opened again with no other page of the old build open, the
            # site is the new build, all of it.
            self.load(site.url)
            build = "getComputedStyle(document.documentElement).getPropertyValue('--build').trim()"
            self.assertEqual(self.js(f"return {build}"), '"2"')
            self.assertEqual(self.js("return fetch('page.css').then(r => r.text())"), sheet.read_text(encoding="utf-8"))
            _, caches = self.js(WORKER_ACTIVE)
            self.assertEqual(len(caches), 1)
            self.assertNotEqual(caches[0], old_cache)

    def test_no_copy_from_a_file_or_inside_a_platforms_frame(self):
        self.assertTrue(self.js("return location.href").startswith("file:"))
        self.assertIsNone(self.js("return document.querySelector('link[rel=\"manifest\"]')"))
        with copies() as folder:
            site_folder = folder / "site"
            run_first_in_site(site_folder, REGISTER_SPY)
            (site_folder / "course.html").write_text(
                '<!DOCTYPE html><iframe id="lesson" src="index.html" width="800" height="600"></iframe>',
                encoding="utf-8",
            )
            with served(site_folder) as site:
                # On its own, the site keeps its copy...
                self.load(site.url)
                if not self.js("return 'serviceWorker' in navigator"):
                    self.skipTest(f"{self.engine.name}: no service worker in this browser")
                self.assertEqual(self.js("return registered"), ["sw.js"])
                # ...in a platform's frame, it does not.
                self.engine.navigate(site.url + "course.html")
                lesson = "document.getElementById('lesson').contentWindow"
                self.wait_for(
                    lambda: self.js(f"return {lesson}.document.documentElement.dataset.ready") == "true",
                    "the site never started in its frame",
                    timeout=20,
                )
                self.assertEqual(self.js(f"return {lesson}.registered"), [])
