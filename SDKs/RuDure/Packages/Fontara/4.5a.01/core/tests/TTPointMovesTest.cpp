// The interpreter's vector, move, interpolation, shift and delta instructions on small zones.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "TTMachine.h"

namespace {

using namespace Fontara;
using FontaraTest::TTMachine;
using Code = std::vector<uint8_t>;

TEST(TTPointMoves, DeltaP1MovesByItsStepAtItsSize)
{
    // Delta base 9 and shift 3 at 10 pixels per em: relative size 1, steps of 1/8 pixel.
    const std::pair<uint8_t, int32_t> cases[] = {{0x18, 8},   {0x1F, 64}, {0x17, -8},
                                                 {0x10, -64}, {0x08, 0},  {0x28, 0}};
    for (const auto& [arg, moved] : cases) {
        TTMachine m({{0, 0}, {1000, 0}}, 10);
        const int32_t x0 = m.gx[0];
        ASSERT_EQ(m.Run({0xB2, arg, 0, 1, 0x5D}), 0) << int(arg);
        EXPECT_EQ(m.gx[0] - x0, moved) << int(arg);
        EXPECT_EQ(m.gs.stackDepth, 0);
    }
}

TEST(TTPointMoves, DeltaC1ChangesTheControlValue)
{
    TTMachine m({{0, 0}}, 10);
    m.cvt[2] = 100;
    ASSERT_EQ(m.Run({0xB2, 0x1F, 2, 1, 0x73}), 0);
    EXPECT_EQ(m.cvt[2], 164);
}

TEST(TTPointMoves, MdrpWithMinimumDistanceKeepsAPixelOnTheDistancesSide)
{
    // 10 units at 16 pixels per em and 1000 units per em are 0.16 pixel.
    for (const auto& [units, expected] : {std::pair{10, 64}, std::pair{-10, -64}, std::pair{200, 192}}) {
        TTMachine m({{0, 0}, {units, 0}});
        // SRP0 0, then MDRP[min distance, round] of point 1.
        ASSERT_EQ(m.Run({0xB1, 1, 0, 0x10, 0xCC}), 0);
        EXPECT_EQ(m.gx[1] - m.gx[0], expected) << units;
        EXPECT_EQ(m.gf[1], kTouchedX);
    }
}

TEST(TTPointMoves, AHalfPixelDistanceScalesAndRoundsAlikeUpAndDown)
{
    // 72 units at 14 pixels per em and 2048 units per em are exactly 31.5/64 pixel: measured
    // either way the distance scales to 32/64 (half away from zero), so MDRP[round] keeps the two
    // points a whole pixel apart on the distance's side and MD[1] gives the same size.
    for (const auto& [units, rounded, measured] : {std::tuple{72, 64, 32}, std::tuple{-72, -64, -32}}) {
        TTMachine m({{0, 0}, {units, 0}}, 14, 2048);
        // SRP0 0, then MDRP[round] of point 1.
        ASSERT_EQ(m.Run({0xB1, 1, 0, 0x10, 0xC4}), 0);
        EXPECT_EQ(m.gx[1] - m.gx[0], rounded) << units;
        TTMachine md({{0, 0}, {units, 0}}, 14, 2048);
        // MD[1] of point 1 from point 0, in font units.
        ASSERT_EQ(md.Run({0xB1, 1, 0, 0x4A}), 0);
        ASSERT_EQ(md.gs.stackDepth, 1);
        EXPECT_EQ(md.stack[0], measured) << units;
    }
}

TEST(TTPointMoves, MdZeroMeasuresTheGridFittedOutlineAndMdOneTheOriginal)
{
    // Glyph zone: points 0 and 1 are 1000 units (1024/64 at 16 pixels per em) apart, then point
    // 1 moves a pixel. Twilight zone (SZPS 0): SCFS puts points 0 and 1 at 20 and 120, which sets
    // their original coordinates too (twilight points have no font units), then point 1 moves a
    // pixel.
    const Code glyph = {0xB1, 1, 64, 0x38};
    const Code twilight = {0xB0, 0, 0x16, 0xB1, 0, 20, 0x48, 0xB1, 1, 120, 0x48, 0xB1, 1, 64, 0x38};
    const std::tuple<const char*, Code, uint8_t, int32_t> cases[] = {
        {"glyph MD[0]", glyph, 0x49, 1024 + 64},
        {"glyph MD[1]", glyph, 0x4A, 1024},
        {"twilight MD[0]", twilight, 0x49, 100 + 64},
        {"twilight MD[1]", twilight, 0x4A, 100},
    };
    for (const auto& [name, setUp, op, measured] : cases) {
        TTMachine m;
        Code code = setUp;
        code.insert(code.end(), {0xB1, 1, 0, op});
        ASSERT_EQ(m.Run(code), 0) << name;
        ASSERT_EQ(m.gs.stackDepth, 1) << name;
        EXPECT_EQ(m.stack[0], measured) << name;
    }
}

TEST(TTPointMoves, MirpWithAutoFlipNegatesAControlValueOfTheOtherSign)
{
    TTMachine m({{0, 0}, {100, 0}});
    m.cvt[0] = -64;
    ASSERT_EQ(m.Run({0xB0, 0, 0x10, 0xB1, 1, 0, 0xE0}), 0);
    EXPECT_EQ(m.gx[1] - m.gx[0], 64);
    TTMachine off({{0, 0}, {100, 0}});
    off.cvt[0] = -64;
    ASSERT_EQ(off.Run({0x4E, 0xB0, 0, 0x10, 0xB1, 1, 0, 0xE0}), 0);
    EXPECT_EQ(off.gx[1] - off.gx[0], -64);
}

TEST(TTPointMoves, IupShiftsARunBetweenEqualPointsByTheLowerOnesDisplacement)
{
    TTMachine m({{0, 0}, {100, 0}, {200, 0}, {0, 0}});
    const std::vector<int32_t> before = m.gx;
    // SHPIX point 0 by 10 and point 3 by 20, then IUP[x].
    ASSERT_EQ(m.Run({0xB1, 0, 10, 0x38, 0xB1, 3, 20, 0x38, 0x31}), 0);
    EXPECT_EQ(m.gx[1], before[1] + 10);
    EXPECT_EQ(m.gx[2], before[2] + 10);
}

TEST(TTPointMoves, IupInterpolatesFromFontUnitsBetweenTouchedPoints)
{
    TTMachine m({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}});
    // MDAP[no round] touches point 0 where it is; point 3 moves a pixel right.
    ASSERT_EQ(m.Run({0xB0, 0, 0x2E, 0xB1, 3, 64, 0x38, 0x31}), 0);
    const int32_t upper = m.gox[3] + 64; // 307 + 64
    EXPECT_EQ(m.gx[1], (100 * upper + 150) / 300);
    EXPECT_EQ(m.gx[2], (200 * upper + 150) / 300);
    // Point 4 lies beyond the upper end: it shifts with it.
    EXPECT_EQ(m.gx[4], m.gox[4] + 64);
    // The y coordinates were left alone.
    EXPECT_EQ(m.gy, m.goy);
}

TEST(TTPointMoves, IupRunsThatWrapPastTheContoursEndMoveEveryPointBetween)
{
    // One contour of six points; touched: 1 (in place, units 0) and 3 (a pixel right, units 300).
    // The run from 3 back round to 1 holds 4, 5 and 0, all between the ends, so each is
    // interpolated like point 2 of the run from 1 to 3; no point is skipped or moved twice.
    TTMachine m({{150, 0}, {0, 0}, {100, 0}, {300, 0}, {250, 0}, {200, 0}});
    ASSERT_EQ(m.Run({0xB0, 1, 0x2E, 0xB1, 3, 64, 0x38, 0x31}), 0);
    const int32_t upper = m.gox[3] + 64;
    const std::pair<int, int> between[] = {{0, 150}, {2, 100}, {4, 250}, {5, 200}};
    for (const auto& [point, units] : between)
        EXPECT_EQ(m.gx[point], (units * upper + 150) / 300) << point;
    EXPECT_EQ(m.gx[1], m.gox[1]);
    EXPECT_EQ(m.gx[3], upper);
}

TEST(TTPointMoves, IupWithOneTouchedPointShiftsEveryOtherPointOfTheContour)
{
    // Touched in the middle of the contour, point 2's run goes round the whole contour: the
    // points after it and those before it all shift by its displacement.
    TTMachine m({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}});
    ASSERT_EQ(m.Run({0xB1, 2, 20, 0x38, 0x31}), 0);
    for (int point = 0; point < 5; ++point)
        EXPECT_EQ(m.gx[point], m.gox[point] + 20) << point;
}

TEST(TTPointMoves, IupOverAWideRunInterpolatesByTheFixedPointRatio)
{
    // 40000 font units (40960/64 pixels at 16 pixels per em) are too wide for the exact 32-bit
    // division: the run multiplies by its 16.16 ratio, 41024/40000 truncated to 67213/65536, so
    // the midpoint lands at 20000 * 67213 / 65536 = 20511 (truncated) from the lower end, a 64th
    // short of the exact half of the 64 the upper end moved.
    TTMachine m({{-20000, 0}, {0, 0}, {20000, 0}});
    ASSERT_EQ(m.gox[0], -20480);
    ASSERT_EQ(m.Run({0xB0, 0, 0x2E, 0xB1, 2, 64, 0x38, 0x31}), 0);
    EXPECT_EQ(m.gx[1], -20480 + 20511);
}

TEST(TTPointMoves, AfterSloopZeroALoopInstructionMovesNothing)
{
    const std::pair<const char*, Code> cases[] = {
        {"SHPIX", {0xB0, 0, 0x17, 0xB1, 1, 64, 0x38}}, {"SHP", {0xB0, 0, 0x17, 0xB0, 1, 0x32}},
        {"IP", {0xB0, 0, 0x17, 0xB0, 1, 0x39}},        {"ALIGNRP", {0xB0, 0, 0x17, 0xB0, 1, 0x3C}},
        {"FLIPPT", {0xB0, 0, 0x17, 0xB0, 1, 0x80}},
    };
    for (const auto& [name, code] : cases) {
        TTMachine m({{0, 0}, {100, 0}, {300, 0}});
        m.gx[2] += 64; // so that IP and SHP would have something to carry over
        const std::vector<int32_t> x = m.gx;
        const std::vector<uint8_t> on = m.gon;
        ASSERT_EQ(m.Run(code), 0) << name;
        EXPECT_EQ(m.gx, x) << name;
        EXPECT_EQ(m.gon, on) << name;
        EXPECT_EQ(m.gs.stackDepth, 1) << name << ": the point stays on the stack";
    }
    // Every loop instruction leaves one repetition for the next.
    TTMachine m;
    const int32_t x1 = m.gx[1];
    ASSERT_EQ(m.Run({0xB0, 0, 0x17, 0xB1, 1, 64, 0x38, 0xB1, 1, 64, 0x38}), 0);
    EXPECT_EQ(m.gx[1], x1 + 64);
}

TEST(TTPointMoves, ProjectionAlongCoincidentPointsIsZeroAndMovesStillWork)
{
    TTMachine m({{0, 0}, {0, 0}});
    // SPVTL of points 0 and 1, GPV.
    ASSERT_EQ(m.Run({0xB1, 1, 0, 0x06, 0x0C}), 0);
    ASSERT_EQ(m.gs.stackDepth, 2);
    EXPECT_EQ(m.stack[0], 0);
    EXPECT_EQ(m.stack[1], 0);
    // With the zero projection every distance measures 0; MSIRP moves point 1 by its whole
    // distance along the freedom vector (x), the dot product taken as 1.
    ASSERT_EQ(m.Run({0xB1, 1, 0, 0x06, 0xB1, 1, 64, 0x3A}), 0);
    EXPECT_EQ(m.gx[1], 64);
    EXPECT_EQ(m.gy[1], 0);
}

TEST(TTPointMoves, ALineSetUpGivesItsOwnVectorsWhateverLineCameBefore)
{
    // The last unit vector worked out is kept for the next set-up along the same line: every set-up
    // of a sequence that repeats lines (the same line turned, the dual vector of a line whose points
    // moved, a line set up again after another, lines of one run or rise and another) must read back
    // the vectors it gives alone in a fresh run. Point 1 has moved up from where it was, so its
    // current and original lines share their run but not their rise.
    const std::vector<std::pair<int, int>> points = {{0, 0}, {700, 300}, {700, -400}, {450, 300}};
    const auto machine = [&points] {
        TTMachine m(points);
        m.gy[1] += 23;
        return m;
    };
    struct SetUp {
        uint8_t op;
        uint8_t p1, p2;
        const char* why;
    };
    const SetUp sequence[] = {
        {0x06, 0, 1, "projection along a line"},
        {0x06, 0, 2, "a line of the same run and another rise"},
        {0x07, 0, 2, "the same line turned"},
        {0x08, 0, 2, "freedom vector along the same line"},
        {0x86, 0, 1, "dual vector along a moved line's original place"},
        {0x06, 0, 3, "a line of the original's rise and another run"},
        {0x87, 0, 1, "the moved line's dual vector again, turned"},
        {0x06, 1, 2, "a line along an axis"},
        {0x07, 0, 1, "the first line again, turned"},
        {0x09, 2, 3, "freedom vector along a line of unmoved points"},
        {0x86, 2, 3, "dual vector along the same unmoved points"},
    };
    // Each set-up is read back by the vectors it sets, which no earlier set-up can leave behind:
    // the projection vector and the dual projection of point 3's original place for SPVTL and
    // SDPVTL, the freedom vector for SFVTL.
    const auto readBack = [](const SetUp& s) {
        if (s.op == 0x08 || s.op == 0x09)
            return Code{0xB1, s.p2, s.p1, s.op, 0x0D};
        return Code{0xB1, s.p2, s.p1, s.op, 0x0C, 0xB0, 3, 0x47};
    };
    TTMachine all = machine();
    Code program;
    for (const SetUp& s : sequence) {
        const Code part = readBack(s);
        program.insert(program.end(), part.begin(), part.end());
    }
    ASSERT_EQ(all.Run(program), 0);
    int32_t at = 0;
    for (const SetUp& s : sequence) {
        TTMachine alone = machine();
        ASSERT_EQ(alone.Run(readBack(s)), 0) << s.why;
        for (int32_t k = 0; k < alone.gs.stackDepth; ++k)
            EXPECT_EQ(all.stack[static_cast<size_t>(at + k)], alone.stack[static_cast<size_t>(k)])
                << s.why << ", value " << k;
        at += alone.gs.stackDepth;
    }
    EXPECT_EQ(all.gs.stackDepth, at);
}

TEST(TTPointMoves, ShcOfAContourBeyondTheCountDoesNothing)
{
    TTMachine m;
    m.gx[0] += 64; // rp2 (point 0) carries a displacement
    const std::vector<int32_t> x = m.gx;
    ASSERT_EQ(m.Run({0xB0, 1, 0x34}), 0);
    EXPECT_EQ(m.gx, x);
    // Contour 0 shifts every point but the reference.
    ASSERT_EQ(m.Run({0xB0, 0, 0x34}), 0);
    EXPECT_EQ(m.gx[0], x[0]);
    EXPECT_EQ(m.gx[1], x[1] + 64);
}

TEST(TTPointMoves, IpWithBothReferencesAtOneUnhintedPlaceUsesRatioOne)
{
    TTMachine m({{0, 0}, {0, 0}, {100, 0}});
    m.gx[1] += 64; // rp2 moved, rp1 not
    const int32_t x2 = m.gx[2];
    // SRP1 0, SRP2 1, IP point 2.
    ASSERT_EQ(m.Run({0xB0, 0, 0x11, 0xB0, 1, 0x12, 0xB0, 2, 0x39}), 0);
    EXPECT_EQ(m.gx[2], x2);
}

TEST(TTPointMoves, IsectPutsThePointAtTheCrossing)
{
    // Lines (0,0)-(1000,1000) and (0,1000)-(1000,0) cross at (500,500): 512 in 26.6 at 16 ppem.
    TTMachine m({{0, 0}, {1000, 1000}, {0, 1000}, {1000, 0}, {0, 0}});
    ASSERT_EQ(m.Run({0xB4, 4, 0, 1, 2, 3, 0x0F}), 0);
    EXPECT_EQ(m.gx[4], 512);
    EXPECT_EQ(m.gy[4], 512);
    EXPECT_EQ(m.gf[4], kTouchedX | kTouchedY);
}

TEST(TTPointMoves, MiapInTheTwilightZonePlacesThePointAtTheControlValue)
{
    TTMachine m;
    m.cvt[1] = 100;
    // SZP0 0, MIAP[round] of twilight point 2 with control value 1.
    ASSERT_EQ(m.Run({0xB0, 0, 0x13, 0xB1, 2, 1, 0x3F}), 0);
    EXPECT_EQ(m.tx[2], 128);
    EXPECT_EQ(m.tox[2], 100);
}

} // namespace
