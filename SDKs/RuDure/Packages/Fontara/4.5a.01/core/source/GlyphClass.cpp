#include "Fontara/GlyphClass.h"

#include <cstring>
#include <new>

namespace Fontara {

namespace {

constexpr int kBytesPerPoint = 13;

bool InlineContours(const GlyphClass* g)
{
    return g->startPoint == g->inlineStart;
}

// Points the five arrays into a block of entries entries.
void LayOutPoints(GlyphClass* g, uint8_t* block, int32_t entries)
{
    g->devX = reinterpret_cast<Fix26Dot6*>(block);
    g->devY = g->devX + entries;
    g->origX = reinterpret_cast<int16_t*>(g->devY + entries);
    g->origY = g->origX + entries;
    g->onCurve = reinterpret_cast<uint8_t*>(g->origY + entries);
}

uint8_t* NewPointBlock(tsiMemhandler* mem, int32_t entries)
{
    if (entries > (0x7FFFFFFF / kBytesPerPoint))
        tsi_Error(mem, kErrNoMemory);
    return static_cast<uint8_t*>(tsi_FastAllocN(mem, entries * kBytesPerPoint, kFastGlyphPoints));
}

void FreeContours(GlyphClass* g)
{
    if (g->startPoint && !InlineContours(g))
        tsi_DeAllocMem(g->mem, g->startPoint);
    g->startPoint = g->endPoint = nullptr;
}

// Contour arrays for exactly n contours, keeping the existing ones.
void GrowContours(GlyphClass* g, int32_t n)
{
    if (n > 0x7FFF)
        tsi_Error(g->mem, kErrReadPastEnd);
    auto* block = static_cast<int16_t*>(tsi_AllocMem(g->mem, 4 * n));
    const int keep = g->contourCount > 0 ? g->contourCount : 0;
    if (g->startPoint && keep > 0) {
        std::memcpy(block, g->startPoint, sizeof(int16_t) * static_cast<size_t>(keep));
        std::memcpy(block + n, g->endPoint, sizeof(int16_t) * static_cast<size_t>(keep));
    }
    FreeContours(g);
    g->startPoint = block;
    g->endPoint = block + n;
    g->contourMax = static_cast<int16_t>(n);
}

} // namespace

GlyphClass* New_GlyphClass(tsiMemhandler* mem)
{
    void* block = tsi_FastAllocN(mem, sizeof(GlyphClass), kFastGlyphRecord);
    auto* g = new (block) GlyphClass{};
    g->mem = mem;
    g->curveType = 2;
    return g;
}

void AllocGlyphPointMemory(GlyphClass* glyph, int32_t n)
{
    if (n < 0)
        tsi_Error(glyph->mem, kErrReadPastEnd);
    const int32_t entries = n + kPhantomPoints;
    LayOutPoints(glyph, NewPointBlock(glyph->mem, entries), entries);
    glyph->pointMax = n;
}

void glyph_SetPhantomPoints(GlyphClass* g, int16_t xMin, int16_t yMax, int32_t lsb, int32_t aw, int32_t tsb,
                            int32_t ah)
{
    const int n = g->pointCount;
    g->origX[n] = static_cast<int16_t>(xMin - lsb);
    g->origY[n] = 0;
    g->origX[n + 1] = static_cast<int16_t>(g->origX[n] + aw);
    g->origY[n + 1] = 0;
    g->origX[n + 2] = static_cast<int16_t>((g->origX[n] + g->origX[n + 1]) >> 1);
    g->origY[n + 2] = static_cast<int16_t>(yMax + tsb);
    g->origX[n + 3] = g->origX[n + 2];
    g->origY[n + 3] = static_cast<int16_t>(g->origY[n + 2] - ah);
    for (int i = n; i < n + kPhantomPoints; ++i)
        g->onCurve[i] = 1;
}

GlyphClass* New_EmptyGlyph(tsiMemhandler* mem, int32_t /*lsb*/, int32_t aw, int32_t tsb, int32_t ah)
{
    GlyphClass* g = New_GlyphClass(mem);
    AllocGlyphPointMemory(g, 0);
    g->pointMax = 0;
    const int16_t xs[4] = {0, static_cast<int16_t>(aw), 0, 0};
    const int16_t ys[4] = {0, 0, static_cast<int16_t>(tsb), static_cast<int16_t>(tsb - ah)};
    for (int i = 0; i < kPhantomPoints; ++i) {
        g->origX[i] = xs[i];
        g->origY[i] = ys[i];
        g->onCurve[i] = 1;
    }
    return g;
}

void glyph_AddPoint(GlyphClass* g, int16_t x, int16_t y, uint8_t onCurve)
{
    if (g->pointCount >= 0x7FFF)
        tsi_Error(g->mem, kErrReadPastEnd);
    if (g->pointCount >= g->pointMax || !g->origX) {
        const int32_t c = g->pointMax;
        const int32_t entries = c + (c >> 1) + 36;
        uint8_t* block = NewPointBlock(g->mem, entries);
        uint8_t* old = g->origX ? reinterpret_cast<uint8_t*>(g->devX) : nullptr;
        GlyphClass before = *g;
        LayOutPoints(g, block, entries);
        if (old) {
            const size_t kept = static_cast<size_t>(g->pointCount) + kPhantomPoints;
            std::memcpy(g->origX, before.origX, kept * sizeof(int16_t));
            std::memcpy(g->origY, before.origY, kept * sizeof(int16_t));
            std::memcpy(g->onCurve, before.onCurve, kept);
        }
        g->pointMax = c + (c >> 1) + 32;
        tsi_FastReleaseN(g->mem, old, kFastGlyphPoints);
    }
    const int n = g->pointCount++;
    g->origX[n] = x;
    g->origY[n] = y;
    g->onCurve[n] = onCurve;
}

void glyph_StartLine(GlyphClass* g, int16_t x, int16_t y)
{
    const int n = g->pointCount;
    if (n > 0 && g->origX[n - 1] == x && g->origY[n - 1] == y)
        return;
    glyph_AddPoint(g, x, y, 1);
}

void glyph_AllocContours(GlyphClass* g, int16_t n)
{
    if (g->contourMax < n)
        GrowContours(g, n);
}

void glyph_CloseContour(GlyphClass* g)
{
    const int count = g->contourCount > 0 ? g->contourCount : 0;
    if (g->pointCount == 0 || (count > 0 && g->endPoint[count - 1] == g->pointCount - 1))
        return;
    if (g->contourMax < count + 1)
        GrowContours(g, count + 2);
    g->endPoint[count] = static_cast<int16_t>(g->pointCount - 1);
    g->contourCount = static_cast<int16_t>(count + 1);
    for (int i = 0; i <= count; ++i)
        g->startPoint[i] = static_cast<int16_t>(i == 0 ? 0 : g->endPoint[i - 1] + 1);
    const int first = g->startPoint[count];
    const int last = g->endPoint[count];
    if (last > first && g->origX[last] == g->origX[first] && g->origY[last] == g->origY[first] &&
        g->onCurve[last] == g->onCurve[first]) {
        --g->pointCount;
        --g->endPoint[count];
    }
}

void Add_GlyphClass(GlyphClass** compositeRef, GlyphClass* component, uint16_t flags, int32_t argA,
                    int32_t argB)
{
    GlyphClass* composite = *compositeRef;
    tsiMemhandler* mem = component->mem;
    int32_t dx = 0;
    int32_t dy = 0;
    if (flags & kArgsAreXYValues) {
        dx = argA;
        dy = argB;
        if (flags & kRoundXYToGrid) {
            dx = static_cast<int32_t>((static_cast<uint32_t>(dx) + 32) & ~63u);
            dy = static_cast<int32_t>((static_cast<uint32_t>(dy) + 32) & ~63u);
        }
    } else if (composite) {
        // Point numbers come from font data: refuse any outside either glyph's points.
        if (argA < 0 || argB < 0 || argA >= composite->pointCount + kPhantomPoints ||
            argB >= component->pointCount + kPhantomPoints)
            tsi_Error(mem, kErrReadPastEnd);
        dx = composite->devX[argA] - component->devX[argB];
        dy = composite->devY[argA] - component->devY[argB];
    } else if (argA < 0 || argB < 0 || argB >= component->pointCount + kPhantomPoints) {
        tsi_Error(mem, kErrReadPastEnd);
    }
    if (!composite) {
        if ((flags & kArgsAreXYValues) && (dx != 0 || dy != 0)) {
            for (int i = 0; i < component->pointCount; ++i) {
                component->devX[i] += dx;
                component->devY[i] += dy;
            }
        }
        *compositeRef = component;
        return;
    }
    const int32_t points = composite->pointCount + component->pointCount;
    const int32_t contours = composite->contourCount + component->contourCount;
    if (points > 0x7FFF - kPhantomPoints || contours > 0x7FFF || component->contourCount < 0 ||
        composite->contourCount < 0)
        tsi_Error(mem, kErrReadPastEnd);
    const int32_t entries = points + kPhantomPoints;
    auto* block = static_cast<uint8_t*>(tsi_AllocMem(mem, entries * kBytesPerPoint));
    auto* contourBlock = static_cast<int16_t*>(tsi_AllocMem(mem, 4 * (contours > 0 ? contours : 1)));
    GlyphClass merged = *composite;
    LayOutPoints(&merged, block, entries);
    const int np = composite->pointCount;
    for (int i = 0; i < np; ++i) {
        merged.devX[i] = composite->devX[i];
        merged.devY[i] = composite->devY[i];
        merged.onCurve[i] = composite->onCurve[i];
    }
    for (int i = 0; i < component->pointCount; ++i) {
        merged.devX[np + i] = component->devX[i] + dx;
        merged.devY[np + i] = component->devY[i] + dy;
        merged.onCurve[np + i] = component->onCurve[i];
    }
    const GlyphClass* phantomSource = (flags & kUseMyMetrics) ? component : composite;
    for (int i = 0; i < kPhantomPoints; ++i) {
        merged.devX[points + i] = phantomSource->devX[phantomSource->pointCount + i];
        merged.devY[points + i] = phantomSource->devY[phantomSource->pointCount + i];
        merged.onCurve[points + i] = phantomSource->onCurve[phantomSource->pointCount + i];
    }
    merged.startPoint = contourBlock;
    merged.endPoint = contourBlock + (contours > 0 ? contours : 1);
    const int nc = composite->contourCount;
    for (int i = 0; i < nc; ++i) {
        merged.startPoint[i] = composite->startPoint[i];
        merged.endPoint[i] = composite->endPoint[i];
    }
    for (int i = 0; i < component->contourCount; ++i) {
        merged.startPoint[nc + i] = static_cast<int16_t>(component->startPoint[i] + np);
        merged.endPoint[nc + i] = static_cast<int16_t>(component->endPoint[i] + np);
    }
    tsi_FastReleaseN(mem, composite->devX, kFastGlyphPoints);
    FreeContours(composite);
    composite->devX = merged.devX;
    composite->devY = merged.devY;
    composite->origX = merged.origX;
    composite->origY = merged.origY;
    composite->onCurve = merged.onCurve;
    composite->startPoint = merged.startPoint;
    composite->endPoint = merged.endPoint;
    composite->pointCount = static_cast<int16_t>(points);
    composite->pointMax = points;
    composite->contourCount = static_cast<int16_t>(contours);
    composite->contourMax = static_cast<int16_t>(contours > 0 ? contours : 1);
    composite->curveType = component->curveType;
}

void Delete_GlyphClass(GlyphClass* g)
{
    if (!g)
        return;
    tsiMemhandler* mem = g->mem;
    tsi_FastReleaseN(mem, g->devX, kFastGlyphPoints);
    FreeContours(g);
    tsi_FastReleaseN(mem, g->instructions, kFastInstructions);
    tsi_DeAllocMem(mem, g->componentData);
    tsi_FastReleaseN(mem, g, kFastGlyphRecord);
}

void glyph_CheckComponentDepth(tsiMemhandler* mem, int depth)
{
    if (depth > kMaxComponentDepth)
        tsi_Error(mem, kErrReadPastEnd);
}

uint8_t ReadDeltaXYValue(InputStream* in, int16_t* dx, int16_t* dy)
{
    const uint8_t e0 = ReadUnsignedByte(in);
    const uint8_t e1 = ReadUnsignedByte(in);
    const int32_t c = ((e0 & 0x3F) << 8) | e1;
    if (c == 0 && e0 < 0x80) {
        *dx = ReadInt16(in);
        *dy = ReadInt16(in);
        return e0 == 0x00 ? 1 : 0;
    }
    int32_t u;
    int32_t v;
    if (c == 0) {
        u = v = 0;
    } else if (c < 2200) {
        u = c;
        v = 0;
    } else if (c < 12604) {
        u = (c - 2200) / 102 + 1;
        v = (c - 2200) % 102 + 1;
    } else if (c < 14652) {
        const int32_t t = c * 256 + ReadUnsignedByte(in) - 3226624;
        u = t / 724 + 1;
        v = t % 724 + 1;
    } else {
        const int32_t e2 = ReadUnsignedByte(in);
        const int32_t e3 = ReadUnsignedByte(in);
        const int32_t t = (c - 14652) * 65536 + e2 * 256 + e3;
        u = t / 10650;
        v = t % 10650;
    }
    int32_t X;
    int32_t Y;
    switch (e0 >> 6) {
    case 0:
        X = u, Y = v;
        break;
    case 1:
        X = -v, Y = u;
        break;
    case 2:
        X = -u, Y = -v;
        break;
    default:
        X = v, Y = -u;
        break;
    }
    *dx = static_cast<int16_t>(X >> 1);
    *dy = static_cast<int16_t>(Y);
    return (X & 1) == 0 ? 1 : 0;
}

} // namespace Fontara
