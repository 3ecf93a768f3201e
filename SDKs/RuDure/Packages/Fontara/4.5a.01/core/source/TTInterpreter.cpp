#include "Fontara/TTInterpreter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "TTRun.h"

namespace Fontara {

namespace {

int32_t Wrap(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

int32_t Clamp32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

Fix26Dot6 Super45(const fnt_ParameterBlock* pb, int64_t x)
{
    const Fix16Dot16 q = util_FixDiv(Clamp32(x), pb->period45) & ~63;
    return util_FixMul(q, pb->period45);
}

} // namespace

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
        return Clamp32(nc >= 0 ? (s.dScaleDiv2 + nc) >> shift : -((s.dScaleDiv2 - nc) >> shift));
    }
    case 1: {
        if (s.dScale == 0)
            return 0;
        const int64_t nc = int64_t(s.nScale) * value;
        return Clamp32(nc >= 0 ? (s.dScaleDiv2 + nc) / s.dScale : -((s.dScaleDiv2 - nc) / s.dScale));
    }
    default:
        return util_FixMul(value, s.fixedScale);
    }
}

Fix26Dot6 fnt_RoundValue(const fnt_ParameterBlock* pb, Fix26Dot6 value)
{
    const int64_t v = value;
    int64_t r = 0;
    const bool neg = v < 0;
    const int64_t a = neg ? -v : v; // magnitude
    switch (pb->roundState) {
    case kRoundGrid:
        r = (a + 32) & ~int64_t(63);
        break;
    case kRoundHalfGrid:
        r = (a & ~int64_t(63)) + 32;
        break;
    case kRoundDoubleGrid:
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
        r = pb->phase + ((a + pb->threshold - pb->phase) & -int64_t(pb->period));
        if (r < 0)
            r = pb->phase;
        return Clamp32(neg ? -r : r);
    }
    case kRoundSuper45:
        r = pb->phase + Super45(pb, a + pb->threshold - pb->phase);
        if (r < 0)
            r = pb->phase;
        return Clamp32(neg ? -r : r);
    }
    return Clamp32(neg ? -r : r);
}

void fnt_SetRoundValues(fnt_ParameterBlock* pb, int32_t arg, bool fortyFive)
{
    static const int32_t kPeriods[4] = {32, 64, 128, 999};
    static const int32_t kPeriods45[4] = {23, 45, 91, 0};
    static const int32_t kFactors45[4] = {0x16A09E66, 0x2D413CCD, 0x5A82799A, 999};
    const int code = (arg >> 6) & 3;
    const int32_t period = fortyFive ? kPeriods45[code] : kPeriods[code];
    pb->period = period;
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
    pb->threshold = t == 0 ? period - 1 : ((t - 4) * period + 4) >> 3;
}

int32_t TTRun::Pop()
{
    if (sp <= 0)
        TTFail();
    return gs->stackBase[--sp];
}

void TTRun::Push(int32_t v)
{
    if (sp >= gs->stackMax)
        TTFail();
    gs->stackBase[sp++] = v;
}

uint8_t TTRun::NextByte()
{
    if (ip >= end)
        TTFail();
    return ins[ip++];
}

int16_t TTRun::NextWord()
{
    const uint8_t hi = NextByte();
    const uint8_t lo = NextByte();
    return static_cast<int16_t>((hi << 8) | lo);
}

int32_t TTRun::Point(int zone, int32_t p) const
{
    if (p < 0 || p >= zp[zone]->pointCount)
        TTFail();
    return p;
}

fnt_ElementType* TTRun::Zone(int32_t n) const
{
    if (n != 0 && n != 1)
        TTFail();
    return elements[n];
}

int32_t TTRun::CvtIndex(int32_t n) const
{
    if (n < 0 || n >= gs->cvtCount)
        TTFail();
    return n;
}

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
    return (util_FixMul(Wrap(int64_t(v) * 2), ProjectedStretch()) + 1) >> 1;
}

Fix26Dot6 TTRun::SingleWidth() const
{
    const Fix26Dot6 v = gs->localParBlock.scaledSW;
    if (!stretchedReads)
        return v;
    return (util_FixMul(Wrap(int64_t(v) * 2), ProjectedStretch()) + 1) >> 1;
}

int32_t TTRun::ProjectedPixelsPerEm() const
{
    if (gs->squareScale)
        return gs->pixelsPerEm;
    return (util_FixMul(2 * gs->pixelsPerEm, ProjectedStretch()) + 1) >> 1;
}

void TTRun::Spend(int32_t n)
{
    if (gs->budget < n)
        TTFail();
    gs->budget -= n;
}

void TTRun::Run(const uint8_t* code, int32_t length)
{
    const uint8_t* savedIns = ins;
    const int32_t savedIp = ip;
    const int32_t savedEnd = end;
    ins = code;
    ip = 0;
    end = length;
    while (ip < end) {
        Spend();
        if (gs->trace)
            gs->trace(gs->traceContext, gs, ins[ip], sp, current,
                      static_cast<int32_t>(ins - gs->program[current]) + ip);
        const uint8_t op = ins[ip++];
        Step(op);
    }
    ins = savedIns;
    ip = savedIp;
    end = savedEnd;
}

void TTRun::Call(const fnt_funcDef& def)
{
    if (def.program < kProgramFont || def.program > kProgramGlyph)
        TTFail();
    const uint8_t* base = gs->program[def.program];
    const int32_t length = gs->programLength[def.program];
    if (!base || def.start < 0 || def.length < 0 || def.start > length || def.length > length - def.start)
        TTFail();
    if (depth >= kMaxCallDepth)
        TTFail();
    Spend();
    const int8_t caller = current;
    ++depth;
    current = def.program;
    Run(base + def.start, def.length);
    current = caller;
    --depth;
}

// Skips over inline push data: returns the bytes that follow op in the program.
static int32_t PushDataLength(uint8_t op, const uint8_t* ins, int32_t ip, int32_t end)
{
    if (op == 0x40)
        return ip < end ? 1 + ins[ip] : 1;
    if (op == 0x41)
        return ip < end ? 1 + 2 * ins[ip] : 1;
    if (op >= 0xB0 && op <= 0xB7)
        return op - 0xAF;
    if (op >= 0xB8 && op <= 0xBF)
        return 2 * (op - 0xB7);
    return 0;
}

void TTRun::SkipBranch(bool toElse)
{
    int level = 0;
    while (ip < end) {
        Spend();
        const uint8_t op = ins[ip++];
        if (op == 0x58) {
            ++level;
        } else if (op == 0x59) {
            if (level == 0)
                return;
            --level;
        } else if (op == 0x1B && toElse && level == 0) {
            return;
        }
        const int32_t skip = PushDataLength(op, ins, ip, end);
        ip = skip > end - ip ? end : ip + skip;
    }
}

int32_t TTRun::SkipDefinition()
{
    const int32_t start = ip;
    while (ip < end) {
        Spend();
        const uint8_t op = ins[ip++];
        if (op == 0x2D)
            return ip - 1 - start;
        if (op == 0x2C || op == 0x89)
            TTFail(); // definitions do not nest
        const int32_t skip = PushDataLength(op, ins, ip, end);
        if (skip > end - ip)
            TTFail();
        ip += skip;
    }
    TTFail(); // no ENDF before the program's end
}

namespace {

int32_t Binary(uint8_t op, int32_t a, int32_t b)
{
    switch (op) {
    case 0x50:
        return a < b;
    case 0x51:
        return a <= b;
    case 0x52:
        return a > b;
    case 0x53:
        return a >= b;
    case 0x54:
        return a == b;
    case 0x55:
        return a != b;
    case 0x5A:
        return a && b;
    case 0x5B:
        return a || b;
    case 0x60:
        return Wrap(int64_t(a) + b);
    case 0x61:
        return Wrap(int64_t(a) - b);
    case 0x62:
        if (b == 0)
            TTFail();
        return Clamp32(int64_t(a) * 64 / b);
    case 0x63:
        return util_FixMul26Dot6(a, b);
    case 0x8B:
        return std::max(a, b);
    default:
        return std::min(a, b);
    }
}

} // namespace

void TTRun::Step(uint8_t op)
{
    fnt_ParameterBlock& pb = gs->localParBlock;
    if (StepMove(op))
        return;
    switch (op) {
    case 0x10:
    case 0x11:
    case 0x12:
        rp[op - 0x10] = Pop();
        return;
    case 0x17:
        loop = Wrap(int64_t(Pop()) - 1);
        return;
    case 0x21:
        Pop();
        return;
    case 0x13:
    case 0x14:
    case 0x15:
        zp[op - 0x13] = Zone(Pop());
        return;
    case 0x16: {
        fnt_ElementType* z = Zone(Pop());
        zp[0] = zp[1] = zp[2] = z;
        return;
    }
    case 0x18:
        pb.roundState = kRoundGrid;
        return;
    case 0x19:
        pb.roundState = kRoundHalfGrid;
        return;
    case 0x3D:
        pb.roundState = kRoundDoubleGrid;
        return;
    case 0x7A:
        pb.roundState = kRoundOff;
        return;
    case 0x7C:
        pb.roundState = kRoundUpToGrid;
        return;
    case 0x7D:
        pb.roundState = kRoundDownToGrid;
        return;
    case 0x76:
    case 0x77:
        fnt_SetRoundValues(&pb, Pop(), op == 0x77);
        pb.roundState = op == 0x77 ? kRoundSuper45 : kRoundSuper;
        return;
    case 0x1A:
        pb.minimumDistance = Pop();
        return;
    case 0x1D:
        pb.wTCI = Pop();
        return;
    case 0x1E:
        pb.sWCI = Pop();
        return;
    case 0x1F:
        pb.sW = static_cast<int16_t>(Pop());
        pb.scaledSW = fnt_ScaleFUnits(gs, pb.sW);
        return;
    case 0x5E:
        pb.deltaBase = static_cast<int16_t>(Pop());
        return;
    case 0x5F:
        pb.deltaShift = static_cast<int16_t>(Pop());
        return;
    case 0x7E:
        pb.angleWeight = static_cast<int16_t>(Pop());
        return;
    case 0x4D:
        pb.autoFlip = 1;
        return;
    case 0x4E:
        pb.autoFlip = 0;
        return;
    case 0x58: // IF
        if (Pop() == 0)
            SkipBranch(true);
        return;
    case 0x1B: // ELSE reached by execution
        SkipBranch(false);
        return;
    case 0x59: // EIF
        return;
    case 0x1C:
    case 0x78:
    case 0x79: {
        int32_t offset;
        if (op == 0x1C) {
            offset = Pop();
        } else {
            const int32_t cond = Pop();
            offset = Pop();
            if ((cond != 0) != (op == 0x78))
                return;
        }
        const int64_t target = int64_t(ip) - 1 + offset;
        if (target < 0 || target > end)
            TTFail();
        ip = static_cast<int32_t>(target);
        return;
    }
    case 0x20: {
        const int32_t v = Pop();
        Push(v);
        Push(v);
        return;
    }
    case 0x22:
        sp = 0;
        return;
    case 0x23: {
        const int32_t b = Pop();
        const int32_t a = Pop();
        Push(b);
        Push(a);
        return;
    }
    case 0x24:
        Push(sp);
        return;
    case 0x25:
    case 0x26: {
        const int32_t k = Pop();
        if (k < 1 || k > sp)
            TTFail();
        const int32_t at = sp - k;
        const int32_t v = gs->stackBase[at];
        if (op == 0x26) {
            std::copy(gs->stackBase + at + 1, gs->stackBase + sp, gs->stackBase + at);
            --sp;
        }
        Push(v);
        return;
    }
    case 0x8A: {
        const int32_t c = Pop();
        const int32_t b = Pop();
        const int32_t a = Pop();
        Push(b);
        Push(c);
        Push(a);
        return;
    }
    case 0x28: {
        const fnt_ElementType* g = elements[1];
        if (g->pointCount < kPhantomPoints)
            TTFail();
        const int32_t np = g->pointCount - kPhantomPoints;
        Push(Wrap(int64_t(g->ox[np + 1]) - g->ox[np]));
        return;
    }
    case 0x2A:
    case 0x2B: {
        const int32_t n = Pop();
        const int32_t count = op == 0x2A ? static_cast<int16_t>(Pop()) : 1;
        if (n < 0 || n >= gs->funcDefMax || gs->funcDef[n].program == kProgramNone)
            TTFail();
        const fnt_funcDef def = gs->funcDef[n];
        for (int32_t i = 0; i < count; ++i)
            Call(def);
        return;
    }
    case 0x2C: { // FDEF
        const int32_t n = Pop();
        if (n < 0 || n >= gs->funcDefMax)
            TTFail();
        const int32_t offset = static_cast<int32_t>(ins - gs->program[current]) + ip;
        const int32_t length = SkipDefinition();
        gs->funcDef[n] = {current, offset, length, 0};
        return;
    }
    case 0x89: { // IDEF
        const int32_t opcode = Pop();
        if (opcode < 0 || opcode > 0xFF)
            TTFail();
        const int32_t offset = static_cast<int32_t>(ins - gs->program[current]) + ip;
        const int32_t length = SkipDefinition();
        int32_t i = 0;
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
    case 0x2D:
    case 0x7B:
        TTFail();
    case 0x40:
    case 0x41: {
        const int n = NextByte();
        for (int i = 0; i < n; ++i)
            Push(op == 0x40 ? NextByte() : NextWord());
        return;
    }
    case 0x42: {
        const int32_t v = Pop();
        const int32_t at = Pop();
        if (at < 0 || at >= gs->storeMax)
            TTFail();
        gs->store[at] = v;
        return;
    }
    case 0x43: {
        const int32_t at = Pop();
        if (at < 0 || at >= gs->storeMax)
            TTFail();
        Push(gs->store[at]);
        return;
    }
    case 0x44:
    case 0x70: {
        int32_t v = Pop();
        const int32_t n = CvtIndex(Pop());
        if (op == 0x70) {
            v = fnt_ScaleFUnits(gs, v);
        } else if (stretchedReads) {
            const Fix16Dot16 s = ProjectedStretch();
            if (s != 0 && s != 0x10000)
                v = (util_FixDiv(Wrap(int64_t(v) * 2), s) + 1) >> 1;
        }
        gs->controlValueTable[n] = v;
        return;
    }
    case 0x45:
        Push(ReadCvt(Pop()));
        return;
    case 0x4B:
        Push(ProjectedPixelsPerEm());
        return;
    case 0x4C:
        Push(gs->pointSize);
        return;
    case 0x4F:
        Pop();
        return;
    case 0x56:
    case 0x57: {
        fnt_ParameterBlock grid = pb;
        grid.roundState = kRoundGrid;
        const int32_t odd = (fnt_RoundValue(&grid, Pop()) >> 6) & 1;
        Push(op == 0x56 ? odd : !odd);
        return;
    }
    case 0x5C:
        Push(Pop() == 0);
        return;
    case 0x64: {
        const int32_t v = Pop();
        Push(v < 0 ? Wrap(-int64_t(v)) : v);
        return;
    }
    case 0x65:
        Push(Wrap(-int64_t(Pop())));
        return;
    case 0x66:
        Push(Pop() & ~63);
        return;
    case 0x67:
        Push(Wrap(int64_t(Pop()) + 63) & ~63);
        return;
    case 0x68:
    case 0x69:
    case 0x6A:
    case 0x6B:
        Push(RoundValue(Pop()));
        return;
    case 0x6C:
    case 0x6D:
    case 0x6E:
    case 0x6F:
        return;
    case 0x85: {
        const int32_t v = Pop();
        pb.scanControl = static_cast<int32_t>((static_cast<uint32_t>(pb.scanControl) & 0xFFFF0000u) |
                                              (static_cast<uint32_t>(v) & 0xFFFFu));
        return;
    }
    case 0x8D: {
        const int32_t v = Pop();
        static const uint32_t kBits[8] = {0x50000, 0x10000, 0, 0, 0x70000, 0x30000, 0, 0};
        if (v >= 0 && v <= 7)
            pb.scanControl =
                static_cast<int32_t>((static_cast<uint32_t>(pb.scanControl) & ~0x70000u) | kBits[v]);
        return;
    }
    case 0x8E: {
        const int32_t selector = Pop();
        const int32_t value = Pop();
        if (!gs->init)
            return;
        if (selector == 1)
            pb.instructControl = (pb.instructControl & ~1) | (value & 1);
        else if (selector == 2)
            pb.instructControl = (pb.instructControl & ~2) | (value & 2);
        return;
    }
    case 0x88: {
        const int32_t selector = Pop();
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
    default:
        break;
    }
    if ((op >= 0x50 && op <= 0x55) || op == 0x5A || op == 0x5B || (op >= 0x60 && op <= 0x63) || op == 0x8B ||
        op == 0x8C) {
        const int32_t b = Pop();
        const int32_t a = Pop();
        Push(Binary(op, a, b));
        return;
    }
    if (op >= 0xB0 && op <= 0xBF) {
        const int n = (op & 7) + 1;
        for (int i = 0; i < n; ++i)
            Push(op < 0xB8 ? NextByte() : NextWord());
        return;
    }
    // Unassigned: an instruction definition, or a stop.
    for (int32_t i = 0; i < gs->instrDefCount; ++i)
        if (gs->instrDef[i].opCode == op) {
            Call(gs->instrDef[i]);
            return;
        }
    TTFail();
}

int fnt_Execute(fnt_ElementType* twilight, fnt_ElementType* glyph, fnt_ProgramId program,
                const uint8_t* start, int32_t length, fnt_GlobalGS* gs)
{
    if (!start || length <= 0)
        return 0;
    TTRun r{};
    r.gs = gs;
    r.elements[0] = twilight;
    r.elements[1] = glyph;
    fnt_ElementType* z = gs->init ? twilight : glyph;
    r.zp[0] = r.zp[1] = r.zp[2] = z;
    r.program = program;
    r.current = program;
    r.projX = r.freeX = r.dualX = 0x4000;
    r.pfProj = 0x4000;
    r.axis = 0;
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
    gs->program[program] = start;
    gs->programLength[program] = length;
    const int32_t instrDefs = gs->instrDefCount;
    if (program == kProgramGlyph)
        for (int32_t i = 0; i < gs->funcDefMax; ++i)
            if (gs->funcDef[i].program == kProgramGlyph)
                gs->funcDef[i].program = kProgramNone;
    gs->budget = kInstructionBudget;
    int result = 0;
    try {
        r.Run(start, length);
    } catch (const TTFault&) {
        result = kErrTTInstruction;
    }
    gs->stackDepth = r.sp;
    // A glyph program's definitions last only while it runs.
    if (program == kProgramGlyph) {
        gs->instrDefCount = instrDefs;
        for (int32_t i = 0; i < gs->funcDefMax; ++i)
            if (gs->funcDef[i].program == kProgramGlyph)
                gs->funcDef[i].program = kProgramNone;
        gs->program[kProgramGlyph] = nullptr;
        gs->programLength[kProgramGlyph] = 0;
    }
    return result;
}

} // namespace Fontara
