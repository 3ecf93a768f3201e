// The heap calls of steady frames of the running program at start-up: none from the program's own
// code (SteadyRun.h counts them).

#include <gtest/gtest.h>

#include <filesystem>

#include "SteadyRun.h"
#include "TestSupport/TempDir.h"

namespace {

// No data set: the game waits for content that never comes.
TEST(SteadyFrame, FramesOfTheRunningProgramMakeNoHeapCalls)
{
    constexpr int K_WARM_UP_FRAMES = 100;
    constexpr int K_COUNTED_FRAMES = 300;
    TestSupport::TempDir home("steady");
    std::filesystem::create_directories(home.Path() / "zarvo.app" / "IOS");
    const SteadyTest::SteadyRun run =
        SteadyTest::RunCounting({"--home", home.Path().string()}, K_WARM_UP_FRAMES, K_COUNTED_FRAMES);
    ASSERT_EQ(run.miResult, 0);
    ASSERT_EQ(run.miRefreshes, 2 * (K_WARM_UP_FRAMES + K_COUNTED_FRAMES + 2))
        << "the test's link fired every refresh";
    EXPECT_EQ(run.mCounts.mlProgram, 0) << "heap calls in " << K_COUNTED_FRAMES << " steady frames\n"
                                        << run.mStacks;
}

} // namespace
