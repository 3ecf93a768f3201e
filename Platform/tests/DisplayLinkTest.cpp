/*
 * Drives display links by hand through DisplayLinkPump::Tick on a stepped clock, so frame counts
 * and times do not depend on real time. A Tick runs the work posted to the run loop, then the
 * links that are due, and returns how many links it fired. The pump's state outlives a test, so
 * the fixture chooses the clock before each one and resets the pump after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/DisplayLink.h"
#include "Platform/RunLoop.h"
#include "Platform/TimeBase.h"

namespace {

using Platform::DisplayLink;
using Platform::DisplayLinkPump;

class DisplayLinkTest : public ::testing::Test {
protected:
    void SetUp() override { DisplayLinkPump::SetClock(DisplayLinkPump::EClock::Stepped); }
    void TearDown() override { DisplayLinkPump::Reset(); }
};

TEST_F(DisplayLinkTest, SteppedClockAdvancesThirtiethsOfASecondWithoutDrift)
{
    int frames = 0;
    DisplayLink link([&]() { ++frames; });
    link.setFrameInterval(2);
    const std::uint64_t start = Platform::TimeBase::GetTicks();
    // At 60 refreshes a second, 600 ticks make 10 s, or 10,000,000 units. Steps cut to a whole
    // 16,666 would end 400 short, so the fraction has to carry over.
    for (int i = 0; i < 600; ++i)
        DisplayLinkPump::Tick();
    EXPECT_EQ(frames, 300);
    EXPECT_EQ(Platform::TimeBase::GetTicks() - start, 10u * 1000000u);
}

TEST_F(DisplayLinkTest, InvalidatedLinkNeverFiresAgainAndPendingWorkRunsFirst)
{
    std::vector<int> order;
    DisplayLink link([&]() { order.push_back(2); });
    Platform::RunLoop::Post([&]() { order.push_back(1); });
    DisplayLinkPump::Tick();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    link.invalidate();
    EXPECT_FALSE(link.isValid());
    EXPECT_EQ(DisplayLinkPump::Tick(), 0);
}

TEST_F(DisplayLinkTest, TargetMayDeleteItsOwnLink)
{
    int calls = 0;
    DisplayLink* link = nullptr;
    link = new DisplayLink([&]() {
        ++calls;
        delete link;
        // This still runs inside the callable after its link is gone and reaches the pointer
        // through the captures, so the callable has to live until it returns.
        link = nullptr;
    });
    DisplayLinkPump::Tick();
    DisplayLinkPump::Tick();
    EXPECT_EQ(calls, 1);
}

// A target that adds a link and runs a refresh of its own, then deletes another link, leaves the
// outer refresh's list as it was: each link there fires once unless deleted; the added link
// fires from the next refresh on (and in the inner one).
TEST_F(DisplayLinkTest, TargetMayTickThePumpItself)
{
    std::vector<int> calls(4, 0);
    DisplayLink* deleted = nullptr;
    std::unique_ptr<DisplayLink> added;
    DisplayLink first([&]() {
        ++calls[0];
        if (!added) {
            added = std::make_unique<DisplayLink>([&]() { ++calls[3]; });
            // added is already set, so the nested call of this target does not tick again. The
            // inner refresh fires all four links once; the outer one then fires only second, which
            // gives 2, 2, 1, 1.
            DisplayLinkPump::Tick();
            delete deleted;
            deleted = nullptr;
        }
    });
    DisplayLink second([&]() { ++calls[1]; });
    deleted = new DisplayLink([&]() { ++calls[2]; });
    EXPECT_EQ(DisplayLinkPump::Tick(), 2) << "the third link went during the refresh";
    EXPECT_EQ(calls, (std::vector<int>{2, 2, 1, 1}));
    EXPECT_EQ(DisplayLinkPump::Tick(), 3);
    EXPECT_EQ(calls, (std::vector<int>{3, 3, 1, 2}));
}

} // namespace

namespace {

TEST_F(DisplayLinkTest, SteppedClockAddsOneRefreshAfterAStall)
{
    DisplayLinkPump::Tick();
    const std::uint64_t before = Platform::TimeBase::GetTicks();
    Platform::TimeBase::AdvanceOverride(1000000);
    DisplayLinkPump::Tick();
    const std::uint64_t step = Platform::TimeBase::GetTicks() - before - 1000000;
    // A sixtieth of a second is 16,666.67 units, so one step is a whole number on either side;
    // catching up on the stall would add about sixty steps.
    EXPECT_TRUE(step == 16666 || step == 16667) << step;
}

} // namespace
