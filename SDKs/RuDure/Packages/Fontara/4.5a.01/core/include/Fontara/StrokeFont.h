#pragma once
// Stroke fonts: sfnt fonts whose head has glyphDataFormat 2002 and whose glyphs are centre lines
// (contours of on- and off-curve points) along which a round pen is drawn. Besides the sfnt
// tables they carry "sloc" (where each glyph record lies in "glyf", from the start of glyf),
// "ffst" (the pen's minimum and maximum radius) and "ffhm" (advance widths). Coordinates, advances
// and radii in the file are eighths of the font's units (2048 per em), and the reader multiplies
// them by 8. A glyph is read (with its plain, offset and scaled components, followed one level
// deep), its horizontal and vertical lines are snapped to the pixel grid, and the stroker
// (GlyphStroke.h) turns it into a filled outline with bevel joins and square caps.
//
// Everything runs below the scaler's entry points; storage comes from the reader's handler and a
// damaged table or record raises 10025.

#include <cstdint>

#include "Fontara/GlyphClass.h"
#include "Fontara/InputStream.h"
#include "Fontara/MemHandler.h"
#include "Fontara/SfntClass.h"

namespace Fontara {

constexpr int16_t kStrokeFontFormat = 2002;
constexpr int kStrokeParameters = 5;

struct ffstClass {
    tsiMemhandler* mem;
    int16_t version;
    int16_t secondWord;
    // 0: 1, 1: minimum pen radius (units x 8), 2: maximum pen radius (units x 8), 3: 0, 4: 0.
    int16_t parameters[kStrokeParameters];
};

struct ffhmClass {
    tsiMemhandler* mem;
    int32_t version;
    int32_t count;
    int16_t defaultAdvance; // units x 8
    int16_t secondWord;
    uint16_t* glyphIndices; // ascending
    int16_t* advances; // units x 8
};

// in is a stream over the ffst table of length bytes, or null for the defaults.
ffstClass* FF_New_ffstClass(tsiMemhandler* mem, InputStream* in, uint32_t length);
void FF_Delete_ffstClass(ffstClass* t);
// Null for a version outside 0x00010000 .. 0x0001FFFF.
ffhmClass* FF_New_ffhmClass(tsiMemhandler* mem, InputStream* in);
void FF_Delete_ffhmClass(ffhmClass* t);
// The glyph's advance (units x 8), or the default advance when the table does not list it.
uint16_t FF_GetAW_ffhmClass(void* ffhm, int32_t glyphIndex);

// Bytes from 0xF0 up carry four bits each, lowest first; the first byte below 0xF0 ends the
// number with its whole value. Bits beyond 32 are dropped.
uint32_t ReadLowUnsignedNumber(InputStream* in);
// A chain of at most 8 bytes, bit 0 of each saying another follows; each byte's upper seven bits
// give the first number 4 bits and the second 3, the first byte the lowest.
void ff_Read2Numbers(InputStream* in, uint16_t* first, uint16_t* second);
// The same chain, each byte giving 1, 1, 2 and 3 bits to the four numbers.
void ff_Read4Numbers(InputStream* in, uint16_t* n0, uint16_t* n1, uint16_t* n2, uint16_t* n3);

// The glyph of a stroke font: read (appending to glyph when it is not null), its phantom points
// set from the advance (aw, units x 8) and the units per em (ah), and at the top level (depth 0)
// scaled by 8, snapped and stroked as the reader's settings ask. An index outside the font, or a
// font without glyf or sloc, gives an empty glyph.
GlyphClass* ff_New_GlyphClassT2KS(sfntClass* font, GlyphClass* glyph, int32_t index, uint16_t* aw,
                                  uint16_t* ah, int flag, int depth);

// The pen radius for the reader's stroke weight and settings (units x 8): widened at grey-scale
// level 0 to a whole number of pixels, at least one.
int32_t ff_StrokePenRadius(const sfntClass* font);

} // namespace Fontara
