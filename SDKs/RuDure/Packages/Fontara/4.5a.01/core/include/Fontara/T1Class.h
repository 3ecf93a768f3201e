#pragma once
// The Type 1 font reader. It reads the font text (clear text followed by an eexec section in hex
// or binary form) by searching for keywords, without tokenising PostScript: it decrypts the eexec
// section and every charstring and subroutine, reads the font's encoding, its dictionary values
// and its glyph names, and builds glyphs by running their charstrings (T1CharString.cpp).
//
// The reader decrypts into a copy of its own (workData): the stream's bytes, which may be shared
// with others or read-only, are never written, so any number of readers over one stream see the
// same font. Every length and index that comes from the font text is checked against the copy.
//
// Ownership: everything belongs to the handler given at creation. One thread at a time.

#include <cstdint>

#include "Fontara/FixedPoint.h"
#include "Fontara/GlyphClass.h"
#include "Fontara/HashClass.h"
#include "Fontara/InputStream.h"
#include "Fontara/MemHandler.h"

namespace Fontara {

struct FFT1HintClass;

constexpr int kT1StackSize = 32;
constexpr int kT1MaxWeights = 16;
constexpr int kT1MaxBlueValues = 14;
constexpr int kT1MaxStemSnaps = 12;
// Deepest subroutine nesting that runs: the glyph's own charstring is depth 0.
constexpr int kT1MaxSubrDepth = 10;
// Numbers and operators one glyph may run over all its subroutine calls (its seac components
// included): each level is bounded by its length and the nesting by kT1MaxSubrDepth, but calls
// repeated at every level would otherwise multiply without end.
constexpr int32_t kT1MaxTokensPerGlyph = 1 << 20;
// Longest glyph name kept; longer names are cut.
constexpr int kT1MaxNameLength = 63;
constexpr int32_t kT1Unset = 0x7FFF;

enum T1EncodingKind : int {
    kT1EncodingStandard = 0,
    kT1EncodingISOLatin1 = 1,
    kT1EncodingOwn = 2, // the font's own array of "dup code /name put" entries
};

struct T1Class {
    tsiMemhandler* mem;
    const uint8_t* dataInStream; // the stream's bytes, never written
    uint8_t* workData; // the reader's decrypted copy, dataEnd bytes plus a zero byte
    int32_t dataEnd;
    int32_t eexecStart;
    int32_t charStringsOffset;
    int32_t currentX, currentY;
    int32_t inFlex;
    int32_t flexPointCount;
    int16_t lenIV;
    int32_t encodingOffset; // just past "/Encoding ", -1 when the font has none
    int32_t encodingKind;
    int32_t encodingSize; // declared size of an own encoding array
    int16_t numGlyphs;
    int16_t* charCode;
    int16_t* stdCode;
    const uint8_t** charStrings; // first byte after the RD token (before the lenIV bytes), or null
    int32_t* charStringLength; // bytes from there, cut at the end of the text
    int16_t numSubrs;
    const uint8_t** subrs;
    int32_t* subrLength;
    int16_t stackCount;
    int32_t stack[kT1StackSize];
    int32_t weightCount;
    Fix16Dot16 weights[kT1MaxWeights];
    int32_t blueValues[kT1MaxBlueValues];
    int16_t blueCount;
    int32_t blueFuzz, blueShift;
    Fix16Dot16 blueScale;
    int32_t stemSnapH[kT1MaxStemSnaps];
    int16_t stemSnapHCount;
    int32_t stemSnapV[kT1MaxStemSnaps];
    int16_t stemSnapVCount;
    int32_t stdHW, stdVW;
    GlyphClass* glyph;
    int32_t sbX, sbY, advanceX, advanceY;
    int32_t upem;
    int32_t fixed32; // always 32
    int32_t ascent, descent, lineGap, maxAdvanceWidth;
    Fix16Dot16 italicAngle;
    int32_t underlinePosition, underlineThickness;
    Fix16Dot16 fontMatrix[4]; // xx, xy, yx, yy
    bool isFixedPitch;
    uint16_t firstCharCode, lastCharCode;
    hashClass* glyphNames;
    bool lastLookupFound;
    // Entries of an own encoding array, three words each: code, name offset, name length.
    int32_t* encodingEntries;
    int32_t encodingEntryCount;
    // Set while seac builds its components: a component's own seac is not followed, so a glyph
    // that names itself as its accent cannot recurse.
    int32_t seacDepth;
    int32_t tokensLeft; // numbers and operators the glyph being built may still run
};

// A reader over the whole stream; null when the text holds no "ntfile eexec". A font without
// "/CharStrings " raises 10025.
T1Class* tsi_NewT1Class(tsiMemhandler* mem, InputStream* in, int32_t size);
void tsi_DeleteT1Class(T1Class* t);
// A new cubic glyph with its four phantom points (empty for an index without a charstring). With
// a hint object the glyph's stems are recorded into it for ppem pixels per em.
GlyphClass* tsi_T1GetGlyphByIndex(T1Class* t, int32_t index, uint16_t* aw, uint16_t* ah, FFT1HintClass* hints,
                                  int ppem);
uint16_t FF_GetAW_T1Class(void* t, int32_t index);
// The glyph of a character code (0 when none; lastLookupFound tells which).
uint16_t tsi_T1GetGlyphIndex(T1Class* t, uint32_t charCode);
// Name id 3: family name, 4: full name; a new zero-ended block of the handler, or null.
uint8_t* GetT1NameProperty(T1Class* t, uint16_t languageID, uint16_t nameID);
// Runs a charstring (or subroutine) of length bytes into t->glyph.
void Type1BuildChar(T1Class* t, const uint8_t* p, int32_t length, int depth, FFT1HintClass* hints, int ppem);
int T1stringsAreEqual(void* t, const char* name, uint16_t key);
// The highest (or lowest) y of the glyph's outline points: the first point's with fewer than
// two, 0 without points.
int32_t ExtremeY(const GlyphClass* glyph, bool highest);
// The four phantom points of a charstring glyph: (0, 0), (advanceX, advanceY), and at half the
// advance the top (highest outline y + upem / 10) and that top minus upem.
void SetCharstringPhantomPoints(GlyphClass* glyph, int32_t advanceX, int32_t advanceY, int32_t upem);
// Reverses every contour of the glyph's font-unit points, keeping each contour's first point.
void FlipContourDirection(GlyphClass* glyph);
// Decimal text to 16.16 times 10 to the power scale: "0.001" with scale 3 is 1.0. Reads no
// further than end.
Fix16Dot16 ATOFixed(const uint8_t* text, const uint8_t* end, int scale);

// The eexec cipher (key 55665) and the charstring cipher (key 4330) share these constants.
constexpr uint16_t kEexecKey = 55665;
constexpr uint16_t kCharStringKey = 4330;
constexpr uint16_t kT1CipherC1 = 52845;
constexpr uint16_t kT1CipherC2 = 22719;

} // namespace Fontara
