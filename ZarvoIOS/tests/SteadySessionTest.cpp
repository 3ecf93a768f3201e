// The heap calls of a whole session (SteadySession.h plays and counts it): 20,000 frames that play
// the first level of each mode through its end screens, the rewards, the high scores and the event
// page, and again, offline (no server is configured: the SDK's requests fail at once). Every frame
// is counted; the load frames, the levels' starts and the physics world's first steps are told
// from the game's state and named, and every other frame, the end screens' included, is to make
// no heap call of the program's.
//
// The session plays the classic level three times, the timed and the arcade level twice each. It
// is disabled while play frames still make heap calls: the SDK's telemetry post and its request
// (about frame 1806 and 1811 to 1813 of each play), the level's end as the player leaves it (over
// 500 calls), the end screens as each is entered (the high scores about 430, the event page near
// 3,000), and in play the pizza van's call, debris and score pop-ups' timelines, the profile saved,
// a star awarded and the level's end message. Run it with --gtest_also_run_disabled_tests: it
// lists every frame with calls, by its kind and screens.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SteadySession.h"
#include "TestSupport/DefaultDataSet.h"
#include "TestSupport/TempDir.h"

namespace {

constexpr int K_SESSION_FRAMES = 20000;

TEST(SteadySession, DISABLED_PlayFramesOfASessionMakeNoHeapCallOfTheProgram)
{
    TestSupport::TempDir home("steady-session");
    std::string error;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &error)) << error;
    SteadyTest::SessionPlayer player;
    const SteadyTest::SessionRun run = player.Run({"--home", home.Path().string()}, K_SESSION_FRAMES);
    ASSERT_EQ(run.miResult, 0);
    std::printf(
        "levels started: classic %d, arcade %d, endless %d; rewards left %d, high scores %d, event pages "
        "%d\n",
        run.maLevelsStarted[0], run.maLevelsStarted[1], run.maLevelsStarted[2], run.miRewardsLeft,
        run.miHiScoresLeft, run.miEventPagesLeft);
    std::printf("heap calls: play %ld, load %ld, level start %ld, physics world's first steps %ld\n",
                run.Calls(SteadyTest::EFrameKind::PLAY), run.Calls(SteadyTest::EFrameKind::LOAD),
                run.Calls(SteadyTest::EFrameKind::LEVEL_START),
                run.Calls(SteadyTest::EFrameKind::FIRST_PHYSICS_STEP));
    for (const SteadyTest::CallFrame& frame : run.maCallFrames)
        std::printf("frame %d: %ld heap calls (%s, screen %d to %d, mode %d)\n", frame.miFrame, frame.mlCalls,
                    SteadyTest::FrameKindName(frame.meKind), frame.miScreenBefore, frame.miScreen,
                    frame.miMode);
    // The session went through the end screens and into each mode's level at least twice.
    for (int started : run.maLevelsStarted)
        EXPECT_GE(started, 2);
    EXPECT_GE(run.miRewardsLeft, 6);
    EXPECT_GE(run.miHiScoresLeft, 6);
    EXPECT_GE(run.miEventPagesLeft, 3);
    // Loads are counted and named, not asserted on.
    EXPECT_GT(run.Calls(SteadyTest::EFrameKind::LOAD), 0);
    // The stacks of the first play frames with calls (of every one with ZARVO_SESSION_STACKS set).
    std::string stacks;
    int shown = 0;
    for (const SteadyTest::CallFrame& frame : run.maCallFrames)
        if (!frame.mStacks.empty() && (shown++ < 3 || std::getenv("ZARVO_SESSION_STACKS") != nullptr))
            stacks += "frame " + std::to_string(frame.miFrame) + ":\n" + frame.mStacks;
    EXPECT_EQ(run.Calls(SteadyTest::EFrameKind::PLAY), 0) << stacks;
}

} // namespace
