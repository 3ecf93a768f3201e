# The frame the data builder's small test fonts share: a FontBuilder over the given glyphs with
# 1000 units per em, 600-unit advances and left bearings of 100, the tables every font needs and
# fixed dates, so every run writes the same bytes. Needs python3-fonttools.
from fontTools.fontBuilder import FontBuilder


def box_font(glyph_order, cmap, shapes, family):
    fb = FontBuilder(unitsPerEm=1000, isTTF=True)
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder(glyph_order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(shapes)
    fb.setupHorizontalMetrics({name: (600, 100) for name in glyph_order})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": family, "styleName": "Regular"})
    fb.setupOS2()
    fb.setupPost()
    fb.font["head"].created = fb.font["head"].modified = 0x7C259DC0
    return fb
