/*
 * Checks the tick counter against the steady clock, and the override that replaces it with a value
 * moved by hand. The override is shared by the whole process, so the tests that need the real
 * counter clear it first, and those that set it clear it at their end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Platform/TimeBase.h"

namespace TB = Platform::TimeBase;

TEST(TimeBase, TicksAreMonotonicMicroseconds)
{
    TB::ClearOverride();
    EXPECT_EQ(TB::GetFrequency(), 1000000u);
    const TB::Ratio ratio = TB::GetRatio();
    // One tick is 1000 ns.
    EXPECT_EQ(std::uint64_t(ratio.numer) * 1 / ratio.denom, 1000u);

    // The wall clock is read outside the two tick readings, so its span is at least as long as
    // theirs. The sleep sets the lower bound: 20 ms are 20000 ticks.
    const auto wallBefore = std::chrono::steady_clock::now();
    const std::uint64_t before = TB::GetTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::uint64_t after = TB::GetTicks();
    const auto wallAfter = std::chrono::steady_clock::now();
    const auto wallMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(wallAfter - wallBefore).count();

    EXPECT_GE(after - before, 20000u);
    // The extra tick allows for rounding down. Readings at 0.9 and 20001.0 microseconds become 0
    // and 20001, a span of 20001, while the 20000.1 that really passed are cut to 20000.
    EXPECT_LE(after - before, std::uint64_t(wallMicros) + 1);
}

TEST(TimeBase, OverrideGivesASteppedClock)
{
    TB::SetOverride(5000);
    EXPECT_TRUE(TB::HasOverride());
    EXPECT_EQ(TB::GetTicks(), 5000u);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(TB::GetTicks(), 5000u) << "a set override does not move on its own";

    TB::AdvanceOverride(33333);
    EXPECT_EQ(TB::GetTicks(), 38333u);
    TB::AdvanceOverride(0);
    EXPECT_EQ(TB::GetTicks(), 38333u);

    TB::ClearOverride();
    EXPECT_FALSE(TB::HasOverride());
    EXPECT_NE(TB::GetTicks(), 38333u);
}

TEST(TimeBase, AdvancingWithoutAnOverrideStartsFromTheRealClock)
{
    TB::ClearOverride();
    const std::uint64_t real = TB::GetTicks();
    TB::AdvanceOverride(1000000);
    const std::uint64_t stepped = TB::GetTicks();
    EXPECT_GE(stepped, real + 1000000);
    // The upper bound leaves five seconds for delays between the two readings, and would catch a
    // start from some unrelated larger value.
    EXPECT_LT(stepped, real + 1000000 + 5000000) << "started from the real counter";
    TB::ClearOverride();
}
