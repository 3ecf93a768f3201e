// The heap calls of frames of play of the first arcade level (SteadyRun.h counts them), from its
// stored play (scripts/levels/arcade1.txt).
//
// The window covers the play from frame 417 to 1804. The level starts at 415 and the physics world
// takes its first step at 416 (Box2D sizes its own buffers there), so the window opens just after
// it. The countdown ends and the arcade HUD arrives at 448: the escapes gauge builds its five slots
// in a list that holds room for them from construction, and the meter's score is formatted into a
// kept text given its room at stage load (before that: 7 calls in that frame). Every crash asks for
// the stage's feature thresholds, which are read in place rather than copied (2 calls a crash
// before), and a large score's pop-up splits its line into letters held in a pool of their own. The
// window closes before frame 1805, whose heap calls (297 in this play, over a thousand in an
// earlier one, in the timed level's play too) are still to be mended. Before: 39 calls in 16 frames
// of the window.

#include <gtest/gtest.h>

#include "SteadyEvents.h"

namespace {

TEST(SteadyPlay, FramesOfTheArcadeLevelMakeNoHeapCallOfTheProgram)
{
    constexpr int K_FIRST_FRAME = 417;
    constexpr int K_COUNTED_FRAMES = 1388;
    const SteadyTest::CountedPlay play =
        SteadyTest::PlayCounting("arcade1", ZARVO_SOURCE_DIR + "/ZarvoIOS/scripts/levels/arcade1.txt",
                                 K_FIRST_FRAME, K_COUNTED_FRAMES);
    ASSERT_EQ(play.mError, "");
    SteadyTest::ExpectNoProgramHeapCall(play, K_FIRST_FRAME, K_COUNTED_FRAMES);
    EXPECT_GT(play.mEvents.miCrashes, 0);
    EXPECT_GT(play.mEvents.miPopUps, 0);
}

} // namespace
