// The Type 1 charstring interpreter: runs plain charstring bytes into the reader's current glyph.
// A bad charstring never stops it: the operand stack is bounded at 32 entries (numbers beyond are
// dropped), operators find 0 where operands are missing, division by zero gives 0, calls of
// missing subroutines and calls nested deeper than kT1MaxSubrDepth are ignored, and the run ends
// at the given length or once the glyph has run kT1MaxTokensPerGlyph numbers and operators.

#include <algorithm>
#include <cstdlib>

#include "Fontara/T1Class.h"
#include "Fontara/T1Hint.h"

namespace Fontara {

namespace {

// The one-byte operators (bytes 0 to 31).
enum T1Operator : uint8_t {
    kT1HStem = 1,
    kT1VStem = 3,
    kT1VMoveTo = 4,
    kT1RLineTo = 5,
    kT1HLineTo = 6,
    kT1VLineTo = 7,
    kT1RRCurveTo = 8,
    kT1ClosePath = 9,
    kT1CallSubr = 10,
    kT1Return = 11,
    kT1Escape = 12, // the next byte is a two-byte operator (T1EscapeOperator)
    kT1Hsbw = 13,
    kT1EndChar = 14,
    kT1RMoveTo = 21,
    kT1HMoveTo = 22,
    kT1VHCurveTo = 30,
    kT1HVCurveTo = 31,
};

// The two-byte operators: the byte after kT1Escape.
enum T1EscapeOperator : uint8_t {
    kT1DotSection = 0,
    kT1VStem3 = 1,
    kT1HStem3 = 2,
    kT1Seac = 6,
    kT1Sbw = 7,
    kT1Div = 12,
    kT1CallOtherSubr = 16,
    kT1Pop = 17,
    kT1SetCurrentPoint = 33,
};

// The other subroutines callothersubr runs (the numbers the font's charstrings call).
enum T1OtherSubr : int32_t {
    kFlexEnd = 0,
    kFlexStart = 1,
    kFlexPoint = 2,
    kHintReplace = 3,
    kCounterControl1 = 12,
    kCounterControl2 = 13,
    kBlend1 = 14,
    kBlend2 = 15,
    kBlend3 = 16,
    kBlend4 = 17,
    kBlend6 = 18,
};

int32_t Add(int32_t a, int32_t b)
{
    // Adds as unsigned so that overflow wraps around; with int32_t operands it would be undefined,
    // and charstring numbers can be that large.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int16_t Coord(int32_t v)
{
    // Keeps the low 16 bits, so 70000 becomes 4464. The interpreter's own position stays 32 bits
    // wide and is cut down just when a point is stored.
    return static_cast<int16_t>(v);
}

// Counts operands from the bottom of the stack, so operators see their first operand at 0 and
// ignore surplus ones above. i must not be negative.
int32_t Arg(const T1Class* t, int i)
{
    return i < t->stackCount ? t->stack[i] : 0;
}

void StartLine(T1Class* t, int32_t x, int32_t y)
{
    glyph_StartLine(t->glyph, Coord(x), Coord(y));
}

void Point(T1Class* t, int32_t x, int32_t y, bool onCurve)
{
    glyph_AddPoint(t->glyph, Coord(x), Coord(y), onCurve ? 1 : 0);
}

// Adds a cubic segment: the current position as its start, two off-curve control points and an
// on-curve end. The arguments are absolute positions, and x and y are moved to the end point for
// the next operator.
void Curve(T1Class* t, int32_t* x, int32_t* y, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
           int32_t y3)
{
    StartLine(t, *x, *y);
    Point(t, x1, y1, false);
    Point(t, x2, y2, false);
    Point(t, x3, y3, true);
    *x = x3;
    *y = y3;
}

void RecordStem(T1Class* t, FFT1HintClass* hints, bool vertical, int32_t edge, int32_t width)
{
    if (!hints)
        return;
    // Stem edges are given relative to the side bearing. With a side bearing of 50, an edge of 20
    // and a width of 80 give 70 and 150. The point count tells the hints where in the outline the
    // stem was declared.
    const int32_t sb = vertical ? t->sbX : t->sbY;
    const int32_t a = Add(edge, sb);
    FFT1Hint_AddStem(hints, vertical, a, Add(a, width), t->glyph->pointCount);
}

// With a hint object, the flex just ended is drawn flat when its depth is below the flex height
// at this size: the six flex points give way to the end point.
void FlattenFlex(T1Class* t, int ppem, int32_t height)
{
    GlyphClass* g = t->glyph;
    const int p = g->pointCount;
    // Needs the point before the flex as well as its six points.
    if (p < 7)
        return;
    int64_t depth;
    // The flex runs from p - 7 to p - 1 and its middle joint is p - 4. Depth is measured when
    // start and end line up on one axis; a slanted flex is left as curves.
    if (g->origX[p - 7] == g->origX[p - 1])
        depth = g->origX[p - 1] - g->origX[p - 4];
    else if (g->origY[p - 7] == g->origY[p - 1])
        depth = g->origY[p - 1] - g->origY[p - 4];
    else
        return;
    // With a 1000-unit em this compares the depth in pixels with height / 100. At height 50 and 20
    // ppem the limit is 500, so a depth of 20 (400) is flattened and one of 30 (600) keeps its
    // curves.
    if (std::llabs(depth * ppem) < 10 * static_cast<int64_t>(height)) {
        // The end point is copied before the six points are dropped, because adding it again may
        // write over the place it came from.
        const int16_t x = g->origX[p - 1];
        const int16_t y = g->origY[p - 1];
        g->pointCount = static_cast<int16_t>(p - 6);
        glyph_AddPoint(g, x, y, 1);
    }
}

// Multiple-master blend: the top s x R operands are s bases followed by their deltas.
void Blend(T1Class* t, int s)
{
    const int r = t->weightCount;
    const int total = s * r;
    if (r < 1 || total > t->stackCount) {
        t->stackCount = 0; // too few operands: nothing to blend
        return;
    }
    // The operands are s bases followed by r - 1 deltas for each base. With s = 2 and r = 3 they
    // are b0 b1, then two deltas for b0 and two for b1, and b0 becomes b0 + d1 * weights[1] + d2 *
    // weights[2]. The first weight is not needed, as the bases already stand for that design.
    const int base = t->stackCount - total;
    int delta = base + s;
    for (int j = 0; j < s; ++j) {
        int32_t v = t->stack[base + j];
        for (int i = 1; i < r; ++i)
            v = Add(v, util_FixMul(t->stack[delta++], t->weights[i]));
        t->stack[base + j] = v;
    }
    // The results stay in the array just above the new top, where s pop operators uncover them in
    // order.
    t->stackCount = static_cast<int16_t>(base);
}

void DropOperands(T1Class* t, int32_t m)
{
    // m comes from the charstring: a negative count drops nothing and one that is too large
    // empties the stack. Dropped values stay in the array, so a later pop can bring them back.
    const int32_t left = static_cast<int32_t>(t->stackCount) - std::max<int32_t>(m, 0);
    t->stackCount = static_cast<int16_t>(std::max<int32_t>(left, 0));
}

void CallOtherSubr(T1Class* t, FFT1HintClass* hints, int ppem, int32_t x, int32_t y)
{
    if (t->stackCount < 2) {
        t->stackCount = 0;
        return;
    }
    // The top operand is the subroutine number and the one below it the number of arguments; the
    // arguments themselves lie beneath.
    const int32_t k = t->stack[t->stackCount - 1];
    const int32_t m = t->stack[t->stackCount - 2];
    t->stackCount = static_cast<int16_t>(t->stackCount - 2);
    switch (static_cast<T1OtherSubr>(k)) {
    case kFlexEnd:
        t->inFlex = 0;
        // Drops the end position, which x and y already hold, leaving the flex height as the first
        // operand.
        DropOperands(t, 2);
        if (hints && t->glyph->pointCount >= 7)
            FlattenFlex(t, ppem, Arg(t, 0));
        break;
    case kFlexStart:
        t->inFlex = 1;
        t->flexPointCount = 0;
        // The point where the flex begins is added first, since FlattenFlex measures from it.
        StartLine(t, x, y);
        break;
    case kFlexPoint:
        if (t->inFlex) {
            const int c = t->flexPointCount;
            // Call 0 marks the reference point and is not drawn. Calls 1 to 6 add two curves, with
            // on-curve points at 3 and 6.
            if (c >= 1 && c <= 6)
                Point(t, x, y, c == 3 || c == 6);
            ++t->flexPointCount;
        }
        break;
    case kHintReplace:
        // Stems declared from here on replace the earlier ones for the points that follow.
        // Dropping the argument leaves it above the top, so the usual pop and callsubr sequence
        // then runs the subroutine it names.
        if (hints)
            FFT1Hint_ReplaceStemsAt(hints, t->glyph->pointCount);
        DropOperands(t, m);
        break;
    case kCounterControl1:
    case kCounterControl2:
        t->stackCount = 0;
        break;
    case kBlend1:
    case kBlend2:
    case kBlend3:
    case kBlend4:
        // Numbers 14 to 17 blend 1 to 4 values; 18 breaks the pattern with 6 and has its own case.
        Blend(t, k - kBlend1 + 1);
        break;
    case kBlend6:
        Blend(t, 6);
        break;
    default:
        // An unknown subroutine acts as if it handed its arguments back: they are dropped and can
        // be popped again.
        DropOperands(t, m);
        break;
    }
    t->stackCount = static_cast<int16_t>(std::clamp<int>(t->stackCount, 0, kT1StackSize));
}

// Builds an accented character as a composite of two glyphs found by their standard codes. The
// components are run just for the side bearing and then deleted; the composite holds references to
// them, not their outlines.
void Seac(T1Class* t, int32_t x)
{
    const int32_t adx = Arg(t, 1);
    const int32_t ady = Arg(t, 2);
    const int32_t bchar = Arg(t, 3);
    const int32_t achar = Arg(t, 4);
    if (t->seacDepth > 0)
        return; // a component's own seac is not followed
    auto find = [t](int32_t code) {
        for (int i = 0; i < t->numGlyphs; ++i) {
            if (t->stdCode[i] == code)
                return i;
        }
        // The glyph count stands for "not found", so the callers compare the result against it.
        return static_cast<int>(t->numGlyphs);
    };
    const int accent = find(achar);
    const int base = find(bchar);
    GlyphClass* composite = t->glyph;
    int32_t a = 0;
    uint16_t aw;
    uint16_t ah;
    // Marks that a component is running, so that a seac inside it returns at once instead of
    // recursing.
    ++t->seacDepth;
    if (accent < t->numGlyphs) {
        Delete_GlyphClass(tsi_T1GetGlyphByIndex(t, accent, &aw, &ah, nullptr, 0));
        // Must be read before the base glyph runs, because that run sets the side bearing again.
        a = t->sbX;
    }
    if (base < t->numGlyphs) {
        Delete_GlyphClass(tsi_T1GetGlyphByIndex(t, base, &aw, &ah, nullptr, 0));
        a -= x;
    }
    --t->seacDepth;
    // Running the components replaces the current glyph, so the composite is put back before it is
    // filled in.
    t->glyph = composite;
    // A negative contour count marks the glyph as a composite, as in TrueType glyph data.
    composite->contourCount = -1;
    if (!composite->componentData) {
        composite->componentData = static_cast<int16_t*>(tsi_AllocMem(t->mem, 64 * 2));
        composite->componentWordMax = 64;
    }
    // Two groups of four words, each with a glyph index followed by an x and y offset. The base
    // stays at 0, 0. The accent is corrected for side bearings: adx 120, accent side bearing 30
    // and x 50 give 120 - (30 - 50) = 140.
    const int16_t words[8] = {0x27,
                              static_cast<int16_t>(base),
                              0,
                              0,
                              7,
                              static_cast<int16_t>(accent),
                              static_cast<int16_t>(adx - a),
                              static_cast<int16_t>(ady)};
    std::copy(words, words + 8, composite->componentData);
    composite->componentWords = 8;
}

} // namespace

// Runs length bytes at p and calls itself for subroutines. The operand stack, token budget, flex
// state and glyph live in t and are shared by all levels, while x and y are local and pass between
// levels through currentX and currentY. hints may be null, in which case stems and flex flattening
// are skipped.
void Type1BuildChar(T1Class* t, const uint8_t* p, int32_t length, int depth, FFT1HintClass* hints, int ppem)
{
    int32_t x = t->currentX;
    int32_t y = t->currentY;
    const uint8_t* end = p + std::max<int32_t>(length, 0);
    auto clear = [t] { t->stackCount = 0; };
    auto close = [t] {
        // Within a flex the move operators just position the next flex point, so they must not end
        // the contour.
        if (!t->inFlex)
            glyph_CloseContour(t->glyph);
    };
    // The budget is shared with nested calls, so it bounds the total work of a glyph and not just
    // one level.
    while (p < end && t->tokensLeft > 0) {
        --t->tokensLeft;
        const uint8_t v = *p++;
        if (v >= 32) {
            int32_t number;
            if (v <= 246) {
                // One byte covers -107 to 107: 139 is 0 and 246 is 107.
                number = v - 139;
            } else if (v <= 254) {
                if (p >= end)
                    break;
                const int32_t w = *p++;
                // Two bytes extend the range on both sides: 247 0 is 108 and 250 255 is 1131,
                // while 251 0 is -108 and 254 255 is -1131.
                number = v <= 250 ? (v - 247) * 256 + w + 108 : -(v - 251) * 256 - w - 108;
            } else {
                // A number cut off by the end of the data ends the run, as this break leaves the
                // loop.
                if (end - p < 4)
                    break;
                number = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 24) |
                                              (static_cast<uint32_t>(p[1]) << 16) |
                                              (static_cast<uint32_t>(p[2]) << 8) | p[3]);
                p += 4;
            }
            if (t->stackCount < kT1StackSize)
                t->stack[t->stackCount++] = number;
            continue;
        }
        switch (static_cast<T1Operator>(v)) {
        case kT1HStem:
            RecordStem(t, hints, false, Arg(t, 0), Arg(t, 1));
            clear();
            break;
        case kT1VStem:
            RecordStem(t, hints, true, Arg(t, 0), Arg(t, 1));
            clear();
            break;
        case kT1VMoveTo:
            y = Add(y, Arg(t, 0));
            clear();
            close();
            break;
        case kT1RLineTo:
        case kT1HLineTo:
        case kT1VLineTo: {
            // The three line operators share this code. The horizontal and vertical forms have one
            // operand, which goes to the axis they name, and the other delta is 0.
            const int32_t dx = v == kT1VLineTo ? 0 : Arg(t, 0);
            const int32_t dy = v == kT1RLineTo ? Arg(t, 1) : v == kT1VLineTo ? Arg(t, 0) : 0;
            // The start point is added before x and y move, since it is the old position.
            StartLine(t, x, y);
            x = Add(x, dx);
            y = Add(y, dy);
            Point(t, x, y, true);
            clear();
            break;
        }
        case kT1RRCurveTo: {
            const int32_t x1 = Add(x, Arg(t, 0)), y1 = Add(y, Arg(t, 1));
            const int32_t x2 = Add(x1, Arg(t, 2)), y2 = Add(y1, Arg(t, 3));
            Curve(t, &x, &y, x1, y1, x2, y2, Add(x2, Arg(t, 4)), Add(y2, Arg(t, 5)));
            clear();
            break;
        }
        case kT1ClosePath:
            glyph_CloseContour(t->glyph);
            clear();
            break;
        case kT1CallSubr: {
            if (t->stackCount < 1)
                break;
            // Takes the subroutine number off the top and leaves the other operands for the
            // subroutine to use.
            const int32_t n = t->stack[--t->stackCount];
            if (n < 0 || n >= t->numSubrs || !t->subrs[n] || depth >= kT1MaxSubrDepth)
                break;
            // The first lenIV bytes of a subroutine are not charstring code and are skipped. A
            // negative lenIV means there are none.
            const int32_t skip = std::max<int32_t>(t->lenIV, 0);
            const int32_t subrLength = t->subrLength[n] - skip;
            if (subrLength < 1)
                break;
            // The position must be handed over before the call and fetched after it, or drawing
            // would jump back to where it was before the subroutine.
            t->currentX = x;
            t->currentY = y;
            Type1BuildChar(t, t->subrs[n] + skip, subrLength, depth + 1, hints, ppem);
            x = t->currentX;
            y = t->currentY;
            break;
        }
        case kT1Return:
            t->currentX = x;
            t->currentY = y;
            return;
        case kT1Escape: {
            if (p >= end)
                break;
            const uint8_t e = *p++;
            switch (static_cast<T1EscapeOperator>(e)) {
            case kT1DotSection:
                clear();
                break;
            case kT1VStem3:
            case kT1HStem3:
                // Three stems, given as edge and width pairs in operands 0 to 5.
                for (int i = 0; i < 6; i += 2)
                    RecordStem(t, hints, e == kT1VStem3, Arg(t, i), Arg(t, i + 1));
                clear();
                break;
            case kT1Seac:
                Seac(t, x);
                clear();
                break;
            case kT1Sbw:
                t->sbX = Arg(t, 0);
                t->sbY = Arg(t, 1);
                t->advanceX = Arg(t, 2);
                t->advanceY = Arg(t, 3);
                // Drawing starts at the side bearing point, so later relative moves build on it.
                x = t->sbX;
                y = t->sbY;
                clear();
                break;
            case kT1Div:
                if (t->stackCount >= 2) {
                    const int64_t a = t->stack[t->stackCount - 2];
                    const int64_t b = t->stack[t->stackCount - 1];
                    // Integer division truncates toward zero, so 7 / 2 gives 3. In 64 bits
                    // INT32_MIN / -1 does not overflow, and the clamp brings it back to INT32_MAX.
                    const int64_t q = b == 0 ? 0 : std::clamp<int64_t>(a / b, INT32_MIN, INT32_MAX);
                    t->stack[t->stackCount - 2] = static_cast<int32_t>(q);
                }
                t->stackCount = static_cast<int16_t>(std::max(t->stackCount - 1, 0));
                break;
            case kT1CallOtherSubr:
                CallOtherSubr(t, hints, ppem, x, y);
                break;
            case kT1Pop: // the value an other-subroutine left above the top
                if (t->stackCount < kT1StackSize)
                    ++t->stackCount;
                break;
            case kT1SetCurrentPoint:
                // The operands are ignored, because x and y have already followed the flex moves
                // to the same place.
                StartLine(t, x, y);
                clear();
                break;
            default:
                break;
            }
            break;
        }
        case kT1Hsbw:
            t->sbX = Arg(t, 0);
            t->sbY = 0;
            t->advanceX = Arg(t, 1);
            t->advanceY = 0;
            x = t->sbX;
            y = 0;
            clear();
            break;
        case kT1EndChar:
            // Clears the operands without leaving the loop; the run goes on until the bytes or the
            // budget are used up.
            clear();
            break;
        case kT1RMoveTo:
            x = Add(x, Arg(t, 0));
            y = Add(y, Arg(t, 1));
            clear();
            close();
            break;
        case kT1HMoveTo:
            x = Add(x, Arg(t, 0));
            clear();
            close();
            break;
        case kT1VHCurveTo: {
            // Leaves vertically and arrives horizontally, so four operands are enough: dy1, dx2,
            // dy2, dx3. The first control point keeps x and the end point shares its y with the
            // second control point.
            const int32_t y1 = Add(y, Arg(t, 0));
            const int32_t x2 = Add(x, Arg(t, 1)), y2 = Add(y1, Arg(t, 2));
            Curve(t, &x, &y, x, y1, x2, y2, Add(x2, Arg(t, 3)), y2);
            clear();
            break;
        }
        case kT1HVCurveTo: {
            // The mirror case: leaves horizontally with dx1 and arrives vertically with dy3, so
            // the end point shares its x with the second control point.
            const int32_t x1 = Add(x, Arg(t, 0));
            const int32_t x2 = Add(x1, Arg(t, 1)), y2 = Add(y, Arg(t, 2));
            Curve(t, &x, &y, x1, y, x2, y2, x2, Add(y2, Arg(t, 3)));
            clear();
            break;
        }
        default:
            break;
        }
    }
    // Covers runs that end without a return operator, so that the caller still gets the final
    // position.
    t->currentX = x;
    t->currentY = y;
}

} // namespace Fontara
