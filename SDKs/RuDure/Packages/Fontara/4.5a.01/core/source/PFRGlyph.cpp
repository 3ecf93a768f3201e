// Glyph programs of portable font resources: simple glyphs (controlled coordinates, then outline
// records; whole bytes in version 0, nibbles in version 1) and compound glyphs (components placed
// with a scale and an offset), decoded into cubic outlines through the font's matrix. With a hint
// record, each simple glyph's controlled coordinates (as stem edges), extra stems and strokes are
// recorded into it, keyed by the outline points before the glyph's own.
#include <algorithm>
#include <cstring>

#include "ErrorExit.h"
#include "Fontara/PFRClass.h"
#include "Fontara/T1Class.h"
#include "Fontara/T1Hint.h"

namespace Fontara {

namespace {

// An entry packs the formats of a curve's three points, four bits apiece with the first point
// lowest. 0x451 reads the first point's x, then both axes of the second, then the last point's y,
// all as nibble deltas; axes with format 0 take their preset.
constexpr uint16_t kHvCurve2[16] = {0x451, 0x452, 0x461, 0x462, 0x491, 0x492, 0x4A1, 0x4A2,
                                    0x851, 0x852, 0x861, 0x862, 0x891, 0x892, 0x8A1, 0x8A2};
// The mirror of the table above with the axes exchanged: 0x154 moves the first point in y and the
// last in x.
constexpr uint16_t kVhCurve2[16] = {0x154, 0x158, 0x164, 0x168, 0x194, 0x198, 0x1A4, 0x1A8,
                                    0x254, 0x258, 0x264, 0x268, 0x294, 0x298, 0x2A4, 0x2A8};
// General curves may move both axes at any point. 0xFFF gives all six values the long form, while
// 0x2AA leaves the end point's y at its preset.
constexpr uint16_t kGeneralCurve2[16] = {0xFFF, 0x3AA, 0xCAA, 0xAA3, 0xAAC, 0xAAA, 0x2AA, 0x8AA,
                                         0xAA2, 0xAA8, 0x0AA, 0x555, 0x155, 0x455, 0x551, 0x554};
constexpr uint16_t kGeneralCurve3a[8] = {0x1, 0x2, 0x4, 0x5, 0x6, 0x8, 0x9, 0xA};
constexpr uint16_t kGeneralCurve3b[4] = {0x5, 0x6, 0x9, 0xA};

// A read position in a program, by nibbles: reads past the end give zeros and set over, so a
// program never makes the decoder read outside its bytes.
struct Cursor {
    const uint8_t* p;
    int32_t size;
    // Index of the byte holding the next nibble; it advances once the low half is taken, or after
    // a whole-byte read.
    int32_t at = 0;
    bool low = false;
    // Stays set once raised, so loops can test it after a whole record instead of after each read.
    bool over = false;

    uint32_t Nibble()
    {
        if (at >= size) {
            over = true;
            return 0;
        }
        uint32_t v;
        if (low) {
            v = p[at++] & 15;
            low = false;
        } else {
            v = p[at] >> 4;
            low = true;
        }
        return v;
    }
    uint32_t U8()
    {
        if (low)
            return (Nibble() << 4) | Nibble();
        if (at >= size) {
            over = true;
            return 0;
        }
        return p[at++];
    }
    // The most significant byte comes first. Bytes missing at the end count as zeros, so a cut-off
    // value still comes back and the caller has to look at over.
    uint32_t U(int bytes)
    {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | U8();
        return v;
    }
    int32_t S8() { return static_cast<int8_t>(U8()); }
    int32_t S16() { return static_cast<int16_t>(U(2)); }
    // Drops an unread low nibble, so that byte-wise data after a nibble section starts on a whole
    // byte.
    void Align()
    {
        if (low) {
            low = false;
            ++at;
        }
    }
    // Version 1 outline records run until the cursor has passed the last byte or stands on its
    // low nibble.
    bool Done() const { return over || at >= size || (at == size - 1 && low); }
    void SkipItems()
    {
        const uint32_t count = U8();
        for (uint32_t i = 0; i < count && !over; ++i) {
            // The length counts the data alone, not itself or the type byte read after it, so an
            // item takes bytes + 2 in all.
            const uint32_t bytes = U8();
            U8();
            for (uint32_t k = 0; k < bytes; ++k)
                U8();
        }
    }
};

// Keeps the low 16 bits as a signed value: 40000 becomes -25536.
int32_t Wrap16(int32_t v)
{
    return static_cast<int16_t>(static_cast<uint16_t>(v));
}

// State for one simple glyph. Simple builds a fresh one per program, so a component starts at (0,
// 0) with its own controlled lists, and only the matrix, the glyph and the open-contour flag are
// shared through t.
struct Decoder {
    PFRClass* t;
    Cursor c;
    int32_t xs[kPFRMaxControlled];
    int32_t ys[kPFRMaxControlled];
    int32_t nx = 0, ny = 0;
    int32_t cur[2] = {0, 0}; // the current point, x and y
    // The coordinate before cur on each axis. It gives the direction of travel for ControlledNear
    // and the control point that a general curve mirrors.
    int32_t prev[2] = {0, 0};

    const int32_t* List(int axis) const { return axis ? ys : xs; }
    int32_t Count(int axis) const { return axis ? ny : nx; }
    int32_t Controlled(int axis, uint32_t index, int32_t fallback) const
    {
        return static_cast<int32_t>(index) < Count(axis) ? List(axis)[index] : fallback;
    }

    // The old value moves to prev even when v equals it, so setting an axis to its present value
    // erases its direction of travel.
    void Set(int axis, int32_t v)
    {
        prev[axis] = cur[axis];
        cur[axis] = Wrap16(v);
    }

    // A controlled coordinate step places from the current one (0: one step in the direction of
    // travel from the previous coordinate).
    int32_t ControlledNear(int axis, int32_t step) const
    {
        // With a list of 10, 20, 30 and a current value of 15, step 1 gives 20, step 2 gives 30
        // and step 5 is held at 30, while -1 and -2 both give 10. The scans count on ascending
        // values, and duplicates count as separate steps. With nothing on the wanted side the
        // coordinate stays.
        const int32_t v = cur[axis];
        if (step == 0) {
            if (prev[axis] < v)
                step = 1;
            else if (prev[axis] > v)
                step = -1;
            else
                return v;
        }
        const int32_t* list = List(axis);
        const int32_t n = Count(axis);
        if (step > 0) {
            for (int32_t i = 0; i < n; ++i)
                if (list[i] > v)
                    return list[std::min(i + step - 1, n - 1)];
            return v;
        }
        for (int32_t i = n - 1; i >= 0; --i)
            if (list[i] < v)
                return list[std::max(i + step + 1, 0)];
        return v;
    }

    // A signed 12-bit value from a byte and a nibble; within -128 .. 127 it is the high part of a
    // 16-bit value whose low part is a further signed byte.
    int32_t LongDelta()
    {
        const uint32_t hi = c.U8();
        const uint32_t lo = c.Nibble();
        // Shifting up by 20 and back extends the sign of the 12 bits: 0xFFF becomes -1. As that is
        // in the short range, a following byte of 0x10 makes it -256 + 16 = -240, whereas 0x200
        // stands alone as 512.
        int32_t v = static_cast<int32_t>(((hi << 4) | lo) << 20) >> 20;
        if (v >= -128 && v <= 127)
            v = v * 256 + c.S8();
        return v;
    }

    // One point by an argument-format nibble (x format in bits 0-1, y in bits 2-3), each axis
    // starting from its preset.
    void ReadGpsPoint(uint32_t formats, int32_t* point)
    {
        for (int axis = 0; axis < 2; ++axis) {
            int32_t v = point[axis];
            switch ((formats >> (2 * axis)) & 3) {
            case 0:
                break;
            case 1:
                // Nibbles 0 to 15 stand for -8 to 7.
                v = cur[axis] + static_cast<int32_t>(c.Nibble()) - 8;
                break;
            case 2: {
                const int32_t d = c.S8();
                // Byte values -8 to 7 are steps through the controlled list, not distances. As
                // zero has no use as a step here, 0 to 7 mean 1 to 8 forward, and -1 to -8 mean as
                // many back.
                v = (d >= -8 && d <= 7) ? ControlledNear(axis, d >= 0 ? d + 1 : d) : cur[axis] + d;
                break;
            }
            default:
                v = cur[axis] + LongDelta();
                break;
            }
            // Runs for format 0 too: an axis without data jumps to its preset rather than staying
            // at the current coordinate.
            Set(axis, v);
            point[axis] = cur[axis];
        }
    }

    // Maps x and y through the font's matrix and offset in 16.16. The coordinates must already fit
    // 16 bits, or the multiplication by 65536 would overflow; callers pass values that went
    // through Wrap16.
    void Emit(int32_t x, int32_t y, uint8_t onCurve)
    {
        const PFRClass* f = t;
        // Sums are taken wide: a point far off the font's range wraps like every 16-bit
        // coordinate instead of overflowing.
        const auto gx = static_cast<int32_t>(
            (int64_t{util_FixMul(x * 65536, f->xx)} + util_FixMul(y * 65536, f->yx) + f->tx) >> 16);
        const auto gy = static_cast<int32_t>(
            (int64_t{util_FixMul(x * 65536, f->xy)} + util_FixMul(y * 65536, f->yy) + f->ty) >> 16);
        glyph_AddPoint(f->glyph, static_cast<int16_t>(Wrap16(gx)), static_cast<int16_t>(Wrap16(gy)), onCurve);
    }
    void MoveTo(int32_t x, int32_t y)
    {
        // A move ends the contour before it. The last contour has no move after it, so Simple
        // closes that one.
        if (t->contourOpen)
            glyph_CloseContour(t->glyph);
        Emit(x, y, 1);
        t->contourOpen = true;
    }
    void LineTo(int32_t x, int32_t y) { Emit(x, y, 1); }
    void CurveTo(const int32_t* p1, const int32_t* p2, const int32_t* p3)
    {
        // Two off-curve points followed by an on-curve one make a cubic segment; the start is the
        // point emitted before.
        Emit(p1[0], p1[1], 0);
        Emit(p2[0], p2[1], 0);
        Emit(p3[0], p3[1], 1);
    }

    void KeepValue(int axis, int32_t v)
    {
        int32_t& n = axis ? ny : nx;
        // Values past the limit are dropped here and not in the readers, which still consume their
        // bytes and so stay in step with the program.
        if (n < kPFRMaxControlled)
            (axis ? ys : xs)[n++] = Wrap16(v);
    }

    void ReadControlledV0(uint8_t f)
    {
        uint32_t countX = 0;
        uint32_t countY = 0;
        // Bit 2 packs both counts into one byte, x in the low half; otherwise bits 0 and 1 tell
        // which axes have a count byte of their own.
        if (f & 4) {
            const uint32_t b = c.U8();
            countX = b & 15;
            countY = b >> 4;
        } else {
            countX = (f & 1) ? c.U8() : 0;
            countY = (f & 2) ? c.U8() : 0;
        }
        // One running value serves both axes: the first y, if given as a byte, is added to the
        // last x.
        int32_t running = 0;
        uint32_t flags = 0;
        for (uint32_t i = 0; i < countX + countY && !c.over; ++i) {
            // A flag byte precedes each run of eight values, counted across x and y together. A
            // set bit means an absolute 16-bit value, a clear one an unsigned step up: flags 0x01
            // with 100 and then 20 give 100 and 120.
            if (i % 8 == 0)
                flags = c.U8();
            running = ((flags >> (i % 8)) & 1) ? c.S16() : running + static_cast<int32_t>(c.U8());
            KeepValue(i < countX ? 0 : 1, running);
        }
    }

    void ReadControlledV1(uint8_t f)
    {
        uint32_t counts[2] = {0, 0};
        switch (f & 3) {
        case 0:
            break;
        case 1: {
            const uint32_t b = c.U8();
            counts[0] = b & 15;
            counts[1] = b >> 4;
            break;
        }
        default:
            counts[0] = c.U8();
            counts[1] = c.U8();
            break;
        }
        // Count form 3 widens long values from 12 to 16 bits.
        const int longNibbles = (f & 3) == 3 ? 4 : 3;
        for (int axis = 0; axis < 2; ++axis) {
            // Starts again at zero for y, unlike version 0.
            int32_t running = 0;
            uint32_t formats = 0;
            for (uint32_t i = 0; i < counts[axis] && !c.over; ++i) {
                bool isLong;
                if (i == 0) {
                    // The first value of an axis has its form in the glyph's flag byte: bit 4 for
                    // x, bit 5 for y.
                    isLong = (f >> (4 + axis)) & 1;
                } else if (f & 0x40) {
                    // A nibble of form bits comes just before values 1, 5, 9 and so on, and covers
                    // four of them, lowest bit first.
                    if ((i - 1) % 4 == 0)
                        formats = c.Nibble();
                    isLong = (formats >> ((i - 1) % 4)) & 1;
                } else {
                    isLong = false;
                }
                int32_t v;
                if (isLong) {
                    uint32_t raw = 0;
                    for (int k = 0; k < longNibbles; ++k)
                        raw = (raw << 4) | c.Nibble();
                    // Moves the sign bit to the top and back: for three nibbles the shift is 20,
                    // and 0xF9C becomes -100.
                    const int shift = 32 - 4 * longNibbles;
                    v = static_cast<int32_t>(raw << shift) >> shift;
                } else {
                    v = static_cast<int32_t>(c.U8());
                }
                // Long values are differences as well here, which lets a coordinate go below the
                // one before it; byte values can only go up.
                running += v;
                KeepValue(axis, running);
            }
        }
        // Doubles the lowest entry: 10, 20, 30 becomes 10, 10, 20, 30. This shifts the pairing of
        // edges by one, and in a full list the last value falls out.
        if ((f & 4) && ny > 0) {
            const int32_t keep = std::min(ny + 1, kPFRMaxControlled);
            for (int32_t i = keep - 1; i > 0; --i)
                ys[i] = ys[i - 1];
            ny = keep;
        }
        // Repeats the last y of an odd list, so that it pairs with itself as a stem of zero width.
        // The x list gets no such filling.
        if (ny % 2 == 1 && ny < kPFRMaxControlled) {
            ys[ny] = ys[ny - 1];
            ++ny;
        }
        // Extra items and the outline follow, and both begin on a whole byte.
        c.Align();
    }

    // A version 0 coordinate by its format, from the reference value.
    int32_t CoordV0(int axis, uint32_t format, int32_t reference)
    {
        switch (format & 3) {
        case 0:
            // The index byte is consumed even when no such controlled coordinate exists; the
            // reference then stands in.
            return Controlled(axis, c.U8(), reference);
        case 1:
            return c.S16();
        case 2:
            return reference + c.S8();
        default:
            return reference;
        }
    }

    // Handles records until one of type 0 or the end of the bytes. A record cut short is still
    // drawn with zeros for its missing bytes, and the next read then stops the loop.
    void OutlineV0()
    {
        for (;;) {
            const uint32_t r = c.U8();
            if (c.over)
                return;
            const int32_t x = cur[0];
            const int32_t y = cur[1];
            // The top bit marks a full curve: the low four bits hold the first point's formats,
            // and a second byte holds those of the other two. Each point is relative to the one
            // before it, so the reads must keep this order.
            if (r & 0x80) {
                const int32_t x1 = CoordV0(0, r, x);
                const int32_t y1 = CoordV0(1, r >> 2, y);
                const uint32_t g = c.U8();
                const int32_t x2 = CoordV0(0, g, x1);
                const int32_t y2 = CoordV0(1, g >> 2, y1);
                const int32_t x3 = CoordV0(0, g >> 4, x2);
                const int32_t y3 = CoordV0(1, g >> 6, y2);
                const int32_t p1[2] = {x1, y1};
                const int32_t p2[2] = {x2, y2};
                const int32_t p3[2] = {x3, y3};
                Curve(p1, p2, p3);
                continue;
            }
            switch (r >> 4) {
            case 0:
                return;
            case 1: {
                const int32_t nx1 = CoordV0(0, r, x);
                const int32_t ny1 = CoordV0(1, r >> 2, y);
                Point(nx1, ny1, false);
                break;
            }
            case 2:
                // The low nibble is itself the index, so a line to one of the first sixteen
                // controlled x values takes a single byte.
                Point(Controlled(0, r & 15, x), y, false);
                break;
            case 3:
                Point(x, Controlled(1, r & 15, y), false);
                break;
            case 4:
            case 5: {
                const int32_t mx = CoordV0(0, r, x);
                const int32_t my = CoordV0(1, r >> 2, y);
                Point(mx, my, true);
                break;
            }
            case 6: {
                // A curve that leaves horizontally and arrives vertically: p1 keeps the current y,
                // and p2 and p3 share one x, taken from the controlled list. Without such an entry
                // that x is p1's.
                const int32_t dx1 = c.S8();
                const uint32_t k = c.U8();
                const int32_t dy2 = c.S8();
                const int32_t dy3 = c.S8();
                const int32_t kx = Controlled(0, k, x + dx1);
                const int32_t p1[2] = {x + dx1, y};
                const int32_t p2[2] = {kx, y + dy2};
                const int32_t p3[2] = {kx, y + dy2 + dy3};
                Curve(p1, p2, p3);
                break;
            }
            // Types above 7 cannot get here, as the top bit was handled before the switch. This is
            // the record above with the axes exchanged.
            default: { // 7
                const int32_t dy1 = c.S8();
                const int32_t dx2 = c.S8();
                const uint32_t k = c.U8();
                const int32_t dx3 = c.S8();
                const int32_t ky = Controlled(1, k, y + dy1);
                const int32_t p1[2] = {x, y + dy1};
                const int32_t p2[2] = {x + dx2, ky};
                const int32_t p3[2] = {x + dx2 + dx3, ky};
                Curve(p1, p2, p3);
                break;
            }
            }
        }
    }

    void Point(int32_t x, int32_t y, bool move)
    {
        Set(0, x);
        Set(1, y);
        if (move)
            MoveTo(cur[0], cur[1]);
        else
            LineTo(cur[0], cur[1]);
    }

    // The V0 records pass plain sums, so the points are wrapped before use.
    void Curve(const int32_t* p1, const int32_t* p2, const int32_t* p3)
    {
        int32_t q1[2] = {Wrap16(p1[0]), Wrap16(p1[1])};
        int32_t q2[2] = {Wrap16(p2[0]), Wrap16(p2[1])};
        int32_t q3[2] = {Wrap16(p3[0]), Wrap16(p3[1])};
        Set(0, q3[0]);
        Set(1, q3[1]);
        // Set left the curve's start in prev; the second control point belongs there, as after the
        // three reads of CurveV1.
        prev[0] = q2[0];
        prev[1] = q2[1];
        CurveTo(q1, q2, q3);
    }

    // A version 1 curve: three points, each read with one nibble of formats after its preset.
    enum class CurveKind { HV, VH, General };
    void CurveV1(CurveKind kind, uint32_t formats)
    {
        int32_t p1[2];
        int32_t p2[2];
        int32_t p3[2];
        if (kind == CurveKind::General) {
            // Mirrors the last control point through the current one, so the curve goes on
            // smoothly by default: with cur at 100 and prev at 80 the preset is 120.
            p1[0] = 2 * cur[0] - prev[0];
            p1[1] = 2 * cur[1] - prev[1];
        } else {
            p1[0] = cur[0];
            p1[1] = cur[1];
        }
        ReadGpsPoint(formats & 15, p1);
        if (kind == CurveKind::HV) {
            // Must follow the read of p1, since the direction of travel is now from the curve's
            // start to p1. The preset is the next controlled x that way.
            p2[0] = ControlledNear(0, 0);
            p2[1] = p1[1];
        } else if (kind == CurveKind::VH) {
            p2[0] = p1[0];
            p2[1] = ControlledNear(1, 0);
        } else {
            p2[0] = p1[0];
            p2[1] = p1[1];
        }
        ReadGpsPoint((formats >> 4) & 15, p2);
        if (kind == CurveKind::HV) {
            p3[0] = p2[0];
            // Evaluated after p2 was read, so it looks on in the direction in which y went from p1
            // to p2; with no movement in y it stays at p2's.
            p3[1] = ControlledNear(1, 0);
        } else if (kind == CurveKind::VH) {
            p3[0] = ControlledNear(0, 0);
            p3[1] = p2[1];
        } else {
            p3[0] = p2[0];
            p3[1] = p2[1];
        }
        ReadGpsPoint((formats >> 8) & 15, p3);
        CurveTo(p1, p2, p3);
    }

    // A line along one axis to value; the other coordinate stays.
    void LineAlong(int axis, int32_t value)
    {
        Set(axis, value);
        // Setting the other axis to itself makes its prev equal to cur, so an earlier movement on
        // it no longer counts as direction for what follows.
        Set(1 - axis, cur[1 - axis]);
        LineTo(cur[0], cur[1]);
    }

    void OutlineV1()
    {
        if (c.Done())
            return; // controlled coordinates alone: no outline
        int32_t start[2] = {cur[0], cur[1]};
        // The first point has no opcode, just a format nibble, and is taken relative to (0, 0).
        ReadGpsPoint(c.Nibble(), start);
        MoveTo(start[0], start[1]);
        // There is no end opcode. A lone low nibble in the last byte counts as padding and is not
        // read as an operation.
        while (!c.Done()) {
            const uint32_t op = c.Nibble();
            int32_t point[2] = {cur[0], cur[1]};
            switch (op) {
            case 0: {
                const uint32_t v = c.Nibble();
                // Bits 0 to 2 are a step without a zero: 0 to 3 mean 1 to 4 and 4 to 7 mean -4 to
                // -1. Bit 3 picks the axis, so 15 goes to the next lower controlled y.
                const int32_t step =
                    (v & 4) == 0 ? static_cast<int32_t>(v & 7) + 1 : static_cast<int32_t>(v | ~7u);
                const int axis = (v & 8) ? 1 : 0;
                LineAlong(axis, ControlledNear(axis, step));
                break;
            }
            case 1:
            case 2: {
                const int axis = op == 1 ? 0 : 1;
                LineAlong(axis, cur[axis] + c.S8());
                break;
            }
            case 3:
            case 4: {
                const int axis = op == 3 ? 0 : 1;
                LineAlong(axis, cur[axis] + LongDelta());
                break;
            }
            case 5:
                ReadGpsPoint(c.Nibble(), point);
                LineTo(point[0], point[1]);
                break;
            case 6:
                ReadGpsPoint(c.Nibble(), point);
                MoveTo(point[0], point[1]);
                break;
            case 7:
                // The fixed formats give p1's x, both axes of p2 and p3's y as bytes, with no
                // format data in the program.
                CurveV1(CurveKind::HV, 0x8A2);
                break;
            case 8:
                CurveV1(CurveKind::VH, 0x2A8);
                break;
            case 9:
                CurveV1(CurveKind::HV, kHvCurve2[c.Nibble()]);
                break;
            case 10:
                CurveV1(CurveKind::VH, kVhCurve2[c.Nibble()]);
                break;
            case 11: {
                const uint32_t b = c.U8();
                // Spreads eight bits over the four axes an HV curve moves: two for p1's x, four
                // for p2, two for p3's y. A byte of 0xAA gives 0x8A2, the formats of operation 7.
                CurveV1(CurveKind::HV, (b & 3) | (((b >> 2) & 15) << 4) | (((b >> 6) & 3) << 10));
                break;
            }
            case 12:
                // The shift by two leaves p1's x and p3's y at format 0, their presets. 0xAA
                // becomes 0x2A8, the formats of operation 8.
                CurveV1(CurveKind::VH, c.U8() * 4);
                break;
            case 13:
                CurveV1(CurveKind::General, kGeneralCurve2[c.Nibble()]);
                break;
            case 14: {
                const uint32_t b = c.U8();
                // Three bits choose the first point's formats, two the middle's and three the
                // last's; a byte of 0 gives 0x151.
                CurveV1(CurveKind::General, kGeneralCurve3a[b & 7] + kGeneralCurve3b[(b >> 3) & 3] * 16u +
                                                kGeneralCurve3a[b >> 5] * 256u);
                break;
            }
            default: {
                // All twelve format bits are given outright: this nibble for the last point, then
                // a byte for the middle and first. It is read in its own statement because it has
                // to come before the byte.
                const uint32_t hi = c.Nibble();
                CurveV1(CurveKind::General, (hi << 8) | c.U8());
                break;
            }
            }
        }
    }
};

// A distance in outline units through the current matrix's scale (not its offset, which places
// points but does not stretch distances).
int32_t DistanceX(const PFRClass* t, int32_t d)
{
    return static_cast<int32_t>((int64_t{util_FixMul(d * 65536, t->xx)} + util_FixMul(1, t->yx)) >> 16);
}

int32_t DistanceY(const PFRClass* t, int32_t d)
{
    return static_cast<int32_t>((int64_t{util_FixMul(1, t->xy)} + util_FixMul(d * 65536, t->yy)) >> 16);
}

// Strokes, x then y: a count and that many strokes, each a base edge (an index among the group's
// edges), a threshold and a distance, long or short forms chosen by the first byte.
void ReadStrokes(PFRClass* t, Cursor* c, FFT1HintClass* hints, int16_t key)
{
    for (int axis = 0; axis < 2 && !c->over; ++axis) {
        const uint32_t count = c->U8();
        // Carries over from stroke to stroke, as short forms give the base as an advance, and
        // starts again at zero for the second axis.
        int32_t base = 0;
        for (uint32_t i = 0; i < count && !c->over; ++i) {
            const uint32_t s = c->U8();
            int32_t threshold = 16;
            int32_t distance;
            if (s & 0x80) {
                // The stored base is one higher than the real one, so that zero can announce a
                // byte of its own: 0x85 means edge 4, 0x80 reads the index from the next byte.
                base = static_cast<int32_t>(s & 63) - 1;
                if (base < 0)
                    base = static_cast<int32_t>(c->U8());
                if (!(s & 0x40))
                    threshold = static_cast<int32_t>(c->U8());
                distance = c->S8();
                // A zero distance byte is the sign that a 16-bit distance follows.
                if (distance == 0)
                    distance = c->S16();
            } else {
                // Short form: the low nibble is a signed distance and the next three bits advance
                // the base. 0x2F moves two edges on with a distance of -1.
                distance = static_cast<int32_t>((s & 15) ^ 8) - 8;
                base += static_cast<int32_t>(s >> 4);
            }
            // A stroke whose bytes ran out is dropped instead of being recorded with zeros in it.
            if (c->over)
                return;
            const int32_t scaled = axis == 0 ? DistanceX(t, distance) : DistanceY(t, distance);
            FFT1Hint_AddStroke(hints, axis == 0, threshold, scaled, base, key);
        }
    }
}

// Extra stems, x then y: a count and that many pairs of edges.
void ReadExtraStems(PFRClass* t, Cursor* c, FFT1HintClass* hints, int16_t key)
{
    for (int axis = 0; axis < 2 && !c->over; ++axis) {
        const uint32_t count = c->U8();
        for (uint32_t i = 0; i < count && !c->over; ++i) {
            const int32_t a = c->S16();
            const int32_t b = c->S16();
            if (c->over)
                return;
            // Edges are positions, so they take the matrix's offset along with its scale, unlike
            // the stroke distances above.
            if (axis == 0)
                FFT1Hint_AddExtraStem(hints, true, PFRTransformX(t, a), PFRTransformX(t, b), key);
            else
                FFT1Hint_AddExtraStem(hints, false, PFRTransformY(t, a), PFRTransformY(t, b), key);
        }
    }
}

// The glyph's extra items: strokes (type 2) and extra stems (type 1) go to the hint record, each
// read within its own bytes; other types are skipped.
void ReadHintItems(PFRClass* t, Cursor* c, FFT1HintClass* hints, int16_t key)
{
    const uint32_t count = c->U8();
    for (uint32_t i = 0; i < count && !c->over; ++i) {
        const uint32_t bytes = c->U8();
        const uint32_t type = c->U8();
        // The length is a single byte, so 255 places hold the longest item.
        uint8_t data[255];
        for (uint32_t k = 0; k < bytes; ++k)
            data[k] = static_cast<uint8_t>(c->U8());
        if (c->over)
            return;
        // A cursor of its own confines a wrong count inside the item; the outer cursor already
        // stands at the next one.
        Cursor item{data, static_cast<int32_t>(bytes)};
        if (type == 2)
            ReadStrokes(t, &item, hints, key);
        else if (type == 1)
            ReadExtraStems(t, &item, hints, key);
    }
}

// The controlled coordinates become stem edges (consecutive values pair up); an axis without any
// is a hint group without stems from this glyph's first point on.
void RecordControlled(const Decoder& d, FFT1HintClass* hints, int16_t key)
{
    for (int axis = 0; axis < 2; ++axis) {
        const bool vertical = axis == 0;
        if (d.Count(axis) == 0)
            FFT1Hint_AddEmptyGroup(hints, vertical, key);
        for (int32_t i = 0; i < d.Count(axis); ++i) {
            const int32_t v = d.List(axis)[i];
            FFT1Hint_AddEdge(hints, vertical, vertical ? PFRTransformX(d.t, v) : PFRTransformY(d.t, v), key);
        }
    }
    // Goes up once per simple glyph recorded, whatever the number of edges, so a compound can
    // raise it several times.
    ++hints->pfrHintCount;
}

void Simple(PFRClass* t, const uint8_t* p, int32_t size, FFT1HintClass* hints)
{
    Decoder d{t, Cursor{p, size}, {}, {}};
    const uint8_t f = static_cast<uint8_t>(d.c.U8());
    if (t->version == 0)
        d.ReadControlledV0(f);
    else
        d.ReadControlledV1(f);
    // Taken before the outline adds any points, so the hints recorded below carry the index of
    // this glyph's first point.
    const int16_t key = t->glyph->pointCount;
    // The items lie between the controlled coordinates and the outline, so they have to be passed
    // over even when no hints are wanted.
    if (f & 8) {
        if (hints)
            ReadHintItems(t, &d.c, hints, key);
        else
            d.c.SkipItems();
    }
    // A glyph with extra items but no controlled coordinates is recorded too, as an empty group on
    // both axes.
    if (hints && ((f & 8) || d.nx > 0 || d.ny > 0))
        RecordControlled(d, hints, key);
    if (t->version == 0)
        d.OutlineV0();
    else
        d.OutlineV1();
    // Resetting the flag keeps the first move of the next component from closing this contour a
    // second time.
    if (t->contourOpen) {
        glyph_CloseContour(t->glyph);
        t->contourOpen = false;
    }
}

struct Component {
    // The defaults place a component at full size without an offset; the version 0 reader
    // overwrites a scale only when its flag is set.
    Fix16Dot16 sx = 0x10000, sy = 0x10000, ox = 0, oy = 0;
    uint32_t size = 0, offset = 0;
};

void PlacementV1(Cursor* c, uint32_t format, bool small, Fix16Dot16* scale, Fix16Dot16* offset)
{
    // Scales are in 1/4096, so 4096 is full size and turns into 0x10000 when multiplied by 16
    // below.
    int32_t s = 4096;
    int32_t o = 0;
    switch (format) {
    case 0:
        break;
    case 1:
        o = c->S8();
        break;
    case 2:
        o = c->S16();
        break;
    case 3:
        // The one-byte scale runs in steps of 1/128 starting at 1/128: 127 gives 4096, full size,
        // and 255 gives 8192, double.
        s = small ? static_cast<int32_t>(c->U8()) * 32 + 32 : static_cast<int32_t>(c->U(2));
        o = c->S8();
        break;
    case 4:
        s = small ? static_cast<int32_t>(c->U8()) * 32 + 32 : static_cast<int32_t>(c->U(2));
        o = c->S16();
        break;
    default:
        s = 0;
        break;
    }
    *scale = s * 16;
    *offset = o * 65536;
}

void Compound(PFRClass* t, const uint8_t* p, uint32_t ownOffset, int32_t size, FFT1HintClass* hints)
{
    Cursor c{p, size};
    const uint32_t f = c.U8();
    if (f & 0x40)
        c.SkipItems();
    const uint32_t count = f & 0x3F;
    // Version 1 components can be located backwards from the compound's own program, which is why
    // its offset is passed in.
    uint32_t running = ownOffset;
    const bool small = t->version > 1 && t->outlineResolution < 256;
    for (uint32_t i = 0; i < count && !c.over; ++i) {
        const uint32_t k = c.U8();
        Component m;
        if (t->version == 0) {
            if (k & 16)
                m.sx = static_cast<Fix16Dot16>(c.U(2)) * 16;
            if (k & 32)
                m.sy = static_cast<Fix16Dot16>(c.U(2)) * 16;
            auto offsetOf = [&c](uint32_t format) -> int32_t {
                switch (format & 3) {
                case 1:
                    return c.S16();
                case 2:
                    return c.S8();
                case 0:
                    // The byte is consumed although the offset is zero; leaving it would shift the
                    // fields after it.
                    c.U8();
                    return 0;
                default:
                    return 0;
                }
            };
            // The x offset must be read first, then y, size and position, in the order of the
            // program.
            m.ox = offsetOf(k) * 65536;
            m.oy = offsetOf(k >> 2) * 65536;
            m.size = c.U((k & 64) ? 2 : 1);
            m.offset = c.U((k & 128) ? 3 : 2);
        } else {
            // The byte is a number in mixed base: x placement, plus 6 times y placement, plus 36
            // times the location form. 79 is 1 + 6 + 72: a byte offset on both axes and form 2.
            PlacementV1(&c, k % 6, small, &m.sx, &m.ox);
            PlacementV1(&c, (k / 6) % 6, small, &m.sy, &m.oy);
            switch (k / 36) {
            case 0:
            case 1:
            case 2:
                // Forms 0 to 2 place the component's bytes directly before the last one located
                // this way. With running at 1000, a size of 60 gives offset 940, where the next
                // such component ends. Form 1 adds 256 for sizes of 256 to 511.
                m.size = k / 36 == 2 ? c.U(2) : c.U8() + (k / 36 == 1 ? 256 : 0);
                m.offset = running - m.size;
                running = m.offset;
                break;
            case 3: {
                const uint32_t v = c.U(3);
                m.size = v >> 15;
                // Nine bits of size and a 15-bit distance back from running, which itself stays as
                // it was; forms 4 to 6 give the offset outright instead.
                m.offset = running - (v & 0x7FFF);
                break;
            }
            case 4: {
                const uint32_t v = c.U(3);
                m.size = v >> 15;
                m.offset = v & 0x7FFF;
                break;
            }
            case 5: {
                const uint32_t v = c.U(4);
                m.size = v >> 23;
                m.offset = v & 0x7FFFFF;
                break;
            }
            case 6:
                m.size = c.U(2);
                m.offset = c.U(3);
                break;
            default:
                break; // an unknown form: an empty component
            }
        }
        // An empty component is passed over without using up the budget, but its bytes have been
        // read, so the next one starts in the right place.
        if (c.over || m.size == 0)
            continue;
        // The glyph's component budget spent: the remaining components are left out.
        if (t->componentsLeft <= 0)
            return;
        --t->componentsLeft;
        // The sum is taken in 64 bits: an offset that went below zero wraps to a very large
        // number, and a 32-bit sum could wrap back into range.
        if (static_cast<uint64_t>(m.offset) + m.size > t->gpsSize)
            tsi_Error(t->mem, kErrReadPastEnd);
        uint8_t* program = static_cast<uint8_t*>(tsi_AllocMem(t->mem, static_cast<int32_t>(m.size)));
        Seek_InputStream(t->in, t->gpsOffset + m.offset);
        ReadSegment(t->in, program, static_cast<int32_t>(m.size));
        // The component's own offset goes along, since a nested compound locates its components
        // from it.
        PFRBuildChar(t, program, m.offset, static_cast<int32_t>(m.size), m.sx, m.sy, m.ox, m.oy, hints);
        tsi_DeAllocMem(t->mem, program);
    }
}

} // namespace

void PFRBuildChar(PFRClass* t, const uint8_t* p, uint32_t offset, int32_t size, Fix16Dot16 sx, Fix16Dot16 sy,
                  Fix16Dot16 ox, Fix16Dot16 oy, FFT1HintClass* hints)
{
    if (size <= 0)
        return;
    // Components nest at most kPFRMaxComponentDepth deep: deeper ones, and so a component that
    // names its own glyph or a parent, are left out.
    if (t->depth > kPFRMaxComponentDepth)
        return;
    // The top bit of the first byte tells a compound from a simple glyph. Raising and lowering the
    // depth around the call leaves components of one compound at the same depth.
    if (p[0] & 0x80) {
        ++t->depth;
        Compound(t, p, offset, size, hints);
        --t->depth;
        return;
    }
    // The component's matrix replaces the font's just while Simple runs, since Emit and the hint
    // functions read it from t.
    const Fix16Dot16 saved[6] = {t->xx, t->xy, t->yx, t->yy, t->tx, t->ty};
    // The offset goes through the matrix as it was before the component's scale. Under an identity
    // matrix, scale 0.5 and offset 100 put a point at 40 on 120, not on 70.
    t->tx =
        static_cast<Fix16Dot16>(int64_t{saved[4]} + util_FixMul(saved[0], ox) + util_FixMul(saved[2], oy));
    t->ty =
        static_cast<Fix16Dot16>(int64_t{saved[5]} + util_FixMul(saved[1], ox) + util_FixMul(saved[3], oy));
    // sx multiplies both terms fed by the input x, and sy both fed by y, so the component is
    // scaled in its own axes before any slant or turn of the font's matrix.
    t->xx = util_FixMul(saved[0], sx);
    t->yx = util_FixMul(saved[2], sy);
    t->xy = util_FixMul(saved[1], sx);
    t->yy = util_FixMul(saved[3], sy);
    Simple(t, p, size, hints);
    // Restored so that the next component starts from the font's matrix and placements do not add
    // up from one to the next.
    t->xx = saved[0];
    t->xy = saved[1];
    t->yx = saved[2];
    t->yy = saved[3];
    t->tx = saved[4];
    t->ty = saved[5];
}

GlyphClass* tsi_PFRGetGlyphByIndex(PFRClass* t, int32_t index, uint16_t* aw, uint16_t* ah,
                                   FFT1HintClass* hints)
{
    GlyphClass* g = New_EmptyGlyph(t->mem, 0, 0, 0, 0);
    g->curveType = 3;
    t->glyph = g;
    // State left by an earlier glyph is reset here. The component budget covers the whole glyph
    // with all its nesting, not each compound separately.
    t->contourOpen = false;
    t->depth = 0;
    t->componentsLeft = kPFRMaxComponentsPerGlyph;
    int32_t advance = 0;
    // An index out of range is no error: it yields a glyph without outline points and with a zero
    // advance.
    if (index >= 0 && index < t->numGlyphs) {
        const PFRCharRecord& r = t->chars[index];
        advance = t->advances ? t->advances->aw[index] : 0;
        if (r.size > 0) {
            if (static_cast<uint64_t>(r.offset) + r.size > t->gpsSize)
                tsi_Error(t->mem, kErrReadPastEnd);
            auto* program = static_cast<uint8_t*>(tsi_AllocMem(t->mem, r.size));
            Seek_InputStream(t->in, t->gpsOffset + r.offset);
            ReadSegment(t->in, program, r.size);
            PFRBuildChar(t, program, r.offset, r.size, 0x10000, 0x10000, 0, 0, hints);
            tsi_DeAllocMem(t->mem, program);
        }
        g = t->glyph;
        glyph_CloseContour(g);
    }
    // The advance goes to the axis of the writing direction and the other is zero; the height
    // reported below is the metrics resolution in both cases.
    const int32_t ax = t->vertical ? 0 : advance;
    const int32_t ay = t->vertical ? advance : 0;
    SetCharstringPhantomPoints(g, ax, ay, t->metricsResolution);
    *aw = static_cast<uint16_t>(ax);
    *ah = static_cast<uint16_t>(t->metricsResolution);
    // The finished glyph passes to the caller, so the font object keeps no pointer to it.
    t->glyph = nullptr;
    t->contourOpen = false;
    // Done once the outline is complete, so the contours of all components are turned together.
    FlipContourDirection(g);
    return g;
}

} // namespace Fontara
