/*
 * Checks the four-lane square root and the reciprocal square root estimate against references
 * computed here. A double-precision model first pins the estimate down for normal positive floats.
 * A scalar lane then builds on the exposed estimate, so comparing it bit for bit with the vector
 * result tests the refinement arithmetic alone. Accuracy against std::sqrt and special operands
 * have tests of their own, and fixed seeds repeat the random operands on each run.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <iterator>
#include <random>

#include "qmmath/SquareRoot.h"

using qm::math::vpu::Vector4;
using qm::math::vpu::detail::ReciprocalSquareRootEstimate;
using qm::math::vpu::detail::VPU_SquareRoot;

namespace {

// The estimate instruction's definition in double precision: the operand scaled into
// [0.25, 1) keeping the exponent's parity, truncated to 1/512 below 0.5 and to 1/256 above,
// 1 / sqrt of the middle of that step, rounded to 1/256.
float ReferenceEstimate(float x)
{
    int exponent = 0;
    double scaled = std::frexp(double(x), &exponent); // [0.5, 1)
    // An even exponent can be halved exactly by the root. For x = 4, frexp gives 0.5 and 3, which
    // become 0.25 and 4; s is then 511/256 and the result 511/1024, about 0.499. A negative odd
    // exponent leaves a remainder of -1, hence the test against zero.
    if (exponent % 2 != 0) {
        scaled /= 2; // [0.25, 0.5)
        ++exponent;
    }
    double r;
    if (scaled < 0.5)
        r = 1.0 / std::sqrt((std::floor(scaled * 512.0) + 0.5) / 512.0);
    else
        r = 1.0 / std::sqrt((std::floor(scaled * 256.0) + 0.5) / 256.0);
    const double s = std::floor(256.0 * r + 0.5) / 256.0;
    return static_cast<float>(std::ldexp(s, -exponent / 2));
}

TEST(QmMathSquareRoot, EstimateFollowsTheInstructionDefinition)
{
    std::mt19937 rng(116);
    for (int round = 0; round < 100000; ++round) {
        // Normal positive floats of every exponent.
        const std::uint32_t bits = (1u + rng() % 254u) << 23 | (rng() & 0x7FFFFF);
        const float x = std::bit_cast<float>(bits);
        ASSERT_EQ(ReciprocalSquareRootEstimate(x), ReferenceEstimate(x)) << x;
        ASSERT_NEAR(ReciprocalSquareRootEstimate(x) * std::sqrt(double(x)), 1.0, 1.0 / 256);
    }
}

TEST(QmMathSquareRoot, EdgeLanes)
{
    const Vector4 zeros = VPU_SquareRoot({0.0f, 4.0f, 0.0f, 9.0f});
    EXPECT_EQ(zeros.x, 0.0f);
    EXPECT_EQ(zeros.z, 0.0f);
    EXPECT_NEAR(zeros.y, 2.0f, 2e-7f);
    EXPECT_NEAR(zeros.w, 3.0f, 3e-7f);

    const float denormal = std::numeric_limits<float>::denorm_min();
    // EXPECT_EQ takes -0 and +0 as equal, so the sign of a zero root is left to the bit comparison
    // in the vector path test.
    const Vector4 edge = VPU_SquareRoot({-0.0f, denormal, -1.0f, 1.0f});
    EXPECT_EQ(edge.x, 0.0f);
    EXPECT_EQ(edge.y, 0.0f) << "denormals count as zero, as on the vector unit";
    EXPECT_TRUE(std::isnan(edge.z));
    EXPECT_NEAR(edge.w, 1.0f, 1.2e-7f);
}

TEST(QmMathSquareRoot, AboutTwentyThreeBitsAcrossTheRange)
{
    std::mt19937 rng(2);
    for (int round = 0; round < 100000; ++round) {
        const std::uint32_t bits = (1u + rng() % 253u) << 23 | (rng() & 0x7FFFFF);
        const float x = std::bit_cast<float>(bits);
        const Vector4 r = VPU_SquareRoot({x, x, x, x});
        const double exact = std::sqrt(double(x));
        ASSERT_LE(std::fabs(r.x - exact) / exact, 4e-7) << x;
        ASSERT_EQ(r.x, r.w);
    }
}

// One lane as the refinement is defined, from the exposed estimate.
float ReferenceLane(float x)
{
    // Zeros of either sign and denormals give +0; a NaN fails this comparison and goes on through
    // the arithmetic.
    if (std::fabs(x) < std::numeric_limits<float>::min())
        return 0.0f;
    float e = ReciprocalSquareRootEstimate(x);
    // Newton's step for 1/sqrt(x) roughly squares the relative error: for x = 4 the estimate
    // 0.49902 becomes 0.499997, and the second step reaches float precision. Keep the grouping of
    // the products, as another one can round differently and break the bit comparison.
    for (int step = 0; step < 2; ++step) {
        const float t = x * e;
        e = e * ((3.0f - t * e) * 0.5f);
    }
    return x * e;
}

TEST(QmMathSquareRoot, VectorPathGivesTheSameBitsAsOneLaneAtATime)
{
    const float specials[] = {0.0f,
                              -0.0f,
                              1.0f,
                              -1.0f,
                              std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::denorm_min()};
    std::mt19937 rng(4);
    for (int round = 0; round < 50000; ++round) {
        float lanes[4];
        for (float& lane : lanes)
            lane = (rng() % 8 == 0) ? specials[rng() % std::size(specials)]
                                    : std::bit_cast<float>(std::uint32_t(rng()));
        const Vector4 r = VPU_SquareRoot({lanes[0], lanes[1], lanes[2], lanes[3]});
        const float out[4] = {r.x, r.y, r.z, r.w};
        for (int i = 0; i < 4; ++i) {
            const float expected = ReferenceLane(lanes[i]);
            // A NaN's sign and payload are not compared. Other results are matched as bits, which
            // also tells -0 from +0.
            if (std::isnan(expected))
                ASSERT_TRUE(std::isnan(out[i])) << lanes[i];
            else
                ASSERT_EQ(std::bit_cast<std::uint32_t>(out[i]), std::bit_cast<std::uint32_t>(expected))
                    << lanes[i];
        }
    }
}

} // namespace
