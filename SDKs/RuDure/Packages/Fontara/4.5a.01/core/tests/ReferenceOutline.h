#pragma once
// Outlines compared point for point with FreeType's: contour ends, points and on-curve flags of a
// FreeType outline, and of a charstring reader's glyph with the reader's contour reversal undone.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <vector>

#include "Fontara/GlyphClass.h"
#include "Fontara/T1Class.h"

namespace FontaraTest {

struct Outline {
    std::vector<int> ends;
    std::vector<int> x, y, on;
    bool operator==(const Outline&) const = default;
};

inline Outline FromFreeType(const FT_Outline& o)
{
    Outline r;
    for (int c = 0; c < o.n_contours; ++c)
        r.ends.push_back(o.contours[c]);
    for (int i = 0; i < o.n_points; ++i) {
        r.x.push_back(static_cast<int>(o.points[i].x));
        r.y.push_back(static_cast<int>(o.points[i].y));
        r.on.push_back(FT_CURVE_TAG(o.tags[i]) == FT_CURVE_TAG_ON ? 1 : 0);
    }
    return r;
}

// Appends the glyph's points in charstring order (the reader's reversal undone, which changes
// the glyph), shifted by (dx, dy).
inline void Append(Outline* r, Fontara::GlyphClass* g, int dx = 0, int dy = 0)
{
    Fontara::FlipContourDirection(g);
    const int base = static_cast<int>(r->x.size());
    for (int c = 0; c < g->contourCount; ++c)
        r->ends.push_back(base + g->endPoint[c]);
    for (int i = 0; i < g->pointCount; ++i) {
        r->x.push_back(g->origX[i] + dx);
        r->y.push_back(g->origY[i] + dy);
        r->on.push_back(g->onCurve[i]);
    }
}

} // namespace FontaraTest
