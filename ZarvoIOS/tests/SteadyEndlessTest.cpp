// The heap calls of frames of play of the first timed level (SteadyRun.h counts them), from its
// stored play (scripts/levels/endless1.txt).
//
// The window covers the play from frame 419 to 1247, after the physics world's first step at 418.
// At 450 the timed mode's music cross-fades to its first stage, and again after the try-again:
// every song of the level music is loaded when the game's music starts and kept, so a cue reads
// no file (20 calls each before). A large score's pop-up splits its line into letters held in a
// pool of their own (2 calls before). At 593 the car crashes short of the traffic and the
// try-again message is asked for; it shows at 594: the request comes from the small-block pools,
// the queue holds room, the message itself from a pool of its own, its lines borrow the level's
// caption storage and the sprite batch's string records hold room for a line (10 calls in the two
// frames before). Frame 661 reloads the stage for the try-again (a new physics world, the stage's
// bodies and the level's start again: a load, not a frame of play) and at 662 the new world takes
// its first step inside Box2D: both are left out of the count. The window closes before frame
// 1248, where the pizza van is called (57 calls, from the special vehicle's call), still to be
// mended. Before: 52 calls in 5 frames of the window.

#include <gtest/gtest.h>

#include <vector>

#include "SteadyEvents.h"

namespace {

TEST(SteadyPlay, FramesOfTheTimedLevelMakeNoHeapCallOfTheProgram)
{
    constexpr int K_FIRST_FRAME = 419;
    constexpr int K_COUNTED_FRAMES = 829;
    // The try-again's stage reload and the new physics world's first step.
    const std::vector<int> leftOut = {661, 662};
    const SteadyTest::CountedPlay play =
        SteadyTest::PlayCounting("endless1", ZARVO_SOURCE_DIR + "/ZarvoIOS/scripts/levels/endless1.txt",
                                 K_FIRST_FRAME, K_COUNTED_FRAMES, leftOut);
    ASSERT_EQ(play.mError, "");
    SteadyTest::ExpectNoProgramHeapCall(play, K_FIRST_FRAME, K_COUNTED_FRAMES);
    EXPECT_GT(play.mEvents.miCrashes, 0);
    EXPECT_GT(play.mEvents.miPopUps, 0);
}

} // namespace
