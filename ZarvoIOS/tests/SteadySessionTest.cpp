// The heap calls of a whole session (SteadySession.h plays and counts it): 20,000 frames that play
// the first level of each mode through its end screens, the rewards, the high scores and the event
// page, and again. Every frame is counted; the load frames, the levels' starts and the physics
// world's first steps are told from the game's state and named, and every other frame, the end
// screens' included, is to make no heap call of the program's. The session is played twice:
// offline (no server is configured: the SDK's requests fail at once), and online against the
// game's and the SDK's local services (Tools/OnlineServices) with the player signed in to both, so
// that the session makes the online requests and reads their answers (the sign-ins, telemetry,
// results, story posts, the SDK's social data).
//
// The session plays the classic level three times, the timed and the arcade level twice each.
// Each session is a run of the program, in a process of its own (the program's statics stay from
// one run to the next): run one at a time with a filter. Each lists every frame with calls, by its
// kind and screens, and names the play frames that cost the main thread most CPU time (a figure
// printed, not a timed assertion).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "SteadySession.h"
#include "TestSupport/DefaultDataSet.h"
#include "TestSupport/PythonServices.h"
#include "TestSupport/TempDir.h"

namespace {

constexpr int K_SESSION_FRAMES = 20000;

// Plays the session with the program's arguments, prints what it counted and checks it.
void PlaySessionAndExpectNoHeapCallInPlayFrames(const std::vector<std::string>& arguments)
{
    SteadyTest::SessionPlayer player;
    // The stacks of the first play frames with calls (of every one with ZARVO_SESSION_STACKS set).
    if (std::getenv("ZARVO_SESSION_STACKS") != nullptr)
        player.miStackedPlayFrames = K_SESSION_FRAMES;
    const SteadyTest::SessionRun run = player.Run(arguments, K_SESSION_FRAMES);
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
    std::printf("the main thread's dearest play frames (CPU time):\n");
    for (const SteadyTest::CallFrame& frame : run.maDearestPlayFrames)
        std::printf("  frame %d: %.2f ms, %ld heap calls (screen %d to %d, mode %d)\n", frame.miFrame,
                    1000.0 * frame.mfMainSeconds, frame.mlCalls, frame.miScreenBefore, frame.miScreen,
                    frame.miMode);
    // The session went through the end screens and into each mode's level at least twice.
    for (int started : run.maLevelsStarted)
        EXPECT_GE(started, 2);
    EXPECT_GE(run.miRewardsLeft, 6);
    EXPECT_GE(run.miHiScoresLeft, 6);
    EXPECT_GE(run.miEventPagesLeft, 3);
    // Loads are counted and named, not asserted on.
    EXPECT_GT(run.Calls(SteadyTest::EFrameKind::LOAD), 0);
    std::string stacks;
    for (const SteadyTest::CallFrame& frame : run.maCallFrames)
        if (!frame.mStacks.empty())
            stacks += "frame " + std::to_string(frame.miFrame) + ":\n" + frame.mStacks;
    EXPECT_EQ(run.Calls(SteadyTest::EFrameKind::PLAY), 0) << stacks;
}

TEST(SteadySession, PlayFramesOfASessionMakeNoHeapCallOfTheProgram)
{
    TestSupport::TempDir home("steady-session");
    std::string error;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &error)) << error;
    PlaySessionAndExpectNoHeapCallInPlayFrames({"--home", home.Path().string()});
}

// The same session online: the services run in a child process for the whole run, in the home's
// online folder, and the program reads the data set's view that points it and its SDK at them.
TEST(SteadySession, PlayFramesOfAnOnlineSessionMakeNoHeapCallOfTheProgram)
{
    TestSupport::TempDir home("steady-online");
    std::string error;
    const std::filesystem::path bundle = home.Path() / "zarvo.app";
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(bundle, &error)) << error;
    TestSupport::PythonServices services(
        {ZARVO_SOURCE_DIR + "/Tools/OnlineServices/tests/signed_in_services.py", home.Path().string(),
         bundle.string()});
    ASSERT_TRUE(services.ready() && services.readyWords().size() == 1) << services.output();
    PlaySessionAndExpectNoHeapCallInPlayFrames(
        {"--home", home.Path().string(), "--bundle", services.readyWords().front()});
}

} // namespace
