#include "Fontara/GlyphStroke.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Fontara {

namespace {

constexpr int32_t kInitialSideValues = 256;

struct Vec {
    int32_t x, y;
};

Vec operator+(Vec a, Vec b)
{
    return {a.x + b.x, a.y + b.y};
}

Vec operator-(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y};
}

Vec operator-(Vec a)
{
    return {-a.x, -a.y};
}

bool operator==(Vec a, Vec b)
{
    return a.x == b.x && a.y == b.y;
}

Vec LeftNormal(Vec d)
{
    return {-d.y, d.x};
}

int16_t Clamp16(int64_t v)
{
    return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX));
}

// One side of a stroke: three values a point (x, y, on-curve flag), from the glyph's handler.
struct Side {
    int32_t count = 0;
    int32_t capacity = 0;
    int16_t* values = nullptr;
};

struct SideLists {
    tsiMemhandler* mem;
    Side left, right;
    Vec cachedNormal{0, 0};
    int32_t cachedIndex = -1;
};

void Append(tsiMemhandler* mem, Side* side, Vec p, uint8_t onCurve)
{
    if (side->count + 3 > side->capacity) {
        const int32_t capacity = side->count + side->count / 2 + 16;
        side->values = static_cast<int16_t*>(
            tsi_ReAllocMem(mem, side->values, static_cast<int32_t>(capacity * sizeof(int16_t))));
        side->capacity = capacity;
    }
    side->values[side->count++] = Clamp16(p.x);
    side->values[side->count++] = Clamp16(p.y);
    side->values[side->count++] = onCurve;
}

void AddLeftPoint(SideLists* s, Vec p, uint8_t onCurve)
{
    Append(s->mem, &s->left, p, onCurve);
}

void AddRightPoint(SideLists* s, Vec p, uint8_t onCurve)
{
    Append(s->mem, &s->right, p, onCurve);
}

// The length of (a, b): an octagonal estimate refined by two Newton steps.
int64_t LengthEstimate(int64_t a, int64_t b)
{
    a = std::llabs(a);
    b = std::llabs(b);
    if (b == 0)
        return a;
    if (a == 0)
        return b;
    const int64_t s = a * a + b * b;
    int64_t g = std::max(a, b) + std::min(a, b) / 2;
    g = (g + s / g + 1) / 2;
    return (s / g + g + 1) / 2;
}

// max(|dx|, |dy|) + min(|dx|, |dy|) / 2.
int64_t Octagonal(Vec d)
{
    const int64_t a = std::llabs(int64_t(d.x));
    const int64_t b = std::llabs(int64_t(d.y));
    return std::max(a, b) + std::min(a, b) / 2;
}

Fix16Dot16 Fix32(int64_t v)
{
    return static_cast<Fix16Dot16>(std::clamp<int64_t>(v, INT32_MIN + 1, INT32_MAX));
}

int32_t RoundedQuotient(int64_t n, int64_t d)
{
    const int64_t q = (std::llabs(n) + d / 2) / d;
    return static_cast<int32_t>(n < 0 ? -q : q);
}

// The vector scaled to the pen radius, rounded to whole units.
Vec Normalise(Vec v, int32_t r)
{
    const int64_t length = LengthEstimate(2 * int64_t(v.x), 2 * int64_t(v.y));
    const Fix16Dot16 f = length == 0 ? 0x10000 : util_FixDiv(Fix32(2 * int64_t(r)), Fix32(length));
    Vec u{util_FixMul(v.x, f), util_FixMul(v.y, f)};
    const int64_t l8 = LengthEstimate(8 * int64_t(u.x), 8 * int64_t(u.y));
    if (l8 > 0)
        u = {RoundedQuotient(8 * int64_t(u.x) * r, l8), RoundedQuotient(8 * int64_t(u.y) * r, l8)};
    return u;
}

// Both products, shifted down together until each fits 32 bits, so their ratio is kept.
void FitTogether(int64_t* a, int64_t* b)
{
    while (*a > INT32_MAX || *a < INT32_MIN + 1 || *b > INT32_MAX || *b < INT32_MIN + 1) {
        *a /= 2;
        *b /= 2;
    }
}

bool InUnitRange(Fix16Dot16 t)
{
    return static_cast<uint32_t>(t) <= 0x10000u;
}

void EndCap(SideLists* s, int capStyle, Vec v, Vec d, int32_t r)
{
    const Vec u = Normalise(d, r);
    const Vec a{-u.y, u.x};
    const Vec b{u.y, -u.x};
    switch (capStyle) {
    case kCapButt:
        AddLeftPoint(s, v + a, 1);
        AddLeftPoint(s, v + b, 1);
        break;
    case kCapHalf: {
        const Vec e = v + Vec{(u.x + 1) / 2, (u.y + 1) / 2};
        AddLeftPoint(s, e + a, 1);
        AddLeftPoint(s, e + b, 1);
        break;
    }
    case kCapRound:
        AddLeftPoint(s, v + a, 1);
        AddLeftPoint(s, v + Vec{u.x - u.y, u.y + u.x}, 0);
        AddLeftPoint(s, v + Vec{u.x + u.y, u.y - u.x}, 0);
        AddLeftPoint(s, v + b, 1);
        break;
    case kCapSquare: {
        const Vec e = v + u;
        AddLeftPoint(s, e + a, 1);
        AddLeftPoint(s, e + b, 1);
        break;
    }
    default:
        break;
    }
}

// The outside of a corner: offsets o1 (incoming) and o2 (outgoing), crossing i of the offset lines.
void OuterJoin(SideLists* s, bool left, int joinStyle, Vec p, Vec v, Vec n, uint8_t onCurve, Vec o1, Vec o2,
               Vec i, int32_t r)
{
    auto add = [&](Vec q, uint8_t on) { left ? AddLeftPoint(s, q, on) : AddRightPoint(s, q, on); };
    if (onCurve && joinStyle != kJoinBevel) {
        if (joinStyle == kJoinMiter) {
            if (Octagonal(i - v) <= 2 * int64_t(r)) {
                add(i, onCurve);
                return;
            }
        } else if (joinStyle == kJoinRound) {
            const Vec toI = i - v;
            const Vec m = v + Normalise(toI, r);
            const Vec across = m + LeftNormal(toI);
            int16_t ax = 0, ay = 0, bx = 0, by = 0;
            util_ComputeIntersection(m.x, m.y, across.x, across.y, p.x + o1.x, p.y + o1.y, v.x + o1.x,
                                     v.y + o1.y, &ax, &ay);
            util_ComputeIntersection(m.x, m.y, across.x, across.y, v.x + o2.x, v.y + o2.y, n.x + o2.x,
                                     n.y + o2.y, &bx, &by);
            add(v + o1, 1);
            add({ax, ay}, 0);
            add({bx, by}, 0);
            add(v + o2, 1);
            return;
        } else {
            return; // no outer join
        }
    }
    add(v + o1, 1);
    add(v + o2, 1);
}

void LineJoin(SideLists* s, int joinStyle, Vec p, Vec v, uint8_t onCurve, int32_t index, Vec n, int32_t r)
{
    const Vec d1 = v - p;
    const Vec d2 = n - v;
    const int64_t cross = int64_t(d1.x) * d2.y - int64_t(d1.y) * d2.x;
    const int64_t dot = int64_t(d1.x) * d2.x + int64_t(d1.y) * d2.y;
    const int64_t lengths = Octagonal(d1) * Octagonal(d2);
    if ((std::llabs(cross) < lengths / 8 && dot > 0) ||
        (!onCurve && std::llabs(cross) < lengths / 4 && dot < 0)) {
        const Vec normal = Normalise(LeftNormal(n - p), r);
        AddLeftPoint(s, v + normal, onCurve);
        AddRightPoint(s, v - normal, onCurve);
        return;
    }
    const Vec u1 = s->cachedIndex == index ? s->cachedNormal : Normalise(LeftNormal(d1), r);
    const Vec u2 = Normalise(LeftNormal(d2), r);
    s->cachedNormal = u2;
    s->cachedIndex = index + 1;
    Vec il{}, ir{};
    const bool leftMeets = IsIntersection(p.x + u1.x, p.y + u1.y, v.x + u1.x, v.y + u1.y, v.x + u2.x,
                                          v.y + u2.y, n.x + u2.x, n.y + u2.y, &il.x, &il.y);
    const bool rightMeets = IsIntersection(p.x - u1.x, p.y - u1.y, v.x - u1.x, v.y - u1.y, v.x - u2.x,
                                           v.y - u2.y, n.x - u2.x, n.y - u2.y, &ir.x, &ir.y);
    if (cross <= 0) {
        // Turning right: the right side is inside.
        if (!rightMeets && onCurve) {
            AddRightPoint(s, v - u1, onCurve);
            AddRightPoint(s, v - u2, onCurve);
        } else {
            AddRightPoint(s, ir, onCurve);
        }
        OuterJoin(s, true, joinStyle, p, v, n, onCurve, u1, u2, il, r);
    } else {
        if (!leftMeets && onCurve) {
            AddLeftPoint(s, v + u1, onCurve);
            AddLeftPoint(s, v + u2, onCurve);
        } else {
            AddLeftPoint(s, il, onCurve);
        }
        OuterJoin(s, false, joinStyle, p, v, n, onCurve, -u1, -u2, ir, r);
    }
}

Vec PointOf(const Side& side, int32_t i)
{
    return {side.values[3 * i], side.values[3 * i + 1]};
}

int64_t Distance(Vec a, Vec b)
{
    return std::llabs(int64_t(a.x) - b.x) + std::llabs(int64_t(a.y) - b.y);
}

// Whether the right ring runs the same way as the left one: its points at the proportional
// positions lie nearer the left points than those half a ring further on.
bool RunsTheSameWay(const Side& left, const Side& right)
{
    const int32_t lp = left.count / 3;
    const int32_t rp = right.count / 3;
    if (lp == 0 || rp == 0)
        return false;
    int64_t near = 0;
    int64_t far = 0;
    for (int32_t i = 0; i < lp; ++i) {
        const int32_t j = std::min<int32_t>(static_cast<int32_t>((int64_t(rp) * i + lp / 2) / lp), rp - 1);
        const int32_t k = (j + rp / 2) % rp;
        near += Distance(PointOf(left, i), PointOf(right, j));
        far += Distance(PointOf(left, i), PointOf(right, k));
    }
    return near < far;
}

void EmitSide(GlyphClass* out, const Side& side, bool reversed)
{
    const int32_t points = side.count / 3;
    for (int32_t k = 0; k < points; ++k) {
        const int32_t i = reversed ? points - 1 - k : k;
        glyph_AddPoint(out, side.values[3 * i], side.values[3 * i + 1],
                       static_cast<uint8_t>(side.values[3 * i + 2]));
    }
}

void StrokeContour(GlyphClass* out, const GlyphClass* in, int contour, int32_t r, int joinStyle, int capStyle,
                   int openContours)
{
    const int32_t first = in->startPoint[contour];
    const int32_t last = in->endPoint[contour];
    const int32_t n = last - first + 1;
    if (n < 2)
        return;
    auto at = [&](int32_t i) { return Vec{in->origX[first + i], in->origY[first + i]}; };
    auto on = [&](int32_t i) { return in->onCurve[first + i]; };
    const bool repeats = at(n - 1) == at(0);
    const bool closed = openContours == 0 || repeats;
    const int32_t m = closed && repeats ? n - 1 : n; // the points that are not a repeat
    SideLists s{in->mem, {}, {}, {0, 0}, -1};
    s.left.values = static_cast<int16_t*>(tsi_AllocMem(s.mem, kInitialSideValues * sizeof(int16_t)));
    s.left.capacity = kInitialSideValues;
    s.right.values = static_cast<int16_t*>(tsi_AllocMem(s.mem, kInitialSideValues * sizeof(int16_t)));
    s.right.capacity = kInitialSideValues;
    if (closed) {
        for (int32_t i = 0; i < m; ++i)
            LineJoin(&s, joinStyle, at((i + m - 1) % m), at(i), on(i), i, at((i + 1) % m), r);
        EmitSide(out, s.left, false);
        glyph_CloseContour(out);
        EmitSide(out, s.right, RunsTheSameWay(s.left, s.right));
        glyph_CloseContour(out);
    } else {
        EndCap(&s, capStyle, at(0), at(0) - at(1), r);
        for (int32_t i = 1; i < n - 1; ++i)
            LineJoin(&s, joinStyle, at(i - 1), at(i), on(i), i, at(i + 1), r);
        EndCap(&s, capStyle, at(n - 1), at(n - 1) - at(n - 2), r);
        EmitSide(out, s.left, false);
        EmitSide(out, s.right, true);
        glyph_CloseContour(out);
    }
    tsi_DeAllocMem(s.mem, s.left.values);
    tsi_DeAllocMem(s.mem, s.right.values);
}

} // namespace

bool IsIntersection(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                    int32_t y4, int32_t* outX, int32_t* outY)
{
    const int64_t g = int64_t(x4) - x3;
    const int64_t h = int64_t(y4) - y3;
    const int64_t l = g * (int64_t(y2) - y1);
    const int64_t m = h * (int64_t(x2) - x1);
    if (l == m) {
        *outX = static_cast<int32_t>((int64_t(x2) + x3) / 2);
        *outY = static_cast<int32_t>((int64_t(y2) + y3) / 2);
        return false;
    }
    int64_t tn = (int64_t(y3) - y1) * (int64_t(x2) - x1) - (int64_t(x3) - x1) * (int64_t(y2) - y1);
    int64_t td = l - m;
    FitTogether(&tn, &td);
    const Fix16Dot16 t = td == 0 ? 0 : util_FixDiv(static_cast<int32_t>(tn), static_cast<int32_t>(td));
    *outX = x3 + ((util_FixMul(Fix32(4 * g), t) + 2) >> 2);
    *outY = y3 + ((util_FixMul(Fix32(4 * h), t) + 2) >> 2);
    if (!InUnitRange(t))
        return false;
    int64_t sn = g * (int64_t(y1) - y3) - h * (int64_t(x1) - x3);
    int64_t sd = m - l;
    FitTogether(&sn, &sd);
    const Fix16Dot16 s = sd == 0 ? 0 : util_FixDiv(static_cast<int32_t>(sn), static_cast<int32_t>(sd));
    return InUnitRange(s);
}

GlyphClass* ff_glyph_StrokeGlyph(GlyphClass* in, int32_t radius, int joinStyle, int capStyle,
                                 int openContours)
{
    tsiMemhandler* mem = in->mem;
    GlyphClass* out = New_EmptyGlyph(mem, 0, 0, 0, 0);
    out->curveType = 2;
    if (in->contourCount > 0)
        glyph_AllocContours(out, static_cast<int16_t>(std::min(2 * int32_t(in->contourCount), 0x7FFF)));
    for (int c = 0; c < in->contourCount; ++c)
        StrokeContour(out, in, c, radius, joinStyle, capStyle, openContours);
    for (int i = 0; i < kPhantomPoints; ++i) {
        out->origX[out->pointCount + i] = in->origX[in->pointCount + i];
        out->origY[out->pointCount + i] = in->origY[in->pointCount + i];
        out->onCurve[out->pointCount + i] = in->onCurve[in->pointCount + i];
    }
    Delete_GlyphClass(in);
    return out;
}

} // namespace Fontara
