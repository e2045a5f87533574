"""Cuts a font down to the characters the program can draw in it and saves
it as WOFF2; the page's Sans labels are also narrowed, as the desktop draws
them. Which characters, and how narrow, come from the program itself
(pagefacts.json, written at build time by pagefacts).

usage: subsetfont.py SOURCE FACTS.json FONT OUT.woff2 [--narrow]

FONT names a set of pagefacts.json's "characters" (comic, comicBold, sans);
--narrow scales every glyph across to its "sansStretch" per cent.
"""

import argparse
import json

from fontTools import subset
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont


def narrow(font, factor):
    """Scales every glyph and advance across by `factor`; browsers do not
    synthesise a condensed face, so the font carries its own width."""
    glyph_set = font.getGlyphSet()
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    for name in font.getGlyphOrder():
        pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(TransformPen(pen, (factor, 0, 0, 1, 0, 0)))
        glyph = pen.glyph()
        glyph.recalcBounds(glyf)
        glyf[name] = glyph
        advance, _ = hmtx[name]
        hmtx[name] = (round(advance * factor), getattr(glyph, "xMin", 0))
    font["hhea"].advanceWidthMax = max(a for a, _ in hmtx.metrics.values())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("facts")
    parser.add_argument("font")
    parser.add_argument("out")
    parser.add_argument("--narrow", action="store_true")
    args = parser.parse_args()
    with open(args.facts, encoding="utf-8") as facts_file:
        facts = json.load(facts_file)

    options = subset.Options()
    options.flavor = "woff2"
    # Narrowed outlines would not fit their hints.
    options.hinting = not args.narrow
    if args.narrow:
        options.layout_features = []
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # copyright, names, licence
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # a font tool's timestamp, no use to a browser
    font = TTFont(args.source, recalcTimestamp=False)  # the same bytes at every build
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=facts["characters"][args.font])
    subsetter.subset(font)
    if args.narrow:
        narrow(font, facts["sansStretch"] / 100)
    subset.save_font(font, args.out, options)


if __name__ == "__main__":
    main()
