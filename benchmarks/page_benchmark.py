"""Measures the page (the browser edition) in headless Chromium:

- size: the one-file page, raw and gzipped, and the site's files;
- start: from navigation to the first frame showing the whole window (every
  control built, the three fonts loaded), for memoires.html against a static
  page holding the very same DOM, style sheet and fonts with no script
  (made here from the live page), loads interleaved; at full speed and with
  the CPU slowed down (4 times by default, as a low-end Chromebook or an old
  tablet), both pages slowed alike;
- clicks: a click's handling with its DOM update (the event dispatched, the
  program's rules, the view calls, then style and layout forced), in the page.

Run with Debian's python3 after building the web preset:
    /usr/bin/python3 benchmarks/page_benchmark.py [build/web] [--loads N] [--samples N]
                                                  [--slowdowns 1,4] [--against OTHER_BUILD]
--against loads another build's memoires.html too, in turn with this one's
and the static page, to compare two builds in one run.
Never run by the tests.
"""

import argparse
import gzip
import pathlib
import re
import statistics
import sys
import tempfile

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
                for i in range(args.loads):
                    # Rotate which goes first, so none always follows another.
                    order = list(pages.items())
                    order = order[i % len(order):] + order[: i % len(order)]
                    if (i // len(order)) % 2:
                        order.reverse()
                    for name, url in order:
                        times[name].append(load_time(driver, url))
                print(
                    f"\nnavigation to first full frame, CPU slowed {slowdown:g} x,"
                    f" median of {args.loads} loads"
                )
                for name, values in times.items():
                    quartiles = statistics.quantiles(values, n=4)
                    print(
                        f"  {name:14} {median(values):7.1f} ms  (min {min(values):.1f}, max {max(values):.1f},"
                        f" quartiles {quartiles[0]:.1f} to {quartiles[2]:.1f})"
                    )
                ratio = median(times["memoires.html"]) / median(times["static page"])
                print(f"  ratio          {ratio:7.2f} x")
                if args.against:
                    difference = median(times["memoires.html"]) - median(times["against"])
                    print(f"  memoires.html - against: {difference:+.1f} ms")
            driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})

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
