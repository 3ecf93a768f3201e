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
// beside the program's. The frames with events are found from the level's record and the HUD
// after each frame, and reported: crashes, explosions and new score pop-ups.
//
// The window runs from frame 890 to 1250: traffic crashes at 898, 1185, 1189 and 1226, each with
// its captioned score pop-up. A crash makes its sparks in the impact pool, the pop-up in the
// pop-ups' own pool (too large for the small-block pools), and its caption formats the language's
// text into storage lent at level load (before that: 15 calls in each such frame).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "SteadyRun.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/DefaultDataSet.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/HUDScoring.h"
#include "ZarvoLibResults/Results.h"

namespace {

// What the level's record and the HUD show at the end of a frame, read without a heap call.
struct FrameMarks {
    int miCrashed = 0;
    int miExploded = 0;
    // Score pop-ups listed now that were not listed at the end of the frame before.
    int miNewPopUps = 0;
};

// Reads the marks after each frame of the window into storage reserved before it opens.
class EventObserver {
public:
    explicit EventObserver(int frames)
    {
        maMarks.reserve(static_cast<size_t>(frames) + 1);
        maShown.reserve(KI_MAX_POP_UPS);
    }
    void operator()()
    {
        using ZarvoLib::Results;
        const auto& scores = ZarvoLib::HUDOverlay::mHUDScoring.getScores();
        FrameMarks marks{Results::miNumCrashedVehicles, Results::miNumExplodedVehicles, 0};
        for (const ZarvoLib::BaseScore* score : scores)
            marks.miNewPopUps += std::find(maShown.begin(), maShown.end(), score) == maShown.end();
        maShown.clear();
        for (const ZarvoLib::BaseScore* score : scores)
            if (maShown.size() < KI_MAX_POP_UPS)
                maShown.push_back(score);
        if (maMarks.size() < maMarks.capacity())
            maMarks.push_back(marks);
    }
    // The marks at the window's opening and after each of its frames.
    const std::vector<FrameMarks>& getMarks() const { return maMarks; }

private:
    static constexpr size_t KI_MAX_POP_UPS = 512;
    std::vector<FrameMarks> maMarks;
    std::vector<const ZarvoLib::BaseScore*> maShown;
};

TEST(SteadyPlay, FramesOfALevelInPlayMakeNoHeapCallOfTheProgram)
{
    constexpr int K_FIRST_FRAME = 890;
    constexpr int K_COUNTED_FRAMES = 360;
    TestSupport::TempDir home("steady-play");
    std::string error;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &error)) << error;
    EventObserver observer(K_COUNTED_FRAMES);
    const SteadyTest::SteadyRun run =
        SteadyTest::RunCounting({"--home", home.Path().string(), "--level", "classic1", "--touch-script",
                                 ZARVO_SOURCE_DIR "/ZarvoIOS/scripts/level.txt"},
                                K_FIRST_FRAME, K_COUNTED_FRAMES, std::ref(observer));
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

    // Which frames of the window hold events: crashes, explosions and new score pop-ups.
    const std::vector<FrameMarks>& marks = observer.getMarks();
    ASSERT_EQ(marks.size(), static_cast<size_t>(K_COUNTED_FRAMES) + 1);
    int crashFrames = 0, explosionFrames = 0, popUpFrames = 0;
    long eventCalls = 0;
    for (size_t i = 0; i < run.maFrameCalls.size(); ++i) {
        const bool crash = marks[i + 1].miCrashed > marks[i].miCrashed;
        const bool explosion = marks[i + 1].miExploded > marks[i].miExploded;
        const bool popUp = marks[i + 1].miNewPopUps > 0;
        crashFrames += crash;
        explosionFrames += explosion;
        popUpFrames += popUp;
        if (crash || explosion || popUp)
            eventCalls += run.maFrameCalls[i];
    }
    std::printf("frames with a crash %d, an explosion %d, a new score pop-up %d\n", crashFrames,
                explosionFrames, popUpFrames);
    // The window holds traffic crashes and new score pop-ups (no vehicle of this script explodes),
    // and their frames make no heap call.
    EXPECT_GT(crashFrames, 0);
    EXPECT_GT(popUpFrames, 0);
    EXPECT_EQ(eventCalls, 0);
}

} // namespace
