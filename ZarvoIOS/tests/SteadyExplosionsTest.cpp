// The heap calls of frames of play in which traffic explodes (SteadyRun.h counts them): the first
// classic level on the default data set with the full shader set, from its stored play
// (scripts/levels/classic1.txt), whose car blows up a vehicle of the traffic where the steady-play
// script's car blows up none.
//
// The window runs from frame 1040 to 1200: a vehicle explodes at 1079, traffic crashes at 1045,
// 1109, 1120 and 1181, each event with its score pop-up. The explosion's fireball and smoke puffs,
// its debris burst and pieces, and the player's smoke trail, landing smoke and wheel-spin dust
// come from the small-block pools, and the ground's scorch marks hold room for all 20 from level
// load (before that: 36 calls in 11 of these frames, 25 of them in the explosion's frame).

#include <gtest/gtest.h>

#include "SteadyEvents.h"

namespace {

TEST(SteadyPlay, FramesWithAnExplosionMakeNoHeapCallOfTheProgram)
{
    constexpr int K_FIRST_FRAME = 1040;
    constexpr int K_COUNTED_FRAMES = 160;
    const SteadyTest::CountedPlay play = SteadyTest::PlayCounting(
        ZARVO_SOURCE_DIR "/ZarvoIOS/scripts/levels/classic1.txt", K_FIRST_FRAME, K_COUNTED_FRAMES);
    ASSERT_EQ(play.mError, "");
    SteadyTest::ExpectNoProgramHeapCall(play, K_FIRST_FRAME, K_COUNTED_FRAMES);
    // The window holds an explosion, traffic crashes and new score pop-ups.
    EXPECT_GT(play.mEvents.miExplosions, 0);
    EXPECT_GT(play.mEvents.miCrashes, 0);
    EXPECT_GT(play.mEvents.miPopUps, 0);
}

} // namespace
