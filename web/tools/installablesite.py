"""Makes the site installable and usable offline: writes its icons, its web
app manifest, its service worker and the head tags an iPad reads. The
assembly adds them to the site alone (the one-file page needs none):

- the icons, drawn from the desktop package's SVG icon at the sizes browsers
  and iPads ask for, and the web app manifest that names them;
- the service worker (the template serviceworker.js.in, filled in): the
  list of every file of the site with its SHA-256, and the build's name, a
  hash of that list and of the template's text, which the worker puts with
  its scope in the name of its cache, so that each build of each
  installation has a cache of its own, even a build that changes only the
  worker.

write_service_worker() runs last, over the site as written; it can be run
again on a site whose files changed.
"""

import base64
import hashlib
import html
import json
import pathlib
import subprocess
import xml.etree.ElementTree as ElementTree

SVG = "http://www.w3.org/2000/svg"
WORKER = "sw.js"
MANIFEST = "manifest.webmanifest"

# Home screens and launchers: 192 and 512 px for Android and ChromeOS,
# 180 px for an iPad's home screen (which draws no transparency), and a
# maskable 512 px that a launcher may crop to any shape.
ICON_SIZES = (192, 512)
TOUCH_ICON = ("icons/apple-touch-icon.png", 180)
MASKABLE = ("icons/maskable-512.png", 512)
# The site's icon in a tab or a bookmark.
ICON_LINK = '<link rel="icon" href="icons/icon-192.png">'


def on_face(svg_text, face, share):
    """The icon centred on a square of the face colour, scaled to `share` of
    its side."""
    ElementTree.register_namespace("", SVG)
    icon = ElementTree.fromstring(svg_text)
    margin = (1 - share) * 50
    for name, value in {"x": margin, "y": margin, "width": share * 100, "height": share * 100}.items():
        icon.set(name, f"{value:g}")
    square = ElementTree.Element(f"{{{SVG}}}svg", {"width": "100", "height": "100", "viewBox": "0 0 100 100"})
    ElementTree.SubElement(square, f"{{{SVG}}}rect", {"width": "100", "height": "100", "fill": face})
    square.append(icon)
    return ElementTree.tostring(square)


def render(svg_bytes, size, out):
    out.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(
        ["rsvg-convert", "--width", str(size), "--height", str(size), "--output", str(out)],
        input=svg_bytes,
        check=True,
    )


def write_icons(site, icon_svg, face):
    svg = pathlib.Path(icon_svg).read_bytes()
    for size in ICON_SIZES:
        render(svg, size, site / f"icons/icon-{size}.png")
    # A launcher's mask keeps the circle of 80 % of the side: the chip's
    # corners stay inside it at 64 %. The iPad rounds the corners a little.
    render(on_face(svg, face, 0.64), MASKABLE[1], site / MASKABLE[0])
    render(on_face(svg, face, 0.8), TOUCH_ICON[1], site / TOUCH_ICON[0])


def manifest(facts):
    icons = [
        {"src": f"icons/icon-{size}.png", "sizes": f"{size}x{size}", "type": "image/png"}
        for size in ICON_SIZES
    ]
    icons.append(
        {"src": MASKABLE[0], "sizes": f"{MASKABLE[1]}x{MASKABLE[1]}", "type": "image/png", "purpose": "maskable"}
    )
    return {
        "name": facts["name"],
        "short_name": facts["name"],
        "lang": "fr",
        "dir": "ltr",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": facts["faceColour"],
        "theme_color": facts["faceColour"],
        "icons": icons,
    }


def write_manifest(site, facts):
    (site / MANIFEST).write_text(
        json.dumps(manifest(facts), ensure_ascii=False, indent=1) + "\n", encoding="utf-8"
    )


def head(facts):
    """What the site's index.html links to, in its head. iPads before
    iPadOS 16.4 read no manifest: they take the name, the icon and the
    full-screen start from these tags."""
    return (
        f'<link rel="manifest" href="{MANIFEST}">\n'
        f'<meta name="theme-color" content="{facts["faceColour"]}">\n'
        f'<link rel="apple-touch-icon" href="{TOUCH_ICON[0]}">\n'
        f'<meta name="apple-mobile-web-app-title" content="{html.escape(facts["name"])}">\n'
        '<meta name="apple-mobile-web-app-capable" content="yes">\n'
        '<meta name="mobile-web-app-capable" content="yes">'
    )


def integrity(data):
    return "sha256-" + base64.b64encode(hashlib.sha256(data).digest()).decode()


def write_service_worker(site, template):
    """Lists every file of the site but the worker itself, with its hash,
    into the worker."""
    site = pathlib.Path(site)
    files = [
        [path.relative_to(site).as_posix(), integrity(path.read_bytes())]
        for path in sorted(site.rglob("*"))
        if path.is_file() and path.relative_to(site).as_posix() != WORKER
    ]
    listed = json.dumps(files, separators=(",", ":"))
    text = pathlib.Path(template).read_text(encoding="utf-8")
    build = hashlib.sha256(f"{listed}\n{text}".encode()).hexdigest()[:16]
    for name, value in {"FILES": listed, "BUILD": build}.items():
        text = text.replace(f"@{name}@", value)
    (site / WORKER).write_text(text, encoding="utf-8")
