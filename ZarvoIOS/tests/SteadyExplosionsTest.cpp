// The heap calls of frames of play in which traffic and props explode (SteadyRun.h counts them):
// the first classic level on the default data set with the full shader set, from its stored play
// (scripts/levels/classic1.txt), whose car blows up a vehicle of the traffic where the steady-play
// script's car blows up none.
//
// The window covers the play from frame 417 to 1200. The level starts at 415 (the player's car
// arrives, the profile is saved); at 416 the physics world takes its first step, in which Box2D
// sizes its own pair buffer and contact blocks for the junction's first pairs (8 calls, inside the
// library, which cannot be asked to make that room ahead), so the window opens just after it. The
// countdown ends at 447 and the classic HUD shows its meter at 448, the music moves on from the
// theme edit at 792; then the car crashes into the traffic, the smashbreaker fires, props blow up,
// vehicles catch fire and explode and traffic crashes, each scoring event with its score pop-up.
//
// The explosion's fireball and smoke puffs, its debris burst and pieces, and the player's smoke
// trail, landing smoke and wheel-spin dust come from the small-block pools, and the ground's
// scorch marks hold room for all 20 from level load (before that: 36 calls in 11 of the frames 1040
// to 1200, 25 of them in the explosion's frame). The pop-ups' score lines borrow the caption
// buffers and are formatted into kept strings, fires and their groups come from the small-block
// pools, the player's car keeps its fire and smoke trail in room of its own, and the traffic lists
// and the frame's scripted events keep their room (before that: 14 calls in 7 of the frames 900 to
// 1040). From 417 to 900 (before that: 39 calls in 13 frames, with 1 more at the first step): the
// lighting's preset names, the selected HUD set's name, the meter bar's segments (made at stage
// load and remade in place), the animation passes' stack, the model batch's queue and stream (sized
// when the renderer is prepared), the escape watch's lists and the escape glows keep room made
// ahead, and every music track's sound is loaded at the start and kept, so the next track reads no
// file.

#include <gtest/gtest.h>

#include "SteadyEvents.h"

namespace {

TEST(SteadyPlay, FramesWithAnExplosionMakeNoHeapCallOfTheProgram)
{
    constexpr int K_FIRST_FRAME = 417;
    constexpr int K_COUNTED_FRAMES = 784;
    const SteadyTest::CountedPlay play =
        SteadyTest::PlayCounting("classic1", ZARVO_SOURCE_DIR + "/ZarvoIOS/scripts/levels/classic1.txt",
                                 K_FIRST_FRAME, K_COUNTED_FRAMES);
    ASSERT_EQ(play.mError, "");
    SteadyTest::ExpectNoProgramHeapCall(play, K_FIRST_FRAME, K_COUNTED_FRAMES);
    // The window holds an explosion, traffic crashes and new score pop-ups.
    EXPECT_GT(play.mEvents.miExplosions, 0);
    EXPECT_GT(play.mEvents.miCrashes, 0);
    EXPECT_GT(play.mEvents.miPopUps, 0);
}

} // namespace
