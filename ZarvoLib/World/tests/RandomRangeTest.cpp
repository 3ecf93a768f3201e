// The traffic's ranges and choices drawn from a generator: every value of a range can come, none
// outside it, and a range of one value leaves the generator where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

#include "RandomRange.h"

namespace {

using System::Random;
namespace R = ZarvoLib::RandomRange;

// Whether the generator's next draw is still the one a fresh generator of the seed makes first.
bool Untouched(Random random, uint32_t seed)
{
    Random fresh = Random::FromSeed(seed);
    return random.NextDouble() == fresh.NextDouble();
}

TEST(RandomRange, FloatsCoverTheWholeRangeAndStayInIt)
{
    struct Case {
        float low, high;
    };
    for (const Case& c : {Case{0.0f, 10.0f}, Case{20.0f, 70.0f}, Case{-3.0f, -1.0f}, Case{32.0f, 32.5f}}) {
        Random random = Random::FromSeed(5);
        float lowest = c.high, highest = c.low;
        for (int i = 0; i < 2000; ++i) {
            const float value = R::Draw(random, c.low, c.high);
            ASSERT_GE(value, c.low);
            ASSERT_LE(value, c.high);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        const float width = c.high - c.low;
        EXPECT_LT(lowest, c.low + 0.01f * width) << c.low << " to " << c.high;
        EXPECT_GT(highest, c.high - 0.01f * width) << c.low << " to " << c.high;
    }
}

TEST(RandomRange, ARangeOfOneValueOrBackwardsGivesItsFirstBoundWithoutADraw)
{
    struct Case {
        const char* why;
        float low, high;
    };
    for (const Case& c : {Case{"one value", 40.0f, 40.0f}, Case{"backwards", 5.0f, 2.0f}}) {
        Random random = Random::FromSeed(9);
        EXPECT_EQ(R::Draw(random, c.low, c.high), c.low) << c.why;
        EXPECT_TRUE(Untouched(random, 9)) << c.why;
    }
    Random random = Random::FromSeed(9);
    EXPECT_EQ(R::DrawInclusive(random, 26, 26), 26);
    EXPECT_EQ(R::DrawInclusive(random, 26, 18), 26) << "upper count below the lower";
    EXPECT_EQ(R::DrawIndex(random, 0), 0u);
    EXPECT_EQ(R::DrawIndex(random, 1), 0u);
    EXPECT_TRUE(Untouched(random, 9));
}

TEST(RandomRange, WholeNumbersAndIndicesReachEveryValueBothEndsIncluded)
{
    Random random = Random::FromSeed(3);
    std::set<int> counts;
    std::set<size_t> indices;
    for (int i = 0; i < 500; ++i) {
        counts.insert(R::DrawInclusive(random, 18, 24));
        indices.insert(R::DrawIndex(random, 5));
    }
    EXPECT_EQ(counts, (std::set<int>{18, 19, 20, 21, 22, 23, 24}));
    EXPECT_EQ(indices, (std::set<size_t>{0, 1, 2, 3, 4}));
    // At the top of the int range the draw stays in range.
    for (int i = 0; i < 50; ++i)
        EXPECT_GE(R::DrawInclusive(random, INT_MAX - 2, INT_MAX), INT_MAX - 2);
}

TEST(RandomRange, OneSeedDrawsOneSequence)
{
    Random a = Random::FromSeed(77);
    Random b = Random::FromSeed(77);
    Random c = Random::FromSeed(78);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        const float value = R::Draw(a, 0.0f, 22.0f);
        EXPECT_EQ(R::Draw(b, 0.0f, 22.0f), value);
        differs |= R::Draw(c, 0.0f, 22.0f) != value;
    }
    EXPECT_TRUE(differs);
}

} // namespace
