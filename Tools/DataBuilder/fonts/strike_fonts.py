#!/usr/bin/python3
# Makes the small TrueType fonts with embedded bitmap strikes that the rasterizer's strike tests
# read (and FreeType reads as their reference). fontTools packs the bitmaps: image formats 1, 2, 5,
# 6, 7 and the composites 8 and 9, under index subtable formats 1 to 5, at bit depths 1, 2, 4 and
# 8. Image data goes in as raw bytes (fontTools 4.38 cannot repack bit-aligned rows under this
# Python), rows padded to whole bytes for formats 1 and 6 and running on without padding for
# 2, 5 and 7. The size-substitution table has no fontTools writer and is added as raw bytes. Needs
# python3-fonttools; every run writes the same bytes.
#   /usr/bin/python3 Tools/DataBuilder/fonts/strike_fonts.py \
#       SDKs/RuDure/Packages/Fontara/4.5a.01/core/tests/strikes
import io
import os
import struct
import sys

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable

from box_font import box_font

GLYPHS = [".notdef"] + ["g%d" % i for i in range(1, 10)]
# The strike's glyphs: (glyph, image format, index format, width, height). Composites name their
# components and where their top-left corners go.
SIMPLE = [
    (1, 1, 1, 5, 6),
    (2, 2, 3, 7, 5),
    (3, 6, 4, 9, 4),
    (4, 7, 1, 3, 7),
    (5, 5, 2, 6, 5),
    (6, 5, 2, 6, 5),
    (7, 5, 5, 6, 5),
]
COMPOSITES = [
    (8, 8, 3, 10, 8, [(1, 0, 0), (2, 3, 2)]),
    (9, 9, 4, 6, 9, [(4, 0, 0), (1, 2, 3), (2, 6, 0)]),  # the last lies at the right edge: not drawn
]


def pixels(glyph, ppem, depth, width, height):
    """A pattern using every value of the depth, with empty pixels among them."""
    seed = glyph * 7919 + ppem * 104729 + depth
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            v = (seed >> 16) % (1 << depth)
            row.append(0 if (x + y) % 5 == 0 else v)
        rows.append(row)
    return rows


def packed(values, depth):
    """The values most significant bits first, the last byte padded with zero bits."""
    bits = 0
    count = 0
    out = bytearray()
    for v in values:
        bits = (bits << depth) | v
        count += depth
        while count >= 8:
            count -= 8
            out.append((bits >> count) & 0xFF)
    if count:
        out.append((bits << (8 - count)) & 0xFF)
    return bytes(out)


def image_data(rows, depth, byte_aligned):
    if byte_aligned:
        data = b"".join(packed(r, depth) for r in rows)
    else:
        data = packed([v for r in rows for v in r], depth)
    return "<rawimagedata>%s</rawimagedata>" % data.hex()


def metrics_xml(kind, width, height, advance):
    names = {
        "SmallGlyphMetrics": [("height", height), ("width", width), ("BearingX", 1), ("BearingY", height - 1),
                              ("Advance", advance)],
        "BigGlyphMetrics": [("height", height), ("width", width), ("horiBearingX", 1),
                            ("horiBearingY", height - 1), ("horiAdvance", advance), ("vertBearingX", -(width // 2)),
                            ("vertBearingY", 1), ("vertAdvance", height + 2)],
    }[kind]
    return "<%s>%s</%s>" % (kind, "".join('<%s value="%d"/>' % n for n in names), kind)


def line_metrics(direction, ppem):
    values = [("ascender", ppem - 2), ("descender", -2), ("widthMax", ppem + 1), ("caretSlopeNumerator", 1),
              ("caretSlopeDenominator", 0), ("caretOffset", 0), ("minOriginSB", 0), ("minAdvanceSB", 0),
              ("maxBeforeBL", ppem - 2), ("minAfterBL", -2), ("pad1", 0), ("pad2", 0)]
    return '<sbitLineMetrics direction="%s">%s</sbitLineMetrics>' % (
        direction, "".join('<%s value="%d"/>' % v for v in values))


def strike_xml(index, ppem, depth):
    """The strike's EBLC entry and its EBDT glyphs."""
    eblc = ['<strike index="%d"><bitmapSizeTable>' % index, line_metrics("hori", ppem), line_metrics("vert", ppem)]
    for name, value in [("colorRef", 0), ("startGlyphIndex", 1), ("endGlyphIndex", 9), ("ppemX", ppem),
                        ("ppemY", ppem), ("bitDepth", depth), ("flags", 1)]:
        eblc.append('<%s value="%d"/>' % (name, value))
    eblc.append("</bitmapSizeTable>")
    ebdt = ['<strikedata index="%d">' % index]
    fixed = {}
    for glyph, image, indexFormat, width, height in SIMPLE:
        rows = pixels(glyph, ppem, depth, width, height)
        data = image_data(rows, depth, image in (1, 6))
        metrics = ""
        if image in (1, 2):
            metrics = metrics_xml("SmallGlyphMetrics", width, height, width + 1)
        elif image in (6, 7):
            metrics = metrics_xml("BigGlyphMetrics", width, height, width + 1)
        ebdt.append('<ebdt_bitmap_format_%d name="g%d">%s%s</ebdt_bitmap_format_%d>' % (
            image, glyph, metrics, data, image))
        if indexFormat in (2, 5):
            fixed.setdefault(indexFormat, []).append((glyph, width, height))
        else:
            eblc.append('<eblc_index_sub_table_%d imageFormat="%d" firstGlyphIndex="%d" lastGlyphIndex="%d">'
                        '<glyphLoc name="g%d"/></eblc_index_sub_table_%d>' % (
                            indexFormat, image, glyph, glyph, glyph, indexFormat))
    for indexFormat, glyphs in sorted(fixed.items()):
        _, width, height = glyphs[0]
        size = (width * height * depth + 7) // 8
        eblc.append('<eblc_index_sub_table_%d imageFormat="5" firstGlyphIndex="%d" lastGlyphIndex="%d">'
                    '<imageSize value="%d"/>%s%s</eblc_index_sub_table_%d>' % (
                        indexFormat, glyphs[0][0], glyphs[-1][0], size,
                        metrics_xml("BigGlyphMetrics", width, height, width + 1),
                        "".join('<glyphLoc name="g%d"/>' % g for g, _, _ in glyphs), indexFormat))
    for glyph, image, indexFormat, width, height, components in COMPOSITES:
        kind = "SmallGlyphMetrics" if image == 8 else "BigGlyphMetrics"
        parts = "".join('<ebdtComponent name="g%d"><xOffset value="%d"/><yOffset value="%d"/></ebdtComponent>' % c
                        for c in components)
        ebdt.append('<ebdt_bitmap_format_%d name="g%d">%s<components>%s</components></ebdt_bitmap_format_%d>' % (
            image, glyph, metrics_xml(kind, width, height, width + 1), parts, image))
        eblc.append('<eblc_index_sub_table_%d imageFormat="%d" firstGlyphIndex="%d" lastGlyphIndex="%d">'
                    '<glyphLoc name="g%d"/></eblc_index_sub_table_%d>' % (
                        indexFormat, image, glyph, glyph, glyph, indexFormat))
    eblc.append("</strike>")
    ebdt.append("</strikedata>")
    return "".join(eblc), "".join(ebdt)


def ebsc(substitutions):
    """EBSC: version, count, then per record two 12-byte line metrics and four sizes."""
    out = struct.pack(">II", 0x00020000, len(substitutions))
    for ppem, substitute in substitutions:
        out += bytes(24) + struct.pack(">BBBB", ppem, ppem, substitute, substitute)
    return out


def make_font(strikes, outlines, substitutions=()):
    shapes = {}
    for i, name in enumerate(GLYPHS):
        pen = TTGlyphPen(None)
        pen.moveTo((100, 0))
        pen.lineTo((100, 500 + 30 * i))
        pen.lineTo((400 + 20 * i, 500 + 30 * i))
        pen.lineTo((400 + 20 * i, 0))
        pen.closePath()
        shapes[name] = pen.glyph()
    fb = box_font(GLYPHS, {0x41 + i: "g%d" % (i + 1) for i in range(9)}, shapes, "Strikes")
    eblc = ['<?xml version="1.0" encoding="UTF-8"?><ttFont><EBLC><header version="2.0"/>']
    ebdt = ['<EBDT><header version="2.0"/>']
    for index, (ppem, depth) in enumerate(strikes):
        l, d = strike_xml(index, ppem, depth)
        eblc.append(l)
        ebdt.append(d)
    eblc.append("</EBLC>")
    ebdt.append("</EBDT></ttFont>")
    fb.font.importXML(io.StringIO("".join(eblc + ebdt)))
    if substitutions:
        table = newTable("EBSC")
        table.data = ebsc(substitutions)
        fb.font["EBSC"] = table
    if not outlines:
        # A bitmap-only font: no outlines, so the nearest strike serves every size.
        del fb.font["glyf"]
        del fb.font["loca"]
    out = io.BytesIO()
    fb.font.save(out)
    return out.getvalue()


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    fonts = {
        # One strike per depth; a request for 11 ppem is substituted by the 12 strike.
        "strikes.ttf": make_font([(10, 1), (12, 2), (13, 4), (14, 8)], True, [(11, 12)]),
        # Bitmap-only: any other size scales the nearest strike, preferring the larger.
        "bitmap-only.ttf": make_font([(10, 1), (14, 1)], False),
    }
    for name, data in fonts.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


main()
