#pragma once
// The CFF font reader: a bare CFF font set, or the "CFF " table of an OpenType font. It reads the
// header, the INDEXes, the Top DICT (with the FDArray and FDSelect of a CID-keyed font), the
// Private DICTs, the charset and the encoding, and builds glyphs by running their Type 2
// charstrings (T2CharString.cpp) straight from the stream. The font data stays in the stream;
// the reader holds the INDEX offset tables, the charset, the encoding and the DICT records.
//
// Bad data never makes it read outside its arrays: a DICT with more than kCFFMaxOperands operands
// before an operator, a real number longer than kCFFMaxRealChars characters and an INDEX whose
// offsets run backwards raise kErrReadPastEnd; a glyph whose FDSelect entry names an FD beyond the
// FDArray is drawn empty; a bad charstring never raises an error.
//
// Ownership: everything belongs to the handler given at creation. One thread at a time.

#include <cstdint>

#include "Fontara/FixedPoint.h"
#include "Fontara/GlyphClass.h"
#include "Fontara/HashClass.h"
#include "Fontara/InputStream.h"
#include "Fontara/MemHandler.h"

namespace Fontara {

constexpr int kCFFMaxOperands = 64; // DICT operands, and the charstring operand stack
constexpr int kCFFMaxRealChars = 64;
constexpr int kCFFStdStrings = 391;
constexpr int kT2MaxSubrDepth = 10; // deepest nesting that runs: the glyph's own charstring is 0
constexpr int kCFFRegistrySize = 16;
constexpr int32_t kCFFUnset = 0x7FFF;
constexpr Fix16Dot16 kFixOne = 0x10000;
// Charstring bytes one glyph may run over all its subroutine calls: each level is bounded by its
// length and the nesting by kT2MaxSubrDepth, but calls repeated at every level would otherwise
// multiply without end.
constexpr int32_t kT2MaxBytesPerGlyph = 1 << 20;
constexpr uint16_t kCFFNoSID = 0xFFFF;
constexpr int kErrBadCFFVersion = 10022;

struct CFFIndexClass {
    tsiMemhandler* mem;
    int32_t base; // stream offset of the byte before the object data
    uint8_t offSize;
    uint32_t* offsets; // count + 1 offsets as stored (1-based), null when count is 0
    uint16_t count;
};

struct CFFPrivateDict {
    int32_t subrsOffset; // relative to the Private DICT
    int32_t subrsPosition; // absolute in the stream, 0 when there are none
    int32_t defaultWidthX;
    int32_t nominalWidthX;
    CFFIndexClass* localSubrs;
    int32_t localBias;
};

struct CFFTopDict {
    uint16_t version, notice, fullName, familyName, weight, copyright;
    int32_t uniqueID;
    int32_t fontBBox[4];
    int32_t isFixedPitch;
    Fix16Dot16 italicAngle;
    int32_t underlinePosition, underlineThickness;
    int32_t paintType;
    uint8_t charstringType;
    int32_t strokeWidth;
    int32_t charsetOffset, encodingOffset, charStringsOffset;
    int32_t privateSize, privateOffset;
    int32_t* xuid;
    int32_t xuidCount;
    int32_t numMasters;
    int32_t weightCount;
    int32_t weights[kCFFMaxOperands];
    int32_t transientCount;
    int32_t* transient;
    uint16_t ndv, cdv;
    int32_t registry[3][kCFFRegistrySize];
    Fix16Dot16 fontMatrix[4]; // xx, xy, yx, yy
    bool isCID;
    uint16_t registryROS, orderingROS;
    int32_t supplementROS;
    int32_t cidFontVersion, cidFontRevision, cidFontType, cidCount, uidBase;
    int32_t fdArrayOffset, fdSelectOffset;
    int32_t fontName;
    CFFPrivateDict* priv;
};

struct CFFCharsetRecord {
    uint16_t sid; // or the CID in a CID-keyed font
    uint16_t glyphIndex;
};

struct CFFClass {
    tsiMemhandler* mem;
    InputStream* stream;
    int32_t cffStart;
    int32_t numGlyphs;
    uint16_t encoding[256]; // code to SID, kCFFNoSID where unset
    CFFCharsetRecord* charset; // sorted by SID after loading
    hashClass* glyphNames; // bare CFF only
    hashClass* codeForSID; // bare CFF only
    int32_t upem;
    int32_t fixed32;
    int32_t ascent, descent, lineGap, maxAdvanceWidth;
    Fix16Dot16 italicAngle;
    int32_t fontIndex;
    // charstring interpreter state
    Fix16Dot16 stack[kCFFMaxOperands];
    int32_t stackCount;
    GlyphClass* glyph;
    Fix16Dot16 currentX, currentY;
    int32_t advanceY, advanceX;
    int32_t xMin;
    int32_t stemCount;
    int32_t contourOpen;
    int32_t widthSeen;
    int32_t stackClearSeen;
    uint16_t randomSeed;
    int32_t opsLeft; // charstring bytes a glyph may still run, over all subroutine levels
    // header
    uint8_t major, minor, hdrSize, offSize;
    CFFIndexClass* nameIndex;
    CFFIndexClass* topDictIndex;
    CFFTopDict topDict;
    CFFIndexClass* stringIndex;
    CFFIndexClass* globalSubrIndex;
    int32_t globalBias;
    CFFIndexClass* charStringsIndex;
    CFFIndexClass* fdArrayIndex;
    CFFTopDict* fdDicts;
    int32_t fdCount;
    CFFPrivateDict* privateDict; // current
    CFFIndexClass* localSubrIndex;
    int32_t localBias;
    uint16_t firstCID, lastCID;
    bool lastLookupFound;
};

CFFClass* tsi_NewCFFClass(tsiMemhandler* mem, InputStream* in, int32_t fontIndex);
CFFClass* tsi_NewCFFClassOTF(tsiMemhandler* mem, InputStream* in, int32_t fontIndex, int32_t cffOffset);
void tsi_DeleteCFFClass(CFFClass* t);
// A new cubic glyph with its four phantom points (empty for an index past the CharStrings).
GlyphClass* tsi_T2GetGlyphByIndex(CFFClass* t, int32_t index, uint16_t* aw, uint16_t* ah);
uint16_t FF_GetAW_CFFClass(void* t, int32_t index);
// The glyph of a character code (or CID), 0 when none; lastLookupFound tells which.
uint16_t tsi_T2GetGlyphIndex(CFFClass* t, uint32_t code);
// Name id 4: a new zero-ended copy of this font's Name INDEX entry; otherwise null.
uint8_t* GetT2NameProperty(CFFClass* t, uint16_t languageID, uint16_t nameID);

CFFIndexClass* tsi_NewCFFIndexClass(tsiMemhandler* mem, InputStream* in);
void tsi_DeleteCFFIndexClass(CFFIndexClass* index);
// Object n's bytes followed by two zero bytes, a new block; null when n is outside the INDEX.
uint8_t* tsi_GetCFFData(CFFIndexClass* index, InputStream* in, int32_t n, int32_t* length = nullptr);
// Bias of a subroutine INDEX: 107, 1131 or 32768 by its count.
int32_t CFFSubrBias(const CFFIndexClass* index);
void tsi_ParseCFFTopDict(CFFIndexClass* index, InputStream* in, CFFTopDict* dict, int32_t n);
void tsi_ParsePrivateDictData(CFFClass* t, CFFTopDict* dict, CFFPrivateDict* priv);
// Runs a charstring or subroutine of length bytes, read from the stream's position.
void Type2BuildChar(CFFClass* t, InputStream* in, int32_t length, int depth);
int T2stringsAreEqual(void* t, const char* name, uint16_t sid);
// DICT numbers: an integer whose first byte is v, and a real after byte 30.
int32_t READ_INTEGER(uint8_t v, InputStream* in);
Fix16Dot16 READ_REAL(InputStream* in);

// The standard strings of SIDs 0 .. 390.
const char* CFFStandardString(int sid);
// SID of standard-encoding code (0 when the code is not encoded).
uint16_t CFFStandardEncodingSID(int code);
uint16_t CFFExpertEncodingSID(int code);
// SID of glyph 1, 2, ... in charset 0 (ISOAdobe), 1 (Expert) or 2 (ExpertSubset); 0 past its end.
uint16_t CFFPredefinedCharsetSID(int which, int32_t glyph);

} // namespace Fontara
