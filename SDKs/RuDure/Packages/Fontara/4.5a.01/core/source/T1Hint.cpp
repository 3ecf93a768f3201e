/*
 * Turns the stems, edges and strokes recorded for a glyph into grid-fitted outline points, in 26.6
 * pixels. The recording calls fill one set of lists per axis, with a key on each entry;
 * SetupGlobalHints then scales the zones and stem widths and, through SetupInput, builds for each
 * axis the groups that map font units to pixels piece by piece. ApplyHints_FFT1HintClass sends
 * each point through its group's map and empties the lists for the next glyph. So the scale must
 * be set first, the hints recorded next, the global setup run after that and the points mapped
 * last. Group tables live in a shared arena that can move as it grows, so groups hold offsets into
 * it, not pointers.
 */
#include "Fontara/T1Hint.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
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
    // The upper bound stops half a pixel short of the type's maximum, so a half pixel can still be
    // added to a result in 32 bits.
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX - kHalfPixel));
}

Fix26Dot6 Round(int64_t v)
{
    // Clearing the low six bits rounds down, also below zero, so with the half pixel added a tie
    // goes up: 95 gives 64, 96 gives 128, -32 gives 0 and -33 gives -64.
    return Sat(v + kHalfPixel) & ~63;
}

int32_t FloorHalf(int64_t v)
{
    // The shift rounds towards minus infinity, so -3 gives -2 where a division would give -1.
    // Positions on both sides of zero are thus halved in the same direction.
    return static_cast<int32_t>(std::clamp<int64_t>(v >> 1, INT32_MIN, INT32_MAX));
}

// Room for needed more entries in the parallel arrays of a list, grown by kStemGrowth entries at a
// time; false when a glyph has so many that it keeps the ones it has.
bool MakeRoom(tsiMemhandler* mem, std::initializer_list<int16_t**> arrays, int16_t count, int16_t* capacity,
              int16_t needed)
{
    // Capacity rises by a single step per call, so needed must not exceed kStemGrowth. The lists
    // ask for one or two entries when appending and for exactly one step when they are set up.
    if (count + needed <= *capacity)
        return true;
    // Counts and capacities are 16 bits wide; a further step from here would pass 32767.
    if (*capacity > 0x7FFF - kStemGrowth)
        return false;
    const auto grown = static_cast<int16_t>(*capacity + kStemGrowth);
    // The arrays of a list share one capacity, so they must be grown together. A null array is
    // allocated afresh, which lets the same code serve the first allocation; the factor 2 is the
    // byte size of an entry.
    for (int16_t** a : arrays)
        *a = static_cast<int16_t*>(*a ? tsi_ReAllocMem(mem, *a, 2 * grown) : tsi_AllocMem(mem, 2 * grown));
    *capacity = grown;
    return true;
}

void FreeArrays(tsiMemhandler* mem, std::initializer_list<int16_t**> arrays, int16_t* count,
                int16_t* capacity)
{
    for (int16_t** a : arrays) {
        tsi_DeAllocMem(mem, *a);
        *a = nullptr;
    }
    *count = *capacity = 0;
}

void InitList(tsiMemhandler* mem, FFT1StemList* list)
{
    // Relies on the list being zeroed beforehand: with null arrays and a capacity of 0, the
    // request for a full step leads to the first allocation.
    MakeRoom(mem, {&list->coord, &list->key}, 0, &list->capacity, kStemGrowth);
}

void FreeList(tsiMemhandler* mem, FFT1StemList* list)
{
    FreeArrays(mem, {&list->coord, &list->key}, &list->count, &list->capacity);
}

void InitStrokes(tsiMemhandler* mem, FFT1StrokeList* list)
{
    MakeRoom(mem, {&list->threshold, &list->distance, &list->base, &list->key}, 0, &list->capacity,
             kStemGrowth);
}

void FreeStrokes(tsiMemhandler* mem, FFT1StrokeList* list)
{
    FreeArrays(mem, {&list->threshold, &list->distance, &list->base, &list->key}, &list->count,
               &list->capacity);
}

void InitStarts(tsiMemhandler* mem, FFT1StartList* list)
{
    MakeRoom(mem, {&list->start}, 0, &list->capacity, kStemGrowth);
}

void FreeStarts(tsiMemhandler* mem, FFT1StartList* list)
{
    FreeArrays(mem, {&list->start}, &list->count, &list->capacity);
}

int16_t Short(int32_t v)
{
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

// Appends the edges (one, or a stem's two) with their key.
void Append(tsiMemhandler* mem, FFT1StemList* list, std::initializer_list<int16_t> edges, int16_t key)
{
    // Room for the whole set of edges is secured before any is written, so a stem goes in with
    // both edges or not at all. A lone edge would shift the pairing of the ones after it.
    if (!MakeRoom(mem, {&list->coord, &list->key}, list->count, &list->capacity,
                  static_cast<int16_t>(edges.size())))
        return;
    for (int16_t e : edges) {
        list->coord[list->count] = e;
        list->key[list->count++] = key;
    }
}

void DropTail(FFT1StemList* list, int16_t key)
{
    // Stops at the first entry from the end that has another key, so earlier entries with the same
    // key stay if others were recorded in between. The arrays keep their capacity.
    while (list->count > 0 && list->key[list->count - 1] == key)
        --list->count;
}

// Words from the arena (grown by a quarter plus three when short); returns their offset.
int32_t Take(FFT1HintClass* t, int32_t words)
{
    // Growing can move the block, so a pointer into the arena is good only until the next call.
    // Callers take all the offsets they need first and form pointers afterwards. The words handed
    // out are not cleared.
    if (t->arenaUsed + words > t->arenaSize) {
        int32_t size = std::max(t->arenaSize, kArenaStartWords);
        while (size < t->arenaUsed + words) {
            // Checked before each step, so that neither the enlarged size nor its byte count, four
            // times as large, can overflow 32 bits.
            if (size > 0x0FFFFFFF)
                tsi_Error(t->mem, kErrNoMemory);
            // From 400 words the next sizes are 503 and 631. The added 3 keeps the size rising
            // even where a quarter of it rounds to nothing.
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
    // Entries must be in ascending order, since the first one that starts above w ends the search.
    // A width in a gap between ranges keeps its own value.
    for (int32_t i = 0; i < count; ++i) {
        if (table[i].lower > w)
            break;
        if (table[i].upper >= w) {
            w = table[i].reference;
            break;
        }
    }
    // The snap can change the pixel count: a width of 90 rounds to 64 by itself, but in a range
    // whose reference is 100 it becomes 128.
    return w < kOnePixel ? kOnePixel : Round(w);
}

// The centring rule shared by both axes.
void Centre(Fix16Dot16 scale, int32_t a, int32_t b, const int32_t* edges, const Fix26Dot6* hintedIn,
            int32_t reference, Fix26Dot6 r, Fix26Dot6* lower)
{
    int32_t c;
    int64_t base = 0;
    if (reference < 0) {
        // With no reference the centre of the stem itself is scaled. For edges 100 and 140, a
        // scale of 1 and a width r of 64, c is 120, 120 - 32 is 88, and the lower edge rounds to
        // 64.
        c = FloorHalf(int64_t{a} + b + 1);
    } else {
        // With a reference, c is the distance in font units between the two stems' centres, and
        // base is twice the reference's hinted centre. The stem then follows where the reference
        // was moved to, so both hinted edges of the reference must already be set.
        c = FloorHalf(int64_t{a} + b - edges[reference] - edges[reference + 1]);
        base = int64_t{hintedIn[reference]} + hintedIn[reference + 1];
    }
    *lower = Round(util_FixMul(c, scale) + ((base - r) >> 1));
}

// Whether entry i of an axis's edges starts a hint group: a run of edges with the same key is one
// group, and every entry of a group without stems is one of its own.
bool StartsGroup(const FFT1StemList& list, int32_t i)
{
    // Each entry with kT1WholeGlyphGroup counts separately even when its neighbour has the same
    // key, because it stands for a group without stems and has its own start in another list.
    return i == 0 || list.key[i] != list.key[i - 1] || list.key[i] == kT1WholeGlyphGroup;
}

int32_t CountGroups(const FFT1StemList& list)
{
    int32_t n = 0;
    for (int32_t i = 0; i < list.count; ++i)
        n += StartsGroup(list, i) ? 1 : 0;
    return n;
}

void SortStems(int32_t* edges, int32_t count)
{
    // Stems are ordered by their lower edge and both edges move together, so count has to be even.
    // Stems with equal lower edges keep their recorded order. The order matters to BuildMap, which
    // passes over edges that do not rise, and to the zone scan in DoHStrokes.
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

// Makes a piecewise linear map through the pairs of edge and hinted position. With scale 1 and
// edges 100 and 140 hinted to 128 and 192, values up to 100 get slope 1 and offset 28, those up to
// 140 slope 1.6 and offset -32, and those above slope 1 and offset 52, so the pieces meet at the
// edges.
void BuildMap(FFT1HintClass* t, FFT1Group* g, Fix16Dot16 scale, Fix26Dot6 axisOffset)
{
    const int32_t n = g->edgeCount;
    // n edges bound at most n + 1 intervals, so these sizes suffice. All three blocks are taken
    // before the pointers below are formed, as Take can move the arena.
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
    // Below the first edge the plain scale applies, shifted so that the edge lands on its hinted
    // position.
    slope[0] = scale;
    off[0] = Sat(int64_t{h[0]} - util_FixMul(e[0], scale));
    int32_t last = 0;
    for (int32_t i = 1; i < n; ++i) {
        // An edge at or below the last one used adds no interval. This keeps the divisor below
        // positive and lets the first of several edges with the same coordinate decide its
        // position.
        if (e[i] <= e[last])
            continue;
        const Fix16Dot16 s = util_FixDiv(Sat(int64_t{h[i]} - h[last]), e[i] - e[last]);
        const Fix26Dot6 o = Sat(int64_t{h[i]} - util_FixMul(e[i], s));
        // An interval on the same line as the one before it only extends that one, which leaves
        // MapPoint fewer breaks to walk over.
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
        // The last break is dropped here: interval k has no upper bound any more and also covers
        // the values above the last edge.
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
    // bp[k] is the inclusive upper end of interval k, so a value exactly on an edge uses the
    // interval below that edge. Values above the last break end at k equal to breakCount, the open
    // interval.
    while (k < g.breakCount && v > bp[k])
        ++k;
    return Sat(int64_t{t->arena[g.offsets + k]} + util_FixMul(v, t->arena[g.slopes + k]));
}

// What the glyph readers recorded for one axis.
struct AxisInput {
    const FFT1StemList& stems;
    const FFT1StartList& emptyStarts;
    const FFT1StemList& extraStems;
    const FFT1StrokeList& strokes;
};

void Place(FFT1HintClass* t, bool vertical, int32_t first, int32_t end, const int32_t* edges,
           Fix26Dot6* hinted, int32_t reference)
{
    // Vertical stems are placed by width and centre alone, while horizontal ones are first tested
    // against the alignment zones.
    if (vertical)
        DoVStrokes(t, first, end, edges, hinted, reference);
    else
        DoHStrokes(t, first, end, edges, hinted, reference);
}

// A PFR extra stem is placed relative to one of its group's own stems: the first whose lower
// edge is not below the extra stem's when the extra stem reaches above the stem before that one,
// else the group's first stem. The scan goes on from where the previous extra stem left it.
int32_t ExtraStemReference(const int32_t* edges, int32_t ownStems, int32_t lower, int32_t upper,
                           int32_t* scan)
{
    if (ownStems == 0)
        return -1; // nothing to be relative to: placed on its own
    // The result is an index of an edge, not of a stem, hence the factor 2. With own stems 0 to 20
    // and 100 to 140, an extra stem from 90 to 95 yields 2, the second stem; one from 5 to 15 does
    // not pass 20 and yields 0.
    while (*scan < ownStems && edges[2 * *scan] < lower)
        ++*scan;
    if (*scan<ownStems&& * scan> 0 && upper > edges[2 * *scan - 1])
        return 2 * *scan;
    return 0;
}

// Builds one axis's groups: each group's own stems sorted and placed, then its PFR extra stems and
// strokes, and the interval map over all of its edges in coordinate order.
void SetupAxis(FFT1HintClass* t, const AxisInput& in, FFT1Group* groups, bool vertical)
{
    const FFT1StemList& list = in.stems;
    const Fix16Dot16 scale = vertical ? t->xScale : t->yScale;
    int32_t at = 0;
    int32_t emptyUsed = 0;
    int32_t extraAt = 0;
    int32_t strokeAt = 0;
    // Both axes are given the same number of groups, and four cursors walk the stems, empty
    // starts, extra stems and strokes forward once. Entries must therefore have been recorded in
    // the order of their groups.
    for (int32_t k = 0; k < t->groupCount; ++k) {
        FFT1Group& group = groups[k];
        if (at >= list.count) { // a group this axis lacks: its points are scaled linearly
            // The start of 0x7FFF keeps points with lower numbers in the group before this one. If
            // it is group 0, it still applies from the first point on.
            group = FFT1Group{0x7FFF, 0, 0, 0, 0, 0, 0, 0};
            BuildMap(t, &group, scale, vertical ? t->xOffset : t->yOffset);
            continue;
        }
        const int32_t first = at;
        int32_t run = 1;
        while (first + run < list.count && !StartsGroup(list, first + run))
            ++run;
        at += run;
        int32_t start = list.key[first];
        if (start == kT1WholeGlyphGroup) {
            // The entry in the stem list is just a placeholder, so run becomes 0 and its
            // coordinate is not used as an edge; the real start comes from the parallel list,
            // taken in the same order.
            start = emptyUsed < in.emptyStarts.count ? in.emptyStarts.start[emptyUsed++] : 0x7FFF;
            run = 0;
        }
        // The PFR extras and strokes recorded with the group's key (the first group's also with 0).
        auto ours = [&](int16_t key) { return key == start || (k == 0 && key == 0); };
        const int32_t extraFirst = extraAt;
        while (extraAt + 1 < in.extraStems.count && ours(in.extraStems.key[extraAt]))
            extraAt += 2;
        const int32_t strokeFirst = strokeAt;
        while (strokeAt < in.strokes.count && ours(in.strokes.key[strokeAt]))
            ++strokeAt;
        // Edges are read in pairs, so the last one of an odd run is left out.
        const int32_t own = run & ~1;
        // An upper limit: strokes that name no edge are skipped later and leave their place
        // unused.
        const int32_t room = own + (extraAt - extraFirst) + (strokeAt - strokeFirst);
        // Two sets of arrays are needed. This one keeps the order of placing, which the reference
        // and base indices count in; the group's own set is in coordinate order for the map. The
        // pointers are formed only after the last Take.
        const int32_t placedAt = Take(t, room);
        const int32_t placedHintedAt = Take(t, room);
        group.start = start;
        group.edges = Take(t, room);
        group.hinted = Take(t, room);
        int32_t* e = t->arena + placedAt;
        Fix26Dot6* h = t->arena + placedHintedAt;
        for (int32_t j = 0; j < own; ++j)
            e[j] = list.coord[first + j];
        SortStems(e, own);
        // Own stems come first, because the extra stems are placed relative to their hinted edges.
        Place(t, vertical, 0, own, e, h, -1);
        int32_t n = own;
        int32_t scan = 0;
        for (int32_t x = extraFirst; x < extraAt; x += 2) {
            e[n] = in.extraStems.coord[x];
            e[n + 1] = in.extraStems.coord[x + 1];
            Place(t, vertical, n, n + 2, e, h, ExtraStemReference(e, own / 2, e[n], e[n + 1], &scan));
            n += 2;
        }
        for (int32_t s = strokeFirst; s < strokeAt; ++s) {
            const int32_t base = in.strokes.base[s];
            // Strokes are added to n as they are placed, so a stroke can build on an edge that an
            // earlier stroke of the group made.
            if (base < 0 || base >= n)
                continue; // names no edge of the group
            const int32_t distance = in.strokes.distance[s];
            const Fix26Dot6 d = util_FixMul(distance, scale);
            const int64_t reach = 4 * int64_t{in.strokes.threshold[s]};
            e[n] = Sat(int64_t{e[base]} + distance);
            // A short distance collapses and the new edge lands on its base. With a threshold of
            // 10 the reach is 40: a scaled distance of 30 adds nothing, while 50 rounds to 64 and
            // moves the edge by a pixel.
            h[n] = Sat(int64_t{h[base]} + ((d >= reach || d <= -reach) ? Round(d) : 0));
            ++n;
        }
        // Coordinate order for the map: the own edges as they are, every later edge inserted after
        // those whose coordinate is not above its own.
        int32_t* oe = t->arena + group.edges;
        Fix26Dot6* oh = t->arena + group.hinted;
        for (int32_t j = 0; j < n; ++j) {
            int32_t to = j;
            if (j >= own) {
                // Moves larger edges up one place at a time, together with their hinted positions,
                // so that index to is free for the new edge.
                while (to > 0 && oe[to - 1] > e[j]) {
                    oe[to] = oe[to - 1];
                    oh[to] = oh[to - 1];
                    --to;
                }
            }
            oe[to] = e[j];
            oh[to] = h[j];
        }
        group.edgeCount = n;
        BuildMap(t, &group, scale, vertical ? t->xOffset : t->yOffset);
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
        // The first point of a contour keeps its place. For points 0 to 4 this swaps 1 with 4 and
        // 2 with 3; a second call restores the order, which ApplyHints_FFT1HintClass relies on.
        for (int j = 0; j < (e - s) / 2; ++j) {
            std::swap(xs[s + 1 + j], xs[e - j]);
            std::swap(ys[s + 1 + j], ys[e - j]);
        }
    }
}

void SortZones(FFT1HintClass* t)
{
    // DoHStrokes walks the zones upwards and stops at the first one it does not pass, so they have
    // to be in ascending order of their bottoms.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int32_t k = 0; k + 1 < t->zoneCount; ++k) {
            if (t->zones[k].bottom > t->zones[k + 1].bottom) {
                std::swap(t->zones[k], t->zones[k + 1]);
                swapped = true;
            }
        }
    }
}

// PFR zones reach at least a quarter pixel either side of their reference, never past the
// midpoint between neighbouring zones.
void WidenZones(FFT1Zone* z, int32_t count)
{
    constexpr Fix26Dot6 kQuarter = 16;
    // The first and last zones have an outer side without a neighbour, so these are widened with
    // no midpoint limit. count must be at least 1.
    z[0].bottom = std::min<Fix26Dot6>(z[0].bottom, Sat(int64_t{z[0].reference} - kQuarter));
    for (int32_t k = 1; k < count; ++k) {
        // Both values are still unwidened here, as a zone's top is changed only in the following
        // step. For references 0 and 20 with a top of 2 and a bottom of 18, mid is 10 and both
        // zones stop there; with references 0 and 40, top 4 and bottom 36, they reach 16 and 24.
        const auto mid = FloorHalf(int64_t{z[k - 1].top} + z[k].bottom);
        z[k - 1].top = std::max(z[k - 1].top, std::min(mid, Sat(int64_t{z[k - 1].reference} + kQuarter)));
        z[k].bottom = std::min(z[k].bottom, std::max(Sat(int64_t{z[k].reference} - kQuarter), mid));
    }
    z[count - 1].top = std::max<Fix26Dot6>(z[count - 1].top, Sat(int64_t{z[count - 1].reference} + kQuarter));
}

void FreeGlyphTables(FFT1HintClass* t)
{
    tsi_DeAllocMem(t->mem, t->xGroups);
    tsi_DeAllocMem(t->mem, t->yGroups);
    t->xGroups = t->yGroups = nullptr;
    t->groupCount = 0;
    // The arena block itself is kept for the next glyph; only its use starts again from 0, which
    // makes offsets handed out earlier meaningless.
    t->arenaUsed = 0;
}

} // namespace

FFT1HintClass* New_FFT1HintClass(tsiMemhandler* mem, int32_t unitsPerEm)
{
    auto* t = static_cast<FFT1HintClass*>(tsi_AllocMem(mem, sizeof(FFT1HintClass)));
    // The lists depend on this: MakeRoom takes null arrays and a zero capacity to mean that
    // nothing has been allocated yet.
    std::memset(t, 0, sizeof(*t));
    t->mem = mem;
    // The value is a divisor in SetScale_FFT1HintClass, so zero and negative sizes are replaced by
    // 1000.
    t->unitsPerEm = unitsPerEm > 0 ? unitsPerEm : 1000;
    // The -1 marks that no size is set, so that the first call with a real size is not mistaken
    // for an unchanged one.
    t->xPPEm = t->yPPEm = -1;
    t->xScale = t->yScale = -1;
    for (FFT1StemList* list : {&t->hStems, &t->vStems, &t->hExtra, &t->vExtra})
        InitList(mem, list);
    InitStarts(mem, &t->hEmpty);
    InitStarts(mem, &t->vEmpty);
    InitStrokes(mem, &t->hStrokes);
    InitStrokes(mem, &t->vStrokes);
    return t;
}

void Delete_FFT1HintClass(FFT1HintClass* t)
{
    if (!t)
        return;
    for (FFT1StemList* list : {&t->hStems, &t->vStems, &t->hExtra, &t->vExtra})
        FreeList(t->mem, list);
    FreeStarts(t->mem, &t->hEmpty);
    FreeStarts(t->mem, &t->vEmpty);
    FreeStrokes(t->mem, &t->hStrokes);
    FreeStrokes(t->mem, &t->vStrokes);
    FreeGlyphTables(t);
    tsi_DeAllocMem(t->mem, t->arena);
    tsi_DeAllocMem(t->mem, t);
}

// Sets the counts to zero and keeps the arrays, so the next glyph records into the same memory.
// The PFR hint count is cleared as well and has to be set again before the next global setup.
void FFT1HintClass_releaseMem(FFT1HintClass* t)
{
    t->hStems.count = t->vStems.count = 0;
    t->hEmpty.count = t->vEmpty.count = 0;
    t->hExtra.count = t->vExtra.count = 0;
    t->hStrokes.count = t->vStrokes.count = 0;
    t->pfrHintCount = 0;
}

void FFT1Hint_AddStem(FFT1HintClass* t, bool vertical, int32_t a, int32_t b, int16_t key)
{
    // The later steps use b - a as the stem's width and take the first edge of a pair as the lower
    // one.
    if (a > b)
        std::swap(a, b);
    Append(t->mem, vertical ? &t->vStems : &t->hStems, {static_cast<int16_t>(a), static_cast<int16_t>(b)},
           key);
}

void FFT1Hint_AddEdge(FFT1HintClass* t, bool vertical, int32_t coord, int16_t key)
{
    // Single edges are paired later by their position within the group: two successive calls with
    // the same key make one stem. Values beyond 16 bits are held at the limit.
    Append(t->mem, vertical ? &t->vStems : &t->hStems, {Short(coord)}, key);
}

void FFT1Hint_AddEmptyGroup(FFT1HintClass* t, bool vertical, int16_t start)
{
    FFT1StartList* starts = vertical ? &t->vEmpty : &t->hEmpty;
    // The group and its start go in together, so that the two lists stay in step.
    if (!MakeRoom(t->mem, {&starts->start}, starts->count, &starts->capacity, 1))
        return;
    FFT1StemList* list = vertical ? &t->vStems : &t->hStems;
    const int16_t before = list->count;
    // The coordinate 0 is a placeholder. The entry is there so that the group is counted and keeps
    // its place among the others.
    Append(t->mem, list, {0}, kT1WholeGlyphGroup);
    if (list->count != before)
        starts->start[starts->count++] = start;
}

void FFT1Hint_AddExtraStem(FFT1HintClass* t, bool vertical, int32_t a, int32_t b, int16_t key)
{
    if (a > b)
        std::swap(a, b);
    // Extra stems go into a list of their own, so they neither start a group nor count towards the
    // number of groups.
    Append(t->mem, vertical ? &t->vExtra : &t->hExtra, {Short(a), Short(b)}, key);
}

void FFT1Hint_AddStroke(FFT1HintClass* t, bool vertical, int32_t threshold, int32_t distance, int32_t base,
                        int16_t key)
{
    FFT1StrokeList* l = vertical ? &t->vStrokes : &t->hStrokes;
    if (!MakeRoom(t->mem, {&l->threshold, &l->distance, &l->base, &l->key}, l->count, &l->capacity, 1))
        return;
    l->threshold[l->count] = Short(threshold);
    l->distance[l->count] = Short(distance);
    // base is an index into the group's edges in the order they are placed: own stems, then extra
    // stems, then earlier strokes.
    l->base[l->count] = Short(base);
    l->key[l->count++] = key;
}

void FFT1Hint_ReplaceStemsAt(FFT1HintClass* t, int16_t key)
{
    // Only the key of the last entry is looked at, so this affects the group being recorded at the
    // moment. Starting over at the same key replaces its stems on both axes.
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
    // The scale is in 1/64 pixel per font unit. At 16 pixels and 1000 units per em it is about
    // 1.024, so 80 units come to about 82, or 1.28 pixels. Zones and stem widths are not rescaled
    // here; SetupGlobalHints has to run after a change of size.
    t->xScale = util_FixDiv(Sat(int64_t{xPPEm} * 64), t->unitsPerEm);
    t->yScale = util_FixDiv(Sat(int64_t{yPPEm} * 64), t->unitsPerEm);
}

int32_t SetupStemWeights(Fix16Dot16 scale, const int32_t* widths, int32_t count, int32_t standard,
                         FFT1StemWeight* out)
{
    // One place is held back for the standard width, which is added to the others at the end.
    count = std::clamp<int32_t>(count, 0, kT1MaxWeights13 - 1);
    FFT1StemWeight e[kT1MaxWeights13];
    for (int32_t i = 0; i < count; ++i) {
        const Fix26Dot6 w = Sat(util_FixMul(widths[i], scale));
        e[i] = {Sat(int64_t{w} - 16), Sat(int64_t{w} + 16), w};
        // Each width claims a quarter pixel on either side, and ranges that overlap are parted in
        // the middle of the overlap. Scaled widths of 60 and 80 give 44 to 76 and 64 to 96, which
        // become 44 to 70 and 70 to 96. The widths must be in ascending order.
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
    // The range of the standard width is wider and lopsided, yet contains s itself. For s = 100, r
    // is 128, the lower end is the larger of 77 and 82, and the upper end is the smaller of 170
    // and 216, giving 82 to 170.
    FFT1StemWeight std{Sat(std::min<int64_t>(std::max<int64_t>(int64_t{s} - 23, int64_t{r} - 46), s)),
                       Sat(std::max<int64_t>(std::min<int64_t>(int64_t{s} + 70, int64_t{r} + 88), s)), s};
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        // A width inside the standard range loses its own entry and hands over its range, so stems
        // near it also snap to the standard width. The range can grow from one pass to the next.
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
    // The standard entry goes between the smaller and the larger widths, which keeps the
    // references ascending for SnapWidth.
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
    // Limits the values to what the fixed arrays can hold. A last value without a partner is
    // stored but makes no zone.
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
        // The first pair is aligned to 0, whatever its values are; the others are aligned to the
        // lower value of their pair.
        const auto reference = static_cast<int16_t>(k == 0 ? 0 : blueValues[2 * k]);
        t->zones[k] = {util_FixMul(bottom, t->yScale), util_FixMul(top, t->yScale),
                       util_FixMul(reference, t->yScale)};
    }
    SortZones(t);
    const bool pfr = t->pfrHintCount > 0;
    if (pfr && t->zoneCount > 0) {
        WidenZones(t->zones, t->zoneCount);
        // Widening moves the bottoms, so the order is established again.
        SortZones(t);
    }
    // A PFR font's blue scale is already the size in pixels below which overshoot is suppressed.
    t->suppressOvershoot = t->yPPEm < (pfr ? blueScale : util_FixMul(blueScale, t->unitsPerEm));
    t->stemSnapVCount = std::clamp<int32_t>(stemSnapVCount, 0, 12);
    t->stemSnapHCount = std::clamp<int32_t>(stemSnapHCount, 0, 12);
    std::copy(stemSnapV, stemSnapV + t->stemSnapVCount, t->stemSnapV);
    std::copy(stemSnapH, stemSnapH + t->stemSnapHCount, t->stemSnapH);
    t->stdHW = stdHW;
    t->stdVW = stdVW;
    // The widths of vertical stems lie along x, so the V values are scaled with xScale and the H
    // values with yScale.
    t->xWeightCount = SetupStemWeights(t->xScale, t->stemSnapV, t->stemSnapVCount, stdVW, t->xWeights);
    t->yWeightCount = SetupStemWeights(t->yScale, t->stemSnapH, t->stemSnapHCount, stdHW, t->yWeights);
    // Has to come last: placing the stems reads the zones, the overshoot switch and the weights
    // set above.
    SetupInput(t);
}

void SetupInput(FFT1HintClass* t)
{
    FreeGlyphTables(t);
    // The axis with more groups decides, and SetupAxis fills up the other one. At a count of 0
    // nothing is built, extra stems and strokes are not used, and the points are scaled linearly.
    t->groupCount = std::max(CountGroups(t->vStems), CountGroups(t->hStems));
    const int32_t groups = std::max<int32_t>(t->groupCount, 1);
    t->xGroups =
        static_cast<FFT1Group*>(tsi_AllocMem(t->mem, static_cast<int32_t>(sizeof(FFT1Group)) * groups));
    t->yGroups =
        static_cast<FFT1Group*>(tsi_AllocMem(t->mem, static_cast<int32_t>(sizeof(FFT1Group)) * groups));
    SetupAxis(t, {t->vStems, t->vEmpty, t->vExtra, t->vStrokes}, t->xGroups, true);
    SetupAxis(t, {t->hStems, t->hEmpty, t->hExtra, t->hStrokes}, t->yGroups, false);
}

void DoVStrokes(FFT1HintClass* t, int32_t first, int32_t end, const int32_t* edges, Fix26Dot6* hinted,
                int32_t reference)
{
    for (int32_t k = first; k + 1 < end; k += 2) {
        const int32_t a = edges[k];
        const int32_t b = edges[k + 1];
        const Fix26Dot6 r =
            SnapWidth(t->xWeights, t->xWeightCount, util_FixMul(Sat(int64_t{b} - a), t->xScale));
        // Only the lower edge is rounded into place. The upper edge is that plus the snapped
        // width, so both lie on pixel boundaries.
        Centre(t->xScale, a, b, edges, hinted, reference, r, &hinted[k]);
        hinted[k + 1] = Sat(int64_t{hinted[k]} + r);
    }
}

void DoHStrokes(FFT1HintClass* t, int32_t first, int32_t end, const int32_t* edges, Fix26Dot6* hinted,
                int32_t reference)
{
    // Lower edges are tested against the lowest zone only, upper edges against the zones above it.
    // The counters are kept from stem to stem, so a zone once passed is not tested again within
    // the call.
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
                // With the reference at 0, a lower edge at -20 rounds to no overshoot and lands on
                // 0, while one at -40 lands a full pixel below. With overshoot suppressed both
                // land on 0.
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
                // An overshoot under half a pixel would round away, so from blueShiftPixels on it
                // is given a full pixel. With a reference of 640 and a blueShiftPixels of 7, an
                // edge at 660 goes to 704 and one at 645 stays at 640.
                if (!t->suppressOvershoot)
                    d = (e < kHalfPixel && e >= t->blueShiftPixels) ? kOnePixel : Round(e);
                high = Sat(int64_t{Round(z.reference)} + d);
                highCaptured = true;
            }
            break;
        }
        // A stem without height keeps none, as SnapWidth would make it a pixel high.
        const Fix26Dot6 r =
            a == b ? 0 : SnapWidth(t->yWeights, t->yWeightCount, util_FixMul(Sat(int64_t{b} - a), t->yScale));
        // With both edges in zones the alignment wins and the snapped height is not used. With one
        // edge captured, that edge is fixed and the height is laid off from it.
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
    // The phantom points follow the outline points and are only scaled, with neither hints nor the
    // axis offset.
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
                // Point numbers rise, so g only moves forward. The loop can step over several
                // groups when their starts are not above i.
                while (g + 1 < t->groupCount && i >= nextStart(g))
                    ++g;
                out[i] = MapPoint(t, groups[g], in[i], scale, offset);
            }
        }
    }
    // The recorded hints and the groups serve one glyph only; another call without a new setup
    // would scale linearly.
    FFT1HintClass_releaseMem(t);
    FreeGlyphTables(t);
    FlipPoints(glyph, glyph->origX, glyph->origY);
    FlipPoints(glyph, glyph->devX, glyph->devY);
}

} // namespace Fontara
