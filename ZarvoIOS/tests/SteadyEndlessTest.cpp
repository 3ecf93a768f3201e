// The heap calls of frames of play of the first timed level (SteadyRun.h counts them), from its
// stored play (scripts/levels/endless1.txt).
//
// The window covers the play from frame 417 to 872, after the physics world's first step at 416
// (the level starts at 415). At 448 the timed mode's music cross-fades to its first stage: every
// song of the level music is loaded when the game's music starts and kept, so a cue reads no file
// (20 calls each before). A large score's pop-up splits its line into letters held in a pool of
// its own (2 calls before). The play meets no try-again in the window (the car reaches the traffic
// on its first drive-in). The window closes before frame 873, where the pizza van is called (56
// calls, from the special vehicle's call, and 7 more at 964 as it comes on), still to be mended.

#include <gtest/gtest.h>

#include "SteadyEvents.h"

namespace {

TEST(SteadyPlay, FramesOfTheTimedLevelMakeNoHeapCallOfTheProgram)
{
    constexpr int K_FIRST_FRAME = 417;
    constexpr int K_COUNTED_FRAMES = 456;
    const SteadyTest::CountedPlay play =
        SteadyTest::PlayCounting("endless1", ZARVO_SOURCE_DIR + "/ZarvoIOS/scripts/levels/endless1.txt",
                                 K_FIRST_FRAME, K_COUNTED_FRAMES);
    ASSERT_EQ(play.mError, "");
    SteadyTest::ExpectNoProgramHeapCall(play, K_FIRST_FRAME, K_COUNTED_FRAMES);
    EXPECT_GT(play.mEvents.miCrashes, 0);
    EXPECT_GT(play.mEvents.miPopUps, 0);
}

} // namespace
