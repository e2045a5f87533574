"""Puts the page together from its parts, twice:

- a static site: index.html, the style sheet, the page's script, the
  program's glue and its WebAssembly, and the fonts with their licences;
- one HTML file holding all of it, fonts as data: URLs, the WebAssembly as a
  base64 block the page's script hands to the program, to open from disk.

Both carry a content security policy that lets nothing in from elsewhere: the
site allows its own files, the one file only its own inline script and style,
by their SHA-256.

usage: assemble.py --source DIR --glue memoires.js --script page.js
                   --wasm memoires.wasm --fonts DIR
                   --site OUTDIR --one-file OUT.html
"""

import argparse
import base64
import hashlib
import pathlib
import re
import shutil


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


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


def fill(template, **parts):
    for name, value in parts.items():
        template = template.replace(f"@{name}@", value)
    return template


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--glue", type=pathlib.Path, required=True)
    parser.add_argument("--script", type=pathlib.Path, required=True)
    parser.add_argument("--wasm", type=pathlib.Path, required=True)
    parser.add_argument("--fonts", type=pathlib.Path, required=True)
    parser.add_argument("--site", type=pathlib.Path, required=True)
    parser.add_argument("--one-file", type=pathlib.Path, required=True)
    args = parser.parse_args()

    template = (args.source / "index.html").read_text(encoding="utf-8")
    style = minify_css((args.source / "page.css").read_text(encoding="utf-8"))
    script = args.script.read_text(encoding="utf-8")
    glue = args.glue.read_text(encoding="utf-8")
    wasm = args.wasm.read_bytes()
    fonts = sorted(args.fonts.glob("*.woff2"))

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
                "script-src": "'self' 'wasm-unsafe-eval'",
                "connect-src": "'self'",
                "style-src": "'self'",
                "font-src": "'self'",
            }),
            STYLE='<link rel="stylesheet" href="page.css">',
            SCRIPT='<script src="memoires.js"></script>\n<script src="page.js"></script>',
        ),
        encoding="utf-8",
    )

    # The one file.
    for font in fonts:
        url = "data:font/woff2;base64," + base64.b64encode(font.read_bytes()).decode()
        style = style.replace(f"url(fonts/{font.name})", f"url({url})")
    if "url(fonts/" in style:
        raise SystemExit("a font of the style sheet is missing from " + str(args.fonts))
    inline = glue + "\n" + script
    if "</script" in inline.lower():
        raise SystemExit("the inline script would end early")
    args.one_file.write_text(
        fill(
            template,
            POLICY=policy(**{
                "script-src": digest(inline) + " 'wasm-unsafe-eval'",
                "style-src": digest(style),
                "font-src": "data:",
            }),
            STYLE=f"<style>{style}</style>",
            SCRIPT=(
                '<script type="application/octet-stream" id="wasm">'
                + base64.b64encode(wasm).decode()
                + f"</script>\n<script>{inline}</script>"
            ),
        ),
        encoding="utf-8",
    )


if __name__ == "__main__":
    main()
