#include "Fontara/T1Hint.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace Fontara {

namespace {

constexpr int16_t kStemGrowth = 20;
constexpr Fix26Dot6 kOnePixel = 64;
constexpr Fix26Dot6 kHalfPixel = 32;
constexpr int32_t kArenaStartWords = 400;

// Sums of positions are taken in 64 bits and brought back into range, so that no size or font
// value can overflow them.
int32_t Sat(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX - kHalfPixel));
}

Fix26Dot6 Round(int64_t v)
{
    return Sat(v + kHalfPixel) & ~63;
}

int32_t FloorHalf(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v >> 1, INT32_MIN, INT32_MAX));
}

void InitList(tsiMemhandler* mem, FFT1StemList* list)
{
    list->coord = static_cast<int16_t*>(tsi_AllocMem(mem, 2 * kStemGrowth));
    list->key = static_cast<int16_t*>(tsi_AllocMem(mem, 2 * kStemGrowth));
    list->count = 0;
    list->capacity = kStemGrowth;
}

void FreeList(tsiMemhandler* mem, FFT1StemList* list)
{
    tsi_DeAllocMem(mem, list->coord);
    tsi_DeAllocMem(mem, list->key);
    list->coord = list->key = nullptr;
    list->count = list->capacity = 0;
}

void Append(tsiMemhandler* mem, FFT1StemList* list, int16_t a, int16_t b, int16_t key)
{
    if (list->count + 2 > list->capacity) {
        if (list->capacity > 0x7FFF - kStemGrowth)
            return; // a glyph with this many stems keeps the ones it has
        const auto grown = static_cast<int16_t>(list->capacity + kStemGrowth);
        list->coord = static_cast<int16_t*>(tsi_ReAllocMem(mem, list->coord, 2 * grown));
        list->key = static_cast<int16_t*>(tsi_ReAllocMem(mem, list->key, 2 * grown));
        list->capacity = grown;
    }
    list->coord[list->count] = a;
    list->key[list->count++] = key;
    list->coord[list->count] = b;
    list->key[list->count++] = key;
}

void DropTail(FFT1StemList* list, int16_t key)
{
    while (list->count > 0 && list->key[list->count - 1] == key)
        --list->count;
}

// Words from the arena (grown by a quarter plus three when short); returns their offset.
int32_t Take(FFT1HintClass* t, int32_t words)
{
    if (t->arenaUsed + words > t->arenaSize) {
        int32_t size = std::max(t->arenaSize, kArenaStartWords);
        while (size < t->arenaUsed + words) {
            if (size > 0x0FFFFFFF)
                tsi_Error(t->mem, kErrNoMemory);
            size = size + size / 4 + 3;
        }
        t->arena = static_cast<int32_t*>(t->arena ? tsi_ReAllocMem(t->mem, t->arena, 4 * size)
                                                  : tsi_AllocMem(t->mem, 4 * size));
        t->arenaSize = size;
    }
    const int32_t at = t->arenaUsed;
    t->arenaUsed += words;
    return at;
}

// Snaps a width to the first table entry whose range holds it, then to whole pixels (one at
// least).
Fix26Dot6 SnapWidth(const FFT1StemWeight* table, int32_t count, Fix26Dot6 w)
{
    for (int32_t i = 0; i < count; ++i) {
        if (table[i].lower > w)
            break;
        if (table[i].upper >= w) {
            w = table[i].reference;
            break;
        }
    }
    return w < kOnePixel ? kOnePixel : Round(w);
}

// The centring rule shared by both axes.
void Centre(Fix16Dot16 scale, int32_t a, int32_t b, const int32_t* edges, const Fix26Dot6* hintedIn,
            int32_t reference, Fix26Dot6 r, Fix26Dot6* lower)
{
    int32_t c;
    int64_t base = 0;
    if (reference < 0) {
        c = FloorHalf(int64_t{a} + b + 1);
    } else {
        c = FloorHalf(int64_t{a} + b - edges[reference] - edges[reference + 1]);
        base = int64_t{hintedIn[reference]} + hintedIn[reference + 1];
    }
    *lower = Round(util_FixMul(c, scale) + ((base - r) >> 1));
}

// The number of hint groups of one axis: runs of stems with the same key.
int32_t CountGroups(const FFT1StemList& list)
{
    int32_t n = 0;
    for (int32_t i = 0; i < list.count; ++i) {
        if (i == 0 || list.key[i] != list.key[i - 1])
            ++n;
    }
    return n;
}

void SortStems(int32_t* edges, int32_t count)
{
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int32_t k = 0; k + 3 < count; k += 2) {
            if (edges[k] > edges[k + 2]) {
                std::swap(edges[k], edges[k + 2]);
                std::swap(edges[k + 1], edges[k + 3]);
                swapped = true;
            }
        }
    }
}

void BuildMap(FFT1HintClass* t, FFT1Group* g, Fix16Dot16 scale, Fix26Dot6 axisOffset)
{
    const int32_t n = g->edgeCount;
    g->breaks = Take(t, n + 1);
    g->offsets = Take(t, n + 2);
    g->slopes = Take(t, n + 2);
    int32_t* bp = t->arena + g->breaks;
    int32_t* off = t->arena + g->offsets;
    int32_t* slope = t->arena + g->slopes;
    const int32_t* e = t->arena + g->edges;
    const int32_t* h = t->arena + g->hinted;
    if (n == 0) {
        g->breakCount = 0;
        slope[0] = scale;
        off[0] = axisOffset;
        return;
    }
    int32_t k = 0;
    bp[0] = e[0];
    slope[0] = scale;
    off[0] = Sat(int64_t{h[0]} - util_FixMul(e[0], scale));
    int32_t last = 0;
    for (int32_t i = 1; i < n; ++i) {
        if (e[i] <= e[last])
            continue;
        const Fix16Dot16 s = util_FixDiv(Sat(int64_t{h[i]} - h[last]), e[i] - e[last]);
        const Fix26Dot6 o = Sat(int64_t{h[i]} - util_FixMul(e[i], s));
        if (s == slope[k] && o == off[k]) {
            bp[k] = e[i];
        } else {
            ++k;
            bp[k] = e[i];
            slope[k] = s;
            off[k] = o;
        }
        last = i;
    }
    const Fix26Dot6 o = Sat(int64_t{h[last]} - util_FixMul(e[last], scale));
    if (scale == slope[k] && o == off[k]) {
        g->breakCount = k; // the last interval reaches on
    } else {
        slope[k + 1] = scale;
        off[k + 1] = o;
        g->breakCount = k + 1;
    }
}

Fix26Dot6 MapPoint(const FFT1HintClass* t, const FFT1Group& g, int32_t v, Fix16Dot16 scale,
                   Fix26Dot6 axisOffset)
{
    if (g.edgeCount == 0)
        return Sat(int64_t{util_FixMul(v, scale)} + axisOffset);
    const int32_t* bp = t->arena + g.breaks;
    int32_t k = 0;
    while (k < g.breakCount && v > bp[k])
        ++k;
    return Sat(int64_t{t->arena[g.offsets + k]} + util_FixMul(v, t->arena[g.slopes + k]));
}

void SetupAxis(FFT1HintClass* t, const FFT1StemList& list, FFT1Group* groups, bool vertical)
{
    int32_t g = -1;
    for (int32_t i = 0; i < list.count; ++i) {
        if (i == 0 || list.key[i] != list.key[i - 1]) {
            ++g;
            int32_t run = 0;
            while (i + run < list.count && list.key[i + run] == list.key[i])
                ++run;
            groups[g].start = list.key[i];
            groups[g].edgeCount = run & ~1;
            groups[g].edges = Take(t, run);
            groups[g].hinted = Take(t, run);
        }
    }
    // Copy the edges of each run.
    g = -1;
    int32_t within = 0;
    for (int32_t i = 0; i < list.count; ++i) {
        if (i == 0 || list.key[i] != list.key[i - 1]) {
            ++g;
            within = 0;
        }
        t->arena[groups[g].edges + within++] = list.coord[i];
    }
    for (int32_t k = 0; k < t->groupCount; ++k) {
        FFT1Group& group = groups[k];
        if (k > g) {
            group = FFT1Group{0x7FFF, 0, 0, 0, 0, 0, 0, 0};
        } else {
            int32_t* e = t->arena + group.edges;
            Fix26Dot6* h = t->arena + group.hinted;
            SortStems(e, group.edgeCount);
            if (vertical)
                DoVStrokes(t, 0, group.edgeCount, e, h, -1);
            else
                DoHStrokes(t, 0, group.edgeCount, e, h, -1);
        }
        BuildMap(t, &group, vertical ? t->xScale : t->yScale, vertical ? t->xOffset : t->yOffset);
    }
    if (t->groupCount == 1)
        groups[0].start = kT1WholeGlyphGroup;
}

// Reverses the order of points s + 1 .. e of every contour in one pair of coordinate arrays.
template <class T>
void FlipPoints(const GlyphClass* g, T* xs, T* ys)
{
    for (int c = 0; c < g->contourCount; ++c) {
        const int s = g->startPoint[c];
        const int e = g->endPoint[c];
        for (int j = 0; j < (e - s) / 2; ++j) {
            std::swap(xs[s + 1 + j], xs[e - j]);
            std::swap(ys[s + 1 + j], ys[e - j]);
        }
    }
}

void FreeGlyphTables(FFT1HintClass* t)
{
    tsi_DeAllocMem(t->mem, t->xGroups);
    tsi_DeAllocMem(t->mem, t->yGroups);
    t->xGroups = t->yGroups = nullptr;
    t->groupCount = 0;
    t->arenaUsed = 0;
}

} // namespace

FFT1HintClass* New_FFT1HintClass(tsiMemhandler* mem, int32_t unitsPerEm)
{
    auto* t = static_cast<FFT1HintClass*>(tsi_AllocMem(mem, sizeof(FFT1HintClass)));
    std::memset(t, 0, sizeof(*t));
    t->mem = mem;
    t->unitsPerEm = unitsPerEm > 0 ? unitsPerEm : 1000;
    t->xPPEm = t->yPPEm = -1;
    t->xScale = t->yScale = -1;
    InitList(mem, &t->hStems);
    InitList(mem, &t->vStems);
    return t;
}

void Delete_FFT1HintClass(FFT1HintClass* t)
{
    if (!t)
        return;
    FreeList(t->mem, &t->hStems);
    FreeList(t->mem, &t->vStems);
    FreeGlyphTables(t);
    tsi_DeAllocMem(t->mem, t->arena);
    tsi_DeAllocMem(t->mem, t);
}

void FFT1HintClass_releaseMem(FFT1HintClass* t)
{
    t->hStems.count = 0;
    t->vStems.count = 0;
}

void FFT1Hint_AddStem(FFT1HintClass* t, bool vertical, int32_t a, int32_t b, int16_t key)
{
    if (a > b)
        std::swap(a, b);
    Append(t->mem, vertical ? &t->vStems : &t->hStems, static_cast<int16_t>(a), static_cast<int16_t>(b), key);
}

void FFT1Hint_ReplaceStemsAt(FFT1HintClass* t, int16_t key)
{
    const bool h = t->hStems.count > 0 && t->hStems.key[t->hStems.count - 1] == key;
    const bool v = t->vStems.count > 0 && t->vStems.key[t->vStems.count - 1] == key;
    if (!h && !v)
        return;
    DropTail(&t->hStems, key);
    DropTail(&t->vStems, key);
}

void SetScale_FFT1HintClass(FFT1HintClass* t, int32_t xPPEm, int32_t yPPEm)
{
    if (!t || (xPPEm == t->xPPEm && yPPEm == t->yPPEm))
        return;
    t->xPPEm = xPPEm;
    t->yPPEm = yPPEm;
    t->xScale = util_FixDiv(Sat(int64_t{xPPEm} * 64), t->unitsPerEm);
    t->yScale = util_FixDiv(Sat(int64_t{yPPEm} * 64), t->unitsPerEm);
}

int32_t SetupStemWeights(Fix16Dot16 scale, const int32_t* widths, int32_t count, int32_t standard,
                         FFT1StemWeight* out)
{
    count = std::clamp<int32_t>(count, 0, kT1MaxWeights13 - 1);
    FFT1StemWeight e[kT1MaxWeights13];
    for (int32_t i = 0; i < count; ++i) {
        const Fix26Dot6 w = Sat(util_FixMul(widths[i], scale));
        e[i] = {Sat(int64_t{w} - 16), Sat(int64_t{w} + 16), w};
        if (i > 0 && e[i].lower < e[i - 1].upper) {
            if (w < e[i - 1].upper)
                e[i - 1].upper = w;
            const int32_t mid = static_cast<int32_t>(
                (int64_t{std::max(e[i].lower, e[i - 1].reference)} + e[i - 1].upper) >> 1);
            e[i - 1].upper = mid;
            e[i].lower = mid;
        }
    }
    if (standard <= 0) {
        std::copy(e, e + count, out);
        return count;
    }
    const Fix26Dot6 s = Sat(util_FixMul(standard, scale));
    const Fix26Dot6 r = s < kOnePixel ? kOnePixel : Round(s);
    FFT1StemWeight std{Sat(std::min<int64_t>(std::max<int64_t>(int64_t{s} - 23, int64_t{r} - 46), s)),
                       Sat(std::max<int64_t>(std::min<int64_t>(int64_t{s} + 70, int64_t{r} + 88), s)), s};
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (e[i].reference >= std.lower && e[i].reference <= std.upper) {
            std.lower = std::min(std.lower, e[i].lower);
            std.upper = std::max(std.upper, e[i].upper);
        } else {
            e[kept++] = e[i];
        }
    }
    int32_t at = 0;
    while (at < kept && e[at].reference <= s)
        ++at;
    if (at > 0 && e[at - 1].upper > std.lower)
        std.lower = e[at - 1].upper;
    if (at < kept && e[at].lower < std.upper)
        std.upper = e[at].upper;
    int32_t n = 0;
    for (int32_t i = 0; i < at; ++i)
        out[n++] = e[i];
    out[n++] = std;
    for (int32_t i = at; i < kept; ++i)
        out[n++] = e[i];
    return n;
}

void SetupGlobalHints(FFT1HintClass* t, const int32_t* blueValues, int32_t blueCount, int32_t blueFuzz,
                      Fix16Dot16 blueScale, int32_t blueShift, int32_t stdVW, int32_t stdHW,
                      const int32_t* stemSnapV, int32_t stemSnapVCount, const int32_t* stemSnapH,
                      int32_t stemSnapHCount)
{
    blueCount = std::clamp<int32_t>(blueCount, 0, 2 * kT1MaxZones);
    t->blueCount = blueCount;
    t->blueFuzz = blueFuzz;
    t->blueScale = blueScale;
    t->blueShift = blueShift;
    t->blueShiftPixels = util_FixMul(blueShift, t->yScale);
    std::copy(blueValues, blueValues + blueCount, t->blueValues);
    t->zoneCount = blueCount / 2;
    for (int32_t k = 0; k < t->zoneCount; ++k) {
        const auto bottom = static_cast<int16_t>(int64_t{blueValues[2 * k]} - blueFuzz);
        const auto top = static_cast<int16_t>(int64_t{blueValues[2 * k + 1]} + blueFuzz);
        const auto reference = static_cast<int16_t>(k == 0 ? 0 : blueValues[2 * k]);
        t->zones[k] = {util_FixMul(bottom, t->yScale), util_FixMul(top, t->yScale),
                       util_FixMul(reference, t->yScale)};
    }
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int32_t k = 0; k + 1 < t->zoneCount; ++k) {
            if (t->zones[k].bottom > t->zones[k + 1].bottom) {
                std::swap(t->zones[k], t->zones[k + 1]);
                swapped = true;
            }
        }
    }
    t->suppressOvershoot = t->yPPEm < util_FixMul(blueScale, t->unitsPerEm);
    t->stemSnapVCount = std::clamp<int32_t>(stemSnapVCount, 0, 12);
    t->stemSnapHCount = std::clamp<int32_t>(stemSnapHCount, 0, 12);
    std::copy(stemSnapV, stemSnapV + t->stemSnapVCount, t->stemSnapV);
    std::copy(stemSnapH, stemSnapH + t->stemSnapHCount, t->stemSnapH);
    t->stdHW = stdHW;
    t->stdVW = stdVW;
    t->xWeightCount = SetupStemWeights(t->xScale, t->stemSnapV, t->stemSnapVCount, stdVW, t->xWeights);
    t->yWeightCount = SetupStemWeights(t->yScale, t->stemSnapH, t->stemSnapHCount, stdHW, t->yWeights);
    SetupInput(t);
}

void SetupInput(FFT1HintClass* t)
{
    FreeGlyphTables(t);
    t->groupCount = std::max(CountGroups(t->vStems), CountGroups(t->hStems));
    const int32_t groups = std::max<int32_t>(t->groupCount, 1);
    t->xGroups =
        static_cast<FFT1Group*>(tsi_AllocMem(t->mem, static_cast<int32_t>(sizeof(FFT1Group)) * groups));
    t->yGroups =
        static_cast<FFT1Group*>(tsi_AllocMem(t->mem, static_cast<int32_t>(sizeof(FFT1Group)) * groups));
    SetupAxis(t, t->vStems, t->xGroups, true);
    SetupAxis(t, t->hStems, t->yGroups, false);
}

void DoVStrokes(FFT1HintClass* t, int32_t first, int32_t end, const int32_t* edges, Fix26Dot6* hinted,
                int32_t reference)
{
    for (int32_t k = first; k + 1 < end; k += 2) {
        const int32_t a = edges[k];
        const int32_t b = edges[k + 1];
        const Fix26Dot6 r =
            SnapWidth(t->xWeights, t->xWeightCount, util_FixMul(Sat(int64_t{b} - a), t->xScale));
        Centre(t->xScale, a, b, edges, hinted, reference, r, &hinted[k]);
        hinted[k + 1] = Sat(int64_t{hinted[k]} + r);
    }
}

void DoHStrokes(FFT1HintClass* t, int32_t first, int32_t end, const int32_t* edges, Fix26Dot6* hinted,
                int32_t reference)
{
    int32_t lowerZone = 0;
    int32_t upperZone = 1;
    for (int32_t k = first; k + 1 < end; k += 2) {
        const int32_t a = edges[k];
        const int32_t b = edges[k + 1];
        bool lowCaptured = false;
        bool highCaptured = false;
        Fix26Dot6 low = 0;
        Fix26Dot6 high = 0;
        const Fix26Dot6 ya = util_FixMul(a, t->yScale);
        while (lowerZone < std::min<int32_t>(1, t->zoneCount)) {
            const FFT1Zone& z = t->zones[lowerZone];
            if (ya > z.top) {
                ++lowerZone;
                continue;
            }
            if (ya >= z.bottom) {
                const Fix26Dot6 d = t->suppressOvershoot ? 0 : Round(int64_t{z.reference} - ya);
                low = Sat(int64_t{Round(z.reference)} - d);
                lowCaptured = true;
            }
            break;
        }
        const Fix26Dot6 yb = util_FixMul(b, t->yScale);
        while (upperZone < t->zoneCount) {
            const FFT1Zone& z = t->zones[upperZone];
            if (yb > z.top) {
                ++upperZone;
                continue;
            }
            if (yb >= z.bottom) {
                const int64_t e = int64_t{yb} - z.reference;
                Fix26Dot6 d = 0;
                if (!t->suppressOvershoot)
                    d = (e < kHalfPixel && e >= t->blueShiftPixels) ? kOnePixel : Round(e);
                high = Sat(int64_t{Round(z.reference)} + d);
                highCaptured = true;
            }
            break;
        }
        const Fix26Dot6 r =
            a == b ? 0 : SnapWidth(t->yWeights, t->yWeightCount, util_FixMul(Sat(int64_t{b} - a), t->yScale));
        if (lowCaptured && highCaptured) {
            hinted[k] = low;
            hinted[k + 1] = high;
        } else if (lowCaptured) {
            hinted[k] = low;
            hinted[k + 1] = Sat(int64_t{low} + r);
        } else if (highCaptured) {
            hinted[k] = Sat(int64_t{high} - r);
            hinted[k + 1] = high;
        } else {
            Centre(t->yScale, a, b, edges, hinted, reference, r, &hinted[k]);
            hinted[k + 1] = Sat(int64_t{hinted[k]} + r);
        }
    }
}

void ApplyHints_FFT1HintClass(FFT1HintClass* t, int32_t n, int32_t phantomCount, GlyphClass* glyph)
{
    // The stems' group keys count points in drawing order: the reader's reversal is undone while
    // the points are mapped, and both coordinate sets are reversed again afterwards.
    FlipPoints(glyph, glyph->origX, glyph->origY);
    for (int32_t i = n; i < n + phantomCount; ++i) {
        glyph->devX[i] = util_FixMul(glyph->origX[i], t->xScale);
        glyph->devY[i] = util_FixMul(glyph->origY[i], t->yScale);
    }
    if (t->groupCount == 0) {
        for (int32_t i = 0; i < n; ++i) {
            glyph->devX[i] = Sat(int64_t{util_FixMul(glyph->origX[i], t->xScale)} + t->xOffset);
            glyph->devY[i] = Sat(int64_t{util_FixMul(glyph->origY[i], t->yScale)} + t->yOffset);
        }
    } else {
        for (int axis = 0; axis < 2; ++axis) {
            const FFT1Group* groups = axis == 0 ? t->xGroups : t->yGroups;
            const Fix16Dot16 scale = axis == 0 ? t->xScale : t->yScale;
            const Fix26Dot6 offset = axis == 0 ? t->xOffset : t->yOffset;
            const int16_t* in = axis == 0 ? glyph->origX : glyph->origY;
            Fix26Dot6* out = axis == 0 ? glyph->devX : glyph->devY;
            // Group g governs the points below the start of group g + 1.
            auto nextStart = [&](int32_t g) {
                if (groups[0].start == kT1WholeGlyphGroup || g + 1 >= t->groupCount)
                    return n;
                return groups[g + 1].start;
            };
            int32_t g = 0;
            for (int32_t i = 0; i < n; ++i) {
                while (g + 1 < t->groupCount && i >= nextStart(g))
                    ++g;
                out[i] = MapPoint(t, groups[g], in[i], scale, offset);
            }
        }
    }
    FFT1HintClass_releaseMem(t);
    FreeGlyphTables(t);
    FlipPoints(glyph, glyph->origX, glyph->origY);
    FlipPoints(glyph, glyph->devX, glyph->devY);
}

} // namespace Fontara
