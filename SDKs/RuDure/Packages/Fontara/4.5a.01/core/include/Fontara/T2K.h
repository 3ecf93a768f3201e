#pragma once
// The scaler object: one per font reader and size setting. It holds the transformation (size,
// resolution, 2×2 matrix), the font-wide metrics scaled to it, the glyph last rendered with its
// bitmap and metrics, the name strings last asked for and a per-size record of which glyphs
// needed no dropout pixels. Rendering loads a glyph (merging composites), scales it to 26.6
// pixels, places it on the pixel grid and scan-converts it.
//
// With the apply-hints command bit (T2K_TV_MODE) TrueType glyphs are grid-fitted by their
// instructions (T2KTT.h) and scan-converted with the dropout settings their programs chose; fonts
// without a grid fitter drop the bit and render from the unhinted outline.
//
// Every operation with an error out-parameter is an entry point (MemHandler.h): on an error the
// handler is shut down, the scaler, the font reader and every stream made on the handler are gone.

#include <cstdint>

#include "Fontara/FixedPoint.h"
#include "Fontara/GlyphClass.h"
#include "Fontara/MemHandler.h"
#include "Fontara/ScanConverter.h"
#include "Fontara/SfntClass.h"

namespace Fontara {

enum : int {
    kErrNullHandler = 10000,
    kErrNoMatrix = 10001,
    kErrBadResolution = 10002,
    kErrBadGreyLevel = 10003,
    kErrNoGlyph = 10005,
    kErrBadScaler = 10007,
    kErrHandlerFailed = 10019,
};

constexpr uint32_t kT2KStartMagic = 0x5A1234A5;
constexpr uint32_t kT2KEndMagic = 0xA5FEDC5A;
constexpr int kLcdLevels = 13;

// Command bits of T2K_RenderGlyph.
enum : int {
    T2K_GRID_FIT = 0x0001,
    T2K_SCAN_CONVERT = 0x0002,
    T2K_RETURN_OUTLINES = 0x0004,
    T2K_CODE_IS_GINDEX = 0x0008,
    T2K_USE_FRAC_PEN = 0x0010,
    T2K_SKIP_SCAN_BM = 0x0020,
    T2K_LINEAR_ADVANCE = 0x0040,
    T2K_TV_MODE = 0x0080,
    T2K_GREY_OUT = 0x0100,
    T2K_LCD_HOR_RGB = 0x1000,
    T2K_LCD_HOR_BGR = 0x2000,
    T2K_LCD_VER_BGR = 0x4000,
    T2K_LCD_VER_RGB = 0x8000,
};

// Scaling of font-unit coordinates to 26.6 pixels along one axis.
struct T2KScaleInfo {
    int16_t nScale;
    int16_t shift;
    int32_t dScale;
    int32_t dScaleDiv2;
    Fix16Dot16 fixedScale;
    int16_t scaleKind; // 0 multiply and shift, 1 multiply and divide, 2 16.16 multiply
};

// Which glyphs, at the size they were rendered, needed no row (first array) or column (second)
// dropout pixels, so that rendering them again skips those passes.
struct T2KBitCache {
    tsiMemhandler* mem;
    int32_t ppem[2];
    int32_t length; // bytes of both arrays together
    uint8_t* rowBits;
    uint8_t* columnBits;
};

struct T2KVector {
    Fix16Dot16 x, y;
};

struct T2KFontMetrics {
    int32_t isValid;
    T2KVector ascender, descender, lineGap, maxAdvance, caret, underlinePosition, underlineThickness;
};

struct T2K {
    uint32_t stamp1;
    tsiMemhandler* mem;
    Fix16Dot16 t00, t01, t10, t11;
    T2KBitCache* bitCache;
    int32_t is_Identity;
    PixelBufferFunc bitmapAlloc;
    void* bitmapAllocContext;
    int32_t useBitmapAlloc;
    int32_t ownsBitmap, ownsBaseAddr2;
    void (*postRender)(T2K* t, void* data);
    void* postRenderData;
    int32_t eightBitGrey;
    const uint8_t* greyRemap;
    uint8_t* nameString8;
    uint16_t* nameString16;
    int32_t numberOfLogicalFonts;
    uint32_t isFixedPitch;
    uint16_t firstCharCode, lastCharCode;
    T2KFontMetrics hori;
    T2KFontMetrics vert;
    // Glyph results.
    int32_t horizontalMetricsAreValid;
    T2KVector advance, linearAdvance;
    Fix26Dot6 fTop26Dot6, fLeft26Dot6;
    int32_t verticalMetricsAreValid;
    T2KVector verticalAdvance, linearVerticalAdvance;
    Fix26Dot6 vert_fTop26Dot6, vert_fLeft26Dot6;
    GlyphClass* glyph;
    uint16_t glyphIndex;
    int32_t width, height, rowBytes;
    uint8_t* baseAddr;
    uint8_t* baseAddr2;
    int32_t embeddedBitmapWasUsed;
    int32_t bitDepth;
    int32_t xPixelsPerEm, yPixelsPerEm;
    Fix16Dot16 xPixelsPerEm16Dot16, yPixelsPerEm16Dot16;
    Fix16Dot16 xMul, yMul;
    T2KScaleInfo xScale, yScale;
    int32_t flatness;
    int32_t ttHintPPem[2];
    int32_t enableSbits;
    uint16_t upem;
    sfntClass* font;
    int32_t xSubPixel, ySubPixel, fineScan;
    uint8_t lcdTable[kLcdLevels * kLcdLevels * kLcdLevels];
    uint32_t stamp2;
};

T2K* NewT2K(tsiMemhandler* mem, sfntClass* font, int* errCode);
void DeleteT2K(T2K* t, int* errCode);
// matrix holds t00, t01, t10, t11.
void T2K_NewTransformation(T2K* t, bool doSetUpNow, int32_t xRes, int32_t yRes, const Fix16Dot16* matrix,
                           bool enableSbits, int* errCode);
uint16_t T2K_GetGlyphIndex(T2K* t, uint32_t charCode, int* errCode);
int FF_GlyphExists(T2K* t, uint32_t code, int flags, int* errCode);
void T2K_SetNameString(T2K* t, uint16_t languageID, uint16_t nameID, int* errCode);
void T2K_TransformXFunits(T2K* t, int16_t xValue, Fix16Dot16* x, Fix16Dot16* y);
// xFracPenDelta and yFracPenDelta are 26.6 fractions of a pixel: only the low 8 bits count.
void T2K_RenderGlyph(T2K* t, uint32_t code, int8_t xFracPenDelta, int8_t yFracPenDelta,
                     uint8_t greyScaleLevel, int cmd, int* errCode);
void T2K_PurgeMemory(T2K* t, int level, int* errCode);
void T2K_PurgeMemoryInternal(T2K* t, int level);
void setT2KScaleFactors(int32_t ppem, int32_t upem, T2KScaleInfo* info);
void scalePoints(const int16_t* in, Fix26Dot6* out, int32_t count, const T2KScaleInfo* info);

} // namespace Fontara
