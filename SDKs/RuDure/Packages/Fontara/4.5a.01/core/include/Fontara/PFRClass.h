#pragma once
// The reader of portable font resources: files that hold logical fonts over shared physical
// fonts, every glyph a compact glyph program in one shared section. Opening reads the header, the
// selected logical font, its physical font (character records, advances, blue values, stem widths,
// kerning pairs, font ID, bitmap strikes) and font-wide metrics; glyph programs are read when a
// glyph is asked for (PFRGlyph.cpp) and become cubic outlines in metrics units, a compound
// glyph's components placed with their scales and offsets.
//
// Every count, size and offset comes from outside data: reads go through the stream (a read past
// its end raises 10025), programs are decoded only within their own bytes, and compound glyphs
// nest at most kPFRMaxComponentDepth deep (a component naming its parent ends there), with at most
// kPFRMaxComponentsPerGlyph components in all.
//
// Ownership: everything belongs to the handler given at creation. One thread at a time.

#include <cstdint>

#include "Fontara/FixedPoint.h"
#include "Fontara/GlyphClass.h"
#include "Fontara/InputStream.h"
#include "Fontara/KernClass.h"
#include "Fontara/MemHandler.h"
#include "Fontara/SfntTables.h"

namespace Fontara {

struct T2K;
struct FFT1HintClass;

constexpr int kPFRMaxBlueValues = 14;
constexpr int kPFRMaxStemSnapV = 15;
constexpr int kPFRMaxStemSnapH = 12;
constexpr int kPFRMaxControlled = 64; // controlled coordinates kept per axis
// Deepest component nesting decoded: a glyph's own program is depth 0.
constexpr int kPFRMaxComponentDepth = 8;
// Components decoded for one glyph over all nesting levels: with up to 63 components a level, the
// depth limit alone would still let a glyph that names itself run 63^8 decodes.
constexpr int32_t kPFRMaxComponentsPerGlyph = 512;
constexpr int32_t kPFRUnsetAscender = 0x7FFF;

struct PFRCharRecord {
    uint16_t code; // 0xFFFF for a record without a code
    uint16_t size; // glyph program bytes
    uint32_t offset; // in the glyph program section
};

struct PFRBitmapEntry {
    uint16_t glyphIndex;
    uint16_t code;
    uint16_t size;
    uint32_t offset;
};

struct PFRStrike {
    uint16_t xPPEm, yPPEm;
    int32_t count;
    PFRBitmapEntry* entries;
};

struct PFRClass {
    tsiMemhandler* mem;
    InputStream* in;
    int32_t version; // 0, or 1 and above
    int32_t fontIndex;
    int32_t numFonts;
    uint32_t gpsOffset, gpsSize; // the glyph program section
    uint8_t bitmapFlags; // header byte 42
    Fix16Dot16 matrix[4]; // normalised logical font matrix
    Fix16Dot16 xx, xy, yx, yy, tx, ty; // outline units to metrics units
    int32_t outlineResolution, metricsResolution;
    int16_t bbox[4];
    bool vertical;
    int32_t numGlyphs;
    PFRCharRecord* chars; // by glyph index, in file order (increasing code)
    uint16_t firstCharCode, lastCharCode;
    int32_t strikeCount;
    PFRStrike* strikes;
    uint8_t* fontID; // NUL-ended, or null
    hmtxClass* hmtx; // advances in metrics units; the font reader takes it over
    const hmtxClass* advances; // the same record, whoever owns it
    kernClass* kern; // the font reader takes it over
    int32_t ascender, descender, lineGap, maxAdvance;
    Fix16Dot16 italicAngle;
    bool isFixedPitch;
    // Hint values in metrics units.
    int32_t blueCount;
    int32_t blueValues[kPFRMaxBlueValues];
    int32_t blueFuzz, blueScale, blueShift;
    int32_t stdVW, stdHW;
    int32_t stemSnapVCount, stemSnapHCount;
    int32_t stemSnapV[kPFRMaxStemSnapV], stemSnapH[kPFRMaxStemSnapH];
    // The bitmap found last: glyph index, sizes, program size and offset.
    int32_t cacheGlyph, cacheXPPEm, cacheYPPEm;
    uint16_t cacheSize;
    uint32_t cacheOffset;
    bool found; // set by each code lookup
    // Decoding state of the glyph being built.
    GlyphClass* glyph;
    bool contourOpen;
    int32_t depth;
    int32_t componentsLeft; // of kPFRMaxComponentsPerGlyph
};

// The reader of logical font fontIndex; null when the physical font record cannot be allocated.
// A stream that does not start with "PFR" gives a reader without characters.
PFRClass* tsi_NewPFRClass(tsiMemhandler* mem, InputStream* in, int32_t fontIndex);
void tsi_DeletePFRClass(PFRClass* t);
// The glyph index of a character code, 0 (found cleared) when none has it.
uint16_t tsi_PFRGetGlyphIndex(PFRClass* t, uint32_t code);
// A new zero-ended copy of the font ID, or null.
uint8_t* GetPFRNameProperty(PFRClass* t, uint16_t languageID);
// Metrics of the first auxiliary record of type wanted (2 or 7): 0 when found, else 1.
int GetAuxDataMetrics(const uint8_t* aux, int32_t size, int wanted, int32_t* ascender, int32_t* descender,
                      int32_t* lineGap, int32_t* maxAdvance, bool* fixedPitch);
// A new cubic glyph with its four side-bearing points and its contours in final direction. With a
// hint record the glyph's stems, extra stems and strokes are recorded into it.
GlyphClass* tsi_PFRGetGlyphByIndex(PFRClass* t, int32_t index, uint16_t* aw, uint16_t* ah,
                                   FFT1HintClass* hints);
// Decodes one glyph program (bytes, at offset in the glyph program section) into t->glyph with
// the given scale and offset (16.16, outline units), recording its hints when hints is not null.
void PFRBuildChar(PFRClass* t, const uint8_t* p, uint32_t offset, int32_t size, Fix16Dot16 sx, Fix16Dot16 sy,
                  Fix16Dot16 ox, Fix16Dot16 oy, FFT1HintClass* hints);
// A horizontal (vertical) coordinate in outline units taken through the current matrix to
// metrics units.
int32_t PFRTransformX(const PFRClass* t, int32_t d);
int32_t PFRTransformY(const PFRClass* t, int32_t d);
// Renders the font's own bitmap of a code (a glyph index with command flag 0x8) into the scaler;
// 1 when one was rendered, 0 when the outline is to be used.
int PFR_GetSbits(T2K* scaler, uint32_t code, uint8_t greyScaleLevel, int cmd);

} // namespace Fontara
