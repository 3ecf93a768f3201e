/*
 * Checks the update counts of FrameRateManager and the carry of Timer against worked values. The
 * fixture replaces the time base with a clock that moves only when told, and Frame advances it
 * before asking for 1 to 3 updates. The first Frame after Prepare only sets the starting time,
 * which is what Frame(0) is for; real measuring starts with the call after it.
 */
#include <gtest/gtest.h>

#include "HgxSystem/FrameRateManager.h"
#include "HgxSystem/Timer.h"
#include "Platform/TimeBase.h"

namespace {

using HgxSystem::FrameRateManager;

// The frame loop's manager under a stepped clock: period 1/30 s, tolerance 1/300 s, type 1.
class FrameRateManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::TimeBase::SetOverride(1000000);
        mManager.Construct(33.333332f, 3.3333333f);
        mManager.Prepare();
    }
    void TearDown() override { Platform::TimeBase::ClearOverride(); }

    // One frame that took `ticks` of real time; returns the updates for the next frame.
    int Frame(std::int64_t ticks)
    {
        Platform::TimeBase::AdvanceOverride(static_cast<std::uint64_t>(ticks));
        mManager.StartUpdateFrame(HgxSystem::E_FRAME_RATE_MANAGER_CATCH_UP, false);
        return mManager.UpdatePostRenderWait(1, 3);
    }

    FrameRateManager mManager;
};

TEST_F(FrameRateManagerTest, TicksComeFromSinglePrecisionMilliseconds)
{
    EXPECT_EQ(mManager.getPeriodTicks(), 33333);
    EXPECT_EQ(mManager.getToleranceTicks(), 3333);
}

TEST_F(FrameRateManagerTest, FirstCallOnlyStartsTheClock)
{
    EXPECT_EQ(Frame(5000000), 1);
    // One update has been given and one period has passed, so the lead is 0.
    EXPECT_EQ(Frame(33333), 1);
}

TEST_F(FrameRateManagerTest, PeriodPlusToleranceIsTheLastLeadWithOneUpdate)
{
    struct Case {
        std::int64_t frame;
        int updates;
    };
    // The lead is the frame minus the one period already given. At 33333 + 3334 it is 3334, one
    // tick over the tolerance, which adds one update; at 3 * 33333 + 3334 four would be wanted and
    // the maximum gives 3.
    const Case cases[] = {
        {0, 1},
        {33333, 1},
        {33333 + 3333, 1},
        {33333 + 3334, 2},
        {2 * 33333 + 3333, 2},
        {2 * 33333 + 3334, 3},
        {3 * 33333 + 3334, 3},
    };
    for (const Case& c : cases) {
        // Restarts the clock and the counts, so no case inherits the lead of the one before.
        SetUp();
        Frame(0);
        EXPECT_EQ(Frame(c.frame), c.updates) << "frame of " << c.frame << " ticks";
    }
}

TEST_F(FrameRateManagerTest, StallIsCaughtUpToThreeUpdatesThenDropped)
{
    Frame(0);
    // The lead of 966667 asks for 30 updates. The lag is cut to 99999, three periods, so the next
    // frame's 33333 ticks match the four updates given by then.
    EXPECT_EQ(Frame(1000000), 3);
    EXPECT_FALSE(mManager.getKeepingUp());
    // The three updates of that frame took one period of real time: back to one.
    EXPECT_EQ(Frame(33333), 1);
    EXPECT_TRUE(mManager.getKeepingUp());
    EXPECT_EQ(Frame(33333), 1);
}

TEST_F(FrameRateManagerTest, SuspendOfDaysDoesNotOverflow)
{
    Frame(0);
    // The 64-bit first factor keeps the product, 864000000000 ticks, from overflowing int.
    EXPECT_EQ(Frame(std::int64_t(10) * 24 * 3600 * 1000000), 3);
    EXPECT_EQ(Frame(33333), 1);
}

TEST_F(FrameRateManagerTest, TypeZeroAlwaysGivesTheMinimum)
{
    Frame(0);
    Platform::TimeBase::AdvanceOverride(1000000);
    mManager.StartUpdateFrame(HgxSystem::E_FRAME_RATE_MANAGER_FIXED, false);
    EXPECT_EQ(mManager.UpdatePostRenderWait(1, 3), 1);
}

TEST_F(FrameRateManagerTest, TypeTwoKeepsTheLeadForLaterFrames)
{
    Frame(0);
    Platform::TimeBase::AdvanceOverride(10 * 33333);
    mManager.StartUpdateFrame(HgxSystem::E_FRAME_RATE_MANAGER_CATCH_UP_ALL, false);
    EXPECT_EQ(mManager.UpdatePostRenderWait(1, 3), 3);
    // The clock has not moved, but 333330 ticks less four periods still leave a lead of 199998.
    mManager.StartUpdateFrame(HgxSystem::E_FRAME_RATE_MANAGER_CATCH_UP_ALL, false);
    EXPECT_EQ(mManager.UpdatePostRenderWait(1, 3), 3);
}

TEST_F(FrameRateManagerTest, NoCatchUpGivesTheMinimumAndKeepsBookkeeping)
{
    Frame(0);
    Platform::TimeBase::AdvanceOverride(1000000);
    mManager.StartUpdateFrame(HgxSystem::E_FRAME_RATE_MANAGER_CATCH_UP, true);
    EXPECT_EQ(mManager.UpdatePostRenderWait(1, 3), 1);
    // The stall was measured by nobody: the next normal frame sees only its own time.
    EXPECT_EQ(Frame(33333), 1);
}

TEST(TimerTest, ReachesOneSecondAtTheThirtiethUpdate)
{
    HgxSystem::Timer timer;
    EXPECT_TRUE(timer.Prepare(1.0f / 30.0f));
    timer.Update();
    EXPECT_EQ(timer.getUpdateCount(), 0) << "a timer that is not running does not move";
    timer.mbRunning = true;
    for (int i = 0; i < 29; ++i)
        timer.Update();
    EXPECT_EQ(timer.getWholeUnits(), 0);
    // Thirty single-precision steps sum to just over 1, hence a tiny positive remainder rather
    // than 0.
    timer.Update();
    EXPECT_EQ(timer.getUpdateCount(), 30);
    EXPECT_EQ(timer.getWholeUnits(), 1);
    EXPECT_GT(timer.getFraction(), 0.0f);
    EXPECT_LT(timer.getFraction(), 1e-5f);
}

TEST(TimerTest, RequestedScaleAppliesFromTheNextUpdate)
{
    HgxSystem::Timer timer;
    timer.Prepare(0.25f);
    timer.mbRunning = true;
    timer.setRequestedScale(2.0f);
    EXPECT_EQ(timer.getCurrentScale(), 1.0f);
    timer.Update();
    timer.Update();
    EXPECT_EQ(timer.getCurrentScale(), 2.0f);
    EXPECT_EQ(timer.getWholeUnits(), 1);
    // Steps of 0.5 are exact in binary, so equality with 0 holds.
    EXPECT_EQ(timer.getFraction(), 0.0f);
}

} // namespace
