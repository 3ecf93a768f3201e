#pragma once
// The TrueType instruction interpreter: runs the font program, the pre-program and each glyph's
// program over the glyph zone or the twilight zone. The grid-fitting object (T2KTT.h) owns the
// global state that persists between runs; each fnt_Execute call has a run state of its own.
//
// Programs are font data from outside, so every stack access, storage, control value, function,
// instruction-definition, zone and point number, jump target and push read is checked; a bad one
// stops the run with kErrTTInstruction. A run also stops with that code when it exceeds its
// instruction budget or nests calls deeper than kMaxCallDepth, so no program runs without end.
// Points already moved stay moved.

#include <cstdint>

#include "Fontara/FixedPoint.h"
#include "Fontara/T2K.h"

namespace Fontara {

constexpr int kErrTTInstruction = 4353;
// Instructions (and loop repetitions) one fnt_Execute may run, calls included.
constexpr int32_t kInstructionBudget = 1 << 20;
constexpr int kMaxCallDepth = 64;

// Touch flags of a zone's points.
enum : uint8_t {
    kTouchedX = 1,
    kTouchedY = 2,
};

// One zone: the twilight points or the glyph's points (phantom points included).
struct fnt_ElementType {
    Fix26Dot6* x;
    Fix26Dot6* y;
    Fix26Dot6* ox; // unhinted
    Fix26Dot6* oy;
    int16_t* oox; // font units
    int16_t* ooy;
    uint8_t* onCurve;
    uint8_t* f; // touch flags
    int16_t contourCount;
    int16_t* sp; // contour start points
    int16_t* ep; // contour end points
    int32_t pointCount; // every point the arrays hold
};

enum fnt_RoundState : int8_t {
    kRoundHalfGrid = 0,
    kRoundGrid = 1,
    kRoundDoubleGrid = 2,
    kRoundDownToGrid = 3,
    kRoundUpToGrid = 4,
    kRoundOff = 5,
    kRoundSuper = 6,
    kRoundSuper45 = 7,
};

// The graphics state a program starts with (the defaults, as the pre-program left them) and
// changes while it runs.
struct fnt_ParameterBlock {
    Fix26Dot6 wTCI; // control value cut-in
    Fix26Dot6 sWCI; // single width cut-in
    Fix26Dot6 scaledSW; // single width value
    int16_t sW; // single width in font units
    int32_t scanControl;
    int32_t instructControl;
    Fix26Dot6 minimumDistance;
    fnt_RoundState roundState;
    Fix26Dot6 period, phase, threshold;
    Fix16Dot16 period45; // the super 45° period factor
    int16_t deltaBase;
    int16_t deltaShift;
    int16_t angleWeight;
    uint8_t autoFlip;
};

// Where a function or instruction definition lies.
enum fnt_ProgramId : int8_t {
    kProgramNone = -1,
    kProgramFont = 0,
    kProgramPre = 1,
    kProgramGlyph = 2,
};

struct fnt_funcDef {
    int8_t program; // fnt_ProgramId; kProgramNone until defined
    int32_t start; // offset of the first instruction in its program
    int32_t length;
    uint8_t opCode; // instruction definitions only
};

struct fnt_GlobalGS;
// Called before each instruction when set: the opcode, the entries on the stack, the program the
// instruction lies in and its offset there.
using fnt_TraceFunc = void (*)(void* context, const fnt_GlobalGS* gs, uint8_t opcode, int32_t stackDepth,
                               int8_t program, int32_t offset);

struct fnt_GlobalGS {
    int32_t* stackBase;
    int32_t stackMax;
    int32_t* store;
    int32_t storeMax;
    Fix26Dot6* controlValueTable;
    int32_t cvtCount;
    int16_t pixelsPerEm;
    Fix16Dot16 fpem;
    int32_t pointSize;
    fnt_ParameterBlock defaultParBlock;
    fnt_ParameterBlock localParBlock;
    T2KScaleInfo scale; // font units to 26.6 at the current pixels per em
    fnt_funcDef* funcDef;
    int32_t funcDefMax;
    fnt_funcDef* instrDef;
    int32_t instrDefMax;
    int32_t instrDefCount;
    // The programs definitions may lie in, indexed by fnt_ProgramId.
    const uint8_t* program[3];
    int32_t programLength[3];
    Fix16Dot16 xStretch, yStretch;
    uint8_t squareScale;
    uint8_t transformFlags; // bit 0 rotated, bit 1 stretched
    uint8_t init; // no glyph zone: the font program or the pre-program runs
    uint8_t fontProgramRunning;
    // Instructions left in the current run (calls included).
    int32_t budget;
    // Entries the last run left on the stack.
    int32_t stackDepth;
    fnt_TraceFunc trace;
    void* traceContext;
};

// Converts a value in font units to 26.6 at the global state's scale.
Fix26Dot6 fnt_ScaleFUnits(const fnt_GlobalGS* gs, int32_t value);
// Runs length bytes of the given program over the zones (twilight, glyph): 0 when the program ran
// to its end or did not run, kErrTTInstruction when it was stopped.
int fnt_Execute(fnt_ElementType* twilight, fnt_ElementType* glyph, fnt_ProgramId program,
                const uint8_t* start, int32_t length, fnt_GlobalGS* gs);
// Rounds a 26.6 value in the given graphics state's round state.
Fix26Dot6 fnt_RoundValue(const fnt_ParameterBlock* pb, Fix26Dot6 v);
// Sets period, phase and threshold from an SROUND (fortyFive false) or S45ROUND argument.
void fnt_SetRoundValues(fnt_ParameterBlock* pb, int32_t arg, bool fortyFive);

} // namespace Fontara
