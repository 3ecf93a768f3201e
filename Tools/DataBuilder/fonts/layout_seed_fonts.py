#!/usr/bin/python3
# Writes the layout-table seeds of the gsub fuzz target with fontTools: small TrueType fonts whose
# GSUB and GDEF tables are compiled by fontTools' feature compiler, each also as its bare GSUB and
# GDEF bytes (the target reads whole files and bare tables). Covered: scripts DFLT and arab with a
# language system, single substitution in both formats, coverage and class tables in both formats,
# a multiple substitution, ligatures with the ignore-marks flag and several components, a lookup
# shared by two features and a contextual lookup (kept, never applied). Needs python3-fonttools.
# The text engine's layout-table test reads fonttools-arabic.ttf, a copy kept in its tests/data.
#   /usr/bin/python3 Tools/DataBuilder/fonts/layout_seed_fonts.py fuzz/gsub/corpus
#   cp fuzz/gsub/corpus/fonttools-arabic.ttf SDKs/RuDure/Packages/VyText/tests/data/
import io
import os
import sys

from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen


def box():
    pen = TTGlyphPen(None)
    pen.moveTo((0, 0))
    pen.lineTo((0, 500))
    pen.lineTo((400, 500))
    pen.lineTo((400, 0))
    pen.closePath()
    return pen.glyph()


def build(names, cmap, features):
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf({n: box() for n in names})
    fb.setupHorizontalMetrics({n: (500, 0) for n in names})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "LayoutSeed", "styleName": "Regular", "fullName": "LayoutSeed Regular"})
    fb.setupOS2()
    fb.setupPost()
    addOpenTypeFeaturesFromString(fb.font, features)
    whole = io.BytesIO()
    fb.save(whole)
    tables = {tag: fb.font.getTableData(tag) for tag in ("GSUB", "GDEF")}
    return whole.getvalue(), tables


ARABIC_NAMES = [".notdef", "space", "beh", "beh.init", "beh.medi", "beh.fina", "beh.isol", "lam", "alef",
                "lamalef", "fatha", "a", "b", "c"]
ARABIC_CMAP = {0x20: "space", 0x628: "beh", 0x644: "lam", 0x627: "alef", 0x64E: "fatha", 0x61: "a",
               0x62: "b", 0x63: "c"}
ARABIC_FEATURES = """
languagesystem DFLT dflt;
languagesystem arab dflt;
languagesystem arab URD;
@marks = [fatha];
table GDEF { GlyphClassDef [beh lam alef a b c], [lamalef], @marks, ; } GDEF;
lookup shared { sub space by fatha; } shared;
feature ccmp { sub c by a b c; } ccmp;
feature isol { sub beh by beh.isol; } isol;
feature init { sub beh by beh.init; } init;
feature medi { sub [beh lam] by [beh.medi alef]; } medi;
feature fina { sub beh by beh.fina; lookup shared; } fina;
feature rlig { lookupflag IgnoreMarks; sub lam alef by lamalef; } rlig;
feature liga { sub a b c by lamalef; sub a b by c; lookup shared; } liga;
feature calt { sub a' b by c; } calt;
"""

# Many glyphs in runs, so that coverage and class tables come out as ranges.
RANGE_NAMES = [".notdef"] + ["g%03d" % i for i in range(1, 120)]
RANGE_FEATURES = """
languagesystem arab dflt;
@src = [%s];
@dst = [%s];
@marks = [%s];
table GDEF { GlyphClassDef [%s], , @marks, ; } GDEF;
feature init { sub @src by @dst; } init;
feature rlig { lookupflag IgnoreMarks; sub g001 g002 g003 g004 by g050; sub g001 g002 by g051; } rlig;
""" % (" ".join(RANGE_NAMES[1:40]), " ".join(RANGE_NAMES[41:80]), " ".join(RANGE_NAMES[100:110]),
       " ".join(RANGE_NAMES[1:100]))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    fonts = {
        "fonttools-arabic": build(ARABIC_NAMES, ARABIC_CMAP, ARABIC_FEATURES),
        "fonttools-ranges": build(RANGE_NAMES, {0x41 + i: RANGE_NAMES[1 + i] for i in range(26)},
                                  RANGE_FEATURES),
    }
    for name, (whole, tables) in fonts.items():
        with open(os.path.join(out, name + ".ttf"), "wb") as f:
            f.write(whole)
        for tag, data in tables.items():
            with open(os.path.join(out, "%s-%s.bin" % (name, tag.lower())), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
