// The Type 2 charstring interpreter: runs a CFF glyph's charstring (and its subroutines) from the
// stream into the reader's current glyph. Stems and hint masks are only counted and stepped over.
// A bad charstring never stops it: the operand stack holds kCFFMaxOperands entries (numbers
// beyond are dropped), operators that lack operands find 0 or do nothing, every transient-array
// and registry access is checked against its array, division by 0 and square roots of values not
// above 0 give defined results, calls outside the subroutine INDEX or deeper than kT2MaxSubrDepth
// are skipped, and a glyph runs at most kT2MaxBytesPerGlyph bytes in all.

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "Fontara/CFFClass.h"

namespace Fontara {

namespace {

// The one-byte operators (bytes 0 to 31 that are not operands).
enum T2Operator : uint8_t {
    kHStem = 1,
    kVStem = 3,
    kVMoveTo = 4,
    kRLineTo = 5,
    kHLineTo = 6,
    kVLineTo = 7,
    kRRCurveTo = 8,
    kCallSubr = 10,
    kReturn = 11,
    kEscape = 12, // the next byte is a two-byte operator (T2EscapeOperator)
    kEndChar = 14,
    kBlend = 16,
    kHStemHM = 18,
    // The mask bytes sit in the stream right after the operator, so Run must know the stem count
    // before it can step over them.
    kHintMask = 19,
    kCntrMask = 20,
    kRMoveTo = 21,
    kHMoveTo = 22,
    kVStemHM = 23,
    kRCurveLine = 24,
    kRLineCurve = 25,
    kVVCurveTo = 26,
    kHHCurveTo = 27,
    kShortInt = 28, // a 16-bit operand follows
    kCallGSubr = 29,
    kVHCurveTo = 30,
    kHVCurveTo = 31,
};

// The two-byte operators: the byte after kEscape.
enum T2EscapeOperator : uint8_t {
    kDotSection = 0,
    kAnd = 3,
    kOr = 4,
    kNot = 5,
    kStore = 8,
    kAbs = 9,
    kAdd = 10,
    kSub = 11,
    kDiv = 12,
    kLoad = 13,
    kNeg = 14,
    kEq = 15,
    kDrop = 18,
    kPut = 20,
    kGet = 21,
    kIfElse = 22,
    kRandom = 23,
    kMul = 24,
    kSqrt = 26,
    kDup = 27,
    kExch = 28,
    kIndex = 29,
    kRoll = 30,
    kHFlex = 34,
    kFlex = 35,
    kHFlex1 = 36,
    kFlex1 = 37,
};

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Used for arithmetic results on the stack: a sum past the 32-bit range sticks at the limit, so
// 0x7FFFFFFF plus 0x10000 stays 0x7FFFFFFF instead of changing sign.
int32_t Saturate(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, kMin, kMax));
}

// Keeps the low 32 bits, so a position that runs off the range comes round at the other end:
// 0x7FFFFFFF + 1 becomes the smallest value. Going through unsigned types avoids signed overflow,
// which is undefined.
int32_t Wrap(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// The shift rounds towards minus infinity, not towards zero: 1.5 gives 1 and -0.5 gives -1.
int32_t IntPart(Fix16Dot16 v)
{
    return v >> 16;
}

// One instance runs one charstring level. Only left belongs to the level; the operand stack, pen
// position, stem count and byte budget live in the CFFClass, so a subroutine works on its caller's
// operands and leaves its results there.
struct Interp {
    CFFClass* t;
    InputStream* in;
    int32_t left; // bytes of this level still to run

    // Counts from the bottom of the stack. Negative indexes are allowed and read 0, which FlexBase
    // relies on when the stack is too short.
    Fix16Dot16 Arg(int i) const { return i >= 0 && i < t->stackCount ? t->stack[i] : 0; }

    // left ends this level, while opsLeft is a byte budget that all levels of the glyph share, so
    // subroutines that call each other still come to an end. A multi-byte number may take opsLeft
    // below 0, hence the test for above 0.
    bool More() const { return left > 0 && t->opsLeft > 0; }

    // The next byte of this level; a number or mask cut by the charstring's end reads 0 there.
    uint8_t Byte()
    {
        if (left <= 0)
            return 0;
        // Both counts drop together with the read, so left keeps matching the stream position of
        // this level.
        --left;
        --t->opsLeft;
        return ReadUnsignedByte(in);
    }

    // On a full stack the new value is lost and the older ones stay, so operators that index from
    // the bottom still find their first operands.
    void Push(Fix16Dot16 v)
    {
        if (t->stackCount < kCFFMaxOperands)
            t->stack[t->stackCount++] = v;
    }

    // Resets the count alone; the old values stay in the array.
    void Clear() { t->stackCount = 0; }

    void Pop(int n) { t->stackCount = std::max(0, t->stackCount - n); }

    // Takes the width off the bottom of the stack when the operator carries one.
    void Width(bool carries)
    {
        // The width is taken once per glyph. Each operator passes its own test for a surplus
        // operand, as the charstring has no other mark for it.
        if (!t->widthSeen && carries && t->stackCount > 0) {
            const int32_t nominal = t->privateDict ? t->privateDict->nominalWidthX : 0;
            // The operand is a difference from the nominal width: with nominalWidthX 500 and an
            // operand of -20 the advance is 480. Without a private dictionary the operand itself
            // is the advance.
            t->advanceX = Wrap(int64_t{nominal} + IntPart(t->stack[0]));
            // Moves the remaining operands down one place, so that callers can read theirs from
            // index 0 whether or not a width was there.
            std::copy(t->stack + 1, t->stack + t->stackCount, t->stack);
            --t->stackCount;
            t->widthSeen = 1;
        }
        // Set even when no width was found, because the hint mask operators accept a width only
        // while this flag is clear.
        t->stackClearSeen = 1;
    }

    void Add(int16_t x, int16_t y, bool on) { glyph_AddPoint(t->glyph, x, y, on ? 1 : 0); }

    // Each drawing operator calls this before its first point, also when a contour is already
    // open. A moveto alone therefore opens no contour.
    void Start()
    {
        t->contourOpen = 1;
        glyph_StartLine(t->glyph, static_cast<int16_t>(IntPart(t->currentX)),
                        static_cast<int16_t>(IntPart(t->currentY)));
    }

    // The pen keeps its fraction, so small steps add up correctly: two moves of 0.5 advance it by
    // 1. Fractions are dropped only when a point is handed to the glyph.
    void Move(Fix16Dot16 dx, Fix16Dot16 dy)
    {
        t->currentX = Wrap(int64_t{t->currentX} + dx);
        t->currentY = Wrap(int64_t{t->currentY} + dy);
    }

    // Turns a relative step into an absolute point. The glyph stores whole units, so a pen at
    // 10.75 gives 10 and one at -0.25 gives -1.
    void Point(Fix16Dot16 dx, Fix16Dot16 dy, bool on)
    {
        Move(dx, dy);
        Add(static_cast<int16_t>(IntPart(t->currentX)), static_cast<int16_t>(IntPart(t->currentY)), on);
    }

    // A cubic curve: two off-curve control points, then the on-curve end. Each pair is relative to
    // the point before it, so the three calls must stay in this order.
    void Curve(Fix16Dot16 dx1, Fix16Dot16 dy1, Fix16Dot16 dx2, Fix16Dot16 dy2, Fix16Dot16 dx3, Fix16Dot16 dy3)
    {
        Point(dx1, dy1, false);
        Point(dx2, dy2, false);
        Point(dx3, dy3, true);
    }

    // The open contour is closed before the pen moves. The arguments are copies, so clearing the
    // stack at the end cannot disturb them.
    void MoveTo(Fix16Dot16 dx, Fix16Dot16 dy)
    {
        if (t->contourOpen) {
            glyph_CloseContour(t->glyph);
            t->contourOpen = 0;
        }
        Move(dx, dy);
        Clear();
    }

    // The direction flips with each operand: 10 20 -10 starting horizontally draws steps of (10,
    // 0), (0, 20) and (-10, 0).
    void Lines(bool horizontal)
    {
        Start();
        for (int i = 0; i < t->stackCount; ++i, horizontal = !horizontal)
            Point(horizontal ? t->stack[i] : 0, horizontal ? 0 : t->stack[i], true);
        Clear();
    }

    // hvcurveto (horizontal first) and vhcurveto.
    void AlternatingCurves(bool horizontal)
    {
        Start();
        const int n = t->stackCount;
        // Each curve takes four operands and starts along the axis on which the previous one
        // ended.
        for (int i = 0; n - i >= 4; i += 4, horizontal = !horizontal) {
            // A fifth operand in the last group bends the final end point off its axis. With 9
            // operands the first curve sees 9 left and uses 0; the second sees 5 left and takes
            // Arg(8).
            const Fix16Dot16 last = n - i == 5 ? Arg(i + 4) : 0;
            if (horizontal)
                Curve(Arg(i), 0, Arg(i + 1), Arg(i + 2), last, Arg(i + 3));
            else
                Curve(0, Arg(i), Arg(i + 1), Arg(i + 2), Arg(i + 3), last);
        }
        Clear();
    }

    // hhcurveto (horizontal ends) and vvcurveto.
    void AlignedCurves(bool horizontal)
    {
        Start();
        const int n = t->stackCount;
        int i = 0;
        // An odd count means that one extra operand comes first: the first curve's starting step
        // across the main direction. With 9 operands Arg(0) is that step and the curves use 1 to 4
        // and 5 to 8; the loop then resets it to 0.
        Fix16Dot16 first = 0;
        if (n % 2 == 1)
            first = Arg(i++);
        for (; n - i >= 4; i += 4, first = 0) {
            if (horizontal)
                Curve(Arg(i), first, Arg(i + 1), Arg(i + 2), Arg(i + 3), 0);
            else
                Curve(first, Arg(i), Arg(i + 1), Arg(i + 2), 0, Arg(i + 3));
        }
        Clear();
    }

    // The bottom of a flex operator's n operands (missing ones read 0), taken off the stack.
    int FlexBase(int n, Fix16Dot16* v)
    {
        // Negative when operands are missing, in which case the first ones read 0: with 5 of 7
        // present base is -2, so v[0] and v[1] are 0 and v[2] is the bottom of the stack.
        const int base = t->stackCount - n;
        for (int i = 0; i < n; ++i)
            v[i] = Arg(base + i);
        Pop(n);
        Start();
        return base;
    }

    // Each form draws two curves, whatever the size of the glyph. For kFlex the thirteenth
    // operand, the flex depth, is taken off the stack but has no effect.
    void Flex(int op)
    {
        Fix16Dot16 v[13];
        switch (static_cast<T2EscapeOperator>(op)) {
        case kHFlex:
            FlexBase(7, v);
            Curve(v[0], 0, v[1], v[2], v[3], 0);
            // The second curve undoes the first one's rise, so the flex ends at its starting
            // height: a v[2] of 5 goes up 5 and then down 5.
            Curve(v[4], 0, v[5], Wrap(-int64_t{v[2]}), v[6], 0);
            break;
        case kFlex:
            FlexBase(13, v);
            Curve(v[0], v[1], v[2], v[3], v[4], v[5]);
            Curve(v[6], v[7], v[8], v[9], v[10], v[11]);
            break;
        case kHFlex1:
            FlexBase(9, v);
            Curve(v[0], v[1], v[2], v[3], v[4], 0);
            // The last step is minus the sum of the three vertical steps before it, which brings
            // the end back to the starting height.
            Curve(v[5], 0, v[6], v[7], v[8], Wrap(-(int64_t{v[1]} + v[3] + v[7])));
            break;
        default: { // flex1
            FlexBase(11, v);
            // Sums of the first five steps, in 64 bits since five 32-bit values can pass the
            // 32-bit range.
            const int64_t dx = int64_t{v[0]} + v[2] + v[4] + v[6] + v[8];
            const int64_t dy = int64_t{v[1]} + v[3] + v[5] + v[7] + v[9];
            Curve(v[0], v[1], v[2], v[3], v[4], v[5]);
            // The single last operand runs along the larger of the two sums, and the other axis
            // returns to its start. With dx 100 and dy 8 the last step is (v[10], -8); equal sums
            // take the vertical case.
            if (std::llabs(dx) > std::llabs(dy))
                Curve(v[6], v[7], v[8], v[9], v[10], Wrap(-dy));
            else
                Curve(v[6], v[7], v[8], v[9], Wrap(-dx), v[10]);
            break;
        }
        }
    }

    void Call(CFFIndexClass* index, int32_t bias, int depth)
    {
        if (t->stackCount == 0)
            return;
        // The operand comes off the stack even when the call is then skipped. Numbers are stored
        // less the bias: with a bias of 107, operand -107 calls subroutine 0.
        const int64_t number = int64_t{IntPart(t->stack[--t->stackCount])} + bias;
        if (!index || number < 0 || number >= index->count || depth >= kT2MaxSubrDepth)
            return;
        const auto n = static_cast<int32_t>(number);
        // An entry ends where the next begins, so entry n needs offsets n and n + 1. An empty or
        // reversed entry is skipped below.
        const auto length = static_cast<int32_t>(index->offsets[n + 1] - index->offsets[n]);
        if (length <= 0)
            return;
        // Caller and subroutine read the same stream, so the position is saved here and restored
        // afterwards; otherwise the caller would go on with the bytes that follow the subroutine.
        const uint32_t back = Tell_InputStream(in);
        Seek_InputStream(in, static_cast<uint32_t>(index->base + index->offsets[n]));
        Type2BuildChar(t, in, length, depth + 1);
        Seek_InputStream(in, back);
    }

    void Blend()
    {
        if (t->stackCount == 0)
            return;
        const int32_t n = IntPart(t->stack[--t->stackCount]);
        const CFFTopDict& d = t->topDict;
        const int32_t masters = d.numMasters;
        if (masters < 2 || n <= 0)
            return;
        // Worked out in 64 bits so that a huge n cannot wrap round and pass the test below.
        const int64_t operands = int64_t{n} * masters;
        if (operands > t->stackCount)
            return; // too few operands: the count alone is taken off
        // The operands are n values of the first master, then masters - 1 deltas for each value.
        // With two masters, weights[1] at 0.5 and operands 100 200 10 20, the results are 105 and
        // 210.
        const int base = t->stackCount - static_cast<int>(operands);
        for (int i = 0; i < n; ++i) {
            int64_t v = t->stack[base + i];
            for (int m = 1; m < masters; ++m) {
                // The loop starts at master 1 because the first master's value counts in full;
                // weights the font does not supply count as 0.
                const Fix16Dot16 w = m < d.weightCount ? d.weights[m] : 0;
                v += util_FixMul(w, t->stack[base + n + i * (masters - 1) + (m - 1)]);
            }
            // Results go over the first masters' values, which lie below the deltas, so no delta
            // is overwritten before it is read.
            t->stack[base + i] = Saturate(v);
        }
        t->stackCount = base + n;
    }

    Fix16Dot16 Sqrt(Fix16Dot16 v)
    {
        if (v <= 0)
            return 0;
        // Newton's method starting from v itself: 4 goes to 2.5, about 2.05, and then to 2. A
        // large start roughly halves each time, and 11 steps bring even 32767 close to 181.02.
        Fix16Dot16 m = v;
        for (int i = 0; i < 11 && m > 0; ++i) {
            const auto next = static_cast<Fix16Dot16>((int64_t{m} + util_FixDiv(v, m) + 1) >> 1);
            if (next == m)
                break;
            m = next;
        }
        return m;
    }

    void Random()
    {
        // The seed stays in the CFFClass, so successive calls differ while the same start gives
        // the same sequence.
        t->randomSeed = static_cast<uint16_t>(t->randomSeed * 58653u + 13849u);
        const uint32_t mix = static_cast<uint32_t>(util_FixMul(t->stack[0], t->stack[1])) ^
                             (static_cast<uint32_t>(t->stackCount) << 10) ^
                             static_cast<uint32_t>(util_FixMul(t->stack[2], t->stack[3])) ^
                             static_cast<uint32_t>(t->stack[4]) ^ t->randomSeed;
        // The low 16 bits plus 1 give a result from 1/65536 to exactly 1.0, so it is above 0.
        Push(static_cast<Fix16Dot16>(1 + (~mix & 0xFFFF)));
    }

    void Escape(int op)
    {
        Fix16Dot16* s = t->stack;
        // The count on entry. Pop changes stackCount but not n, so s[n - 1] still means the former
        // top in the lines after a Pop.
        const int n = t->stackCount;
        CFFTopDict& d = t->topDict;
        auto has = [&](int k) { return n >= k; };
        // Also false when the font has no transient array, so such a font reads 0 and ignores
        // writes.
        auto transient = [&](int32_t i) { return d.transient && i >= 0 && i < d.transientCount; };
        switch (static_cast<T2EscapeOperator>(op)) {
        case kDotSection:
            Clear();
            break;
        case kAnd:
            if (has(2)) {
                s[n - 2] = s[n - 1] != 0 && s[n - 2] != 0 ? kFixOne : 0;
                Pop(1);
            }
            break;
        case kOr:
            if (has(2)) {
                s[n - 2] = s[n - 1] != 0 || s[n - 2] != 0 ? kFixOne : 0;
                Pop(1);
            }
            break;
        case kNot:
            if (has(1))
                s[n - 1] = s[n - 1] == 0 ? kFixOne : 0;
            break;
        case kStore:
            if (has(4)) {
                const int32_t reg = IntPart(s[n - 4]);
                const int32_t idx = IntPart(s[n - 3]);
                const int32_t j = IntPart(s[n - 2]);
                const int32_t count = IntPart(s[n - 1]);
                if (reg >= 0 && reg < 3) {
                    // Bounding k by the registry size stops a huge count from looping for long.
                    // Each pair of places is checked by itself, so the valid part of a range is
                    // copied and the rest left out.
                    for (int32_t k = 0; k < count && k < kCFFRegistrySize; ++k) {
                        if (idx + k >= 0 && idx + k < kCFFRegistrySize && transient(j + k))
                            d.registry[reg][idx + k] = d.transient[j + k];
                    }
                }
                Pop(4);
            }
            break;
        case kAbs:
            if (has(1))
                s[n - 1] = Saturate(std::llabs(int64_t{s[n - 1]}));
            break;
        case kAdd:
            if (has(2)) {
                s[n - 2] = Saturate(int64_t{s[n - 2]} + s[n - 1]);
                Pop(1);
            }
            break;
        case kSub:
            if (has(2)) {
                s[n - 2] = Saturate(int64_t{s[n - 2]} - s[n - 1]);
                Pop(1);
            }
            break;
        case kDiv:
            if (has(2)) {
                s[n - 2] = s[n - 1] == 0 ? 0 : util_FixDiv(s[n - 2], s[n - 1]);
                Pop(1);
            }
            break;
        case kLoad:
            if (has(3)) {
                const int32_t reg = IntPart(s[n - 3]);
                const int32_t j = IntPart(s[n - 2]);
                const int32_t count = IntPart(s[n - 1]);
                if (reg >= 0 && reg < 3) {
                    // The registry is read from its first entry on, while the transient array is
                    // filled from j.
                    for (int32_t k = 0; k < count && k < kCFFRegistrySize; ++k) {
                        if (transient(j + k))
                            d.transient[j + k] = d.registry[reg][k];
                    }
                }
                Pop(3);
            }
            break;
        case kNeg:
            if (has(1))
                s[n - 1] = Saturate(-int64_t{s[n - 1]});
            break;
        case kEq:
            if (has(2)) {
                s[n - 2] = s[n - 1] == s[n - 2] ? kFixOne : 0;
                Pop(1);
            }
            break;
        case kDrop:
            Pop(1);
            break;
        case kPut:
            if (has(2)) {
                if (transient(IntPart(s[n - 1])))
                    d.transient[IntPart(s[n - 1])] = s[n - 2];
                Pop(2);
            }
            break;
        case kGet:
            if (has(1))
                s[n - 1] = transient(IntPart(s[n - 1])) ? d.transient[IntPart(s[n - 1])] : 0;
            break;
        case kIfElse:
            if (has(4)) {
                // Operands are two results and two values to compare: 10 20 1 2 leaves 10, because
                // 1 <= 2.
                s[n - 4] = s[n - 2] <= s[n - 1] ? s[n - 4] : s[n - 3];
                Pop(3);
            }
            break;
        case kRandom:
            Random();
            break;
        case kMul:
            if (has(2)) {
                s[n - 2] = util_FixMul(s[n - 2], s[n - 1]);
                Pop(1);
            }
            break;
        case kSqrt:
            if (has(1))
                s[n - 1] = Sqrt(s[n - 1]);
            break;
        case kDup:
            if (has(1))
                Push(s[n - 1]);
            break;
        case kExch:
            if (has(2))
                std::swap(s[n - 1], s[n - 2]);
            break;
        case kIndex:
            if (has(1)) {
                const int32_t i = std::max(0, IntPart(s[n - 1]));
                // Index 0 is the value just under the index operand. For a b c 1, n is 4 and at is
                // 1, giving b; an index deeper than the stack gives the bottom entry.
                const int64_t at = int64_t{n} - 2 - i;
                s[n - 1] = s[std::max<int64_t>(at, 0)];
            }
            break;
        case kRoll:
            if (has(2)) {
                // The two control operands are not part of the roll, so at most n - 2 values can
                // take part.
                const int32_t count = std::clamp(IntPart(s[n - 2]), 0, n - 2);
                const int32_t shift = IntPart(s[n - 1]);
                Pop(2);
                if (count > 0) {
                    // Brings negative shifts into 0 to count - 1: a shift of -1 over 3 values
                    // becomes 2. A positive shift moves values towards the top, so a b c rolled by
                    // 1 becomes c a b.
                    const int32_t j = ((shift % count) + count) % count;
                    Fix16Dot16* top = s + (n - 2 - count);
                    std::rotate(top, top + (count - j), top + count);
                }
            }
            break;
        case kHFlex:
        case kFlex:
        case kHFlex1:
        case kFlex1:
            Flex(op);
            break;
        default:
            break;
        }
    }

    void Run(int depth)
    {
        while (More()) {
            const uint8_t v = Byte();
            if (v >= 32) {
                // One byte holds -107 to 107, with 139 as 0.
                if (v <= 246) {
                    Push((v - 139) * kFixOne);
                } else if (v <= 250) {
                    // Two bytes hold 108 to 1131: 247 0 is 108 and 250 255 is 1131. The next range
                    // mirrors this for the negative numbers.
                    Push(((v - 247) * 256 + Byte() + 108) * kFixOne);
                } else if (v <= 254) {
                    Push((-(v - 251) * 256 - Byte() - 108) * kFixOne);
                } else {
                    // Four bytes that are already 16.16, so they are not multiplied by kFixOne: 00
                    // 01 80 00 is 1.5.
                    uint32_t x = 0;
                    for (int i = 0; i < 4; ++i)
                        x = (x << 8) | Byte();
                    Push(static_cast<Fix16Dot16>(x));
                }
                continue;
            }
            switch (static_cast<T2Operator>(v)) {
            case kShortInt: {
                // Read in two statements because C++ does not fix the order in which two calls
                // within one expression run.
                const int hi = Byte();
                const int lo = Byte();
                Push(static_cast<int16_t>((hi << 8) | lo) * kFixOne);
                break;
            }
            case kHStem:
            case kVStem:
            case kHStemHM:
            case kVStemHM:
                // Stems come as pairs, so an odd count means a width: 5 operands give a width and
                // two stems.
                Width(t->stackCount % 2 == 1);
                t->stemCount += t->stackCount / 2;
                Clear();
                break;
            case kHintMask:
            case kCntrMask: {
                Width(!t->stackClearSeen && t->stackCount % 2 == 1);
                // Operands still on the stack here are stems given without a stem operator. They
                // must be counted before the mask is stepped over.
                t->stemCount += (t->stackCount + 1) / 2;
                // The mask has one bit per stem, rounded up to whole bytes: 9 stems take 2. A
                // wrong count would run mask bytes as operators.
                for (int32_t k = (t->stemCount + 7) / 8; k > 0 && More(); --k)
                    Byte();
                Clear();
                break;
            }
            case kVMoveTo:
                Width(t->stackCount > 1);
                MoveTo(0, Arg(0));
                break;
            case kRMoveTo:
                Width(t->stackCount > 2);
                MoveTo(Arg(0), Arg(1));
                break;
            case kHMoveTo:
                Width(t->stackCount > 1);
                MoveTo(Arg(0), 0);
                break;
            case kRLineTo:
                Start();
                for (int i = 0; i + 1 < t->stackCount; i += 2)
                    Point(t->stack[i], t->stack[i + 1], true);
                Clear();
                break;
            case kHLineTo:
                Lines(true);
                break;
            case kVLineTo:
                Lines(false);
                break;
            case kRRCurveTo:
                Start();
                for (int i = 0; i + 6 <= t->stackCount; i += 6)
                    Curve(Arg(i), Arg(i + 1), Arg(i + 2), Arg(i + 3), Arg(i + 4), Arg(i + 5));
                Clear();
                break;
            case kRCurveLine: {
                Start();
                int i = 0;
                // Stops while two operands remain for the closing line: 14 operands give two
                // curves and then a line.
                for (; t->stackCount - i >= 8; i += 6)
                    Curve(Arg(i), Arg(i + 1), Arg(i + 2), Arg(i + 3), Arg(i + 4), Arg(i + 5));
                if (t->stackCount - i >= 2)
                    Point(Arg(i), Arg(i + 1), true);
                Clear();
                break;
            }
            case kRLineCurve: {
                Start();
                int i = 0;
                // Keeps six operands for the closing curve: 10 give two lines and then a curve.
                for (; t->stackCount - i > 6; i += 2)
                    Point(Arg(i), Arg(i + 1), true);
                if (t->stackCount - i >= 6)
                    Curve(Arg(i), Arg(i + 1), Arg(i + 2), Arg(i + 3), Arg(i + 4), Arg(i + 5));
                Clear();
                break;
            }
            case kVVCurveTo:
                AlignedCurves(false);
                break;
            case kHHCurveTo:
                AlignedCurves(true);
                break;
            case kVHCurveTo:
                AlternatingCurves(false);
                break;
            case kHVCurveTo:
                AlternatingCurves(true);
                break;
            case kCallSubr:
                Call(t->localSubrIndex, t->localBias, depth);
                break;
            case kCallGSubr:
                Call(t->globalSubrIndex, t->globalBias, depth);
                break;
            case kReturn:
                // Leaves this level at once; Call puts the stream back, so unread bytes of the
                // subroutine do no harm.
                return;
            case kEndChar:
                // Any operand here counts as the width, which is how a blank glyph gets one: 30
                // endchar with a nominal width of 500 gives 530.
                Width(t->stackCount > 0);
                Clear();
                break;
            case kBlend:
                Blend();
                break;
            case kEscape:
                // Without this test a charstring that ends on the escape byte would read 0 as the
                // second byte, which is dotsection, and clear the stack.
                if (More())
                    Escape(Byte());
                break;
            default:
                break; // reserved operators keep the stack
            }
        }
    }
};

} // namespace

// Runs length bytes from the stream's present position, so the caller must seek first. Nothing in
// t is reset: stack, flags and byte budget must be set up before the outermost call, and
// subroutine calls depend on their being carried over.
void Type2BuildChar(CFFClass* t, InputStream* in, int32_t length, int depth)
{
    Interp run{t, in, length};
    run.Run(depth);
}

} // namespace Fontara
