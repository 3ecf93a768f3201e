/*
 * Runs TrueType instruction programs against a glyph outline, a twilight zone and the shared state
 * in fnt_GlobalGS. fnt_Execute builds a TTRun with default vectors and zones, registers the
 * program and calls Run, which fetches opcodes and hands each to Step. Step works on the stack at
 * gs->stackBase and the settings in gs->localParBlock, and passes vector and point work to the
 * other TTRun methods. CALL, LOOPCALL and defined opcodes re-enter Run through Call, using the
 * offsets that FDEF and IDEF recorded. An error raised anywhere below ends the whole run as a
 * TTFault, which fnt_Execute turns into an error code.
 */
#include "Fontara/TTInterpreter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "TTRun.h"

namespace Fontara {

namespace {

// Keeps the low 32 bits, so 0x80000000 becomes the smallest int32. Going through unsigned types
// avoids signed overflow, which is why the arithmetic instructions compute in 64 bits and then
// come here.
int32_t WrapTT32(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// Saturates at the int32 limits, for results where a wrapped value would change sign and send a
// distance the opposite way.
int32_t ClampTT32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Cuts x down to a multiple of the 16.16 period45, which as a fraction of a pixel cannot be masked
// directly. Dividing first turns whole periods into multiples of 64: x = 100 with period45 0xB504
// (about 0.707) gives 141, masked to 128, which multiplies back to about 90.5.
Fix26Dot6 Super45(const fnt_ParameterBlock* pb, int64_t x)
{
    const Fix16Dot16 q = util_FixDiv(ClampTT32(x), pb->period45) & ~63;
    return util_FixMul(q, pb->period45);
}

} // namespace

// Scales font units to 26.6 pixels by one of three methods that scaleKind selects: a shift, a
// division or a fixed-point multiplication. The first two form the product in 64 bits, so it
// cannot overflow before the final clamp.
Fix26Dot6 fnt_ScaleFUnits(const fnt_GlobalGS* gs, int32_t value)
{
    const T2KScaleInfo& s = gs->scale;
    switch (s.scaleKind) {
    case 0: {
        // Rounded half away from zero, as the divide method rounds, so that a distance scales to
        // the same size whichever way it is measured: a floor of v + 1/2 takes 31.5 to 32 but
        // -31.5 to -31, which a distance measured downward then rounds to 0 instead of -64.
        const int shift = std::min<int>(s.shift, 31);
        const int64_t nc = int64_t(s.nScale) * value;
        // The sign is taken off before the shift because a right shift of a negative number rounds
        // down. With dScaleDiv2 = 32 and shift = 6, nc = 2016 gives 2048 >> 6 = 32 and nc = -2016
        // gives -32.
        return ClampTT32(nc >= 0 ? (s.dScaleDiv2 + nc) >> shift : -((s.dScaleDiv2 - nc) >> shift));
    }
    case 1: {
        // A zero divisor yields distance 0 instead of a division by zero.
        if (s.dScale == 0)
            return 0;
        const int64_t nc = int64_t(s.nScale) * value;
        return ClampTT32(nc >= 0 ? (s.dScaleDiv2 + nc) / s.dScale : -((s.dScaleDiv2 - nc) / s.dScale));
    }
    default:
        return util_FixMul(value, s.fixedScale);
    }
}

// Rounds the magnitude and puts the sign back, so v and -v round to mirrored results. In 26.6 a
// pixel is 64 units: to the grid, 95 becomes 64, 96 becomes 128 and -96 becomes -128.
Fix26Dot6 fnt_RoundValue(const fnt_ParameterBlock* pb, Fix26Dot6 value)
{
    const int64_t v = value;
    // A round state that matches no case below leaves this at 0, so the function returns 0.
    int64_t r = 0;
    const bool neg = v < 0;
    // Held in 64 bits because the smallest int32 has no positive counterpart in 32 bits, and so
    // the additions below cannot overflow.
    const int64_t a = neg ? -v : v; // magnitude
    switch (pb->roundState) {
    case kRoundGrid:
        r = (a + 32) & ~int64_t(63);
        break;
    case kRoundHalfGrid:
        // Zero counts as positive here, so 0 rounds to 32, while -10 rounds to -32.
        r = (a & ~int64_t(63)) + 32;
        break;
    case kRoundDoubleGrid:
        // The step is half a pixel: 47 + 16 = 63 is cut to 32, and 48 + 16 = 64 stays 64.
        r = (a + 16) & ~int64_t(31);
        break;
    case kRoundDownToGrid:
        r = a & ~int64_t(63);
        break;
    case kRoundUpToGrid:
        r = (a + 63) & ~int64_t(63);
        break;
    case kRoundOff:
        return value;
    case kRoundSuper: {
        // Masking with the negated period drops the remainder only when the period is a power of
        // two. With period 64, phase 32 and threshold 32, a = 70 gives 32 + (70 & -64) = 96.
        r = pb->phase + ((a + pb->threshold - pb->phase) & -int64_t(pb->period));
        // A low threshold can push the magnitude below zero, which would flip the sign of the
        // result. The phase is the smallest value allowed on the original side.
        if (r < 0)
            r = pb->phase;
        return ClampTT32(neg ? -r : r);
    }
    case kRoundSuper45:
        r = pb->phase + Super45(pb, a + pb->threshold - pb->phase);
        if (r < 0)
            r = pb->phase;
        return ClampTT32(neg ? -r : r);
    }
    return ClampTT32(neg ? -r : r);
}

// Unpacks the operand of SROUND and S45ROUND: bits 6-7 choose the period, bits 4-5 the phase in
// quarters of it, and bits 0-3 the threshold. For example 0x48 without fortyFive gives period 64,
// phase 0 and threshold (4 * 64 + 4) >> 3 = 32, which is the same as rounding to the grid.
void fnt_SetRoundValues(fnt_ParameterBlock* pb, int32_t arg, bool fortyFive)
{
    static const int32_t kPeriods[4] = {32, 64, 128, 999};
    static const int32_t kPeriods45[4] = {23, 45, 91, 0};
    static const int32_t kFactors45[4] = {0x16A09E66, 0x2D413CCD, 0x5A82799A, 999};
    const int code = (arg >> 6) & 3;
    const int32_t period = fortyFive ? kPeriods45[code] : kPeriods[code];
    pb->period = period;
    // The precise period that Super45 divides by. The whole-number period set above serves only to
    // derive phase and threshold.
    pb->period45 = fortyFive ? (kFactors45[code] >> 14) : 0;
    switch ((arg >> 4) & 3) {
    case 0:
        pb->phase = 0;
        break;
    case 1:
        pb->phase = (period + 2) >> 2;
        break;
    case 2:
        pb->phase = (period + 1) >> 1;
        break;
    default:
        pb->phase = (3 * period + 2) >> 2;
        break;
    }
    const int t = arg & 15;
    // Zero selects the largest value below one period, so any remainder rounds up. The other codes
    // count eighths of a period from -3 to 11, so codes 1 to 3 give negative thresholds.
    pb->threshold = t == 0 ? period - 1 : ((t - 4) * period + 4) >> 3;
}

void TTRun::PushValues(int n, bool words)
{
    // Where the stack and the program hold them all, the numbers are copied in one loop with the
    // positions in locals; else one at a time, failing where the first one does not fit.
    const int32_t size = words ? 2 : 1;
    // The byte count is compared in 64 bits against what is left, so neither test forms a position
    // past the end of the stack or program.
    if (n <= gs->stackMax - sp && int64_t(n) * size <= int64_t(end) - ip) {
        int32_t* to = gs->stackBase + sp;
        const uint8_t* from = ins + ip;
        if (words) {
            // Words are stored high byte first and are sign-extended: FF 80 pushes -128.
            for (int i = 0; i < n; ++i)
                to[i] = static_cast<int16_t>((from[2 * i] << 8) | from[2 * i + 1]);
        } else {
            // Bytes are pushed without sign: FF pushes 255.
            for (int i = 0; i < n; ++i)
                to[i] = from[i];
        }
        sp += n;
        ip += n * size;
        return;
    }
    for (int i = 0; i < n; ++i)
        Push(words ? NextWord() : NextByte());
}

uint8_t TTRun::NextByte()
{
    if (ip >= end)
        TTFail();
    return ins[ip++];
}

int16_t TTRun::NextWord()
{
    // Two separate statements fix the order of the reads; within a single expression C++ could
    // fetch the low byte first.
    const uint8_t hi = NextByte();
    const uint8_t lo = NextByte();
    return static_cast<int16_t>((hi << 8) | lo);
}

// Hands the index back once checked, so a caller can use it directly as a subscript. It faults on
// a number outside the table.
int32_t TTRun::CvtIndex(int32_t n) const
{
    if (n < 0 || n >= gs->cvtCount)
        TTFail();
    return n;
}

// Gives the stretch along the projection vector in 16.16. On an axis it is that axis's own value;
// otherwise the two are blended by the squared vector components, which sum to about 1. At 45
// degrees each component is 0x2D41, its square rounds to 0x2000, and the result is half of each
// stretch.
Fix16Dot16 TTRun::ProjectedStretch() const
{
    if (projY == 0)
        return gs->xStretch;
    if (projX == 0)
        return gs->yStretch;
    const auto sq = [](int32_t p) { return static_cast<ShortFrac2Dot14>((p * p + 8192) >> 14); };
    return util_ShortFracMul(gs->yStretch, sq(projY)) + util_ShortFracMul(gs->xStretch, sq(projX));
}

Fix26Dot6 TTRun::ReadCvt(int32_t n) const
{
    const Fix26Dot6 v = gs->controlValueTable[CvtIndex(n)];
    if (!stretchedReads)
        return v;
    // Doubling first keeps one more bit through the multiplication, so the halving can round: 3 at
    // stretch 0x8000 gives 6, then 3, then (3 + 1) >> 1 = 2.
    return (util_FixMul(WrapTT32(int64_t(v) * 2), ProjectedStretch()) + 1) >> 1;
}

Fix26Dot6 TTRun::SingleWidth() const
{
    const Fix26Dot6 v = gs->localParBlock.scaledSW;
    if (!stretchedReads)
        return v;
    return (util_FixMul(WrapTT32(int64_t(v) * 2), ProjectedStretch()) + 1) >> 1;
}

int32_t TTRun::ProjectedPixelsPerEm() const
{
    // This tests squareScale and not stretchedReads, which fnt_Execute leaves unset for the font
    // program.
    if (gs->squareScale)
        return gs->pixelsPerEm;
    return (util_FixMul(2 * gs->pixelsPerEm, ProjectedStretch()) + 1) >> 1;
}

// Executes one stretch of code until ip reaches its end, then restores the caller's position, so
// calls nest on the C++ stack. Positions are relative to code, not to the program that contains
// it. A fault skips the restoring, which does no harm because fnt_Execute then discards the TTRun.
void TTRun::Run(const uint8_t* code, int32_t length)
{
    const uint8_t* savedIns = ins;
    const int32_t savedIp = ip;
    const int32_t savedEnd = end;
    ins = code;
    ip = 0;
    end = length;
    while (ip < end) {
        // A backward jump can keep this loop going, so every turn passes through Spend.
        Spend();
        if (gs->trace)
            gs->trace(gs->traceContext, gs, ins[ip], sp, current,
                      static_cast<int32_t>(ins - gs->program[current]) + ip);
        // ip moves past the opcode before Step runs: inline data is read from ip, and jumps
        // subtract 1 to get back to the opcode.
        const uint8_t op = ins[ip++];
        Step(op);
    }
    ins = savedIns;
    ip = savedIp;
    end = savedEnd;
}

// Runs a recorded definition inside the program it came from, which need not be the one executing
// now. The range is checked against that program's present length on every call, since the
// definition stores only offsets.
void TTRun::Call(const fnt_funcDef& def)
{
    if (def.program < kProgramFont || def.program > kProgramGlyph)
        TTFail();
    const uint8_t* base = gs->program[def.program];
    const int32_t length = gs->programLength[def.program];
    // Once start is known to lie within the program, subtracting it from length cannot overflow,
    // whereas start + length could.
    if (!base || def.start < 0 || def.length < 0 || def.start > length || def.length > length - def.start)
        TTFail();
    if (depth >= kMaxCallDepth)
        TTFail();
    // The call itself is charged too, so LOOPCALL on an empty body still costs something for each
    // repeat.
    Spend();
    const int8_t caller = current;
    ++depth;
    // Must be set before Run, because FDEF, IDEF and the trace measure their offsets from
    // gs->program[current].
    current = def.program;
    Run(base + def.start, def.length);
    current = caller;
    --depth;
}

// Skips over inline push data: returns the bytes that follow op in the program.
static int32_t PushDataLength(uint8_t op, const uint8_t* ins, int32_t ip, int32_t end)
{
    // ip already points at the count byte, which is itself part of the data: a count of 3 gives 4
    // bytes here and 7 for NPUSHW. Without this length, scanners would take a pushed byte that
    // equals ELSE or ENDF for an instruction.
    if (op == TTOP_NPUSHB)
        return ip < end ? 1 + ins[ip] : 1;
    if (op == TTOP_NPUSHW)
        return ip < end ? 1 + 2 * ins[ip] : 1;
    if (op >= TTOP_PUSHB && op <= TTOP_PUSHB_LAST)
        return op - TTOP_PUSHB + 1;
    if (op >= TTOP_PUSHW && op <= TTOP_PUSHW_LAST)
        return 2 * (op - TTOP_PUSHW + 1);
    return 0;
}

// Moves ip past the EIF that closes the current IF or, with toElse, past its ELSE if that comes
// first. level counts nested IFs, so their ELSE and EIF are passed over. If the closing EIF is
// missing, ip stops at the end and the run finishes without a fault.
void TTRun::SkipBranch(bool toElse)
{
    int level = 0;
    while (ip < end) {
        Spend();
        const uint8_t op = ins[ip++];
        if (op == TTOP_IF) {
            ++level;
        } else if (op == TTOP_EIF) {
            if (level == 0)
                return;
            --level;
        } else if (op == TTOP_ELSE && toElse && level == 0) {
            return;
        }
        const int32_t skip = PushDataLength(op, ins, ip, end);
        ip = skip > end - ip ? end : ip + skip;
    }
}

// Returns the length of the body that starts at ip and leaves ip after its ENDF. With start = 10
// and ENDF at 13, ip is 14 and the length is 3. ENDF is left out because a body ends by running
// out of length. Push data that overruns the program is a fault here, unlike in SkipBranch.
int32_t TTRun::SkipDefinition()
{
    const int32_t start = ip;
    while (ip < end) {
        Spend();
        const uint8_t op = ins[ip++];
        if (op == TTOP_ENDF)
            return ip - 1 - start;
        if (op == TTOP_FDEF || op == TTOP_IDEF)
            TTFail(); // definitions do not nest
        const int32_t skip = PushDataLength(op, ins, ip, end);
        if (skip > end - ip)
            TTFail();
        ip += skip;
    }
    TTFail(); // no ENDF before the program's end
}

namespace {

// Computes a op b, where b was on top of the stack. Any opcode not listed falls to the minimum, so
// the caller must filter opcodes first, as Step does.
int32_t Binary(uint8_t op, int32_t a, int32_t b)
{
    switch (static_cast<TTOpcode>(op)) {
    case TTOP_LT:
        return a < b;
    case TTOP_LTEQ:
        return a <= b;
    case TTOP_GT:
        return a > b;
    case TTOP_GTEQ:
        return a >= b;
    case TTOP_EQ:
        return a == b;
    case TTOP_NEQ:
        return a != b;
    case TTOP_AND:
        return a && b;
    case TTOP_OR:
        return a || b;
    case TTOP_ADD:
        return WrapTT32(int64_t(a) + b);
    case TTOP_SUB:
        return WrapTT32(int64_t(a) - b);
    case TTOP_DIV:
        if (b == 0)
            TTFail();
        // The factor 64 keeps the quotient in 26.6: 64 / 128, that is 1.0 / 2.0, gives 32. The
        // division truncates toward zero, and the 64-bit product also covers the smallest int32
        // divided by -1.
        return ClampTT32(int64_t(a) * 64 / b);
    case TTOP_MUL:
        return util_FixMul26Dot6(a, b);
    case TTOP_MAX:
        return std::max(a, b);
    case TTOP_MIN:
    default:
        return std::min(a, b);
    }
}

} // namespace

// Inlined into Run, its one caller, which makes it for every instruction: the call's saved
// registers and frame were paid once an instruction, the run's loop now pays them once a run.
[[gnu::always_inline]] inline void TTRun::Step(uint8_t op)
{
    // A reference and not a copy: rounding, deltas and point moves read this same block, so a
    // setting takes effect from the next instruction.
    fnt_ParameterBlock& pb = gs->localParBlock;
    // The point-moving and vector instructions are asked for last, each family in a function of
    // its own, so that the commonest instructions (pushes, stack and graphics state) are found
    // first and no instruction pays the set-up of another family's function.
    switch (static_cast<TTOpcode>(op)) {
    case TTOP_SRP0:
    case TTOP_SRP1:
    case TTOP_SRP2:
        // Stored without a check, since the zone the number applies to can still change; it goes
        // to Point with a zone when an instruction uses it.
        rp[op - TTOP_SRP0] = Pop();
        return;
    case TTOP_SLOOP:
        // Kept as one less than the operand, so 5 is stored as 4.
        loop = WrapTT32(int64_t(Pop()) - 1);
        return;
    case TTOP_POP:
        Pop();
        return;
    case TTOP_SZP0:
    case TTOP_SZP1:
    case TTOP_SZP2:
        zp[op - TTOP_SZP0] = Zone(Pop());
        return;
    case TTOP_SZPS: {
        fnt_ElementType* z = Zone(Pop());
        zp[0] = zp[1] = zp[2] = z;
        return;
    }
    case TTOP_RTG:
        pb.roundState = kRoundGrid;
        return;
    case TTOP_RTHG:
        pb.roundState = kRoundHalfGrid;
        return;
    case TTOP_RTDG:
        pb.roundState = kRoundDoubleGrid;
        return;
    case TTOP_ROFF:
        pb.roundState = kRoundOff;
        return;
    case TTOP_RUTG:
        pb.roundState = kRoundUpToGrid;
        return;
    case TTOP_RDTG:
        pb.roundState = kRoundDownToGrid;
        return;
    case TTOP_SROUND:
    case TTOP_S45ROUND:
        fnt_SetRoundValues(&pb, Pop(), op == TTOP_S45ROUND);
        pb.roundState = op == TTOP_S45ROUND ? kRoundSuper45 : kRoundSuper;
        return;
    case TTOP_SMD:
        pb.minimumDistance = Pop();
        return;
    case TTOP_SCVTCI:
        pb.wTCI = Pop();
        return;
    case TTOP_SSWCI:
        pb.sWCI = Pop();
        return;
    case TTOP_SSW:
        pb.sW = static_cast<int16_t>(Pop());
        // The scaled width is refreshed together with sW, because SingleWidth reads only the
        // scaled one.
        pb.scaledSW = fnt_ScaleFUnits(gs, pb.sW);
        return;
    case TTOP_SDB:
        pb.deltaBase = static_cast<int16_t>(Pop());
        return;
    case TTOP_SDS:
        pb.deltaShift = static_cast<int16_t>(Pop());
        return;
    case TTOP_SANGW:
        pb.angleWeight = static_cast<int16_t>(Pop());
        return;
    case TTOP_FLIPON:
        pb.autoFlip = 1;
        return;
    case TTOP_FLIPOFF:
        pb.autoFlip = 0;
        return;
    case TTOP_IF: // IF
        // A nonzero condition simply falls into the true branch; the ELSE at its end then skips to
        // EIF.
        if (Pop() == 0)
            SkipBranch(true);
        return;
    case TTOP_ELSE: // ELSE reached by execution
        SkipBranch(false);
        return;
    case TTOP_EIF: // EIF
        return;
    case TTOP_JMPR:
    case TTOP_JROT:
    case TTOP_JROF: {
        int32_t offset;
        if (op == TTOP_JMPR) {
            offset = Pop();
        } else {
            // The condition lies above the offset, and both are popped even when the jump is not
            // taken, so the stack stays balanced.
            const int32_t cond = Pop();
            offset = Pop();
            if ((cond != 0) != (op == TTOP_JROT))
                return;
        }
        // Offsets count from the jump opcode: at position 20, ip is 21 and an offset of 5 leads to
        // 25. A target equal to end is allowed and finishes this Run.
        const int64_t target = int64_t(ip) - 1 + offset;
        if (target < 0 || target > end)
            TTFail();
        ip = static_cast<int32_t>(target);
        return;
    }
    case TTOP_DUP: {
        const int32_t v = Pop();
        Push(v);
        Push(v);
        return;
    }
    case TTOP_CLEAR:
        sp = 0;
        return;
    case TTOP_SWAP: {
        const int32_t b = Pop();
        const int32_t a = Pop();
        Push(b);
        Push(a);
        return;
    }
    case TTOP_DEPTH:
        Push(sp);
        return;
    case TTOP_CINDEX:
    case TTOP_MINDEX: {
        const int32_t k = Pop();
        if (k < 1 || k > sp)
            TTFail();
        const int32_t at = sp - k;
        const int32_t v = gs->stackBase[at];
        if (op == TTOP_MINDEX) {
            // Closes the gap left by the element taken out: a b c with k = 3 becomes b c, and the
            // push below makes it b c a. CINDEX leaves the original in place and gives a b c a.
            std::copy(gs->stackBase + at + 1, gs->stackBase + sp, gs->stackBase + at);
            --sp;
        }
        Push(v);
        return;
    }
    case TTOP_ROLL: {
        const int32_t c = Pop();
        const int32_t b = Pop();
        const int32_t a = Pop();
        Push(b);
        Push(c);
        Push(a);
        return;
    }
    case TTOP_ADVANCE: {
        // Reads the glyph itself, whatever the zone pointers say. The phantom points sit after its
        // np real points, and the width is the scaled, unhinted distance between the first two.
        const fnt_ElementType* g = elements[1];
        if (g->pointCount < kPhantomPoints)
            TTFail();
        const int32_t np = g->pointCount - kPhantomPoints;
        Push(WrapTT32(int64_t(g->ox[np + 1]) - g->ox[np]));
        return;
    }
    case TTOP_LOOPCALL:
    case TTOP_CALL: {
        const int32_t n = Pop();
        // Only the low 16 bits count, taken as signed; zero or a negative count calls nothing.
        const int32_t count = op == TTOP_LOOPCALL ? static_cast<int16_t>(Pop()) : 1;
        if (n < 0 || n >= gs->funcDefMax || gs->funcDef[n].program == kProgramNone)
            TTFail();
        // Copied so that every repeat runs the same body, even if that body redefines function n.
        const fnt_funcDef def = gs->funcDef[n];
        for (int32_t i = 0; i < count; ++i)
            Call(def);
        return;
    }
    case TTOP_FDEF: { // FDEF
        const int32_t n = Pop();
        if (n < 0 || n >= gs->funcDefMax)
            TTFail();
        // Measured from the start of the whole program, as Call expects. Inside a function ins
        // points at its body, so with a body at 100 and ip at 7 the offset is 107.
        const int32_t offset = static_cast<int32_t>(ins - gs->program[current]) + ip;
        const int32_t length = SkipDefinition();
        gs->funcDef[n] = {current, offset, length, 0};
        return;
    }
    case TTOP_IDEF: { // IDEF
        const int32_t opcode = Pop();
        if (opcode < 0 || opcode > 0xFF)
            TTFail();
        const int32_t offset = static_cast<int32_t>(ins - gs->program[current]) + ip;
        const int32_t length = SkipDefinition();
        int32_t i = 0;
        // Defining an opcode again reuses its entry, so the table holds one entry for each opcode
        // and grows only for new ones.
        while (i < gs->instrDefCount && gs->instrDef[i].opCode != opcode)
            ++i;
        if (i == gs->instrDefCount) {
            if (i >= gs->instrDefMax)
                TTFail();
            ++gs->instrDefCount;
        }
        gs->instrDef[i] = {current, offset, length, static_cast<uint8_t>(opcode)};
        return;
    }
    case TTOP_ENDF:
    case TTOP_RESERVED_7B:
        // A called body excludes its ENDF, so one that is reached by execution has no definition
        // to close.
        TTFail();
    case TTOP_NPUSHB:
    case TTOP_NPUSHW: {
        const int n = NextByte();
        PushValues(n, op == TTOP_NPUSHW);
        return;
    }
    case TTOP_WS: {
        const int32_t v = Pop();
        const int32_t at = Pop();
        if (at < 0 || at >= gs->storeMax)
            TTFail();
        gs->store[at] = v;
        return;
    }
    case TTOP_RS: {
        const int32_t at = Pop();
        if (at < 0 || at >= gs->storeMax)
            TTFail();
        Push(gs->store[at]);
        return;
    }
    case TTOP_WCVTP:
    case TTOP_WCVTF: {
        int32_t v = Pop();
        const int32_t n = CvtIndex(Pop());
        if (op == TTOP_WCVTF) {
            v = fnt_ScaleFUnits(gs, v);
        } else if (stretchedReads) {
            // Undoes the stretch that ReadCvt applies, so the table stays in unstretched units. At
            // stretch 0x8000, writing 64 stores 128, which reads back as 64. A zero stretch is
            // passed over because it cannot be divided by.
            const Fix16Dot16 s = ProjectedStretch();
            if (s != 0 && s != 0x10000)
                v = (util_FixDiv(WrapTT32(int64_t(v) * 2), s) + 1) >> 1;
        }
        gs->controlValueTable[n] = v;
        return;
    }
    case TTOP_RCVT:
        Push(ReadCvt(Pop()));
        return;
    case TTOP_MPPEM:
        Push(ProjectedPixelsPerEm());
        return;
    case TTOP_MPS:
        Push(gs->pointSize);
        return;
    case TTOP_DEBUG:
        Pop();
        return;
    case TTOP_ODD:
    case TTOP_EVEN: {
        // Works on a copy, so the program's own round state survives. Rounded to the grid, 95
        // becomes 64, pixel 1, which is odd; 96 becomes 128, pixel 2, which is even.
        fnt_ParameterBlock grid = pb;
        grid.roundState = kRoundGrid;
        const int32_t odd = (fnt_RoundValue(&grid, Pop()) >> 6) & 1;
        Push(op == TTOP_ODD ? odd : !odd);
        return;
    }
    case TTOP_NOT:
        Push(Pop() == 0);
        return;
    case TTOP_ABS: {
        const int32_t v = Pop();
        Push(v < 0 ? WrapTT32(-int64_t(v)) : v);
        return;
    }
    case TTOP_NEG:
        Push(WrapTT32(-int64_t(Pop())));
        return;
    case TTOP_FLOOR:
        // Clearing the low six bits rounds toward minus infinity: -1 becomes -64, not 0.
        Push(Pop() & ~63);
        return;
    case TTOP_CEILING:
        Push(WrapTT32(int64_t(Pop()) + 63) & ~63);
        return;
    case TTOP_ROUND_0:
    case TTOP_ROUND_1:
    case TTOP_ROUND_2:
    case TTOP_ROUND_3:
        Push(RoundValue(Pop()));
        return;
    case TTOP_NROUND_0:
    case TTOP_NROUND_1:
    case TTOP_NROUND_2:
    case TTOP_NROUND_3:
        return;
    case TTOP_SCANCTRL: {
        const int32_t v = Pop();
        // Replaces only the low half, because SCANTYPE keeps its choice in bits 16 to 18 of the
        // same field.
        pb.scanControl = static_cast<int32_t>((static_cast<uint32_t>(pb.scanControl) & 0xFFFF0000u) |
                                              (static_cast<uint32_t>(v) & 0xFFFFu));
        return;
    }
    case TTOP_SCANTYPE: {
        const int32_t v = Pop();
        static const uint32_t kBits[8] = {0x50000, 0x10000, 0, 0, 0x70000, 0x30000, 0, 0};
        if (v >= 0 && v <= 7)
            pb.scanControl =
                static_cast<int32_t>((static_cast<uint32_t>(pb.scanControl) & ~0x70000u) | kBits[v]);
        return;
    }
    case TTOP_INSTCTRL: {
        const int32_t selector = Pop();
        const int32_t value = Pop();
        // Tested after both pops, so the operands leave the stack even when the instruction has no
        // effect.
        if (!gs->init)
            return;
        if (selector == 1)
            pb.instructControl = (pb.instructControl & ~1) | (value & 1);
        else if (selector == 2)
            pb.instructControl = (pb.instructControl & ~2) | (value & 2);
        return;
    }
    case TTOP_GETINFO: {
        const int32_t selector = Pop();
        // Selector bits combine: selector 3 with bit 0 of transformFlags set returns 0x101.
        int32_t result = 0;
        if (selector & 1)
            result = 1;
        if ((selector & 2) && (gs->transformFlags & 1))
            result |= 0x100;
        if ((selector & 4) && (gs->transformFlags & 2))
            result |= 0x200;
        Push(result);
        return;
    }
    case TTOP_SVTCA_Y:
    case TTOP_SVTCA_X:
    case TTOP_SPVTCA_Y:
    case TTOP_SPVTCA_X:
    case TTOP_SFVTCA_Y:
    case TTOP_SFVTCA_X:
        SetVectorsToAxis(op);
        return;
    case TTOP_SPVTL_PARALLEL:
    case TTOP_SPVTL_PERPENDICULAR:
    case TTOP_SFVTL_PARALLEL:
    case TTOP_SFVTL_PERPENDICULAR:
    case TTOP_SDPVTL_PARALLEL:
    case TTOP_SDPVTL_PERPENDICULAR:
        SetVectorsToLine(op);
        return;
    case TTOP_SPVFS:
    case TTOP_SFVFS:
    case TTOP_GPV:
    case TTOP_GFV:
    case TTOP_SFVTPV:
        SetVectorsOther(op);
        return;
    case TTOP_ISECT:
        Intersect();
        return;
    case TTOP_MDAP:
    case TTOP_MDAP_ROUND:
    case TTOP_MIAP:
    case TTOP_MIAP_ROUND:
        MoveAbsolute(op);
        return;
    case TTOP_MSIRP:
    case TTOP_MSIRP_RP0:
        MoveStackIndirect(op);
        return;
    case TTOP_ALIGNRP:
    case TTOP_ALIGNPTS:
        Align(op);
        return;
    case TTOP_GC_CURRENT:
    case TTOP_GC_ORIGINAL:
    case TTOP_SCFS:
    case TTOP_MD_CURRENT:
    case TTOP_MD_ORIGINAL:
        Measure(op);
        return;
    case TTOP_IP:
        InterpolatePoints();
        return;
    case TTOP_SHP_RP2:
    case TTOP_SHP_RP1:
    case TTOP_SHC_RP2:
    case TTOP_SHC_RP1:
    case TTOP_SHZ_RP2:
    case TTOP_SHZ_RP1:
        ShiftPoints(op);
        return;
    case TTOP_SHPIX:
        ShiftByPixels();
        return;
    case TTOP_IUP_Y:
    case TTOP_IUP_X:
        InterpolateUntouched(op == TTOP_IUP_X);
        return;
    case TTOP_UTP:
    case TTOP_FLIPPT:
    case TTOP_FLIPRGON:
    case TTOP_FLIPRGOFF:
        ChangeFlags(op);
        return;
    case TTOP_DELTAP1:
    case TTOP_DELTAP2:
    case TTOP_DELTAP3:
    case TTOP_DELTAC1:
    case TTOP_DELTAC2:
    case TTOP_DELTAC3:
        Delta(op);
        return;
    case TTOP_AA: // AA: the point number is taken, the outline left as it is
        Pop();
        return;
    default:
        break;
    }
    if ((op >= TTOP_LT && op <= TTOP_NEQ) || op == TTOP_AND || op == TTOP_OR ||
        (op >= TTOP_ADD && op <= TTOP_MUL) || op == TTOP_MAX || op == TTOP_MIN) {
        const int32_t b = Pop();
        const int32_t a = Pop();
        Push(Binary(op, a, b));
        return;
    }
    if (op >= TTOP_PUSHB && op <= TTOP_PUSHW_LAST) {
        // The low three bits of the opcode hold the count less one, so opcodes from 1 to 8 values
        // share this line.
        PushValues((op & 7) + 1, op >= TTOP_PUSHW);
        return;
    }
    // The low bits of these opcodes are flags that the two methods decode: 16 sets rp0, 8 applies
    // the minimum distance and 4 rounds.
    if (op >= TTOP_MDRP) {
        if (op >= TTOP_MIRP)
            MoveIndirectRelative(op);
        else
            MoveDirectRelative(op);
        return;
    }
    // Unassigned: an instruction definition, or a stop.
    for (int32_t i = 0; i < gs->instrDefCount; ++i)
        if (gs->instrDef[i].opCode == op) {
            // Reached only when nothing above handled the opcode, so a definition cannot replace a
            // built-in instruction.
            Call(gs->instrDef[i]);
            return;
        }
    TTFail();
}

// Runs one program from its start and returns 0 or kErrTTInstruction. An empty program, or a size
// too small to hint, counts as success without running. After a fault, changes already made to gs
// and the outlines remain.
int fnt_Execute(fnt_ElementType* twilight, fnt_ElementType* glyph, fnt_ProgramId program,
                const uint8_t* start, int32_t length, fnt_GlobalGS* gs)
{
    if (!start || length <= 0)
        return 0;
    TTRun r{};
    r.gs = gs;
    r.elements[0] = twilight;
    r.elements[1] = glyph;
    // All three zone pointers start on the same zone: twilight when gs->init is set, the glyph
    // otherwise.
    fnt_ElementType* z = gs->init ? twilight : glyph;
    r.zp[0] = r.zp[1] = r.zp[2] = z;
    r.program = program;
    r.current = program;
    // 0x4000 is 1.0 in 2.14, so all vectors start along x. axis = 0 must agree with them, since
    // Project and Shift then skip the vector arithmetic.
    r.projX = r.freeX = r.dualX = 0x4000;
    r.pfProj = 0x4000;
    r.axis = 0;
    // The font program runs regardless of size, so these size checks and the stretch setup are
    // left out for it.
    if (!gs->fontProgramRunning) {
        if (gs->pixelsPerEm < 2)
            return 0;
        if (!gs->squareScale) {
            r.stretchedReads = true;
            if (util_FixMul(gs->fpem, gs->xStretch) <= 0x10000 ||
                util_FixMul(gs->fpem, gs->yStretch) <= 0x10000)
                return 0;
        }
        if (program == kProgramGlyph && gs->localParBlock.sW != 0)
            gs->localParBlock.scaledSW = fnt_ScaleFUnits(gs, gs->localParBlock.sW);
    }
    // Registered before Run, because Call, FDEF and the trace find the program's bytes through
    // these tables.
    gs->program[program] = start;
    gs->programLength[program] = length;
    const int32_t instrDefs = gs->instrDefCount;
    // Function definitions hold offsets into a glyph program's bytes, so any still marked as the
    // glyph's must not be callable while a different glyph runs.
    if (program == kProgramGlyph)
        for (int32_t i = 0; i < gs->funcDefMax; ++i)
            if (gs->funcDef[i].program == kProgramGlyph)
                gs->funcDef[i].program = kProgramNone;
    // Set once for each top-level run, so called functions draw on the same budget as their
    // caller.
    gs->budget = kInstructionBudget;
    int result = 0;
    try {
        r.Run(start, length);
    } catch (const TTFault&) {
        result = kErrTTInstruction;
    }
    // Recorded after a fault as well, showing how deep the stack was when the run stopped.
    gs->stackDepth = r.sp;
    // A glyph program's definitions last only while it runs.
    if (program == kProgramGlyph) {
        gs->instrDefCount = instrDefs;
        for (int32_t i = 0; i < gs->funcDefMax; ++i)
            if (gs->funcDef[i].program == kProgramGlyph)
                gs->funcDef[i].program = kProgramNone;
        // With a null base, Call faults on a definition that still names the glyph program.
        gs->program[kProgramGlyph] = nullptr;
        gs->programLength[kProgramGlyph] = 0;
    }
    return result;
}

} // namespace Fontara
