#!/usr/bin/python3
# Writes a CID-keyed CFF OpenType font with fontTools for the font reader's tests: glyphs for CIDs
# 0, 5, 7 and 102; three FDs whose local subroutine 0 draws a line of a different length and whose
# defaultWidthX differ (111, 222, 333); FDSelect (format 3) gives CID 5 FD 0, CID 7 FD 1 and
# CID 102 FD 2. Needs python3-fonttools.
#   /usr/bin/python3 Tools/DataBuilder/fonts/cid_keyed_cff.py \
#       SDKs/RuDure/Packages/Fontara/4.5a.01/core/tests/data/CIDKeyed.otf
import sys
from fontTools.fontBuilder import FontBuilder
from fontTools.cffLib import (FDArrayIndex, FDSelect, FontDict, PrivateDict, SubrsIndex, TopDict)
from fontTools.misc.psCharStrings import T2CharString

names = [".notdef", "cid00005", "cid00007", "cid00102"]
fb = FontBuilder(1000, isTTF=False)
fb.setupGlyphOrder(names)
fb.setupCharacterMap({0x41: "cid00005", 0x42: "cid00007", 0x66: "cid00102"})
empty = {n: T2CharString(program=["endchar"]) for n in names}
fb.setupCFF("CIDTest", {"FullName": "CIDTest"}, empty, {})
fb.setupHorizontalMetrics({n: (500, 0) for n in names})
fb.setupHorizontalHeader(ascent=800, descent=-200)
fb.setupNameTable({"familyName": "CIDTest", "styleName": "Regular"})
fb.setupOS2()
fb.setupPost()

cff = fb.font["CFF "].cff
top = cff.topDictIndex[0]
top.ROS = ("Adobe", "Identity", 0)
top.CIDCount = 200
fdArray = FDArrayIndex()
fdArray.items = []
gsubrs = cff.GlobalSubrs
for fd in range(3):
    fontDict = FontDict()
    fontDict.setCFF2(False)
    priv = PrivateDict()
    priv.defaultWidthX = 111 * (fd + 1)
    priv.nominalWidthX = 0
    subrs = SubrsIndex()
    subrs.append(T2CharString(program=[10 * (fd + 1), 20 * (fd + 1), "rlineto", "return"], private=priv,
                              globalSubrs=gsubrs))
    priv.Subrs = subrs
    fontDict.Private = priv
    fontDict.FontName = "CIDTest-FD%d" % fd
    fdArray.append(fontDict)
top.FDArray = fdArray
select = FDSelect()
select.format = 3
select.gidArray = [0, 0, 1, 2]
top.FDSelect = select
charStrings = top.CharStrings
for gid, name in enumerate(names):
    fd = select.gidArray[gid]
    program = ["endchar"] if gid == 0 else [0, 0, "rmoveto", -107, "callsubr", "endchar"]
    cs = T2CharString(program=program, private=fdArray[fd].Private, globalSubrs=gsubrs)
    charStrings.charStrings[name] = cs
charStrings.fdArray = fdArray
charStrings.fdSelect = select
top.rawDict.pop("Private", None)
if hasattr(top, "Private"):
    del top.Private
# Fixed timestamps, so that every run writes the same bytes.
fb.font.recalcTimestamp = False
fb.font["head"].created = fb.font["head"].modified = 0
fb.font.save(sys.argv[1])
