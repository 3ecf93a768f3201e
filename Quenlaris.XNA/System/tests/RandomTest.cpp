#include <gtest/gtest.h>

#include <cstring>

#include "XnaSystem/Random.h"

using System::Random;

namespace {

// The generator's states as the plain recurrence gives them.
class Lcg {
public:
    explicit Lcg(uint64_t state) : muState(state) { }
    uint64_t Next()
    {
        const uint64_t state = muState;
        muState = muState * 6364136223846793005ull + 1;
        return state;
    }

private:
    uint64_t muState;
};

double ValueFromHighWord(uint64_t state)
{
    return double((uint32_t(state >> 32) >> 9)) / double(1 << 23);
}

} // namespace

TEST(Random, SeedZeroStartsWithTwoZeros)
{
    Random random(0);
    EXPECT_EQ(random.NextDouble(), 0.0);
    EXPECT_EQ(random.NextDouble(), 0.0);
    // The third value comes from the high word of the second successor of the seed.
    EXPECT_EQ(random.NextDouble(), double(1481765933u >> 9) / double(1 << 23));
}

// Draw j hands out the value made from state j: each table value leaves eight draws after it
// was made, and the table starts with states 0 to 7.
TEST(Random, DrawsFollowTheStatesOfTheRecurrence)
{
    for (int seed : {42, 0, -1, 2147483647, -2147483647 - 1}) {
        Random random(seed);
        Lcg lcg{uint64_t(int64_t(seed))};
        for (int draw = 0; draw < 40; ++draw)
            ASSERT_EQ(random.NextDouble(), ValueFromHighWord(lcg.Next()))
                << "seed " << seed << " draw " << draw;
    }
}

TEST(Random, SameSeedSameSequenceAndIntegerDrawsShiftIt)
{
    Random a(42);
    Random b(42);
    for (int i = 0; i < 16; ++i)
        ASSERT_EQ(a.NextDouble(), b.NextDouble());
    Random c(42);
    Random d(42);
    c.Next(10);
    bool differs = false;
    for (int i = 0; i < 16; ++i)
        differs |= c.NextDouble() != d.NextDouble();
    EXPECT_TRUE(differs);

    // Next(max) is |h| mod max of the high word before the step.
    Random e(42);
    Lcg lcg(42);
    for (int i = 0; i < 8; ++i)
        lcg.Next(); // the table took states 0 to 7
    for (int i = 0; i < 20; ++i) {
        const int32_t h = int32_t(uint32_t(lcg.Next() >> 32));
        const int32_t magnitude = h == INT32_MIN ? h : (h < 0 ? -h : h);
        EXPECT_EQ(e.Next(1000), magnitude % 1000);
    }
}

TEST(Random, DegenerateRanges)
{
    Random random(7);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(random.Next(1), 0);
        EXPECT_EQ(random.Next(5, 6), 5);
        const int value = random.Next(-3, 4);
        EXPECT_GE(value, -3);
        EXPECT_LT(value, 4);
        const float f = random.NextFloat(2.0f, 3.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LT(f, 3.0f);
    }
}

TEST(Random, DefaultGeneratorHasAFixedTable)
{
    Random random;
    const float table[] = {1.0f,        1.78315496f, 1.19288969f, 1.70421982f,
                           1.76656675f, 1.73375201f, 1.2234633f,  1.14250064f};
    for (float value : table)
        EXPECT_EQ(random.NextDouble(), double(value - 1.0f));
    Lcg lcg(uint64_t(3051565264u) << 32 | 784749786u);
    for (int draw = 0; draw < 16; ++draw)
        EXPECT_EQ(random.NextDouble(), ValueFromHighWord(lcg.Next()));
    Random other;
    EXPECT_EQ(other.NextFloat(10.0f, 20.0f), 10.0f);
}

// Every 32-bit seed can be given as unsigned: the default generator is the default seed's, and
// other seeds start other sequences that repeat for the same seed.
TEST(Random, UnsignedSeedsIncludeTheDefaultOne)
{
    Random byDefault;
    Random bySeed = Random::FromSeed(Random::K_DEFAULT_SEED);
    for (int draw = 0; draw < 40; ++draw)
        ASSERT_EQ(bySeed.NextDouble(), byDefault.NextDouble()) << "draw " << draw;

    for (uint32_t seed : {0u, 7u, 2147483648u, 4294967295u}) {
        Random a = Random::FromSeed(seed);
        Random b = Random::FromSeed(seed);
        Lcg lcg{seed};
        Random other = Random::FromSeed(seed + 1);
        bool differs = false;
        for (int draw = 0; draw < 40; ++draw) {
            const double value = a.NextDouble();
            ASSERT_EQ(value, ValueFromHighWord(lcg.Next())) << "seed " << seed << " draw " << draw;
            ASSERT_EQ(b.NextDouble(), value);
            differs |= other.NextDouble() != value;
        }
        EXPECT_TRUE(differs) << "seed " << seed;
    }
    // Seeds below 2^31 are the same as the signed constructor's.
    Random small = Random::FromSeed(42);
    Random signedSmall(42);
    for (int draw = 0; draw < 16; ++draw)
        ASSERT_EQ(small.NextDouble(), signedSmall.NextDouble());
}
