#pragma once
// The font reader. FF_FontTypeFromStream tells what a stream holds; FF_New_sfntClass reads an
// sfnt font (TrueType or OpenType, or one font of a "ttcf" collection) over it and answers for its
// glyphs, glyph indices, advances, kerning, names and font-wide metrics, and reads the strike index
// of its embedded bitmaps (SbitClass.h; bloc and ebsc, with ebdtOffset where the images start).
// Stroke fonts (glyph data format 2002) are read through StrokeFont.h. Type 1 data (T1Class.h),
// bare CFF data and the CFF outlines of OpenType fonts (CFFClass.h) are read through their format
// readers, which answer for glyphs, glyph indices (the OpenType font's cmap for its CFF
// outlines), advances, names and font-wide metrics; Type 1 glyphs are fitted by the stem hinter
// (T1Hint.h).
//
// Ownership: every record belongs to the handler given at creation; the font stream may belong to
// another (the face's). One thread at a time.

#include <cstdint>

#include "Fontara/CmapClass.h"
#include "Fontara/GlyphClass.h"
#include "Fontara/InputStream.h"
#include "Fontara/KernClass.h"
#include "Fontara/MemHandler.h"
#include "Fontara/SfntTables.h"

namespace Fontara {

// Font type codes of FF_FontTypeFromStream and FF_New_sfntClass.
enum FontType : int {
    kFontTypeNone = -1,
    kFontTypeType1 = 1,
    kFontTypeTrueType = 2,
    kFontTypePFR = 3,
    kFontTypeTrueType5 = 5, // read exactly like 2
    kFontTypeOpenType = 7, // sfnt with a "CFF " or "DSIG" table
    kFontTypeCFF = 22,
};

using GetAWFunc = uint16_t (*)(void* data, int32_t glyphIndex);

struct FontWideMetrics {
    int32_t isValid;
    int16_t Ascender, Descender, LineGap;
    uint16_t maxAW;
    Fix16Dot16 caretDx, caretDy;
    int16_t underlinePosition, underlineThickness;
};

// Called once with the hmtx record (or null), the handler, the units per em and the last four
// words of the hook record.
using MetricsHookFunc = void (*)(hmtxClass* hmtx, tsiMemhandler* mem, uint16_t upem, int32_t* words);

struct sfntMetricsHook {
    int32_t word0;
    MetricsHookFunc func;
    int32_t words[4];
};

constexpr int kAWCacheEntries = 251;

struct sfntClass {
    sfnt_OffsetTable* offsetTable0;
    GetAWFunc GetAWFuncPtr1;
    void* GetAWParam1;
    GetAWFunc GetAWFuncPtr2;
    void* GetAWParam2;
    uint16_t* awCacheKeys; // kAWCacheEntries keys, then kAWCacheEntries advances
    uint16_t upem;
    void* T1; // T1Class of Type 1 data, or null
    void* cff; // CFFClass of bare CFF data or of an OpenType font's "CFF " table, or null
    void* PFR; // PFRClass of PFR data, or null
    slocClass* sloc;
    void* ffst; // ffstClass (stroke parameters), or null
    void* ffhm; // ffhmClass (stroke advances), or null
    void* bloc; // blocClass, or null without strikes
    void* ebsc; // ebscClass, or null
    uint32_t ebdtOffset; // of EBDT (or bdat) in the font stream
    void* t2kTT;
    void* t1Hint; // FFT1HintClass of a Type 1 font, or null
    uint32_t ttcfVersion;
    uint32_t ttcfNumFonts;
    uint32_t* ttcfOffsets;
    headClass* head;
    hheaClass* hhea;
    hheaClass* vhea;
    hmtxClass* hmtx;
    hmtxClass* vmtx;
    maxpClass* maxp;
    locaClass* loca;
    const sfnt_DirectoryEntry* glyf; // the outlines' table entry, found once at load (null: none)
    cmapClass* cmap;
    kernClass* kern;
    uint32_t cffOffset, cffLength;
    uint32_t dsigOffset, dsigLength;
    int16_t preferedPlatformID; // -1: any
    int16_t preferedPlatformSpecificID; // -1: any
    int16_t underlinePosition, underlineThickness;
    uint32_t isFixedPitch;
    uint16_t firstChar, lastChar;
    int32_t xPPEm, yPPEm;
    void* perTransformation;
    Fix16Dot16 xScale, yScale;
    int32_t hintMode, gridFit, renderMarker, greyLevel;
    sfntMetricsHook metricsHook;
    InputStream* in;
    InputStream* in2;
    tsiMemhandler* mem;
    int32_t numGlyphs;
    int32_t numFonts;
    int16_t sTypoAscender, sTypoDescender;
    int32_t hasOS2;
    Fix16Dot16 strokeWeight;
    Fix16Dot16 spareHalf;
};

// The type of font the stream holds (FontType), -1 when none. A stream too short for a test
// fails with 10025: the stream's handler is then shut down and the code is returned.
int FF_FontTypeFromStream(InputStream* in, int* errCode);
// A reader of font fontIndex of the stream. errCode is required. On any failure (an unsupported
// type included) the result is null, *errCode holds the code and the handler has been shut down.
sfntClass* FF_New_sfntClass(tsiMemhandler* mem, int fontType, int32_t fontIndex, InputStream* in,
                            InputStream* in2, const sfntMetricsHook* hook, int* errCode);
void FF_Delete_sfntClass(sfntClass* t, int* errCode);

// (Re)reads the tables; a collection index at or beyond the number of fonts raises 10025.
void CacheKeyTables_sfntClass(sfntClass* t, InputStream* in, int32_t fontIndex);
const sfnt_DirectoryEntry* GetTableDirEntry_sfntClass(const sfntClass* t, uint32_t tag);
int32_t GetNumGlyphs_sfntClass(sfntClass* t);
uint16_t GetUPEM(sfntClass* t);
GlyphClass* GetGlyphByIndex(sfntClass* t, int32_t index, bool readHints, uint16_t* aw, uint16_t* ah);
void GetFontWideOutlineMetrics(sfntClass* t, FontWideMetrics* hori, FontWideMetrics* vert);
uint16_t Get_hmtx_AW(void* hmtx, int32_t glyphIndex);
uint16_t Get_Cached_AW(void* sfnt, int32_t glyphIndex);
uint16_t Get_Upem_Width(void* sfnt, int32_t glyphIndex);
// The advance width of a glyph in font units, through the reader's advance function.
uint16_t GetSfntClassAdvanceWidth(sfntClass* t, int32_t glyphIndex);

// Character maps, kerning, names and digits.
void ff_LoadCMAP(sfntClass* t);
uint16_t GetSfntClassGlyphIndex(sfntClass* t, uint32_t charCode);
void GetSfntClassKernValue(sfntClass* t, uint16_t left, uint16_t right, int16_t* x, int16_t* y);
// One of the outputs becomes a new block of the handler (ended by two zero bytes), the other
// null; both null when the font has no such name for the preferred platform and encoding.
void GetTTNameProperty(sfntClass* t, uint16_t languageID, uint16_t nameID, uint8_t** name8,
                       uint16_t** name16);
int IsFigure(sfntClass* t, uint16_t glyphIndex);

} // namespace Fontara
