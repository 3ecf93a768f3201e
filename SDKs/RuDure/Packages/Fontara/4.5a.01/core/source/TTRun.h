#pragma once
// The run state of one fnt_Execute: instruction pointer, zone references, vectors, reference
// points and loop value. TTInterpreter.cpp runs the program (stack, arithmetic, flow control,
// definitions, graphics state); TTPointMoves.cpp holds the vector, move, interpolation, shift and
// delta instructions.

#include <cstdint>

#include "Fontara/TTInterpreter.h"

namespace Fontara {

// Thrown by a failed check; fnt_Execute turns it into kErrTTInstruction.
struct TTFault { };

[[noreturn]] inline void TTFail()
{
    throw TTFault{};
}

// The instruction opcodes. Instructions whose low bits are flags are named per value, except the
// push and relative-move families, which are named by their first (and last) opcode.
// Beside each, its stack effect: what it pops, in the order it pops them (the top of the stack
// first), then "->" and what it pushes, in the order it pushes them ("-": neither). "(loop times)"
// is one entry for each repetition that SLOOP set; "n times (...)" is n groups after n.
enum TTOpcode : uint8_t {
    TTOP_SVTCA_Y = 0x00, // -
    TTOP_SVTCA_X = 0x01, // -
    TTOP_SPVTCA_Y = 0x02, // -
    TTOP_SPVTCA_X = 0x03, // -
    TTOP_SFVTCA_Y = 0x04, // -
    TTOP_SFVTCA_X = 0x05, // -
    TTOP_SPVTL_PARALLEL = 0x06, // p1 p2 ->
    TTOP_SPVTL_PERPENDICULAR = 0x07, // p1 p2 ->
    TTOP_SFVTL_PARALLEL = 0x08, // p1 p2 ->
    TTOP_SFVTL_PERPENDICULAR = 0x09, // p1 p2 ->
    TTOP_SPVFS = 0x0A, // y x ->
    TTOP_SFVFS = 0x0B, // y x ->
    TTOP_GPV = 0x0C, // -> x y
    TTOP_GFV = 0x0D, // -> x y
    TTOP_SFVTPV = 0x0E, // -
    TTOP_ISECT = 0x0F, // b1 b0 a1 a0 p ->
    TTOP_SRP0 = 0x10, // p ->
    TTOP_SRP1 = 0x11, // p ->
    TTOP_SRP2 = 0x12, // p ->
    TTOP_SZP0 = 0x13, // zone ->
    TTOP_SZP1 = 0x14, // zone ->
    TTOP_SZP2 = 0x15, // zone ->
    TTOP_SZPS = 0x16, // zone ->
    TTOP_SLOOP = 0x17, // n ->
    TTOP_RTG = 0x18, // -
    TTOP_RTHG = 0x19, // -
    TTOP_SMD = 0x1A, // distance ->
    TTOP_ELSE = 0x1B, // -
    TTOP_JMPR = 0x1C, // offset ->
    TTOP_SCVTCI = 0x1D, // cut-in ->
    TTOP_SSWCI = 0x1E, // cut-in ->
    TTOP_SSW = 0x1F, // width ->
    TTOP_DUP = 0x20, // e -> e e
    TTOP_POP = 0x21, // e ->
    TTOP_CLEAR = 0x22, // all ->
    TTOP_SWAP = 0x23, // b a -> b a (so the top two change places)
    TTOP_DEPTH = 0x24, // -> depth
    TTOP_CINDEX = 0x25, // k -> ek (copied)
    TTOP_MINDEX = 0x26, // k -> ek (moved)
    TTOP_ALIGNPTS = 0x27, // p1 p2 ->
    TTOP_ADVANCE = 0x28, // -> advance; pushes the glyph's unhinted advance width (a private instruction)
    TTOP_UTP = 0x29, // p ->
    TTOP_LOOPCALL = 0x2A, // f count ->
    TTOP_CALL = 0x2B, // f ->
    TTOP_FDEF = 0x2C, // f ->
    TTOP_ENDF = 0x2D, // -
    TTOP_MDAP = 0x2E, // p ->
    TTOP_MDAP_ROUND = 0x2F, // p ->
    TTOP_IUP_Y = 0x30, // -
    TTOP_IUP_X = 0x31, // -
    TTOP_SHP_RP2 = 0x32, // p (loop times) ->
    TTOP_SHP_RP1 = 0x33, // p (loop times) ->
    TTOP_SHC_RP2 = 0x34, // contour ->
    TTOP_SHC_RP1 = 0x35, // contour ->
    TTOP_SHZ_RP2 = 0x36, // zone ->
    TTOP_SHZ_RP1 = 0x37, // zone ->
    TTOP_SHPIX = 0x38, // distance, p (loop times) ->
    TTOP_IP = 0x39, // p (loop times) ->
    TTOP_MSIRP = 0x3A, // distance p ->
    TTOP_MSIRP_RP0 = 0x3B, // distance p ->
    TTOP_ALIGNRP = 0x3C, // p (loop times) ->
    TTOP_RTDG = 0x3D, // -
    TTOP_MIAP = 0x3E, // cvt p ->
    TTOP_MIAP_ROUND = 0x3F, // cvt p ->
    TTOP_NPUSHB = 0x40, // -> n bytes of the program
    TTOP_NPUSHW = 0x41, // -> n words of the program
    TTOP_WS = 0x42, // value index ->
    TTOP_RS = 0x43, // index -> value
    TTOP_WCVTP = 0x44, // value cvt ->
    TTOP_RCVT = 0x45, // cvt -> value
    TTOP_GC_CURRENT = 0x46, // p -> coordinate
    TTOP_GC_ORIGINAL = 0x47, // p -> coordinate
    TTOP_SCFS = 0x48, // coordinate p ->
    TTOP_MD_CURRENT = 0x49, // p1 p2 -> distance
    TTOP_MD_ORIGINAL = 0x4A, // p1 p2 -> distance
    TTOP_MPPEM = 0x4B, // -> ppem
    TTOP_MPS = 0x4C, // -> point size
    TTOP_FLIPON = 0x4D, // -
    TTOP_FLIPOFF = 0x4E, // -
    TTOP_DEBUG = 0x4F, // n ->
    TTOP_LT = 0x50, // b a -> a < b
    TTOP_LTEQ = 0x51, // b a -> a <= b
    TTOP_GT = 0x52, // b a -> a > b
    TTOP_GTEQ = 0x53, // b a -> a >= b
    TTOP_EQ = 0x54, // b a -> a == b
    TTOP_NEQ = 0x55, // b a -> a != b
    TTOP_ODD = 0x56, // e -> bool
    TTOP_EVEN = 0x57, // e -> bool
    TTOP_IF = 0x58, // bool ->
    TTOP_EIF = 0x59, // -
    TTOP_AND = 0x5A, // b a -> a && b
    TTOP_OR = 0x5B, // b a -> a || b
    TTOP_NOT = 0x5C, // e -> bool
    TTOP_DELTAP1 = 0x5D, // n, n times (p arg) ->
    TTOP_SDB = 0x5E, // base ->
    TTOP_SDS = 0x5F, // shift ->
    TTOP_ADD = 0x60, // b a -> a + b
    TTOP_SUB = 0x61, // b a -> a - b
    TTOP_DIV = 0x62, // b a -> a / b
    TTOP_MUL = 0x63, // b a -> a * b
    TTOP_ABS = 0x64, // n -> |n|
    TTOP_NEG = 0x65, // n -> -n
    TTOP_FLOOR = 0x66, // n -> floor
    TTOP_CEILING = 0x67, // n -> ceiling
    TTOP_ROUND_0 = 0x68, // n -> rounded; ROUND and NROUND: the low two bits choose the distance type
    TTOP_ROUND_1 = 0x69, // n -> rounded
    TTOP_ROUND_2 = 0x6A, // n -> rounded
    TTOP_ROUND_3 = 0x6B, // n -> rounded
    TTOP_NROUND_0 = 0x6C, // n -> compensated
    TTOP_NROUND_1 = 0x6D, // n -> compensated
    TTOP_NROUND_2 = 0x6E, // n -> compensated
    TTOP_NROUND_3 = 0x6F, // n -> compensated
    TTOP_WCVTF = 0x70, // value cvt ->
    TTOP_DELTAP2 = 0x71, // n, n times (p arg) ->
    TTOP_DELTAP3 = 0x72, // n, n times (p arg) ->
    TTOP_DELTAC1 = 0x73, // n, n times (cvt arg) ->
    TTOP_DELTAC2 = 0x74, // n, n times (cvt arg) ->
    TTOP_DELTAC3 = 0x75, // n, n times (cvt arg) ->
    TTOP_SROUND = 0x76, // state ->
    TTOP_S45ROUND = 0x77, // state ->
    TTOP_JROT = 0x78, // bool offset ->
    TTOP_JROF = 0x79, // bool offset ->
    TTOP_ROFF = 0x7A, // -
    TTOP_RESERVED_7B = 0x7B, // (fails); unassigned; always fails
    TTOP_RUTG = 0x7C, // -
    TTOP_RDTG = 0x7D, // -
    TTOP_SANGW = 0x7E, // weight ->
    TTOP_AA = 0x7F, // p ->
    TTOP_FLIPPT = 0x80, // p (loop times) ->
    TTOP_FLIPRGON = 0x81, // high low ->
    TTOP_FLIPRGOFF = 0x82, // high low ->
    TTOP_SCANCTRL = 0x85, // flags ->
    TTOP_SDPVTL_PARALLEL = 0x86, // p1 p2 ->
    TTOP_SDPVTL_PERPENDICULAR = 0x87, // p1 p2 ->
    TTOP_GETINFO = 0x88, // selector -> result
    TTOP_IDEF = 0x89, // opcode ->
    TTOP_ROLL = 0x8A, // c b a -> b c a
    TTOP_MAX = 0x8B, // b a -> the larger
    TTOP_MIN = 0x8C, // b a -> the smaller
    TTOP_SCANTYPE = 0x8D, // rule ->
    TTOP_INSTCTRL = 0x8E, // selector value ->
    TTOP_PUSHB = 0xB0, // -> 1 to 8 bytes of the program; PUSHB: 1 to 8 bytes
    TTOP_PUSHB_LAST = 0xB7,
    TTOP_PUSHW = 0xB8, // -> 1 to 8 words of the program; PUSHW: 1 to 8 words
    TTOP_PUSHW_LAST = 0xBF,
    TTOP_MDRP = 0xC0, // p ->; MDRP: 0xC0..0xDF, the low five bits are flags
    TTOP_MIRP = 0xE0, // cvt p ->; MIRP: 0xE0..0xFF, the low five bits are flags
};

struct TTRun {
    fnt_GlobalGS* gs;
    fnt_ElementType* elements[2]; // twilight, glyph
    fnt_ElementType* zp[3];
    const uint8_t* ins; // program of the current level
    int32_t ip;
    int32_t end;
    int8_t program; // fnt_ProgramId of the top-level program
    int32_t sp; // entries on the stack
    int32_t rp[3];
    int32_t loop; // count - 1
    ShortFrac2Dot14 projX, projY, freeX, freeY, dualX, dualY;
    int32_t pfProj; // dot product of projection and freedom vectors, 2.14
    int8_t axis; // 0 or 1: x-only or y-only moves and projections (all three vectors on it); -1 general
    int8_t current; // fnt_ProgramId of the code running now (a call's program)
    bool stretchedReads; // control values and single width through the stretch
    int depth;
    struct {
        bool known;
        int64_t dx, dy; // 26.6
        ShortFrac2Dot14 x, y;
    } lastUnit; // the last unit vector worked out, before any quarter turn

    // Stack.
    int32_t Pop();
    void Push(int32_t v);
    // Pushes n numbers read from the program: bytes, or with words signed 16-bit words.
    void PushValues(int n, bool words);
    // Program bytes.
    uint8_t NextByte();
    int16_t NextWord();
    // Checked numbers.
    int32_t Point(int zone, int32_t p) const;
    fnt_ElementType* Zone(int32_t n) const;
    int32_t CvtIndex(int32_t n) const;

    // Reads of the control values, single width and pixels per em through the stretch.
    Fix26Dot6 ReadCvt(int32_t n) const;
    Fix26Dot6 SingleWidth() const;
    Fix16Dot16 ProjectedStretch() const;
    int32_t ProjectedPixelsPerEm() const;

    // Geometry (TTPointMoves.cpp).
    Fix26Dot6 Project(Fix26Dot6 dx, Fix26Dot6 dy) const;
    Fix26Dot6 DualProject(Fix26Dot6 dx, Fix26Dot6 dy) const;
    void Move(fnt_ElementType* e, int32_t p, Fix26Dot6 d) const;
    void FreedomShare(Fix26Dot6 d, Fix26Dot6* dx, Fix26Dot6* dy) const;
    void Shift(fnt_ElementType* e, int32_t p, Fix26Dot6 dx, Fix26Dot6 dy) const;
    void ComputeDot();
    void UnitVector(int64_t dx, int64_t dy, bool turn, ShortFrac2Dot14* outX, ShortFrac2Dot14* outY);
    Fix26Dot6 RoundValue(Fix26Dot6 v) const;
    // One repetition of a loop instruction: counts against the budget.
    void Spend(int32_t n = 1);

    // Runs the bytes [start, start + length) of ins at call depth depth.
    void Run(const uint8_t* code, int32_t length);
    // Defined inline beside Run, its one caller.
    inline void Step(uint8_t op);
    // A loop instruction's body repeats loop + 1 times, each repetition counted against the
    // budget, and leaves one repetition for the next instruction.
    template <class Body>
    void Repeat(Body&& body);
    // The point-moving and vector instructions by family (TTPointMoves.cpp).
    void SetVectorsToAxis(uint8_t op); // SVTCA, SPVTCA, SFVTCA
    void SetVectorsToLine(uint8_t op); // SPVTL, SFVTL, SDPVTL
    void SetVectorsOther(uint8_t op); // SPVFS, SFVFS, GPV, GFV, SFVTPV
    void Intersect();
    void MoveAbsolute(uint8_t op); // MDAP, MIAP
    void MoveStackIndirect(uint8_t op); // MSIRP
    void MoveDirectRelative(uint8_t op); // MDRP
    void MoveIndirectRelative(uint8_t op); // MIRP
    void Align(uint8_t op); // ALIGNRP, ALIGNPTS
    void Measure(uint8_t op); // GC, SCFS, MD
    void InterpolatePoints(); // IP
    void ShiftPoints(uint8_t op); // SHP, SHC, SHZ
    void ShiftByPixels(); // SHPIX
    void ChangeFlags(uint8_t op); // UTP, FLIPPT, FLIPRGON, FLIPRGOFF
    Fix26Dot6 SingleWidthRule(Fix26Dot6 d) const;
    Fix26Dot6 MinimumDistance(Fix26Dot6 d, bool negativeSide) const;
    void PlaceTwilight(fnt_ElementType* z, int32_t p, const fnt_ElementType* z0, int32_t r0,
                       Fix26Dot6 d) const;
    void PlaceFromRp0(fnt_ElementType* z, int32_t p, const fnt_ElementType* z0, int32_t r0, Fix26Dot6 d,
                      bool setRp0);
    void Call(const fnt_funcDef& def);
    void SkipBranch(bool toElse);
    int32_t SkipDefinition();
    void Delta(uint8_t op);
    void InterpolateUntouched(bool xAxis);
    // Defined inline beside InterpolateUntouched, its one caller.
    inline void InterpolateRun(Fix26Dot6* cur, const Fix26Dot6* org, const int16_t* units, int32_t t1,
                               int32_t t2, int32_t start, int32_t stop);
};

// The stack's two moves, inline: nearly every instruction makes them.
inline int32_t TTRun::Pop()
{
    if (sp <= 0)
        TTFail();
    return gs->stackBase[--sp];
}

inline void TTRun::Push(int32_t v)
{
    if (sp >= gs->stackMax)
        TTFail();
    gs->stackBase[sp++] = v;
}

// The checks on point and zone numbers, inline: every point-moving instruction makes them.
inline int32_t TTRun::Point(int zone, int32_t p) const
{
    if (p < 0 || p >= zp[zone]->pointCount)
        TTFail();
    return p;
}

inline fnt_ElementType* TTRun::Zone(int32_t n) const
{
    if (n != 0 && n != 1)
        TTFail();
    return elements[n];
}

inline void TTRun::Spend(int32_t n)
{
    if (gs->budget < n)
        TTFail();
    gs->budget -= n;
}

template <class Body>
void TTRun::Repeat(Body&& body)
{
    const int32_t count = loop < 0 ? 0 : loop + 1;
    loop = 0;
    for (int32_t i = 0; i < count; ++i) {
        Spend();
        body();
    }
}

} // namespace Fontara
