#pragma once
// The scan converter: one glyph outline in 26.6 device coordinates becomes a bitmap, one bit per
// pixel (monochrome, with optional dropout control) or one byte per pixel of 7-bit coverage
// (grey). The outline is sampled on the centre line of every pixel row and, where needed, of every
// pixel column; the crossings are filled by the nonzero winding rule.
//
// Crossings are kept as (line, value) pairs: value is the crossing coordinate shifted left by one
// with the edge's direction in the low bit (1 towards increasing y for rows, increasing x for
// columns). The first nodes live inside the record, which comes from fast slot 4, so a small glyph
// allocates nothing; more go to a block of the handler that doubles when full.
//
// While an outline is recorded, each list's crossings go straight into a table of one row of
// slots per line (the lines that the outline's bounds span), so that the finished list needs no
// sort by line: each line's few values are put in order as they are gathered into the nodes. A
// list whose lines do not fit the record's table, or whose line runs out of slots, goes over to
// plain nodes, sorted when the recording ends. A grey rendering then reads its spans from the table
// itself, each line's values put in order in its slots; the dropout passes of a monochrome one
// search sorted nodes, so there the table is gathered into them.
//
// Errors raise through the handler (see MemHandler.h): the functions must run below an entry point.

#include <cstdint>

#include "Fontara/FixedPoint.h"
#include "Fontara/MemHandler.h"

namespace Fontara {

// Asked for the pixel buffer of byteCount bytes; null lets the converter allocate it.
using PixelBufferFunc = void* (*)(void* context, int32_t byteCount);

struct ScanNode {
    int32_t line; // pixel row (or column) index: its centre lies at 64 × line + 32
    int32_t value; // coordinate << 1 | direction
};

struct ScanNodeList {
    ScanNode* nodes;
    int32_t count;
    int32_t capacity;
    bool allocated; // nodes is a block of the handler, not the record's own array
    int32_t lowLine, highLine; // the lowest and highest line of a node (INT32_MAX, INT32_MIN: none)
    // The line table while it is in use (null once the crossings are plain nodes): line firstLine
    // + l holds lineCounts[l] values from lineValues + l × slotsPerLine; count stays 0 meanwhile,
    // and lowLine and highLine are set when the table is finished.
    int32_t* lineValues;
    int32_t* lineCounts;
    int32_t firstLine;
    int32_t lineCount;
    int32_t slotsPerLine;
};

constexpr int kInlineRowNodes = 768;
constexpr int kInlineColumnNodes = 256;
// Words of each list's line table (its counts, then its slots).
constexpr int kLineTableWords = 1024;

enum WideningMode : int {
    kWidenNone = 0,
    kWidenLeft = 1, // one extra pixel column on the left
    kWidenBottom = 2, // one extra pixel row at the bottom
};

struct tsiScanConv {
    tsiMemhandler* mem;
    int16_t contourCount;
    const int16_t* startPoint;
    const int16_t* endPoint;
    Fix26Dot6* x;
    Fix26Dot6* y;
    const uint8_t* onCurve;

    uint8_t greyLevel;
    uint8_t curveType;
    uint8_t rowDropout;
    uint8_t columnDropout;
    uint8_t chooseByCentre;
    uint8_t keepStubs;
    uint8_t needColumns;
    int32_t flatness;

    // Outline bounds (phantom points excluded).
    Fix26Dot6 outlineXMin, outlineXMax, outlineYMin, outlineYMax;

    ScanNodeList rows;
    ScanNodeList columns;
    Fix26Dot6 lastStartX, lastStartY;

    // Results.
    bool boundsDone;
    Fix26Dot6 xMin, xMax, yMin, yMax; // crossing bounds, as widened
    int32_t left, right, bottom, top; // whole pixels; right and top exclusive
    Fix26Dot6 topEdge, leftEdge;
    int32_t rowBytes;
    uint8_t* bits;
    bool ownsBits; // bits is the converter's (fast slot 5)
    bool rowDropoutUsed;
    bool columnDropoutUsed;

    ScanNode rowStore[kInlineRowNodes];
    ScanNode columnStore[kInlineColumnNodes];
    int32_t rowTable[kLineTableWords];
    int32_t columnTable[kLineTableWords];
};

// Records every crossing of the outline. contourCount must be at least 1. The converter may move a
// contour's starting point by 1/64 pixel off a pixel centre, writing the change into x and y.
tsiScanConv* tsi_NewScanConv(tsiMemhandler* mem, int16_t contourCount, const int16_t* startPoint,
                             const int16_t* endPoint, Fix26Dot6* x, Fix26Dot6* y, const uint8_t* onCurve,
                             uint8_t greyLevel, uint8_t curveType, uint8_t rowDropout, uint8_t columnDropout,
                             uint8_t chooseByCentre, uint8_t keepStubs, int32_t flatness, bool fine);
// Computes the bounds (once) and, unless boundsOnly, allocates, clears and fills the pixel buffer:
// rows top first; a monochrome row's leftmost pixel is the most significant bit of its first byte.
// Grey values are 0 .. 126, or 0 .. 255 with eightBit, or remap[value] when a table is given.
void MakeBits(tsiScanConv* sc, int32_t unused, bool boundsOnly, PixelBufferFunc bufferFunc, void* context,
              bool eightBit, const uint8_t* remap, int widening);
// Releases the converter; the pixel buffer too unless the caller took it (by clearing sc->bits).
void tsi_DeleteScanConv(tsiScanConv* sc);

} // namespace Fontara
