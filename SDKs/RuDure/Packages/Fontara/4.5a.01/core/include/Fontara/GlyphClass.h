#pragma once
// One glyph's outline, from the font reader that fills it to the scan converter. Coordinates are
// font units in origX/origY and 26.6 device pixels in devX/devY. Four phantom points follow the
// outline points in every point array (indices pointCount .. pointCount + 3): left side, advance,
// top and bottom, so that hinting moves the metrics with the outline. The five point arrays share
// one block of 13 bytes per entry taken from fast slot 1 of the memory handler; the record itself
// comes from fast slot 0, so a glyph read after the previous one was deleted allocates nothing.
//
// A composite glyph (contourCount below 0) keeps its component records, as 16-bit words of the
// TrueType composite format, in componentData; Add_GlyphClass merges the scaled components.

#include <cstdint>

#include "Fontara/FixedPoint.h"
#include "Fontara/InputStream.h"
#include "Fontara/MemHandler.h"

namespace Fontara {

constexpr int kInlineContours = 8;
constexpr int kPhantomPoints = 4;
// Deepest nesting of composite glyphs that is followed (0 is the glyph itself). Whoever walks
// components calls glyph_CheckComponentDepth at each level, so a composite that contains itself,
// directly or through others, fails with kErrReadPastEnd instead of recursing without end.
constexpr int kMaxComponentDepth = 16;

// Composite flags of the glyf format.
enum : uint16_t {
    kArgsAreWords = 0x0001,
    kArgsAreXYValues = 0x0002,
    kRoundXYToGrid = 0x0004,
    kWeHaveAScale = 0x0008,
    kMoreComponents = 0x0020,
    kWeHaveAnXAndYScale = 0x0040,
    kWeHaveATwoByTwo = 0x0080,
    kWeHaveInstructions = 0x0100,
    kUseMyMetrics = 0x0200,
};

struct GlyphClass {
    tsiMemhandler* mem;
    int16_t contourMax;
    int32_t pointMax; // outline points the arrays hold, phantom points not counted
    int32_t skipWord; // cleared by every constructor; the scaler decides their meaning
    int32_t spareWord;
    int16_t inlineStart[kInlineContours];
    int16_t inlineEnd[kInlineContours];
    int16_t curveType; // 2 quadratic, 3 cubic
    int16_t contourCount; // negative: composite
    int16_t pointCount;
    int16_t* startPoint;
    int16_t* endPoint;
    int16_t* origX;
    int16_t* origY;
    uint8_t* onCurve;
    Fix26Dot6* devX;
    Fix26Dot6* devY;
    int16_t* componentData;
    int32_t componentWords;
    int32_t componentWordMax;
    uint8_t* instructions;
    int32_t instructionLength;
    int16_t xMin, yMin, xMax, yMax;
    bool dropout;
    uint16_t glyphIndex;
};

// A fresh record from fast slot 0: no contours, no points, curve type 2.
GlyphClass* New_GlyphClass(tsiMemhandler* mem);
// A glyph read from the compact outline encoding, with its phantom points.
GlyphClass* New_GlyphClassT2K(tsiMemhandler* mem, InputStream* in, bool readHints, int32_t lsb, int32_t aw,
                              int32_t tsb, int32_t ah);
// A glyph with no outline: only the phantom points (0, 0), (aw, 0), (0, tsb), (0, tsb - ah).
GlyphClass* New_EmptyGlyph(tsiMemhandler* mem, int32_t lsb, int32_t aw, int32_t tsb, int32_t ah);
// The point block for n + 4 entries from fast slot 1; pointMax = n.
void AllocGlyphPointMemory(GlyphClass* glyph, int32_t n);
void glyph_AddPoint(GlyphClass* glyph, int16_t x, int16_t y, uint8_t onCurve);
void glyph_StartLine(GlyphClass* glyph, int16_t x, int16_t y);
void glyph_CloseContour(GlyphClass* glyph);
void glyph_AllocContours(GlyphClass* glyph, int16_t n);
// Sets the four phantom points from the bounding box and the metrics (16-bit arithmetic).
void glyph_SetPhantomPoints(GlyphClass* glyph, int16_t xMin, int16_t yMax, int32_t lsb, int32_t aw,
                            int32_t tsb, int32_t ah);
// Merges a scaled component into *composite (null at the first component). Point-matching
// numbers at or beyond either glyph's pointCount + 4 raise kErrReadPastEnd.
void Add_GlyphClass(GlyphClass** composite, GlyphClass* component, uint16_t flags, int32_t argA,
                    int32_t argB);
void Delete_GlyphClass(GlyphClass* glyph);
// Raises kErrReadPastEnd when depth lies beyond kMaxComponentDepth.
void glyph_CheckComponentDepth(tsiMemhandler* mem, int depth);
// One point of the compact encoding: dx, dy and (the result) the on-curve flag.
uint8_t ReadDeltaXYValue(InputStream* in, int16_t* dx, int16_t* dy);

} // namespace Fontara
