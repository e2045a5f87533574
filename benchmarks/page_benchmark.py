"""Measures the page (the browser edition) in headless Chromium:

- size: the one-file page, raw and gzipped, and the site's files;
- start: from navigation to the first frame showing the whole window (every
  control built, the three fonts loaded), for memoires.html against a static
  page holding the very same DOM, style sheet and fonts with no script
  (made here from the live page), loads interleaved; at full speed and with
  the CPU slowed down (4 times by default, as a low-end Chromebook or an old
  tablet), both pages slowed alike;
- the site's first visit: the same first full frame for the site (the
  build's site/ folder) served over HTTP on a loopback port, gzipped as a
  static host serves it, nothing cached, over a slow network (1.6 Mbit/s
  down, 0.75 Mbit/s up, 150 ms round trips), at the same CPU slowdowns; with
  the bytes the page fetched until then, and the service worker's copy of
  the site (what it fetched, and how much of it before that frame);
- clicks: a click's handling with its DOM update (the event dispatched, the
  program's rules, the view calls, then style and layout forced), in the page.

Run with Debian's python3 after building the web preset:
    /usr/bin/python3 benchmarks/page_benchmark.py [build/web] [--loads N] [--samples N]
                                                  [--slowdowns 1,4] [--site-loads N]
                                                  [--against OTHER_BUILD]
--against loads another build's memoires.html too, in turn with this one's
and the static page, and its site in turn with this one's (each on its own
port), to compare two builds in one run. --site-loads 0 leaves the site out.
Never run by the tests.
"""

import argparse
import email.utils
import gzip
import hashlib
import http.server
import itertools
import json
import pathlib
import re
import statistics
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
from pagetest import start_browser  # noqa: E402

# Resolves with the time (ms from navigation) of the first animation frame
# at which the window is complete.
FIRST_FULL_FRAME = """
window.firstFullFrame = new Promise(resolve => {
    const complete = () =>
        document.readyState === 'complete' &&
        document.documentElement.dataset.ready === 'true' &&
        document.fonts.size === 3 &&
        [...document.fonts].every(f => f.status === 'loaded');
    const frame = time => complete() ? resolve(time) : requestAnimationFrame(frame);
    requestAnimationFrame(frame);
});
"""

# Clicks each control of the list `samples` times ten, each click a
# dispatched event whose handling ends with style and layout brought up to
# date; returns each sample's time per click, in ms, by control. Ten clicks
# a sample, as the browser's clock counts in tenths of a millisecond.
CLICK_TIMES = """
const [names, samples, done] = arguments;
const times = {};
for (const name of names) {
    const element = document.getElementById(name);
    times[name] = [];
    for (let i = 0; i < samples; ++i) {
        const start = performance.now();
        for (let j = 0; j < 10; ++j) {
            element.dispatchEvent(new MouseEvent('click', {bubbles: true, detail: 1, button: 0}));
            document.body.getBoundingClientRect();
            getComputedStyle(element).backgroundColor;
        }
        times[name].push((performance.now() - start) / 10);
    }
}
done(times);
"""


# A slow mobile network, as page audits commonly take a phone's: 1.6 Mbit/s
# down, 0.75 Mbit/s up, 150 ms round trips. Chromium's emulation adds the
# round trip to each request and meters the bytes each way (given in bytes
# per second).
SLOW_NETWORK = {
    "offline": False, "latency": 150, "downloadThroughput": 200_000, "uploadThroughput": 93_750
}
NO_THROTTLING = {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}

# At the first full frame: its time (as FIRST_FULL_FRAME's), the time
# origin (ms since the epoch) and what the page has fetched by then, as its
# Resource Timing entries hold it: each file's address and the bytes it took
# on the network (0 when it came from a cache), the document first. Read as
# the frame's promise resolves, since the frame's time is its start, which a
# font's last bytes may follow by a fraction of a millisecond.
VISIT = """
const done = arguments[0];
window.firstFullFrame.then(time => done([time, performance.timeOrigin,
    [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')]
        .map(e => [e.name, e.transferSize])]));
"""

# Waits until the site's worker has its copy of the site, so that no fetch
# of this visit runs into the next. The page registers it once started,
# when it has a manifest (a site's page; the one file has none); answers
# false for a page with no worker coming.
WORKER_READY = """
const done = arguments[0];
if (!document.querySelector('link[rel="manifest"]') || !navigator.serviceWorker) {
    done(false);
} else {
    navigator.serviceWorker.ready.then(() => done(true));
}
"""

# Compressed by the host when the browser accepts it; fonts (WOFF2, already
# compressed) and pictures go as they are.
COMPRESSIBLE = {".html", ".js", ".css", ".wasm", ".json", ".webmanifest", ".svg", ".txt"}
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
    ".woff2": "font/woff2",
    ".png": "image/png",
}


class SiteServer:
    """A build's site folder on a loopback port, in a thread, as a static
    host serves it: HTTP/1.1 kept alive, each file with its type, a
    validator and gzip (level 6, as servers compressing on the fly) when
    the browser accepts it. The files are read and compressed once, here,
    so that serving costs the machine nothing while the page loads.
    `requests` gets (time, path, status, body bytes, whether the site's
    worker asked) for every request."""

    def __init__(self, folder):
        files = {}
        for path in folder.rglob("*"):
            if path.is_file():
                body = path.read_bytes()
                packed = gzip.compress(body, 6, mtime=0) if path.suffix in COMPRESSIBLE else None
                files["/" + path.relative_to(folder).as_posix()] = (
                    TYPES.get(path.suffix, "application/octet-stream"),
                    body,
                    packed,
                    '"' + hashlib.sha256(body).hexdigest()[:16],
                    email.utils.formatdate(path.stat().st_mtime, usegmt=True),
                )
        files["/"] = files["/index.html"]
        self.requests = []
        requests = self.requests

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def do_GET(self):
                arrived = time.time()
                path = urllib.parse.urlsplit(self.path).path
                # The worker's own script, and what it fetches (its address
                # is their referrer).
                worker = self.headers.get("Service-Worker") == "script" or (
                    self.headers.get("Referer", "").endswith("/sw.js")
                )
                file = files.get(path)
                if file is None:
                    status, headers, body = 404, {"Content-Type": "text/plain"}, b"not found"
                else:
                    kind, body, packed, tag, modified = file
                    # Asked again at each use, as hosts serve a site's
                    # unversioned files.
                    headers = {"Content-Type": kind, "Last-Modified": modified, "Cache-Control": "no-cache"}
                    if packed is not None:
                        headers["Vary"] = "Accept-Encoding"
                        if "gzip" in self.headers.get("Accept-Encoding", ""):
                            headers["Content-Encoding"] = "gzip"
                            body, tag = packed, tag + '-gzip'
                    headers["ETag"] = tag + '"'
                    status = 200
                    if self.headers.get("If-None-Match") == headers["ETag"]:
                        status, body = 304, b""
                self.send_response(status)
                for name, value in headers.items():
                    self.send_header(name, value)
                if status != 304:
                    self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                requests.append((arrived, path, status, len(body), worker))

        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self._server.daemon_threads = True
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()
        self.origin = f"http://127.0.0.1:{self._server.server_address[1]}"

    def stop(self):
        self._server.shutdown()
        self._server.server_close()


class WorkerNetwork:
    """Puts each service worker the browser starts on `conditions` too.
    Chromium's network emulation holds for the target it is set on: the
    page's, through the driver, does not reach its site's worker, another
    target, whose copy of the site would then come at full speed. A second
    connection to the browser's DevTools attaches to each worker as it
    starts, paused, sets the conditions on it, then lets it run."""

    def __init__(self, driver, conditions):
        import websocket  # Debian's python3-websocket, as the page's tests use

        address = driver.capabilities["goog:chromeOptions"]["debuggerAddress"]
        with urllib.request.urlopen(f"http://{address}/json/version") as answer:
            url = json.load(answer)["webSocketDebuggerUrl"]
        self._socket = websocket.create_connection(url, suppress_origin=True)
        self._ids = itertools.count(1)
        self._lock = threading.Lock()
        self.conditions = conditions
        self.errors = []
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()
        self._send(
            "Target.setAutoAttach",
            {"autoAttach": True, "waitForDebuggerOnStart": True, "flatten": True,
             "filter": [{"type": "service_worker"}]},
        )

    def _send(self, method, params, session=None):
        message = {"id": next(self._ids), "method": method, "params": params}
        if session:
            message["sessionId"] = session
        with self._lock:
            self._socket.send(json.dumps(message))

    def _read(self):
        while True:
            try:
                message = json.loads(self._socket.recv())
            except Exception:  # closed
                return
            if "error" in message:
                self.errors.append(message["error"].get("message", ""))
            if message.get("method") == "Target.attachedToTarget":
                session = message["params"]["sessionId"]
                self._send("Network.enable", {}, session)
                self._send("Network.emulateNetworkConditions", self.conditions, session)
                self._send("Runtime.runIfWaitingForDebugger", {}, session)

    def close(self):
        self._socket.close()
        self._thread.join()


def first_visit(driver, server, servers):
    """The site's first full frame from navigation, nothing cached: no file
    in the browser's cache, no worker nor copy of the site for any of the
    sites measured. Returns the time, the bytes the page fetched until then
    and the worker's requests (bytes, how many began before that frame)."""
    driver.get("about:blank")  # no page of a site open while its data goes
    driver.execute_cdp_cmd("Network.clearBrowserCache", {})
    for each in servers:
        driver.execute_cdp_cmd(
            "Storage.clearDataForOrigin", {"origin": each.origin, "storageTypes": "all"}
        )
    before = len(server.requests)
    driver.get(server.origin + "/")
    first_frame, origin, fetches = driver.execute_async_script(VISIT)
    cached = [name for name, size in fetches if size == 0]
    if cached:
        sys.exit(f"not a first visit: {', '.join(cached)} came from a cache")
    driver.execute_async_script(WORKER_READY)
    worker = [r for r in server.requests[before:] if r[4]]
    early = sum(1 for r in worker if r[0] < (origin + first_frame) / 1000)
    fetched = sum(size for name, size in fetches)
    return first_frame, fetched, sum(r[3] for r in worker), len(worker), early


def static_copy(driver, out):
    """The live page's DOM, scripts removed and their hashes out of its
    policy: the same drawing with nothing to run."""
    html = driver.execute_script("return document.documentElement.outerHTML")
    html = re.sub(r"<script\b.*?</script>", "", html, flags=re.S)
    html = re.sub(r"script-src [^;]*;", "script-src 'none';", html)
    # The live page places its controls through the style sheet's object
    # model; the copy writes them as style attributes, which need allowing.
    html = re.sub(r"style-src [^;]*;", "style-src 'unsafe-inline';", html)
    out.write_text("<!DOCTYPE html>\n" + html)


def load_time(driver, url):
    driver.get(url)
    return driver.execute_async_script("window.firstFullFrame.then(arguments[0])")


def median(values):
    return statistics.median(values)


def rounds(names, count):
    """`count` rounds of each name in turn, which goes first rotating, and
    the order reversed every other turn around, so none always follows
    another."""
    for i in range(count):
        order = list(names)
        order = order[i % len(order):] + order[: i % len(order)]
        if (i // len(order)) % 2:
            order.reverse()
        yield order


def print_times(name, values):
    quartiles = statistics.quantiles(values, n=4) if len(values) > 1 else values * 3
    print(
        f"  {name:14} {median(values):7.1f} ms  (min {min(values):.1f}, max {max(values):.1f},"
        f" quartiles {quartiles[0]:.1f} to {quartiles[2]:.1f})"
    )


def site_visits(driver, args, site):
    """The site's first visits over the slow network, this build's and the
    other's in turn, at each CPU slowdown."""
    sites = {"site": site}
    if args.against:
        sites["against"] = (args.against / "site").resolve()
    for folder in sites.values():
        if not (folder / "index.html").is_file():
            sys.exit(f"{folder}: no site to serve (built by the web preset)")
    servers = {name: SiteServer(folder) for name, folder in sites.items()}
    workers = WorkerNetwork(driver, SLOW_NETWORK)
    try:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", SLOW_NETWORK)
        for slowdown in [float(rate) for rate in args.slowdowns.split(",")]:
            driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": slowdown})
            visits = {name: [] for name in servers}
            for order in rounds(servers, args.site_loads):
                for name in order:
                    visits[name].append(first_visit(driver, servers[name], servers.values()))
            print(
                f"\nsite's first visit (1.6 Mbit/s down, 0.75 up, 150 ms round trips), navigation to"
                f" first full frame, CPU slowed {slowdown:g} x, median of {args.site_loads} loads"
            )
            for name, values in visits.items():
                print_times(name, [v[0] for v in values])
            if args.against:
                site_time, against_time = (median(v[0] for v in visits[name]) for name in ("site", "against"))
                difference = site_time - against_time
                print(f"  site - against: {difference:+.1f} ms")
            # Bytes as the network carried them (gzipped, with the headers);
            # the worker's: its script and the site's copy it fetches once
            # installed, bodies only.
            for name, values in visits.items():
                print(
                    f"  {name:14} fetched until then {median(v[1] for v in values) / 1000:.1f} kB;"
                    f" its worker {median(v[2] for v in values) / 1000:.1f} kB in"
                    f" {median(v[3] for v in values):g} requests, {median(v[4] for v in values):g} of them"
                    f" begun before that frame (some in {sum(1 for v in values if v[4])} of"
                    f" {len(values)} loads)"
                )
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", NO_THROTTLING)
        driver.execute_cdp_cmd("Network.disable", {})
        if workers.errors:
            print(f"  the workers' network emulation failed: {'; '.join(sorted(set(workers.errors)))}")
    finally:
        workers.close()
        for server in servers.values():
            server.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build/web", type=pathlib.Path)
    parser.add_argument("--loads", type=int, default=20)
    parser.add_argument(
        "--against",
        type=pathlib.Path,
        help="another build folder whose memoires.html is loaded in turn with this one's",
    )
    parser.add_argument("--samples", type=int, default=50)
    parser.add_argument(
        "--site-loads",
        type=int,
        default=10,
        help="first visits of the site over a slow network, at each slowdown (0: none)",
    )
    parser.add_argument(
        "--slowdowns",
        default="1,4",
        help="CPU slowdown factors to measure the start at (Chromium's CPU throttling)",
    )
    args = parser.parse_args()
    page = (args.build / "memoires.html").resolve()
    site = (args.build / "site").resolve()

    raw = page.read_bytes()
    print("size")
    print(f"  memoires.html          {len(raw) / 1000:8.1f} kB")
    print(f"  memoires.html gzip -9  {len(gzip.compress(raw, 9)) / 1000:8.1f} kB")
    for path in sorted(site.rglob("*")):
        if path.is_file():
            print(f"  site/{path.relative_to(site)!s:24} {path.stat().st_size / 1000:8.1f} kB")

    driver = start_browser()
    try:
        driver.execute_cdp_cmd(
            "Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_FULL_FRAME}
        )
        load_time(driver, page.as_uri())
        with tempfile.TemporaryDirectory() as folder:
            baseline = pathlib.Path(folder) / "static.html"
            static_copy(driver, baseline)
            pages = {"memoires.html": page.as_uri(), "static page": baseline.as_uri()}
            if args.against:
                pages["against"] = (args.against / "memoires.html").resolve().as_uri()
            for slowdown in [float(rate) for rate in args.slowdowns.split(",")]:
                driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": slowdown})
                times = {name: [] for name in pages}
                for order in rounds(pages, args.loads):
                    for name in order:
                        times[name].append(load_time(driver, pages[name]))
                print(
                    f"\nnavigation to first full frame, CPU slowed {slowdown:g} x,"
                    f" median of {args.loads} loads"
                )
                for name, values in times.items():
                    print_times(name, values)
                ratio = median(times["memoires.html"]) / median(times["static page"])
                print(f"  ratio          {ratio:7.2f} x")
                if args.against:
                    difference = median(times["memoires.html"]) - median(times["against"])
                    print(f"  memoires.html - against: {difference:+.1f} ms")
            driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})

        if args.site_loads:
            site_visits(driver, args, site)

        load_time(driver, page.as_uri())
        # Address bits in read phase (A5 also swaps the chips); data bits
        # once writing, each click writing the cell.
        read = driver.execute_async_script(CLICK_TIMES, ["Label3", "Label40"], args.samples)
        driver.execute_script("document.getElementById('w').click()")
        write = driver.execute_async_script(CLICK_TIMES, ["d0", "Label123"], args.samples)
        load_time(driver, page.as_uri())
        # "valider" with an empty answer: a bad mark and the next question.
        validate = driver.execute_async_script(CLICK_TIMES, ["validBtn"], 4)
        print(f"\nclick handled with its DOM update, per click: median (p95) of samples of ten")
        for name, values in {**read, **write, **validate}.items():
            values = sorted(values)
            p95 = values[int(len(values) * 0.95) - 1]
            print(f"  {name:10} {median(values) * 1000:7.0f} us  ({p95 * 1000:.0f} us)")
    finally:
        driver.quit()
        driver.profile.cleanup()


if __name__ == "__main__":
    main()
