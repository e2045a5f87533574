"""Cuts a TrueType font down to a few characters, narrows it and saves it as
WOFF2: the page's Sans labels, drawn as the desktop draws them (DejaVu Sans
at 88 % width), in a few kilobytes.

usage: narrowfont.py SOURCE.ttf CHARACTERS WIDTH_FACTOR OUT.woff2
"""

import sys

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
    source, characters, factor, out = sys.argv[1:]
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False  # the outlines change: their hints would not fit
    options.layout_features = []
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # copyright, names, licence
    options.notdef_outline = True
    font = TTFont(source, recalcTimestamp=False)  # the same bytes at every build
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    narrow(font, float(factor))
    subset.save_font(font, out, options)


if __name__ == "__main__":
    main()
