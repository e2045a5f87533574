"""Measures, in headless Chromium, how much of the screen a finger can touch
to click each bit label of the page, at the viewports of the devices the
page is used on (CSS pixels): an iPad sideways and upright, a phone
sideways, a Chromebook.

Each pixel of the viewport around a label (out to past a finger's reach)
gets a press and a click as the page's handlers receive them, once
from the mouse, once from a finger; the program's click call is caught (the
bench never changes, nothing is refused) and tells which control the page
gave the press to. A label's area is the number of pixels (1 CSS px each)
whose press went to it:
- mouse: what the label's drawing covers, which is all a finger had before
  the page took fingers on their own (in a browser that does not move taps
  itself, as Chromium does);
- finger: the drawing, plus the window's face within reach and nearer to it
  than to any other control.
The smallest area of the bench's labels that take a click is given for
each kind: the address and data names (A0..A5, D0..D7) and the data levels
(d0..d7); with the extent of that area, width x height.

Run with Debian's python3 after building the web preset:
    /usr/bin/python3 benchmarks/touch_area.py [build/web]
Never run by the tests.
"""

import argparse
import pathlib
import shutil
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import browsers  # noqa: E402
from sitecopy import run_first_in_one_file  # noqa: E402

VIEWPORTS = {
    "iPad sideways": (1024, 768),
    "iPad upright": (768, 1024),
    "phone sideways": (844, 390),
    "Chromebook": (1366, 768),
}
NAMES = [f"Label{n}" for n in (3, 4, 5, 6, 7, 40)] + [f"Label{116 + bit}" for bit in range(8)]
LEVELS = [f"d{bit}" for bit in range(8)]

# Run before the page's own scripts: once the program's module is made, its
# click calls are caught, not made.
CATCH_CLICKS = """
let made;
Object.defineProperty(window, 'createMemoires', {
    configurable: true,
    get: () => made && (options => made(options).then(module => {
        module.Program.prototype.click = function (row) { window.clicked = row; };
        return module;
    })),
    set: value => { made = value; },
});
"""

# For each label: every pixel within `margin` of its box gets a press and a
# click from `kind`; returns the pixels whose click went to the label, as
# [count, left, top, right, bottom] of them.
AREAS = """
const [names, kind, margin] = arguments;
const rowOf = name => Number(document.getElementById(name).dataset.row);
const result = {};
for (const name of names) {
    const box = document.getElementById(name).getBoundingClientRect(), row = rowOf(name);
    let count = 0, left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
    for (let y = Math.floor(box.top - margin); y < box.bottom + margin; ++y) {
        for (let x = Math.floor(box.left - margin); x < box.right + margin; ++x) {
            const at = {bubbles: true, clientX: x + 0.5, clientY: y + 0.5};
            const target = document.elementFromPoint(at.clientX, at.clientY) || document.documentElement;
            window.clicked = -1;
            target.dispatchEvent(new PointerEvent('pointerdown', {...at, pointerType: kind}));
            target.dispatchEvent(new MouseEvent('click', {...at, detail: 1}));
            if (window.clicked === row) {
                ++count;
                left = Math.min(left, x); top = Math.min(top, y);
                right = Math.max(right, x + 1); bottom = Math.max(bottom, y + 1);
            }
        }
    }
    result[name] = [count, left, top, right, bottom];
}
return result;
"""


def smallest(areas, names):
    name = min(names, key=lambda n: areas[n][0])
    count, left, top, right, bottom = areas[name]
    return name, count, right - left, bottom - top


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build/web", type=pathlib.Path)
    args = parser.parse_args()
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="memoires-touch-"))
    try:
        page = scratch / "memoires.html"
        shutil.copy(args.build / "memoires.html", page)
        run_first_in_one_file(page, CATCH_CLICKS)
        engine = browsers.start("chromium", "fr-FR", (792, 571))
        engine.driver.set_script_timeout(600)
        try:
            print("viewport, CSS px        | kind        | mouse: smallest area (label, px2, w x h) | finger: smallest area")
            for device, size in VIEWPORTS.items():
                engine.set_viewport(*size)
                engine.navigate("about:blank")
                engine.navigate(page.as_uri())
                deadline = time.monotonic() + 20
                while not engine.run("return document.documentElement.dataset.ready === 'true'"):
                    if time.monotonic() > deadline:
                        raise SystemExit("the page did not start")
                    time.sleep(0.05)
                for kind, names in (("names", NAMES), ("data levels", LEVELS)):
                    row = []
                    for pointer in ("mouse", "touch"):
                        # The mouse's area is the drawing's; a finger reaches 24 px.
                        margin = 2 if pointer == "mouse" else 27
                        areas = engine.run(AREAS, names, pointer, margin)
                        name, count, width, height = smallest(areas, names)
                        row.append(f"{name} {count} px2, {width} x {height}")
                    print(f"{device} {size[0]} x {size[1]}".ljust(24), "|", kind.ljust(11), "|", " | ".join(row))
        finally:
            engine.quit()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
