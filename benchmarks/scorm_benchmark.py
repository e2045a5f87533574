"""Measures what a slow learning platform costs the learner: the time from
the click on "valider" to the frame that paints the answer's dot, inside a
test platform (tests/web/scorm/platform.html under scorm-again) whose every
commit waits on its server for a set delay (300 ms by default), against the
same platform answering at once. The page saves each answer after that
frame, so the delay should not show in it; the time until the save has
reached the platform's store is given beside, to show where the delay went.

Questions 1 to 11 (typed answers) of several runs, each click made by
chromedriver as a learner's, each answer's save awaited before the next.

Run with Debian's python3 after building the web preset and installing the
test platform's run-time (ctest --preset web -R ScormRuntime):
    /usr/bin/python3 benchmarks/scorm_benchmark.py [build/web] [--runs N] [--delay MS]
Never run by the tests.
"""

import argparse
import pathlib
import shutil
import statistics
import sys
import tempfile
import time
import urllib.parse
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "web"))
import answers  # noqa: E402
from pagetest import served_site, start_browser  # noqa: E402
from test_scorm import store_route  # noqa: E402

# In the course's frame: for each click on "valider", the click's time, the
# time of the next animation frame (the one that paints the dot: the frame's
# callbacks run just before its paint) and the dot's fill then.
PROBE = """
window.clicks = [];
document.getElementById('validBtn').addEventListener('click', (event) => {
    const entry = {input: event.timeStamp};
    window.clicks.push(entry);
    requestAnimationFrame(() => { entry.painted = performance.now(); });
}, true);
"""


def answer_typed(driver, k):
    """Types question k's good answer and clicks "valider" as a learner does;
    returns once the page has committed it and the frame has been painted."""
    calls = driver.execute_script("return parent.calls.length")
    box = driver.find_element("id", "repEdt")
    driver.execute_script("arguments[0].value = ''", box)
    box.send_keys(answers.KEY[k]["text"])
    driver.find_element("id", "validBtn").click()
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        done = driver.execute_script(
            "const c = window.clicks.at(-1);"
            "return c && c.painted !== undefined && parent.calls.slice(arguments[0])"
            ".some(call => call[0] === 'LMSCommit')",
            calls,
        )
        if done:
            return driver.execute_script(
                "const c = window.clicks.at(-1);"
                "return [c.painted - c.input, parent.committedAt - c.input]"
            )
        time.sleep(0.01)
    raise SystemExit(f"question {k} was never saved")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build/web", type=pathlib.Path)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--delay", type=int, default=300)
    args = parser.parse_args()
    runtime = args.build / "scorm-runtime" / "node_modules" / "scorm-again" / "dist"

    with tempfile.TemporaryDirectory(prefix="memoires-lms-") as scratch:
        root = pathlib.Path(scratch)
        with zipfile.ZipFile(args.build / "memoires-scorm12.zip") as package:
            package.extractall(root / "package")
        shutil.copy(HERE.parent / "tests" / "web" / "scorm" / "platform.html", root)
        shutil.copy(runtime / "scorm12.min.js", root)
        driver = start_browser()
        # The moment each commit answers, seen from the platform's window.
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            if (window.top === window) {
                addEventListener('load', () => {
                    const real = window.API && window.API.LMSCommit;
                    if (real) {
                        window.API.LMSCommit = (...a) => {
                            const r = real(...a);
                            window.committedAt = document.getElementById('course')
                                .contentWindow.performance.now();
                            return r;
                        };
                    }
                });
            }"""})
        try:
            with served_site(root, routes={"/store": store_route({})}) as url:
                results = {}
                for delay in (0, args.delay):
                    painted, saved = [], []
                    for run in range(args.runs):
                        query = urllib.parse.urlencode({"learner": f"{delay}-{run}", "delay": delay})
                        driver.get("about:blank")
                        driver.get(url + "platform.html?" + query)
                        driver.switch_to.frame(driver.find_element("id", "course"))
                        while not driver.execute_script(
                            "return document.documentElement.dataset.ready"
                        ):
                            time.sleep(0.01)
                        driver.execute_script(PROBE)
                        for k in range(1, 12):
                            to_paint, to_save = answer_typed(driver, k)
                            painted.append(to_paint)
                            saved.append(to_save)
                        driver.switch_to.default_content()
                    results[delay] = (painted, saved)
        finally:
            driver.quit()
            driver.profile.cleanup()

    print(f"click on \"valider\" to the painted dot, {len(results[0][0])} answers each (ms):")
    for delay, (painted, saved) in results.items():
        print(
            f"  commit {delay:4d} ms: painted median {statistics.median(painted):6.1f}"
            f"  max {max(painted):6.1f}   saved median {statistics.median(saved):6.1f}"
        )


if __name__ == "__main__":
    main()
