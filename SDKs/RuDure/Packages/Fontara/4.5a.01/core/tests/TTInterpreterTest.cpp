// The instruction interpreter's execution core: pushes, arithmetic, rounding, flow control,
// definitions and graphics state, and the checks that stop a bad program with 4353.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TTMachine.h"

namespace {

using namespace Fontara;
using FontaraTest::TTMachine;
using Code = std::vector<uint8_t>;

// Returns the live entries from bottom to top. The vector always has its full 64 entries, so it is
// cut at the depth the last run left; values above that are stale.
std::vector<int32_t> Stack(const TTMachine& m)
{
    return {m.stack.begin(), m.stack.begin() + m.gs.stackDepth};
}

// NPUSHB of count bytes of 1 after the code before; the stack holds 64 entries.
Code PushOnes(uint8_t count, Code before = {})
{
    Code c = std::move(before);
    c.push_back(0x40);
    c.push_back(count);
    // The resize appends the data bytes, so PushOnes(64) is 66 bytes of code: opcode, count and 64
    // ones.
    c.resize(c.size() + count, 1);
    return c;
}

// The expected stack is listed from the bottom up, so its last value is the one on top when the
// program ends.
struct StackCase {
    const char* name;
    Code code;
    std::vector<int32_t> stack;
};

TEST(TTInterpreter, ProgramsLeaveTheExpectedStack)
{
    // Operands are pushed in order and the last is used first. In the grid case 32 is on top and
    // rounds to 64, 0x23 swaps, 31 rounds to 0, and -32 then rounds away from zero to -64. DIV and
    // MUL work in 26.6: 64 × 64 / 128 = 32 and 96 × 128 / 64 = 192. The JROF offset counts from
    // its own opcode, so 3 skips that byte and the two-byte push after it.
    const StackCase cases[] = {
        {"PUSHB[2] pushes three unsigned bytes", {0xB2, 1, 0x80, 0xFF}, {1, 128, 255}},
        {"PUSHW[0] of FF FE is -2", {0xB8, 0xFF, 0xFE}, {-2}},
        {"NPUSHW takes its count from the next byte", {0x41, 2, 0, 5, 0xFF, 0xFF}, {5, -1}},
        {"NPUSHB fills the stack to its last entry", PushOnes(64), std::vector<int32_t>(64, 1)},
        {"PUSHW[1] then PUSHB[0] of the last byte", {0xB9, 0x80, 0, 0, 7, 0xB0, 9}, {-32768, 7, 9}},
        {"an IF of 0 skips a nested IF and push data holding 0x1B, resuming after ELSE",
         {0xB0, 0, 0x58, 0xB0, 1, 0x58, 0xB0, 0x1B, 0x59, 0x1B, 0xB0, 7, 0x59},
         {7}},
        {"ELSE reached by execution skips to EIF", {0xB0, 1, 0x58, 0xB0, 3, 0x1B, 0xB0, 4, 0x59}, {3}},
        {"DIV of 64 by 128 is 32", {0xB1, 64, 128, 0x62}, {32}},
        {"MUL of 96 by 128 is 192", {0xB1, 96, 128, 0x63}, {192}},
        {"FLOOR of -1 is -64", {0xB8, 0xFF, 0xFF, 0x66}, {-64}},
        {"CEILING of 1 is 64", {0xB0, 1, 0x67}, {64}},
        {"ODD of 96 is 0 and EVEN 1, even with rounding off", {0x7A, 0xB1, 96, 96, 0x56, 0x23, 0x57}, {0, 1}},
        {"round to grid: 31, 32, -32",
         {0xB1, 31, 32, 0x68, 0x23, 0x68, 0xB8, 0xFF, 0xE0, 0x68},
         {64, 0, -64}},
        {"round to half grid of 0 is 32", {0x19, 0xB0, 0, 0x68}, {32}},
        {"round down to grid of 63 is 0", {0x7D, 0xB0, 63, 0x68}, {0}},
        {"round up to grid of 1 is 64", {0x7C, 0xB0, 1, 0x68}, {64}},
        {"SROUND 0x48 rounds as the grid does", {0xB0, 0x48, 0x76, 0xB1, 31, 32, 0x68, 0x23, 0x68}, {64, 0}},
        {"ROLL brings the third entry to the top", {0xB2, 1, 2, 3, 0x8A}, {2, 3, 1}},
        {"MINDEX 3 moves the third entry to the top", {0xB3, 1, 2, 3, 3, 0x26}, {2, 3, 1}},
        {"CINDEX 2 copies the second entry", {0xB2, 1, 2, 2, 0x25}, {1, 2, 1}},
        {"JROF jumps over a push when the condition is 0", {0xB1, 3, 0, 0x79, 0xB0, 9, 0xB0, 5}, {5}},
        {"the scan for a definition's ENDF steps over MDRP and MIRP opcodes as single bytes",
         {0xB0, 0, 0x2C, 0xC8, 0xEF, 0x2D, 0xB0, 5},
         {5}},
        {"an IF of 0 steps over MDRP and MIRP opcodes as single bytes",
         {0xB0, 0, 0x58, 0xC8, 0xEF, 0x59, 0xB0, 5},
         {5}},
        {"a function called twice by LOOPCALL", {0xB0, 0, 0x2C, 0xB0, 6, 0x2D, 0xB1, 2, 0, 0x2A}, {6, 6}},
        {"an instruction definition serves its opcode", {0xB0, 0x83, 0x89, 0xB0, 8, 0x2D, 0x83}, {8}},
        {"WS then RS", {0xB1, 3, 77, 0x42, 0xB0, 3, 0x43}, {77}},
        {"MPPEM and MPS give the pixels per em", {0x4B, 0x4C}, {16, 16}},
        {"GETINFO version", {0xB0, 1, 0x88}, {1}},
    };
    for (const StackCase& c : cases) {
        // A new machine for each case keeps definitions, storage and rounding state from one
        // program out of the next.
        TTMachine m;
        EXPECT_EQ(m.Run(c.code), 0) << c.name;
        EXPECT_EQ(Stack(m), c.stack) << c.name;
    }
}

TEST(TTInterpreter, SuperRoundArgumentsGivePeriodPhaseAndThreshold)
{
    struct Case {
        int arg;
        int32_t period, phase, threshold;
    };
    // The top two bits choose the period, the next two the phase in quarters of it, and the low
    // four the threshold as (n - 4) / 8 of it, with n = 0 meaning the period less one. So 0x98
    // gives period 128, phase 128 / 4 = 32 and threshold (8 - 4) × 128 / 8 = 64, while 0x40 gives
    // threshold 63.
    for (const Case c :
         {Case{0x48, 64, 0, 32}, Case{0x44, 64, 0, 0}, Case{0x40, 64, 0, 63}, Case{0x98, 128, 32, 64}}) {
        fnt_ParameterBlock pb{};
        fnt_SetRoundValues(&pb, c.arg, false);
        EXPECT_EQ(pb.period, c.period) << c.arg;
        EXPECT_EQ(pb.phase, c.phase) << c.arg;
        EXPECT_EQ(pb.threshold, c.threshold) << c.arg;
    }
}

TEST(TTInterpreter, ScanTypeTwoTurnsDropoutOffAndScanControlKeepsItOff)
{
    TTMachine m;
    // The machine starts with scanControl 0x307C0, so type 2 has to clear the bits under 0x70000.
    // The scan control that follows may replace only the low 16 bits; if it wrote the whole value,
    // the two checks below could not both rely on it.
    ASSERT_EQ(m.Run({0xB0, 2, 0x8D, 0xB0, 0x40, 0x85}), 0);
    EXPECT_EQ(m.gs.localParBlock.scanControl & 0x70000, 0);
    EXPECT_EQ(m.gs.localParBlock.scanControl & 0xFFFF, 0x40);
    ASSERT_EQ(m.Run({0xB0, 5, 0x8D}), 0);
    EXPECT_EQ(m.gs.localParBlock.scanControl & 0x70000, 0x30000);
    ASSERT_EQ(m.Run({0xB0, 9, 0x8D}), 0); // above 7: ignored
    EXPECT_EQ(m.gs.localParBlock.scanControl & 0x70000, 0x30000);
}

TEST(TTInterpreter, GlyphProgramAtOnePixelPerEmDoesNotRun)
{
    TTMachine m;
    m.SetPpem(1);
    // 0x7B would stop a running program with 4353.
    EXPECT_EQ(m.Run({0xB0, 5, 0x7B}), 0);
    // An empty stack shows that the push before 0x7B was skipped too, so the program never
    // started.
    EXPECT_EQ(m.gs.stackDepth, 0);
    // The font program runs whatever the size.
    EXPECT_EQ(m.Run({0xB0, 5, 0x7B}, kProgramFont), kErrTTInstruction);
}

TEST(TTInterpreter, InstructionControlChangesOnlyInThePreProgram)
{
    TTMachine m;
    // The selector is on top of the stack and the value below it. A glyph program that tries this
    // gets no error; the instruction just has no effect.
    ASSERT_EQ(m.Run({0xB1, 1, 1, 0x8E}), 0); // value 1, selector 1, from a glyph program
    EXPECT_EQ(m.gs.localParBlock.instructControl, 0);
    // The same bytes now take effect, because Run marks the state as init for any program other
    // than a glyph's.
    ASSERT_EQ(m.Run({0xB1, 1, 1, 0x8E}, kProgramPre), 0);
    EXPECT_EQ(m.gs.localParBlock.instructControl, 1);
}

TEST(TTInterpreter, BadProgramsStopWith4353)
{
    // Many cases sit just past a limit set in TTMachine: storage index 16 of 16, control value 8
    // of 8, a third instruction definition where two fit, and point 6 in a zone of two points plus
    // four phantoms. The jump of -3 lands on its own push and so never ends, and the nested
    // LOOPCALLs ask for 32767 × 32767, about a billion, calls of an empty body, so the calls
    // themselves must count against the budget.
    const std::pair<const char*, Code> cases[] = {
        {"stack underflow", {0x21}},
        {"stack overflow", PushOnes(65)},
        {"stack overflow after a push", PushOnes(64, {0xB0, 1})},
        {"push data past the end", {0xB3, 1}},
        {"a pushed word one byte short of the end", {0xB8, 0xFF}},
        {"NPUSHW data past the end", {0x41, 2, 0, 5, 0xFF}},
        {"storage index out of range", {0xB0, 16, 0x43}},
        {"negative storage index", {0xB8, 0xFF, 0xFF, 0xB0, 1, 0x42}},
        {"control value out of range", {0xB0, 8, 0x45}},
        {"control value write out of range", {0xB1, 8, 1, 0x44}},
        {"function number out of range", {0xB0, 8, 0x2B}},
        {"call of an undefined function", {0xB0, 3, 0x2B}},
        {"FDEF without ENDF", {0xB0, 0, 0x2C, 0xB0, 1}},
        {"nested FDEF", {0xB1, 0, 1, 0x2C, 0x2C, 0x2D, 0x2D}},
        {"too many instruction definitions",
         {0xB0, 0x83, 0x89, 0x2D, 0xB0, 0x84, 0x89, 0x2D, 0xB0, 0x8F, 0x89, 0x2D}},
        {"unassigned opcode without a definition", {0x83}},
        {"opcode 0x7B", {0x7B}},
        {"ENDF outside a definition", {0x2D}},
        {"zone number 2", {0xB0, 2, 0x13}},
        {"point beyond the zone", {0xB0, 6, 0x2E}},
        {"negative point", {0xB8, 0xFF, 0xFF, 0x2E}},
        {"reference point beyond the zone", {0xB1, 1, 9, 0x10, 0xC0}},
        {"jump before the program", {0xB8, 0xFF, 0x00, 0x1C}},
        {"jump past the program", {0xB0, 50, 0x1C}},
        {"DIV by 0", {0xB1, 64, 0, 0x62}},
        {"CINDEX deeper than the stack", {0xB1, 1, 5, 0x25}},
        {"DELTAP count beyond the stack", {0xB0, 4, 0x5D}},
        {"a jump to itself runs until the budget ends", {0xB8, 0xFF, 0xFD, 0x1C}},
        {"endless recursion", {0xB0, 0, 0x2C, 0xB0, 0, 0x2B, 0x2D, 0xB0, 0, 0x2B}},
        {"32767 LOOPCALLs of 32767 LOOPCALLs of an empty function",
         {0xB0, 1, 0x2C, 0x2D, 0xB0, 0,    0x2C, 0xB8, 0x7F, 0xFF,
          0xB0, 1, 0x2A, 0x2D, 0xB8, 0x7F, 0xFF, 0xB0, 0,    0x2A}},
        {"IUP over a contour that ends beyond the zone", {0x31}},
    };
    for (const auto& [name, code] : cases) {
        TTMachine m;
        // Bytecode can't change a contour's end, so this case sets it from outside: the zone's ep
        // points at gep, and 20 lies beyond its 6 points. The match is by name, so renaming the
        // table entry without this string would drop the set-up.
        if (std::string(name) == "IUP over a contour that ends beyond the zone")
            m.gep = 20;
        EXPECT_EQ(m.Run(code), kErrTTInstruction) << name;
    }
}

TEST(TTInterpreter, PointsMovedBeforeAnErrorStayMoved)
{
    TTMachine m;
    const int32_t x0 = m.gx[0];
    // SHPIX of point 0 by 64, then an illegal instruction.
    EXPECT_EQ(m.Run({0xB1, 0, 64, 0x38, 0x7B}), kErrTTInstruction);
    // An error does not roll the zone back, so a caller that wants the unhinted outline after a
    // failure has to restore it itself.
    EXPECT_EQ(m.gx[0], x0 + 64);
}

TEST(TTInterpreter, DefinitionsOfTheFontProgramServeLaterPrograms)
{
    TTMachine m;
    // Function 1 pushes 42. The program is a named variable, so its bytes stay alive while the
    // later program calls into it.
    const Code fpgm = {0xB0, 1, 0x2C, 0xB0, 42, 0x2D};
    ASSERT_EQ(m.Run(fpgm, kProgramFont), 0);
    // Later runs must use the same machine, since the definitions live in its function table.
    ASSERT_EQ(m.Run({0xB0, 1, 0x2B}), 0);
    EXPECT_EQ(Stack(m), std::vector<int32_t>{42});
    // A glyph program's own definitions end with it.
    ASSERT_EQ(m.Run({0xB0, 2, 0x2C, 0x2D}), 0);
    // The failure shows that function 2, defined by the previous glyph program, is no longer
    // callable, although function 1 from the font program was.
    EXPECT_EQ(m.Run({0xB0, 2, 0x2B}), kErrTTInstruction);
}

} // namespace
