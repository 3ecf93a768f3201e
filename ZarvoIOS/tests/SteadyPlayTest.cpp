// The heap calls of frames of play (SteadyRun.h counts them): the first classic level on the
// default data set with the full shader set, from the steady-play script, once the car has crashed
// into the traffic and the smashbreaker has gone off.
//
// A frame of play makes no heap call of its own: the look-ups, tags, texts, flags and marks that
// run every frame use views, fixed keys, text formatted in place and fixed storage. Traffic that
// arrives takes a slot of the vehicle pool, with its blast, models and sounds in storage of its
// own or from fixed pools; glows, meter segments, voice-over requests and animations come from
// the small-block pools. Frames with an event still make a few: a score pop-up's text, the
// physics body of an arriving vehicle (the physics library's own), a voice-over line's record
// (at the last count 36 calls in 10 of these 100 frames, against 251 in 17 before the pools, and
// every frame with 3,902 calls before that). The driver's count is reported beside the program's.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "SteadyRun.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/DefaultDataSet.h"

namespace {

TEST(SteadyPlay, FramesOfALevelInPlayMakeHeapCallsOnlyForEvents)
{
    constexpr int K_FIRST_FRAME = 900;
    constexpr int K_COUNTED_FRAMES = 100;
    // Frames of the 100 that may make heap calls (events), and the calls they may make in all.
    constexpr int K_MAX_EVENT_FRAMES = 20;
    constexpr long K_MAX_PROGRAM_CALLS = 60;
    TestSupport::TempDir home("steady-play");
    std::string error;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &error)) << error;
    const SteadyTest::SteadyRun run =
        SteadyTest::RunCounting({"--home", home.Path().string(), "--level", "classic1", "--touch-script",
                                 ZARVO_SOURCE_DIR "/ZarvoIOS/scripts/level.txt"},
                                K_FIRST_FRAME, K_COUNTED_FRAMES);
    ASSERT_EQ(run.miResult, 0);
    ASSERT_EQ(run.miRefreshes, 2 * (K_FIRST_FRAME + K_COUNTED_FRAMES + 2));
    ASSERT_EQ(run.maFrameCalls.size(), static_cast<size_t>(K_COUNTED_FRAMES));
    int eventFrames = 0;
    for (long calls : run.maFrameCalls)
        eventFrames += calls > 0;
    RecordProperty("program_heap_calls", std::to_string(run.mCounts.mlProgram));
    RecordProperty("driver_heap_calls", std::to_string(run.mCounts.mlDriver));
    std::printf(
        "heap calls in %d frames of play: %ld from the program (in %d frames), %ld from the GL driver\n",
        K_COUNTED_FRAMES, run.mCounts.mlProgram, eventFrames, run.mCounts.mlDriver);
    EXPECT_LE(eventFrames, K_MAX_EVENT_FRAMES) << "frames of play with heap calls of the program's\n"
                                               << run.mStacks;
    EXPECT_LE(run.mCounts.mlProgram, K_MAX_PROGRAM_CALLS) << "heap calls of the program's\n" << run.mStacks;
}

} // namespace
