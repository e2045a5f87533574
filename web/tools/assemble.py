"""Puts the page together from its parts, twice:

- a static site: index.html, the style sheet, the page's script, the
  program's glue and its WebAssembly, and the fonts with their licences;
- one HTML file holding all of it, fonts as data: URLs, the WebAssembly
  deflated as a base64 block that the page's script unpacks (inflate.js) and
  hands to the program, to open from disk.

The site alone is also installable and works offline: icons, a web app
manifest, a service worker and the iPad's head tags (installablesite.py).

index.html.in is the page's template; the hint button's picture
(window/hintbutton.svg, the desktop's too) goes into it as a <template> that
the page's script reads.

Both carry, from the program (pagefacts.json), the messages shown in place
of the window when the program cannot run, with the small script that shows
them (guard.js), which runs first, and the line that suggests turning a
device held upright, which the page's script shows.

Both carry the guard inline, so that a document that arrives without its
other files still says why the program does not run.

Both carry a content security policy that lets nothing in from elsewhere: the
site allows its own files and the guard, the one file only its own inline
script and style, by their SHA-256.

usage: assemble.py --source DIR --glue memoires.js --script page.js
                   --unpack inflate.js --guard guard.js --wasm memoires.wasm --fonts DIR
                   --facts pagefacts.json --icon ICON.svg --hint-icon HINT.svg
                   --site OUTDIR --one-file OUT.html
"""

import argparse
import base64
import hashlib
import html
import json
import pathlib
import re
import shutil
import struct
import subprocess
import tempfile
import zlib

import installablesite


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


# What lets the page compile its WebAssembly. 'wasm-unsafe-eval' is the
# narrow source, known to Chromium from 97, Firefox from 102 and Safari from
# 16.0; Safari 15 (the iPads a school keeps on iPadOS 15) compiles
# WebAssembly only under 'unsafe-eval'. A browser that knows both takes
# either; the page itself has no string that becomes code (the glue is built
# without dynamic execution, and no script calls eval, Function or a timer
# with a string), and its scripts still run only by their digests or from
# the site itself.
WEBASSEMBLY_SOURCES = "'wasm-unsafe-eval' 'unsafe-eval'"


def policy(**sources):
    directives = {
        "default-src": "'none'",
        "base-uri": "'none'",
        "form-action": "'none'",
        # The page's own "no icon" (index.html): without it Firefox asks the
        # site for /favicon.ico, which the policy blocks, and logs a breach.
        "img-src": "data:",
    }
    directives.update(sources)
    return "; ".join(f"{name} {value}" for name, value in directives.items())


def minify_css(css):
    """Drops comments and the blanks around punctuation: enough for a small
    hand-written sheet."""
    css = re.sub(r"/\*.*?\*/", "", css, flags=re.S)
    css = re.sub(r"\s+", " ", css)
    css = re.sub(r"\s*([{};:,>])\s*", r"\1", css)
    return css.replace(";}", "}").strip()


def packed(wasm, zopfli=None):
    """The WebAssembly as inflate.js reads it: its size as four bytes,
    little-endian, then raw DEFLATE: by zopfli where given (6 % smaller),
    else by zlib at its highest level."""
    if zopfli:
        with tempfile.TemporaryDirectory() as folder:
            source = pathlib.Path(folder) / "memoires.wasm"
            source.write_bytes(wasm)
            body = subprocess.run(
                [str(zopfli), "--deflate", "-c", str(source)], check=True, capture_output=True
            ).stdout
    else:
        compressor = zlib.compressobj(9, zlib.DEFLATED, -15, 8)
        body = compressor.compress(wasm) + compressor.flush()
    return struct.pack("<I", len(wasm)) + body


def fill(template, **parts):
    for name, value in parts.items():
        template = template.replace(f"@{name}@", value)
    return template


def failures(facts):
    """One hidden alert for each way the program can fail to run, by the id
    guard.js shows it by."""
    return "\n".join(
        f'<div id="{kind}" class="failure" role="alert" hidden>'
        f'<p class="what">{html.escape(message["what"])}</p>'
        f"<p>{html.escape(message['advice'])}</p></div>"
        for kind, message in facts["failures"].items()
    )


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--glue", type=pathlib.Path, required=True)
    parser.add_argument("--script", type=pathlib.Path, required=True)
    parser.add_argument("--unpack", type=pathlib.Path, required=True)
    parser.add_argument("--guard", type=pathlib.Path, required=True)
    parser.add_argument("--wasm", type=pathlib.Path, required=True)
    parser.add_argument("--zopfli", type=pathlib.Path, required=True)
    parser.add_argument("--fonts", type=pathlib.Path, required=True)
    parser.add_argument("--facts", type=pathlib.Path, required=True)
    parser.add_argument("--icon", type=pathlib.Path, required=True)
    parser.add_argument("--hint-icon", type=pathlib.Path, required=True)
    parser.add_argument("--site", type=pathlib.Path, required=True)
    parser.add_argument("--one-file", type=pathlib.Path, required=True)
    args = parser.parse_args()

    facts = json.loads(args.facts.read_text(encoding="utf-8"))
    template = fill(
        (args.source / "index.html.in").read_text(encoding="utf-8"),
        CAPTION=html.escape(facts["caption"]),
        NOSCRIPT=html.escape(facts["noScript"]),
        TURN_DEVICE=html.escape(facts["turnDevice"]),
        FAILURES=failures(facts),
        HINT_BUTTON_PICTURE=args.hint_icon.read_text(encoding="utf-8").strip(),
    )
    guard = args.guard.read_text(encoding="utf-8")
    style = minify_css((args.source / "page.css").read_text(encoding="utf-8"))
    script = args.script.read_text(encoding="utf-8")
    glue = args.glue.read_text(encoding="utf-8")
    wasm = args.wasm.read_bytes()
    fonts = sorted(args.fonts.glob("*.woff2"))
    inline = glue + "\n" + args.unpack.read_text(encoding="utf-8") + "\n" + script
    if "</script" in (guard + inline).lower():
        raise SystemExit("an inline script would end early")

    # The site.
    site = args.site
    if site.exists():
        shutil.rmtree(site)
    (site / "fonts").mkdir(parents=True)
    for font in args.fonts.iterdir():
        shutil.copy(font, site / "fonts" / font.name)
    (site / "page.css").write_text(style, encoding="utf-8")
    (site / "page.js").write_text(script, encoding="utf-8")
    (site / "memoires.js").write_text(glue, encoding="utf-8")
    (site / "memoires.wasm").write_bytes(wasm)
    (site / "index.html").write_text(
        fill(
            template,
            POLICY=policy(**{
                "script-src": "'self' " + digest(guard) + " " + WEBASSEMBLY_SOURCES,
                "connect-src": "'self'",
                "style-src": "'self'",
                "font-src": "'self'",
                "img-src": "'self'",  # its icon, in place of the one file's "no icon"
                "manifest-src": "'self'",
                "worker-src": "'self'",
            }),
            STYLE='<link rel="stylesheet" href="page.css">',
            ICON=installablesite.ICON_LINK,
            HEAD=installablesite.head(facts),
            # The guard inline, as in the one file: a document that came
            # without its other files (a network or a copy that failed
            # them) still says why the program does not run.
            SCRIPT=f"<script>{guard}</script>\n"
            '<script src="memoires.js"></script>\n<script src="page.js"></script>',
        ),
        encoding="utf-8",
    )
    installablesite.write_icons(site, args.icon, facts["faceColour"])
    installablesite.write_manifest(site, facts)
    # Last: it lists every file above.
    installablesite.write_service_worker(site, args.source / "serviceworker.js.in")

    # The one file.
    for font in fonts:
        url = "data:font/woff2;base64," + base64.b64encode(font.read_bytes()).decode()
        style = style.replace(f"url(fonts/{font.name})", f"url({url})")
    if "url(fonts/" in style:
        raise SystemExit("a font of the style sheet is missing from " + str(args.fonts))
    args.one_file.write_text(
        fill(
            template,
            POLICY=policy(**{
                "script-src": digest(guard) + " " + digest(inline) + " " + WEBASSEMBLY_SOURCES,
                "style-src": digest(style),
                "font-src": "data:",
            }),
            STYLE=f"<style>{style}</style>",
            ICON='<link rel="icon" href="data:,">',  # no icon
            HEAD="",
            SCRIPT=(
                f"<script>{guard}</script>\n"
                '<script type="application/octet-stream" id="wasm">'
                + base64.b64encode(packed(wasm, args.zopfli)).decode()
                + f"</script>\n<script>{inline}</script>"
            ),
        ),
        encoding="utf-8",
    )


if __name__ == "__main__":
    main()
