#include <gtest/gtest.h>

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
        link = nullptr;
    });
    DisplayLinkPump::Tick();
    DisplayLinkPump::Tick();
    EXPECT_EQ(calls, 1);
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
    EXPECT_TRUE(step == 16666 || step == 16667) << step;
}

} // namespace
