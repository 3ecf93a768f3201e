// The scan converter (see ScanConverter.h for the model: crossings of the pixel centre lines,
// filled by the nonzero winding rule). The file's sections, in order, by the functions that open
// them:
//   - OnCentre ... FloorDivPositive: 26.6 arithmetic on pixel centres and floor division.
//   - Reserve ... AddNode: the crossing lists, in their line table or as plain nodes.
//   - the crossing steppers and DrawLine: the crossings of one straight edge, rows and columns.
//   - Halvings ... DrawCubic: quadratic and cubic curves halved into straight edges within the
//     flatness tolerance.
//   - NudgeOnCurveStart, RecordQuadraticContour, RecordCubicContour: a contour's points walked
//     into edges.
//   - LessNode ... FinishNodes: putting the crossings in order of line and value.
//   - HasCrossings, Winding, ForEachSpan: spans by the winding rule.
//   - CountInRange ... DropoutPass, FillMono: the monochrome bitmap with dropout control.
//   - BlendTable ... FillGrey: 7-bit coverage from row and column spans.
//   - ComputeBounds: the bitmap's bounds from the crossings.
//   - tsi_NewScanConv, MakeBits, tsi_DeleteScanConv: the entry points.
#include "Fontara/ScanConverter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Fontara {

namespace {

constexpr int kMaxHalvings = 16;

bool OnCentre(Fix26Dot6 v)
{
    return (v & 63) == 32;
}

// The line whose centre is c (c lies on a centre).
int32_t LineOf(Fix26Dot6 c)
{
    return (c - 32) >> 6;
}

// The first centre at or above v.
Fix26Dot6 CentreAtOrAbove(Fix26Dot6 v)
{
    return (((v - 32) + 63) & ~63) + 32;
}

// The last centre at or below v.
Fix26Dot6 CentreAtOrBelow(Fix26Dot6 v)
{
    return ((v - 32) & ~63) + 32;
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

struct QuotientRemainder {
    int64_t q, r; // 0 <= r < b
};

// a / b rounded down for a positive b, with its remainder, by the narrower (much cheaper) division
// where both fit.
QuotientRemainder FloorDivPositive(int64_t a, int64_t b)
{
    if (a >= INT32_MIN && a <= INT32_MAX && b <= INT32_MAX) {
        const auto n = static_cast<int32_t>(a);
        const auto d = static_cast<int32_t>(b);
        // A negative remainder moves the quotient down one, without a branch on the sign.
        const int32_t r = n % d;
        const int32_t below = r >> 31;
        return {n / d + below, r + (d & below)};
    }
    const int64_t q = FloorDiv(a, b);
    return {q, a - q * b};
}

// Makes room for more nodes after the list's count, doubling the capacity as often as needed.
void Reserve(tsiScanConv* sc, ScanNodeList* list, int64_t more)
{
    if (list->count + more > list->capacity) {
        int64_t capacity = list->capacity;
        while (list->count + more > capacity)
            capacity *= 2;
        if (capacity * static_cast<int64_t>(sizeof(ScanNode)) > INT32_MAX)
            tsi_Error(sc->mem, kErrNoMemory);
        auto* nodes = static_cast<ScanNode*>(
            tsi_AllocMem(sc->mem, static_cast<int32_t>(capacity * static_cast<int64_t>(sizeof(ScanNode)))));
        std::memcpy(nodes, list->nodes, sizeof(ScanNode) * static_cast<size_t>(list->count));
        if (list->allocated)
            tsi_DeAllocMem(sc->mem, list->nodes);
        list->nodes = nodes;
        list->capacity = static_cast<int32_t>(capacity);
        list->allocated = true;
    }
}

// Starts a list's line table for crossings of the coordinates low .. high (one less below, for the
// contour starts moved off a centre), unless its lines leave fewer than kMinLineSlots slots each.
constexpr int32_t kMinLineSlots = 4;

void StartLineTable(ScanNodeList* list, int32_t* store, Fix26Dot6 low, Fix26Dot6 high)
{
    list->lineValues = nullptr;
    const int64_t first = (static_cast<int64_t>(low) - 1 - 32 + 63) >> 6;
    const int64_t lines = ((static_cast<int64_t>(high) - 32) >> 6) - first + 1;
    if (lines < 1 || lines > kLineTableWords / (kMinLineSlots + 1))
        return;
    const auto count = static_cast<int32_t>(lines);
    std::fill(store, store + count, 0);
    list->lineCounts = store;
    list->lineValues = store + count;
    list->firstLine = static_cast<int32_t>(first);
    list->lineCount = count;
    list->slotsPerLine = kLineTableWords / count - 1;
}

// Whether the line table holds the lines from .. to.
bool TableSpans(const ScanNodeList& list, int32_t from, int32_t to)
{
    return static_cast<int64_t>(from) >= list.firstLine &&
           static_cast<int64_t>(to) - list.firstLine < list.lineCount;
}

// Calls f(line, values, count) for every line of the table that holds crossings, in line order.
template <class F>
void ForEachTableLine(const ScanNodeList& list, F&& f)
{
    for (int32_t l = 0; l < list.lineCount; ++l) {
        if (const int32_t n = list.lineCounts[l])
            f(list.firstLine + l, list.lineValues + static_cast<size_t>(l) * list.slotsPerLine, n);
    }
}

// How many crossings the line table holds (the list's count is not kept while it is in use).
int32_t TableTotal(const ScanNodeList& list)
{
    int32_t total = 0;
    for (int32_t l = 0; l < list.lineCount; ++l)
        total += list.lineCounts[l];
    return total;
}

// Moves the line table's crossings into plain nodes, which the rest of the outline adds to.
void LeaveLineTable(tsiScanConv* sc, ScanNodeList* list)
{
    const int32_t total = TableTotal(*list);
    Reserve(sc, list, total);
    ScanNode* out = list->nodes;
    ForEachTableLine(*list, [&](int32_t line, const int32_t* values, int32_t n) {
        list->lowLine = std::min(list->lowLine, line);
        list->highLine = std::max(list->highLine, line);
        for (int32_t k = 0; k < n; ++k)
            *out++ = {line, values[k]};
    });
    list->count = total;
    list->lineValues = nullptr;
}

void AddNode(tsiScanConv* sc, ScanNodeList* list, int32_t line, Fix26Dot6 coord, int direction)
{
    const int32_t value = static_cast<int32_t>(static_cast<uint32_t>(coord) << 1) | direction;
    if (list->lineValues && !TableSpans(*list, line, line))
        LeaveLineTable(sc, list);
    if (list->lineValues) {
        const int32_t l = line - list->firstLine;
        const int32_t n = list->lineCounts[l]++;
        list->lineValues[static_cast<size_t>(l) * list->slotsPerLine + n] = value;
        if (n + 1 == list->slotsPerLine)
            LeaveLineTable(sc, list);
        return;
    }
    Reserve(sc, list, 1);
    list->lowLine = std::min(list->lowLine, line);
    list->highLine = std::max(list->highLine, line);
    list->nodes[list->count++] = {line, value};
}

// Calls emit(offset) for the crossing of every centre line from first to last (64 apart) of an edge
// from (b0, a0) that moves db along b for every da along a (both nonzero): the crossing at c lies
// db × (c - a0) / da from b0, rounded up where roundUp, else down. The quotient and its remainder
// over the positive divisor are worked out at the first line and stepped by 64 lines' worth after,
// with no division per line.
template <class Emit>
[[gnu::always_inline]] inline void EachCrossingOffset(Fix26Dot6 first, Fix26Dot6 last, Fix26Dot6 a0,
                                                      int64_t db, int64_t da, bool roundUp, Emit&& emit)
{
    const int64_t d = da < 0 ? -da : da;
    const int64_t n = (da < 0 ? -db : db) * (static_cast<int64_t>(first) - a0);
    auto [q, r] = FloorDivPositive(n, d);
    if (last == first) {
        // Most edges that cross a line cross only one.
        emit(q + (roundUp && r != 0 ? 1 : 0));
        return;
    }
    const auto [stepQ, stepR] = FloorDivPositive((da < 0 ? -db : db) * 64, d);
    for (Fix26Dot6 c = first; c <= last; c += 64) {
        emit(q + (roundUp && r != 0 ? 1 : 0));
        q += stepQ;
        r += stepR;
        if (r >= d) {
            ++q;
            r -= d;
        }
    }
}

// Crossings of one edge with the centre lines of one axis. a is the sampled axis (y for rows),
// b the other. Upward edges round the crossing towards +b, downward ones towards -b; truncate
// rounds towards zero instead (column crossings).
[[gnu::always_inline]] inline void CrossAxis(tsiScanConv* sc, ScanNodeList* list, Fix26Dot6 b0, Fix26Dot6 a0,
                                             Fix26Dot6 b1, Fix26Dot6 a1, Fix26Dot6* lastStart, bool truncate)
{
    if (a0 == a1) {
        // An edge lying on a centre line covers the pixels whose centres it passes.
        if (OnCentre(a0) && b0 != b1) {
            const int32_t line = LineOf(a0);
            AddNode(sc, list, line, std::min(b0, b1), 1);
            AddNode(sc, list, line, std::max(b0, b1), 0);
        }
        return;
    }
    const bool up = a1 > a0;
    // The start is included only where the direction turns; the end is always included.
    const bool includeStart = OnCentre(a0) && (up ? !(*lastStart < a0) : !(*lastStart > a0));
    *lastStart = a0;
    Fix26Dot6 first;
    Fix26Dot6 last;
    if (up) {
        first = CentreAtOrAbove(includeStart ? a0 : a0 + 1);
        last = CentreAtOrBelow(a1);
    } else {
        first = CentreAtOrAbove(a1);
        last = CentreAtOrBelow(includeStart ? a0 : a0 - 1);
    }
    if (first > last)
        return;
    const int64_t db = static_cast<int64_t>(b1) - b0;
    const int64_t da = static_cast<int64_t>(a1) - a0;
    const int32_t direction = up ? 1 : 0;
    const int32_t fromLine = LineOf(first);
    const int32_t toLine = LineOf(last);
    // Upward row crossings round up, downward ones down, column crossings towards zero (up where db
    // is negative, as (c - a0) / da is never negative).
    const bool roundUp = truncate ? db < 0 : up;
    auto value = [&](int64_t offset) {
        return static_cast<int32_t>(static_cast<uint32_t>(b0 + offset) << 1) | direction;
    };
    if (list->lineValues && !TableSpans(*list, fromLine, toLine))
        LeaveLineTable(sc, list);
    if (list->lineValues) {
        // Held in locals: the slot stores could otherwise alias the list's fields. Every line keeps
        // a free slot between edges (an edge adds one crossing to each of its lines), so the
        // crossings are stored first and a line left full sends the list to plain nodes after.
        const int32_t stride = list->slotsPerLine;
        int32_t* counts = list->lineCounts + (fromLine - list->firstLine);
        int32_t* slots = list->lineValues + static_cast<size_t>(fromLine - list->firstLine) * stride;
        bool full = false;
        auto emit = [&](int64_t offset) {
            const int32_t n = *counts;
            slots[n] = value(offset);
            *counts = n + 1;
            full |= n + 1 == stride;
            ++counts;
            slots += stride;
        };
        if (db == 0) {
            // An edge along the sampled axis (a stem, a bar) crosses every line at its start.
            for (int32_t line = fromLine; line <= toLine; ++line)
                emit(0);
        } else {
            EachCrossingOffset(first, last, a0, db, da, roundUp, emit);
        }
        if (full)
            LeaveLineTable(sc, list);
        return;
    }
    Reserve(sc, list, static_cast<int64_t>(toLine) - fromLine + 1);
    list->lowLine = std::min(list->lowLine, fromLine);
    list->highLine = std::max(list->highLine, toLine);
    // Held in locals: the node stores could otherwise alias the list's fields.
    ScanNode* out = list->nodes + list->count;
    int32_t line = fromLine;
    auto emit = [&](int64_t offset) { *out++ = {line++, value(offset)}; };
    if (db == 0) {
        for (int32_t l = fromLine; l <= toLine; ++l)
            emit(0);
    } else {
        EachCrossingOffset(first, last, a0, db, da, roundUp, emit);
    }
    list->count = static_cast<int32_t>(out - list->nodes);
}

// The crossings of one straight edge, rows and (where needed) columns.
[[gnu::always_inline]] inline void DrawLineInPlace(tsiScanConv* sc, Fix26Dot6 x0, Fix26Dot6 y0, Fix26Dot6 x1,
                                                   Fix26Dot6 y1)
{
    CrossAxis(sc, &sc->rows, x0, y0, x1, y1, &sc->lastStartY, false);
    if (sc->needColumns) {
        CrossAxis(sc, &sc->columns, y0, x0, y1, x1, &sc->lastStartX, true);
    } else if (x0 != x1) {
        sc->lastStartX = x0;
    }
}

void DrawLine(tsiScanConv* sc, Fix26Dot6 x0, Fix26Dot6 y0, Fix26Dot6 x1, Fix26Dot6 y1)
{
    DrawLineInPlace(sc, x0, y0, x1, y1);
}

int Halvings(int32_t deviation, int32_t tolerance)
{
    int n = 0;
    while (deviation > tolerance && n < kMaxHalvings) {
        deviation >>= 2;
        ++n;
    }
    return n;
}

Fix26Dot6 Mid(Fix26Dot6 a, Fix26Dot6 b)
{
    return static_cast<Fix26Dot6>((static_cast<int64_t>(a) + b + 1) >> 1);
}

// Halves a curve depth (at least 1) times; the last halving draws its two segments in place, so
// no call is made for a segment alone.
void Parabola(tsiScanConv* sc, Fix26Dot6 x0, Fix26Dot6 y0, Fix26Dot6 x1, Fix26Dot6 y1, Fix26Dot6 x2,
              Fix26Dot6 y2, int depth)
{
    const Fix26Dot6 ax = Mid(x0, x1), ay = Mid(y0, y1);
    const Fix26Dot6 bx = Mid(x1, x2), by = Mid(y1, y2);
    const auto cx =
        static_cast<Fix26Dot6>((static_cast<int64_t>(x0) + 2 * static_cast<int64_t>(x1) + x2 + 2) >> 2);
    const auto cy =
        static_cast<Fix26Dot6>((static_cast<int64_t>(y0) + 2 * static_cast<int64_t>(y1) + y2 + 2) >> 2);
    if (depth == 1) {
        DrawLineInPlace(sc, x0, y0, cx, cy);
        DrawLineInPlace(sc, cx, cy, x2, y2);
        return;
    }
    Parabola(sc, x0, y0, ax, ay, cx, cy, depth - 1);
    Parabola(sc, cx, cy, bx, by, x2, y2, depth - 1);
}

void DrawParabola(tsiScanConv* sc, Fix26Dot6 x0, Fix26Dot6 y0, Fix26Dot6 x1, Fix26Dot6 y1, Fix26Dot6 x2,
                  Fix26Dot6 y2)
{
    const int64_t dx = std::llabs(static_cast<int64_t>(x0) + x2 - 2 * static_cast<int64_t>(x1));
    const int64_t dy = std::llabs(static_cast<int64_t>(y0) + y2 - 2 * static_cast<int64_t>(y1));
    const int64_t deviation = std::max(dx, dy) / 4;
    const int depth = Halvings(static_cast<int32_t>(std::min<int64_t>(deviation, INT32_MAX)), sc->flatness);
    if (depth == 0)
        DrawLine(sc, x0, y0, x2, y2);
    else
        Parabola(sc, x0, y0, x1, y1, x2, y2, depth);
}

struct P {
    Fix26Dot6 x, y;
};

// De Casteljau halving with rounding at each step.
void SplitCubic(const P p[4], P left[4], P right[4])
{
    const P a{Mid(p[0].x, p[1].x), Mid(p[0].y, p[1].y)};
    const P b{Mid(p[1].x, p[2].x), Mid(p[1].y, p[2].y)};
    const P c{Mid(p[2].x, p[3].x), Mid(p[2].y, p[3].y)};
    const P ab{Mid(a.x, b.x), Mid(a.y, b.y)};
    const P bc{Mid(b.x, c.x), Mid(b.y, c.y)};
    auto middle = [](int64_t q0, int64_t q1, int64_t q2, int64_t q3) {
        return static_cast<Fix26Dot6>((q0 + 3 * q1 + 3 * q2 + q3 + 4) >> 3);
    };
    const P m{middle(p[0].x, p[1].x, p[2].x, p[3].x), middle(p[0].y, p[1].y, p[2].y, p[3].y)};
    left[0] = p[0];
    left[1] = a;
    left[2] = ab;
    left[3] = m;
    right[0] = m;
    right[1] = bc;
    right[2] = c;
    right[3] = p[3];
}

int32_t CubicDeviation(const P p[4])
{
    const int64_t dx = std::llabs(3 * (static_cast<int64_t>(p[1].x) + p[2].x - p[0].x - p[3].x)) / 8;
    const int64_t dy = std::llabs(3 * (static_cast<int64_t>(p[1].y) + p[2].y - p[0].y - p[3].y)) / 8;
    return static_cast<int32_t>(std::min<int64_t>(std::max(dx, dy), INT32_MAX));
}

void Cubic(tsiScanConv* sc, const P p[4], int depth)
{
    if (depth == 0) {
        DrawLine(sc, p[0].x, p[0].y, p[3].x, p[3].y);
        return;
    }
    P l[4], r[4];
    SplitCubic(p, l, r);
    Cubic(sc, l, depth - 1);
    Cubic(sc, r, depth - 1);
}

void DrawCubicInner(tsiScanConv* sc, const P p[4], int32_t deviation)
{
    Cubic(sc, p, Halvings(std::max(deviation, CubicDeviation(p)), sc->flatness));
}

void DrawCubic(tsiScanConv* sc, const P p[4])
{
    const int32_t estimate = static_cast<int32_t>((static_cast<int64_t>(CubicDeviation(p)) + 2) >> 2);
    P l[4], r[4];
    SplitCubic(p, l, r);
    DrawCubicInner(sc, l, estimate);
    DrawCubicInner(sc, r, estimate);
}

// Moves a contour's on-curve start off a pixel centre where the centre rule could not tell
// whether the outline turns there, else primes the rule with the coordinate the contour arrives
// from.
void NudgeOnCurveStart(Fix26Dot6* v, const uint8_t* on, int s, int e, Fix26Dot6* lastStart)
{
    if (!OnCentre(v[s]))
        return;
    const int prev = e;
    const int count = e - s + 1;
    const int before = prev - 1 >= s ? prev - 1 : e;
    if (!on[prev]) {
        v[s] -= 1;
    } else if (v[prev] == v[s] && (count == 1 || !on[before] || v[before] == v[s])) {
        v[s] -= 1;
    } else {
        *lastStart = v[prev] != v[s] ? v[prev] : v[before];
    }
}

void RecordQuadraticContour(tsiScanConv* sc, int s, int e)
{
    Fix26Dot6* x = sc->x;
    Fix26Dot6* y = sc->y;
    const uint8_t* on = sc->onCurve;
    P start;
    int first; // first point after the start vertex
    int count; // points walked after the start vertex, the start vertex's own repeat excluded
    P pending{};
    bool hasPending = false;
    if (on[s]) {
        NudgeOnCurveStart(x, on, s, e, &sc->lastStartX);
        NudgeOnCurveStart(y, on, s, e, &sc->lastStartY);
        start = {x[s], y[s]};
        first = s + 1;
        count = e - s;
    } else if (on[e]) {
        if (OnCentre(x[e]))
            x[e] -= 1;
        if (OnCentre(y[e]))
            y[e] -= 1;
        start = {x[e], y[e]};
        first = s;
        count = e - s;
    } else {
        if (OnCentre(Mid(x[s], x[e]))) {
            x[s] -= 1;
            x[e] -= 1;
        }
        if (OnCentre(Mid(y[s], y[e]))) {
            y[s] -= 1;
            y[e] -= 1;
        }
        start = {Mid(x[s], x[e]), Mid(y[s], y[e])};
        first = s;
        count = e - s + 1;
    }
    P cur = start;
    for (int k = 0; k <= count; ++k) {
        const bool closing = k == count;
        const int i = first + k;
        const P q = closing ? start : P{x[i], y[i]};
        const bool qOn = closing || on[i];
        if (qOn) {
            if (hasPending)
                DrawParabola(sc, cur.x, cur.y, pending.x, pending.y, q.x, q.y);
            else
                DrawLine(sc, cur.x, cur.y, q.x, q.y);
            cur = q;
            hasPending = false;
        } else if (hasPending) {
            const P m{Mid(pending.x, q.x), Mid(pending.y, q.y)};
            DrawParabola(sc, cur.x, cur.y, pending.x, pending.y, m.x, m.y);
            cur = m;
            pending = q;
        } else {
            pending = q;
            hasPending = true;
        }
    }
}

void RecordCubicContour(tsiScanConv* sc, int s, int e)
{
    Fix26Dot6* x = sc->x;
    Fix26Dot6* y = sc->y;
    const uint8_t* on = sc->onCurve;
    int startIndex = -1;
    for (int i = s; i <= e; ++i) {
        if (on[i]) {
            startIndex = i;
            break;
        }
    }
    if (startIndex < 0)
        return;
    // The point before the start plays the contour's last point in the nudge rule.
    auto nudge = [&](Fix26Dot6* v, Fix26Dot6* lastStart) {
        if (!OnCentre(v[startIndex]))
            return;
        const int prev = startIndex > s ? startIndex - 1 : e;
        const int before = prev > s ? prev - 1 : e;
        if (!on[prev] || (v[prev] == v[startIndex] && (e == s || !on[before] || v[before] == v[startIndex])))
            v[startIndex] -= 1;
        else
            *lastStart = v[prev] != v[startIndex] ? v[prev] : v[before];
    };
    nudge(x, &sc->lastStartX);
    nudge(y, &sc->lastStartY);
    const int n = e - s + 1;
    P pts[4];
    pts[0] = {x[startIndex], y[startIndex]};
    int offs = 0;
    for (int k = 1; k <= n; ++k) {
        const int i = s + (startIndex - s + k) % n;
        const P q{x[i], y[i]};
        if (!on[i] && offs < 2) {
            pts[1 + offs++] = q;
            continue;
        }
        if (offs == 2) {
            pts[3] = q;
            DrawCubic(sc, pts);
        } else if (offs == 1) {
            DrawParabola(sc, pts[0].x, pts[0].y, pts[1].x, pts[1].y, q.x, q.y);
        } else {
            DrawLine(sc, pts[0].x, pts[0].y, q.x, q.y);
        }
        pts[0] = q;
        offs = 0;
    }
}

bool LessNode(const ScanNode& a, const ScanNode& b)
{
    return a.line != b.line ? a.line < b.line : a.value < b.value;
}

constexpr int32_t kBucketLines = 512;
constexpr int32_t kBucketNodes = 2048;

// Sorts a list by line, then by value, and finds its lowest and highest value. Nodes equal in
// both are identical, so any sort gives the same list. A glyph's crossings spread over few lines,
// so they are counted into one bucket per line and each line's handful of nodes is put in order
// by insertion; a list too long or spread over too many lines for the stack buckets is sorted
// whole.
void SortNodes(const ScanNodeList& list, int32_t* lowValue, int32_t* highValue)
{
    ScanNode* const nodes = list.nodes;
    const int32_t count = list.count;
    *lowValue = INT32_MAX;
    *highValue = INT32_MIN;
    auto valueRange = [&] {
        for (int32_t i = 0; i < count; ++i) {
            *lowValue = std::min(*lowValue, nodes[i].value);
            *highValue = std::max(*highValue, nodes[i].value);
        }
    };
    if (count < 2) {
        valueRange();
        return;
    }
    const int32_t low = list.lowLine;
    const int32_t high = list.highLine;
    const int64_t lines = static_cast<int64_t>(high) - low + 1;
    if (lines > kBucketLines || count > kBucketNodes) {
        std::sort(nodes, nodes + count, [](const ScanNode& a, const ScanNode& b) { return LessNode(a, b); });
        valueRange();
        return;
    }
    // start[l]: where line low + l begins in the sorted list; end[l]: where its next node goes.
    int32_t start[kBucketLines + 1];
    int32_t end[kBucketLines];
    std::fill(start, start + lines + 1, 0);
    int32_t lowV = INT32_MAX, highV = INT32_MIN;
    for (int32_t i = 0; i < count; ++i) {
        ++start[nodes[i].line - low + 1];
        lowV = std::min(lowV, nodes[i].value);
        highV = std::max(highV, nodes[i].value);
    }
    *lowValue = lowV;
    *highValue = highV;
    for (int64_t l = 1; l <= lines; ++l)
        start[l] += start[l - 1];
    std::copy(start, start + lines, end);
    ScanNode sorted[kBucketNodes];
    for (int32_t i = 0; i < count; ++i) {
        const ScanNode n = nodes[i];
        const int32_t l = n.line - low;
        int32_t j = end[l]++;
        while (j > start[l] && sorted[j - 1].value > n.value) {
            sorted[j] = sorted[j - 1];
            --j;
        }
        sorted[j] = n;
    }
    std::memcpy(nodes, sorted, sizeof(ScanNode) * static_cast<size_t>(count));
}

// Puts a and b in order without a branch on which is the lower.
[[gnu::always_inline]] inline void OrderPair(int32_t& a, int32_t& b)
{
    const int32_t low = std::min(a, b);
    const int32_t high = std::max(a, b);
    a = low;
    b = high;
}

// Puts each line's values of the line table in order where they lie (two or four by fixed exchanges,
// more by insertion), and finds the lowest and highest value and line.
void SortLineTable(ScanNodeList* list, int32_t* lowValue, int32_t* highValue)
{
    int32_t lowV = INT32_MAX, highV = INT32_MIN;
    const int32_t stride = list->slotsPerLine;
    int32_t lowL = -1, highL = -1;
    for (int32_t l = 0; l < list->lineCount; ++l) {
        const int32_t n = list->lineCounts[l];
        if (n == 0)
            continue;
        int32_t* values = list->lineValues + static_cast<size_t>(l) * stride;
        if (lowL < 0)
            lowL = l;
        highL = l;
        if (n == 2) {
            // The commonest line, an edge in and an edge out, ordered without a branch on which
            // came first.
            OrderPair(values[0], values[1]);
        } else if (n == 4) {
            // The next commonest, a line through a bowl or a counter: a sorting network of five
            // exchanges, with no branch on the values.
            OrderPair(values[0], values[1]);
            OrderPair(values[2], values[3]);
            OrderPair(values[0], values[2]);
            OrderPair(values[1], values[3]);
            OrderPair(values[1], values[2]);
        } else {
            for (int32_t k = 1; k < n; ++k) {
                const int32_t v = values[k];
                int32_t j = k;
                while (j > 0 && values[j - 1] > v) {
                    values[j] = values[j - 1];
                    --j;
                }
                values[j] = v;
            }
        }
        lowV = std::min(lowV, values[0]);
        highV = std::max(highV, values[n - 1]);
    }
    if (lowL >= 0) {
        list->lowLine = std::min(list->lowLine, list->firstLine + lowL);
        list->highLine = std::max(list->highLine, list->firstLine + highL);
    }
    *lowValue = lowV;
    *highValue = highV;
}

// Sorts the line table and gathers it into nodes in order of line, then of value.
void GatherLineTable(tsiScanConv* sc, ScanNodeList* list, int32_t* lowValue, int32_t* highValue)
{
    SortLineTable(list, lowValue, highValue);
    const int32_t total = TableTotal(*list);
    Reserve(sc, list, total);
    ScanNode* out = list->nodes;
    ForEachTableLine(*list, [&](int32_t line, const int32_t* values, int32_t n) {
        for (int32_t k = 0; k < n; ++k)
            *out++ = {line, values[k]};
    });
    list->count = total;
    list->lineValues = nullptr;
}

// Puts a finished list in order of line, then of value, and finds its lowest and highest value
// and line. keepTable: a list still in its line table is sorted there, else gathered into nodes.
void FinishNodes(tsiScanConv* sc, ScanNodeList* list, bool keepTable, int32_t* lowValue, int32_t* highValue)
{
    if (list->lineValues && keepTable)
        SortLineTable(list, lowValue, highValue);
    else if (list->lineValues)
        GatherLineTable(sc, list, lowValue, highValue);
    else
        SortNodes(*list, lowValue, highValue);
}

// Whether a finished list holds any crossing.
bool HasCrossings(const ScanNodeList& list)
{
    return list.lowLine <= list.highLine;
}

// The winding count along one line: a span runs from the crossing where the count leaves zero to
// the crossing where it returns there.
struct Winding {
    int count = 0;
    Fix26Dot6 start = 0;

    // Takes the line's next crossing value (in order of value); f(line, start, end) for a span it
    // closes.
    template <class F>
    [[gnu::always_inline]] void Cross(int32_t line, int32_t value, F& f)
    {
        const int before = count;
        count += (value & 1) ? 1 : -1;
        if (before == 0)
            start = value >> 1;
        else if (count == 0)
            f(line, start, value >> 1);
    }
};

// Calls f(line, start, end) for every span of a sorted list, in its line table or its nodes.
template <class F>
void ForEachSpan(const ScanNodeList& list, F&& f)
{
    if (list.lineValues) {
        ForEachTableLine(list, [&](int32_t line, const int32_t* values, int32_t n) {
            // The common lines: pairs of an edge in and an edge out, each pair a span that leaves
            // the winding count at zero. The first pair that is not hands the rest to the count.
            int32_t k = 0;
            for (; k + 1 < n && ((values[k] ^ values[k + 1]) & 1); k += 2)
                f(line, values[k] >> 1, values[k + 1] >> 1);
            if (k == n)
                return;
            Winding w;
            for (; k < n; ++k)
                w.Cross(line, values[k], f);
        });
        return;
    }
    Winding w;
    int32_t line = 0;
    for (int32_t i = 0; i < list.count; ++i) {
        const ScanNode& n = list.nodes[i];
        if (n.line != line) {
            line = n.line;
            w.count = 0;
        }
        w.Cross(line, n.value, f);
    }
}

int CountInRange(const ScanNodeList& list, int32_t line, Fix26Dot6 lo, Fix26Dot6 hi, int stopAt, int found)
{
    const ScanNode key{line, INT32_MIN};
    const ScanNode* it = std::lower_bound(list.nodes, list.nodes + list.count, key, LessNode);
    for (; it != list.nodes + list.count && it->line == line && found < stopAt; ++it) {
        const Fix26Dot6 v = it->value >> 1;
        if (v >= lo && v <= hi)
            ++found;
    }
    return found;
}

struct Axis {
    const ScanNodeList* along; // spans of this pass
    const ScanNodeList* across;
    int32_t firstLine, endLine; // lines of the along lists inside the bitmap
};

// A span with nothing crossing its neighbour line on one side within reach is a stub: a spur
// whose dropout pixel would only thicken a serif end.
bool IsStub(const Axis& axis, int32_t line, Fix26Dot6 start, Fix26Dot6 end)
{
    const int32_t a = (start - 32) >> 6;
    const int32_t b = (end + 32) >> 6;
    auto side = [&](int32_t neighbour, Fix26Dot6 lo, Fix26Dot6 hi) {
        int found = 0;
        if (neighbour >= axis.firstLine && neighbour < axis.endLine)
            found = CountInRange(*axis.along, neighbour, 64 * a + 28, 64 * b + 36, 2, found);
        found = CountInRange(*axis.across, a, lo, hi, 2, found);
        found = CountInRange(*axis.across, b, lo, hi, 2, found);
        return found;
    };
    if (side(line + 1, 64 * line + 28, 64 * line + 100) < 2)
        return true;
    return side(line - 1, 64 * line - 36, 64 * line + 36) < 2;
}

bool MonoGet(const tsiScanConv* sc, int32_t col, int32_t row)
{
    const uint8_t* r = sc->bits + static_cast<size_t>(sc->top - 1 - row) * static_cast<size_t>(sc->rowBytes);
    const int32_t c = col - sc->left;
    return (r[c >> 3] >> (7 - (c & 7))) & 1;
}

void MonoSet(tsiScanConv* sc, int32_t col, int32_t row)
{
    if (col < sc->left || col >= sc->right || row < sc->bottom || row >= sc->top)
        return;
    uint8_t* r = sc->bits + static_cast<size_t>(sc->top - 1 - row) * static_cast<size_t>(sc->rowBytes);
    const int32_t c = col - sc->left;
    r[c >> 3] |= static_cast<uint8_t>(0x80 >> (c & 7));
}

// One dropout pass. rows: spans along pixel rows (else along columns, with the axes exchanged).
bool DropoutPass(tsiScanConv* sc, bool rows)
{
    Axis axis;
    axis.along = rows ? &sc->rows : &sc->columns;
    axis.across = rows ? &sc->columns : &sc->rows;
    axis.firstLine = rows ? sc->bottom : sc->left;
    axis.endLine = rows ? sc->top : sc->right;
    const int32_t lo = rows ? sc->left : sc->bottom;
    const int32_t hi = rows ? sc->right : sc->top;
    const int64_t middle2 =
        rows ? static_cast<int64_t>(sc->xMin) + sc->xMax : static_cast<int64_t>(sc->yMin) + sc->yMax;
    bool added = false;
    auto get = [&](int32_t line, int32_t p) { return rows ? MonoGet(sc, p, line) : MonoGet(sc, line, p); };
    ForEachSpan(*axis.along, [&](int32_t line, Fix26Dot6 start, Fix26Dot6 end) {
        if (end - start > 63 || line < axis.firstLine || line >= axis.endLine)
            return;
        const int64_t m = static_cast<int64_t>(start) + end;
        const auto c = static_cast<int32_t>((m - 64) >> 7);
        if (c >= lo && get(line, c))
            return;
        if (c + 1 < hi && c + 1 >= lo && get(line, c + 1))
            return;
        if (!sc->keepStubs && IsStub(axis, line, start, end))
            return;
        Fix26Dot6 at;
        if (sc->chooseByCentre)
            at = static_cast<Fix26Dot6>(2 * static_cast<int64_t>(start) > middle2 ? (m - 2) >> 1
                                                                                  : (m + 1) >> 1);
        else
            at = start;
        const int32_t p = std::clamp<int32_t>(at >> 6, lo, hi - 1);
        if (rows)
            MonoSet(sc, p, line);
        else
            MonoSet(sc, line, p);
        added = true;
    });
    return added;
}

void FillMono(tsiScanConv* sc)
{
    ForEachSpan(sc->rows, [&](int32_t row, Fix26Dot6 start, Fix26Dot6 end) {
        const int32_t from = static_cast<int32_t>(FloorDiv(static_cast<int64_t>(start) + 31, 64));
        const int32_t to = static_cast<int32_t>(FloorDiv(static_cast<int64_t>(end) + 32, 64)) - 1;
        for (int32_t p = std::max(from, sc->left); p <= to && p < sc->right; ++p)
            MonoSet(sc, p, row);
    });
    if (sc->rowDropout)
        sc->rowDropoutUsed = DropoutPass(sc, true);
    if (sc->columnDropout && sc->needColumns)
        sc->columnDropoutUsed = DropoutPass(sc, false);
}

// The blend of a row coverage h with a column coverage v (both 0 .. 126), each weighted by how far
// it lies from full or empty, looked up in place of a division per column span end.
struct BlendTable {
    uint8_t value[127][127];
    constexpr BlendTable() : value{}
    {
        for (int32_t h = 0; h <= 126; ++h) {
            for (int32_t v = 0; v <= 126; ++v) {
                const int32_t wh = 3970 - (63 - h) * (63 - h);
                const int32_t wv = 3970 - (63 - v) * (63 - v);
                value[h][v] = static_cast<uint8_t>((wh * h + wv * v) / (wh + wv));
            }
        }
    }
};

constexpr BlendTable kGreyBlend;

// Sets the n (0 or more) coverage bytes from p on to full. Most spans' insides are a few pixels
// wide: they take one or two overlapping stores of 2, 4 or 8 bytes, all inside the n bytes, in
// place of a call to memset, which the compiler made of the plain loop.
[[gnu::always_inline]] inline void FillFull(uint8_t* p, int32_t n)
{
    constexpr uint64_t kFull8 = 0x7E7E7E7E7E7E7E7Eull; // 126 in every byte
    constexpr uint32_t kFull4 = 0x7E7E7E7Eu;
    constexpr uint16_t kFull2 = 0x7E7E;
    if (n <= 0)
        return;
    if (n == 1) {
        *p = 126;
    } else if (n < 4) {
        std::memcpy(p, &kFull2, 2);
        std::memcpy(p + n - 2, &kFull2, 2);
    } else if (n < 8) {
        std::memcpy(p, &kFull4, 4);
        std::memcpy(p + n - 4, &kFull4, 4);
    } else if (n <= 16) {
        std::memcpy(p, &kFull8, 8);
        std::memcpy(p + n - 8, &kFull8, 8);
    } else {
        std::memset(p, 126, static_cast<size_t>(n));
    }
}

// Flattened: the span walks and their lambdas are inlined whole. The bounds were found from the
// crossings themselves (and only widened after), so every span's line and every pixel it touches
// lie inside the bitmap: no pixel is tested against them.
[[gnu::flatten]] void FillGrey(const tsiScanConv* sc, uint8_t* cover)
{
    // The bounds and the lists are read into locals: the coverage stores, being bytes, could
    // otherwise alias them and have them read again after every pixel.
    const int32_t left = sc->left;
    const int32_t top = sc->top;
    const int32_t width = sc->right - left;
    const ScanNodeList rows = sc->rows;
    const ScanNodeList columns = sc->columns;
    auto at = [&](int32_t col, int32_t row) {
        return cover + static_cast<size_t>(top - 1 - row) * static_cast<size_t>(width) + (col - left);
    };
    ForEachSpan(rows, [&](int32_t row, Fix26Dot6 start, Fix26Dot6 end) {
        uint8_t* line = at(left, row);
        auto add = [&](int32_t col, int32_t v) {
            uint8_t& c = line[col - left];
            c = static_cast<uint8_t>(std::min(126, c + v));
        };
        // A span's ends share pixels with other spans; the pixels inside it are wholly covered
        // (coverage never falls below zero, so adding a whole pixel saturates).
        const int32_t p0 = start >> 6;
        const int32_t p1 = end >> 6;
        if (p0 == p1) {
            add(p0, 2 * ((end & 63) - (start & 63)));
            return;
        }
        add(p0, 126 - 2 * (start & 63));
        FillFull(line + (p0 + 1 - left), p1 - p0 - 1);
        if (end & 63)
            add(p1, 2 * (end & 63));
    });
    // The ends of each column span blend their vertical coverage with the row coverage, each
    // weighted by how far it lies from full or empty.
    int32_t pendingColumn = INT32_MIN;
    int32_t pendingRow = INT32_MIN;
    int32_t pendingV = 0;
    auto flush = [&] {
        if (pendingRow == INT32_MIN)
            return;
        uint8_t* c = at(pendingColumn, pendingRow);
        *c = kGreyBlend.value[*c][std::min(126, pendingV)];
        pendingRow = INT32_MIN;
        pendingV = 0;
    };
    ForEachSpan(columns, [&](int32_t column, Fix26Dot6 start, Fix26Dot6 end) {
        const int32_t r0 = start >> 6;
        const int32_t r1 = end >> 6;
        auto piece = [&](int32_t row, int32_t v) {
            if (column == pendingColumn && row == pendingRow) {
                pendingV += v;
                return;
            }
            flush();
            pendingColumn = column;
            pendingRow = row;
            pendingV = v;
        };
        if (r0 == r1) {
            piece(r0, 2 * ((end & 63) - (start & 63)));
        } else {
            piece(r0, 126 - 2 * (start & 63));
            piece(r1, 2 * (end & 63));
        }
    });
    flush();
}

void ComputeBounds(tsiScanConv* sc, int widening)
{
    Fix26Dot6 xMin = INT32_MAX, xMax = INT32_MIN, yMin = INT32_MAX, yMax = INT32_MIN;
    // The dropout passes search the nodes; grey spans are read from the line table.
    const bool keepTable = sc->greyLevel != 0;
    auto widen = [sc, keepTable](ScanNodeList& list, Fix26Dot6* lineMin, Fix26Dot6* lineMax,
                                 Fix26Dot6* valueMin, Fix26Dot6* valueMax) {
        int32_t low, high;
        FinishNodes(sc, &list, keepTable, &low, &high);
        if (!HasCrossings(list))
            return;
        *lineMin = std::min(*lineMin, 64 * list.lowLine + 32);
        *lineMax = std::max(*lineMax, 64 * list.highLine + 32);
        *valueMin = std::min(*valueMin, low >> 1);
        *valueMax = std::max(*valueMax, high >> 1);
    };
    widen(sc->rows, &yMin, &yMax, &xMin, &xMax);
    widen(sc->columns, &xMin, &xMax, &yMin, &yMax);
    const bool any = HasCrossings(sc->rows) || HasCrossings(sc->columns);
    if (!any)
        xMin = xMax = yMin = yMax = 0;
    if (widening == kWidenLeft)
        xMin -= 64;
    else if (widening == kWidenBottom)
        yMin -= 64;
    sc->xMin = xMin;
    sc->xMax = xMax;
    sc->yMin = yMin;
    sc->yMax = yMax;
    if (!any && widening == kWidenNone) {
        sc->left = sc->right = sc->bottom = sc->top = 0;
        sc->topEdge = sc->leftEdge = 0;
        sc->rowBytes = 0;
    } else {
        sc->left = xMin >> 6;
        sc->right = (xMax + 64) >> 6;
        sc->bottom = yMin >> 6;
        sc->top = (yMax + 64) >> 6;
        sc->topEdge = yMax + 64;
        sc->leftEdge = xMin;
        if (!any) {
            sc->right = sc->left;
            sc->top = sc->bottom;
        }
        const int32_t width = sc->right - sc->left;
        sc->rowBytes = sc->greyLevel ? width : (width + 7) / 8;
    }
    sc->boundsDone = true;
}

} // namespace

tsiScanConv* tsi_NewScanConv(tsiMemhandler* mem, int16_t contourCount, const int16_t* startPoint,
                             const int16_t* endPoint, Fix26Dot6* x, Fix26Dot6* y, const uint8_t* onCurve,
                             uint8_t greyLevel, uint8_t curveType, uint8_t rowDropout, uint8_t columnDropout,
                             uint8_t chooseByCentre, uint8_t keepStubs, int32_t flatness, bool fine)
{
    auto* sc = static_cast<tsiScanConv*>(tsi_FastAllocN(mem, sizeof(tsiScanConv), kFastScanConverter));
    std::memset(static_cast<void*>(sc), 0, offsetof(tsiScanConv, rowStore));
    sc->mem = mem;
    sc->contourCount = contourCount;
    sc->startPoint = startPoint;
    sc->endPoint = endPoint;
    sc->x = x;
    sc->y = y;
    sc->onCurve = onCurve;
    sc->greyLevel = greyLevel;
    sc->curveType = curveType;
    sc->chooseByCentre = chooseByCentre;
    sc->keepStubs = keepStubs;
    if (!keepStubs && (rowDropout || columnDropout))
        rowDropout = columnDropout = 1;
    sc->rowDropout = rowDropout;
    sc->columnDropout = columnDropout;
    sc->needColumns = (fine || columnDropout || greyLevel) ? 1 : 0;
    int32_t tolerance = (greyLevel && !fine) ? 4 : 2;
    if (flatness > tolerance)
        tolerance = std::min(flatness, 16);
    sc->flatness = tolerance;
    sc->rows = {sc->rowStore, 0, kInlineRowNodes, false, INT32_MAX, INT32_MIN, nullptr, nullptr, 0, 0, 0};
    sc->columns = {
        sc->columnStore, 0, kInlineColumnNodes, false, INT32_MAX, INT32_MIN, nullptr, nullptr, 0, 0, 0};
    // The bounds are found first, for the line tables, and kept in locals while the points are
    // read: stores to the record could otherwise alias the coordinates.
    bool firstPoint = true;
    Fix26Dot6 xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (int c = 0; c < contourCount; ++c) {
        const int s = startPoint[c];
        const int e = endPoint[c];
        if (s < 0 || e < s)
            continue;
        if (firstPoint) {
            xMin = xMax = x[s];
            yMin = yMax = y[s];
            firstPoint = false;
        }
        for (int i = s; i <= e; ++i) {
            xMin = std::min(xMin, x[i]);
            xMax = std::max(xMax, x[i]);
            yMin = std::min(yMin, y[i]);
            yMax = std::max(yMax, y[i]);
        }
    }
    sc->outlineXMin = xMin;
    sc->outlineXMax = xMax;
    sc->outlineYMin = yMin;
    sc->outlineYMax = yMax;
    if (!firstPoint) {
        StartLineTable(&sc->rows, sc->rowTable, yMin, yMax);
        if (sc->needColumns)
            StartLineTable(&sc->columns, sc->columnTable, xMin, xMax);
    }
    for (int c = 0; c < contourCount; ++c) {
        const int s = startPoint[c];
        const int e = endPoint[c];
        if (s < 0 || e < s)
            continue;
        if (curveType == 3)
            RecordCubicContour(sc, s, e);
        else
            RecordQuadraticContour(sc, s, e);
    }
    return sc;
}

void MakeBits(tsiScanConv* sc, int32_t, bool boundsOnly, PixelBufferFunc bufferFunc, void* context,
              bool eightBit, const uint8_t* remap, int widening)
{
    if (!sc->boundsDone)
        ComputeBounds(sc, widening);
    if (boundsOnly)
        return;
    const int64_t bytes64 = static_cast<int64_t>(sc->rowBytes) * (sc->top - sc->bottom);
    if (bytes64 > INT32_MAX / 2)
        tsi_Error(sc->mem, kErrNoMemory);
    const auto bytes = static_cast<int32_t>(bytes64);
    if (bytes == 0)
        return;
    uint8_t* bits = bufferFunc ? static_cast<uint8_t*>(bufferFunc(context, bytes)) : nullptr;
    if (!bits) {
        bits = static_cast<uint8_t*>(tsi_FastAllocN(sc->mem, bytes, kFastBitmap));
        sc->ownsBits = true;
    }
    sc->bits = bits;
    if (!sc->greyLevel) {
        std::memset(bits, 0, static_cast<size_t>(bytes));
        FillMono(sc);
        return;
    }
    // The coverage (0 .. 126: every span adds what it covers, saturating) is summed in the pixel
    // buffer itself, then scaled or remapped in place.
    std::memset(bits, 0, static_cast<size_t>(bytes));
    FillGrey(sc, bits);
    if (eightBit) {
        for (int32_t i = 0; i < bytes; ++i)
            bits[i] = static_cast<uint8_t>(2 * bits[i] + bits[i] / 32);
    } else if (remap) {
        for (int32_t i = 0; i < bytes; ++i)
            bits[i] = remap[bits[i]];
    }
}

void tsi_DeleteScanConv(tsiScanConv* sc)
{
    if (!sc)
        return;
    tsiMemhandler* mem = sc->mem;
    if (sc->bits && sc->ownsBits)
        tsi_FastReleaseN(mem, sc->bits, kFastBitmap);
    if (sc->rows.allocated)
        tsi_DeAllocMem(mem, sc->rows.nodes);
    if (sc->columns.allocated)
        tsi_DeAllocMem(mem, sc->columns.nodes);
    tsi_FastReleaseN(mem, sc, kFastScanConverter);
}

} // namespace Fontara
