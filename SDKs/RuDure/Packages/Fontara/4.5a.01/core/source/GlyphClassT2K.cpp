// The compact outline encoding: per contour a base-128 point count, per point a 2- to 6-byte
// delta (ReadDeltaXYValue); composite glyphs carry glyf-format component records.
#include "ComponentBuffer.h"
#include "Fontara/GlyphClass.h"

namespace Fontara {

GlyphClass* New_GlyphClassT2K(tsiMemhandler* mem, InputStream* in, bool /*readHints*/, int32_t lsb,
                              int32_t aw, int32_t tsb, int32_t ah)
{
    GlyphClass* g = New_GlyphClass(mem);
    const int16_t contours = ReadInt16(in);
    if (contours < 0) {
        g->contourCount = contours;
        ReadComponentRecords(g, in);
        AllocGlyphPointMemory(g, 0);
        glyph_SetPhantomPoints(g, 0, 0, lsb, aw, tsb, ah);
        return g;
    }
    if (contours == 0) {
        AllocGlyphPointMemory(g, 0);
        glyph_SetPhantomPoints(g, 0, 0, lsb, aw, tsb, ah);
        return g;
    }
    if (contours <= kInlineContours) {
        g->startPoint = g->inlineStart;
        g->endPoint = g->inlineEnd;
    } else {
        auto* block = static_cast<int16_t*>(tsi_AllocMem(mem, 4 * contours));
        g->startPoint = block;
        g->endPoint = block + contours;
    }
    g->contourMax = contours;
    g->contourCount = contours;
    int32_t total = 0;
    for (int i = 0; i < contours; ++i) {
        const uint32_t more = ReadUnsignedNumber(in);
        // The point count is a 16-bit number with room for the phantom points.
        if (more > 0x7FFFu - kPhantomPoints ||
            total + static_cast<int32_t>(more) + 1 > 0x7FFF - kPhantomPoints)
            tsi_Error(mem, kErrReadPastEnd);
        g->startPoint[i] = static_cast<int16_t>(total);
        g->endPoint[i] = static_cast<int16_t>(total + static_cast<int32_t>(more));
        total += static_cast<int32_t>(more) + 1;
    }
    AllocGlyphPointMemory(g, total);
    int16_t x = 0;
    int16_t y = 0;
    int16_t xMin = 0x7FFF;
    int16_t yMax = -32767;
    for (int i = 0; i < total; ++i) {
        int16_t dx;
        int16_t dy;
        g->onCurve[i] = ReadDeltaXYValue(in, &dx, &dy);
        x = static_cast<int16_t>(x + dx);
        y = static_cast<int16_t>(y + dy);
        g->origX[i] = x;
        g->origY[i] = y;
        if (x < xMin)
            xMin = x;
        if (y > yMax)
            yMax = y;
    }
    g->xMin = xMin;
    g->yMax = yMax;
    g->pointCount = static_cast<int16_t>(total);
    glyph_SetPhantomPoints(g, xMin, yMax, lsb, aw, tsb, ah);
    return g;
}

} // namespace Fontara
