// The heap calls of frames of play in which traffic and props explode (SteadyRun.h counts them):
// the first classic level on the default data set with the full shader set, from its stored play
// (scripts/levels/classic1.txt), whose car blows up a vehicle of the traffic where the steady-play
// script's car blows up none.
//
// The window runs from frame 900 to 1200: a prop blows up at 912, the smashbreaker fires at 1003, a
// vehicle catches fire at 1006, one explodes at 1079, traffic crashes at 1045, 1109, 1120 and 1181,
// each scoring event with its score pop-up. The explosion's fireball and smoke puffs, its debris
// burst and pieces, and the player's smoke trail, landing smoke and wheel-spin dust come from the
// small-block pools, and the ground's scorch marks hold room for all 20 from level load (before
// that: 36 calls in 11 of the frames 1040 to 1200, 25 of them in the explosion's frame). The
// pop-ups' score lines borrow the caption buffers and are formatted into kept strings, fires and
// their groups come from the small-block pools, the player's car keeps its fire and smoke trail in
// room of its own, and the traffic lists and the frame's scripted events keep their room (before
// that: 14 calls in 7 of the frames 900 to 1040: 4 in the prop's frame, 1 at 966, 1 to 3 in each
// of 1002 to 1006).

#include <gtest/gtest.h>

#include "SteadyEvents.h"

namespace {

TEST(SteadyPlay, FramesWithAnExplosionMakeNoHeapCallOfTheProgram)
{
    constexpr int K_FIRST_FRAME = 900;
    constexpr int K_COUNTED_FRAMES = 300;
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
