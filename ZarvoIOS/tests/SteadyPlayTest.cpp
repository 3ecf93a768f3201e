// The heap calls of frames of play (SteadyRun.h counts them): the first classic level on the
// default data set with the full shader set, from the steady-play script, once the car has crashed
// into the traffic and the smashbreaker has gone off.
//
// A frame of play makes no heap call of its own, events included: the look-ups, tags, texts, flags
// and marks that run every frame use views, fixed keys, text formatted in place and fixed storage.
// Traffic that arrives takes a slot of the vehicle pool, with its blast, models, sounds and its
// body's collision data in storage of its own or from fixed pools; glows, score pop-ups (their
// child lists and text lines too), meter segments, voice-over requests and animations come from
// the small-block pools; the pop-up list, the scene's layer buckets, the voice-over cache and
// logs, the escape icons and the world's report logs hold storage reserved at level load (at the
// last count with pools but without that: 36 calls in 10 of these 100 frames, 251 in 17 before
// the pools, and every frame with 3,902 calls before that). The driver's count is reported
// beside the program's.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "SteadyRun.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/DefaultDataSet.h"

namespace {

TEST(SteadyPlay, FramesOfALevelInPlayMakeNoHeapCallOfTheProgram)
{
    constexpr int K_FIRST_FRAME = 900;
    constexpr int K_COUNTED_FRAMES = 100;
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
    EXPECT_EQ(run.mCounts.mlProgram, 0) << "heap calls of the program's, in " << eventFrames << " frames\n"
                                        << run.mStacks;
}

} // namespace
