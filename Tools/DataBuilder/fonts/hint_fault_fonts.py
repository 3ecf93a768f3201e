#!/usr/bin/python3
# Makes small TrueType fonts whose instructions reach past what the font declares: storage,
# control values, functions, instruction definitions, zones, points, jumps, the stack, call depth,
# an endless loop, a division by 0, and a glyph with more points than maxp allows. The
# rasterizer's hinting tests read them (each program must stop with its error while the glyph
# still renders) and the instruction fuzz target starts from them. Needs python3-fonttools; every
# run writes the same bytes.
#   /usr/bin/python3 Tools/DataBuilder/fonts/hint_fault_fonts.py \
#       SDKs/RuDure/Packages/Fontara/4.5a.01/core/tests/hintfaults fuzz/ttinterp/corpus
import array
import io
import os
import sys

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables import ttProgram

from box_font import box_font

GLYPHS = [".notdef", "box"]
# The box's points: a rectangle and one more on-curve point on its top edge (5 points).
BOX = [(100, 0), (100, 700), (300, 700), (500, 700), (500, 0)]

# (file, program holding the fault, its bytes); the other programs are empty. Every font has 2
# control values, 4 storage entries, 2 function and 1 instruction definitions, 2 twilight points
# and 16 stack entries.
FAULTS = [
    ("storage-past-maxp.ttf", "prep", [0xB0, 16, 0x43]),  # RS 16
    ("cvt-past-table.ttf", "glyph", [0xB0, 8, 0x45]),  # RCVT 8
    ("function-past-maxp.ttf", "fpgm", [0xB0, 9, 0x2C, 0x2D]),  # FDEF 9 ... ENDF
    ("call-undefined.ttf", "glyph", [0xB0, 1, 0x2B]),  # CALL 1, never defined
    # Two IDEFs where maxp allows one.
    ("idef-past-maxp.ttf", "fpgm", [0xB0, 0x83, 0x89, 0x2D, 0xB0, 0x84, 0x89, 0x2D]),
    ("unassigned-opcode.ttf", "glyph", [0x83]),
    ("zone-2.ttf", "glyph", [0xB0, 2, 0x13]),  # SZP0 2
    ("point-past-glyph.ttf", "glyph", [0xB0, 50, 0x2E]),  # MDAP 50
    # SZP0 0 (twilight), then MDAP of twilight point 5 of 2.
    ("twilight-past-maxp.ttf", "prep", [0xB0, 0, 0x13, 0xB0, 5, 0x2E]),
    ("jump-past-end.ttf", "glyph", [0xB0, 100, 0x1C]),  # JMPR 100
    ("endless-loop.ttf", "glyph", [0xB8, 0xFF, 0xFD, 0x1C]),  # JMPR back to its own push
    # Function 0 calls itself; the glyph calls it.
    ("recursion.ttf", "fpgm+glyph", ([0xB0, 0, 0x2C, 0xB0, 0, 0x2B, 0x2D], [0xB0, 0, 0x2B])),
    ("div-by-zero.ttf", "glyph", [0xB1, 64, 0, 0x62]),
    ("stack-overflow.ttf", "glyph", [0xB7, 1, 2, 3, 4, 5, 6, 7, 8, 0x40, 10] + list(range(10))),
]


def make_font(fpgm=(), prep=(), glyph=(), max_points=None):
    shapes = {}
    for name in GLYPHS:
        pen = TTGlyphPen(None)
        if name == "box":
            pen.moveTo(BOX[0])
            for p in BOX[1:]:
                pen.lineTo(p)
            pen.closePath()
        shapes[name] = pen.glyph()
    box = shapes["box"]
    box.program = ttProgram.Program()
    box.program.fromBytecode(bytes(glyph))
    fb = box_font(GLYPHS, {0x41: "box"}, shapes, "Hint Faults")
    fb.font["head"].xMin, fb.font["head"].yMin = 100, 0
    fb.font["head"].xMax, fb.font["head"].yMax = 500, 700
    maxp = fb.font["maxp"]
    maxp.maxZones = 2
    maxp.maxTwilightPoints = 2
    maxp.maxStorage = 4
    maxp.maxFunctionDefs = 2
    maxp.maxInstructionDefs = 1
    maxp.maxStackElements = 16
    maxp.maxSizeOfInstructions = max(len(glyph), 1)
    maxp.maxPoints = len(BOX)
    maxp.maxContours = 1
    cvt = newTable("cvt ")
    cvt.values = array.array("h", [100, 200])
    fb.font["cvt "] = cvt
    for tag, code in (("fpgm", fpgm), ("prep", prep)):
        if code:
            table = newTable(tag)
            table.program = ttProgram.Program()
            table.program.fromBytecode(bytes(code))
            fb.font[tag] = table
    if max_points is not None:
        # Keep maxp as written: saving would otherwise count the glyph's points again.
        maxp.maxPoints = max_points
        fb.font.recalcBBoxes = False
    out = io.BytesIO()
    fb.font.save(out)
    return out.getvalue()


def fonts():
    made = {}
    for name, where, code in FAULTS:
        if where == "fpgm+glyph":
            made[name] = make_font(fpgm=code[0], glyph=code[1])
        else:
            made[name] = make_font(**{where: code})
    # The box has 5 points where maxp allows 3; its program would move point 0 four pixels right
    # (SVTCA x, SHPIX of point 0 by 256).
    made["points-past-maxp.ttf"] = make_font(glyph=[0x01, 0xB9, 0, 0, 1, 0, 0x38], max_points=3)
    return made


def main():
    tests, corpus = sys.argv[1], sys.argv[2]
    os.makedirs(tests, exist_ok=True)
    os.makedirs(corpus, exist_ok=True)
    for name, data in fonts().items():
        with open(os.path.join(tests, name), "wb") as f:
            f.write(data)
        # The fuzz target reads a whole font after a first byte of 2.
        with open(os.path.join(corpus, "font-" + name[: -len(".ttf")]), "wb") as f:
            f.write(b"\x02" + data)


if __name__ == "__main__":
    main()
