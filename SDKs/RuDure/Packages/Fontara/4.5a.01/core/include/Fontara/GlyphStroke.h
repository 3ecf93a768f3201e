#pragma once
// Turns a glyph of centre lines (contours of on- and off-curve points, quadratic) into a filled
// outline: each contour is offset by the pen radius to both sides, with a join at every vertex and
// a cap at both ends of an open line. A closed centre line becomes two rings running opposite
// ways, an open one a single contour around the whole stroke. Everything is integer arithmetic
// in the glyph's own units (16-bit). Storage comes from the glyph's handler; it runs below an
// entry point (an allocation failure raises the handler's error).

#include <cstdint>

#include "Fontara/GlyphClass.h"

namespace Fontara {

enum StrokeJoin : int {
    kJoinBevel = 0,
    kJoinRound = 1,
    kJoinMiter = 2, // the miter point at most 2r from the vertex, else a bevel
    // 3 and above: nothing on the outside of a corner
};

enum StrokeCap : int {
    kCapButt = 0,
    kCapHalf = 1, // extended by half the radius
    kCapRound = 2,
    kCapSquare = 3, // extended by the radius
    // other values: no cap
};

// A new filled glyph (curve type 2, the centre-line glyph's phantom points); the centre-line glyph
// is deleted. With openContours 0 every contour is closed; with 1 a contour is closed only when
// its last point repeats its first. Contours of fewer than two points give nothing.
GlyphClass* ff_glyph_StrokeGlyph(GlyphClass* centreLines, int32_t radius, int joinStyle, int capStyle,
                                 int openContours);

// The crossing of the lines through segment A (x1, y1)-(x2, y2) and segment B (x3, y3)-(x4, y4),
// into out; true only when it lies on both segments. Parallel lines give the midpoint of
// (x2, y2) and (x3, y3) and false.
bool IsIntersection(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                    int32_t y4, int32_t* outX, int32_t* outY);

} // namespace Fontara
