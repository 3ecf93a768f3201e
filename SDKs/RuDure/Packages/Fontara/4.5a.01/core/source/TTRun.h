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

    // Stack.
    int32_t Pop();
    void Push(int32_t v);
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
    Fix26Dot6 RoundValue(Fix26Dot6 v) const;
    // One repetition of a loop instruction: counts against the budget.
    void Spend(int32_t n = 1);

    // Runs the bytes [start, start + length) of ins at call depth depth.
    void Run(const uint8_t* code, int32_t length);
    void Step(uint8_t op);
    // Returns true when op is a point-moving or vector instruction and ran it.
    bool StepMove(uint8_t op);
    void Call(const fnt_funcDef& def);
    void SkipBranch(bool toElse);
    int32_t SkipDefinition();
    void Delta(uint8_t op);
    void InterpolateUntouched(bool xAxis);
    void InterpolateRun(Fix26Dot6* cur, const Fix26Dot6* org, const int16_t* units, int32_t t1, int32_t t2,
                        int32_t start, int32_t stop);
};

} // namespace Fontara
