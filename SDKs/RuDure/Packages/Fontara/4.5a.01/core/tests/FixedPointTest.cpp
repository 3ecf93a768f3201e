#include <gtest/gtest.h>

#include "Fontara/FixedPoint.h"

namespace {

using namespace Fontara;

TEST(FixedPoint, Products)
{
    EXPECT_EQ(util_FixMul(0x18000, -0x20000), -0x30000);
    EXPECT_EQ(util_FixMul(-0x8000, -0x8000), 0x4000);
    EXPECT_EQ(util_FixMul26Dot6(96, 128), 192);
    EXPECT_EQ(util_FixMul26Dot6(-64, 64), -64);
    EXPECT_EQ(util_ShortFracMul(1000, 0x2000), 500);
    EXPECT_EQ(util_ShortFracMul(3, 0x2000), 2); // 1.5 rounds up
    EXPECT_EQ(util_ShortFracMul(-3, 0x2000), -2);
}

TEST(FixedPoint, Division)
{
    EXPECT_EQ(util_FixDiv(1, 3), 0x5555);
    EXPECT_EQ(util_FixDiv(-0x30000, 0x20000), -0x18000);
    EXPECT_EQ(util_FixDiv(0x10000, 0x30000), 0x5555);
    EXPECT_EQ(util_FixDiv(0x7FFF0000, 0x10000), 0x7FFF0000);
    // Division by zero is saturated, never a trap.
    EXPECT_EQ(util_FixDiv(5, 0), 0x7FFFFFFF);
    EXPECT_EQ(util_FixDiv(-5, 0), -0x7FFFFFFF);
}

// Quotients of seeded pairs of every magnitude, signs and remainders too wide for 16 bits among
// them, hashed against the frozen hash of the halving division: a faster division must give every
// quotient to the bit.
TEST(FixedPoint, DivisionKeepsItsHash)
{
    uint32_t seed = 2024;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    // A random magnitude of 0 to 31 bits, so that small and large operands mix, and a random sign.
    auto operand = [&next] {
        const uint32_t bits = next() % 32;
        const uint32_t magnitude = (next() >> 1) >> (31 - bits);
        const bool negative = (next() & 1) != 0;
        return static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
    };
    uint64_t h = 14695981039346656037ull;
    for (int i = 0; i < 20000; ++i) {
        const int32_t a = operand();
        const int32_t b = operand();
        const int32_t q = util_FixDiv(a, b);
        for (int k = 0; k < 4; ++k)
            h = (h ^ ((static_cast<uint32_t>(q) >> (8 * k)) & 0xFF)) * 1099511628211ull;
    }
    EXPECT_EQ(h, 0x18e4ccf24da8afc3ull) << std::hex << h;
}

TEST(FixedPoint, Sine)
{
    const struct {
        int degrees;
        int32_t sine;
    } cases[] = {{0, 2}, {30, 32767}, {45, 46343}, {60, 56756}, {90, 0x10000}, {135, 0x10000}, {-10, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(util_FixSin(c.degrees * 0x10000), c.sine) << c.degrees;
}

TEST(FixedPoint, Distance)
{
    EXPECT_EQ(util_EuclidianDistance(3 * 0x10000, 4 * 0x10000), 5 * 0x10000 + 1);
    EXPECT_EQ(util_EuclidianDistance(0, -7), 7);
    EXPECT_EQ(util_EuclidianDistance(-9, 0), 9);
}

TEST(FixedPoint, Intersection)
{
    int16_t x;
    int16_t y;
    util_ComputeIntersection(0, 0, 10, 10, 0, 10, 10, 0, &x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
    // Parallel lines give the midpoint of p1 and p2.
    util_ComputeIntersection(0, 0, 10, 0, 20, 4, 30, 4, &x, &y);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 2);
    // A long line and a short one meet within a unit of where they should.
    util_ComputeIntersection(0, 0, 200000, 200000, 0, 2000, 2000, 0, &x, &y);
    EXPECT_NEAR(x, 1000, 2);
    EXPECT_NEAR(y, 1000, 2);
}

} // namespace
