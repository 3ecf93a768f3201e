// The heap calls of frames of play (SteadyRun.h counts them): the first classic level on the
// default data set with the full shader set, from the steady-play script, from the world's first
// step on: the countdown, the HUD's arrival, the car crashing into the traffic and the
// smashbreaker going off.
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
// beside the program's. The frames with events are found from the level's record and the HUD
// after each frame, and reported: crashes, explosions and new score pop-ups.
//
// The window runs from frame 434 to 1250: the level starts at 432, and at 433 the physics world
// takes its first step, in which Box2D sizes its own pair buffer and contact blocks (inside the
// library, which cannot be asked to make that room ahead), so the window opens just after it; it
// holds the countdown, the HUD's arrival, and traffic crashes at 898, 1185, 1189 and 1226, each
// with its captioned score pop-up. A crash makes its sparks in the impact pool, the pop-up in the
// pop-ups' own pool (too large for the small-block pools), and its caption formats the language's
// text into storage lent at level load (before that: 15 calls in each such frame).
//
// No vehicle of this script explodes: SteadyExplosionsTest.cpp counts a window of the stored play
// of the same level in which one does (the explosion's frame made 25 calls before its fireball,
// smoke, debris and scorch mark came from pools and storage reserved at level load).

#include <gtest/gtest.h>

#include "SteadyEvents.h"

namespace {

TEST(SteadyPlay, FramesOfALevelInPlayMakeNoHeapCallOfTheProgram)
{
    constexpr int K_FIRST_FRAME = 434;
    constexpr int K_COUNTED_FRAMES = 816;
    const SteadyTest::CountedPlay play = SteadyTest::PlayCounting(
        "classic1", ZARVO_SOURCE_DIR + "/ZarvoIOS/scripts/level.txt", K_FIRST_FRAME, K_COUNTED_FRAMES);
    ASSERT_EQ(play.mError, "");
    SteadyTest::ExpectNoProgramHeapCall(play, K_FIRST_FRAME, K_COUNTED_FRAMES);
    // The window holds traffic crashes and new score pop-ups (no vehicle of this script explodes),
    // and their frames make no heap call.
    EXPECT_GT(play.mEvents.miCrashes, 0);
    EXPECT_GT(play.mEvents.miPopUps, 0);
}

} // namespace
