#pragma once
// The events of a counted window of play (SteadyRun.h): which of its frames hold a crash, an
// explosion or a new score pop-up, read from the level's record and the HUD after each frame, and
// how many of the program's heap calls those frames made.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SteadyRun.h"
#include "TestSupport/DefaultDataSet.h"
#include "TestSupport/TempDir.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/HUDScoring.h"
#include "ZarvoLibResults/Results.h"

namespace SteadyTest {

// What the level's record and the HUD show at the end of a frame, read without a heap call.
struct FrameMarks {
    int miCrashed = 0;
    int miExploded = 0;
    // Score pop-ups listed now that were not listed at the end of the frame before.
    int miNewPopUps = 0;
};

// Reads the marks after each frame of the window into storage reserved before it opens: the
// observer RunCounting calls.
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

// How many frames of the window hold each event, and the heap calls of the frames with any.
struct EventFrames {
    int miCrashes = 0;
    int miExplosions = 0;
    int miPopUps = 0;
    long mlCalls = 0;
};

// The run's frames against the marks read around them (one more mark than frames).
inline EventFrames CountEventFrames(const SteadyRun& run, const std::vector<FrameMarks>& marks)
{
    EventFrames events;
    for (size_t i = 0; i < run.maFrameCalls.size() && i + 1 < marks.size(); ++i) {
        const bool crash = marks[i + 1].miCrashed > marks[i].miCrashed;
        const bool explosion = marks[i + 1].miExploded > marks[i].miExploded;
        const bool popUp = marks[i + 1].miNewPopUps > 0;
        events.miCrashes += crash;
        events.miExplosions += explosion;
        events.miPopUps += popUp;
        if (crash || explosion || popUp)
            events.mlCalls += run.maFrameCalls[i];
    }
    return events;
}

// A counted window of a level played from a touch script, with its events.
struct CountedPlay {
    // Why the home folder could not be made; empty when the level was played.
    std::string mError;
    SteadyRun mRun;
    // The marks read: one more than the frames counted when the run went to its end.
    size_t miMarks = 0;
    EventFrames mEvents;
    // The frames with any heap call of the program's.
    int miCallFrames = 0;
};

// Plays the level from the script in a home folder of its own (a copy of the default data set),
// counting the frames [first, first + counted) but those left out (RunCounting), and prints the
// figures and the frames with calls.
inline CountedPlay PlayCounting(const std::string& level, const std::string& script, int first, int counted,
                                const std::vector<int>& leftOut = {})
{
    CountedPlay play;
    TestSupport::TempDir home("steady-play");
    if (!TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &play.mError))
        return play;
    EventObserver observer(counted);
    play.mRun = RunCounting({"--home", home.Path().string(), "--level", level, "--touch-script", script},
                            first, counted, std::ref(observer), leftOut);
    play.miMarks = observer.getMarks().size();
    play.mEvents = CountEventFrames(play.mRun, observer.getMarks());
    for (long calls : play.mRun.maFrameCalls)
        play.miCallFrames += calls > 0;
    std::printf(
        "heap calls in %d frames of play: %ld from the program (in %d frames), %ld from the GL driver\n",
        counted, play.mRun.mCounts.mlProgram, play.miCallFrames, play.mRun.mCounts.mlDriver);
    std::printf("frames with a crash %d, an explosion %d, a new score pop-up %d\n", play.mEvents.miCrashes,
                play.mEvents.miExplosions, play.mEvents.miPopUps);
    for (size_t i = 0; i < play.mRun.maFrameCalls.size(); ++i)
        if (play.mRun.maFrameCalls[i] > 0)
            std::printf("frame %d: %ld heap calls\n", first + static_cast<int>(i), play.mRun.maFrameCalls[i]);
    return play;
}

// The run went through the window to its end, and neither the window nor its frames with events
// made a heap call of the program's (the stacks of the first calls are shown).
inline void ExpectNoProgramHeapCall(const CountedPlay& play, int first, int counted)
{
    const SteadyRun& run = play.mRun;
    ASSERT_EQ(run.miResult, 0);
    ASSERT_EQ(run.miRefreshes, 2 * (first + counted + 2));
    ASSERT_EQ(run.maFrameCalls.size(), static_cast<size_t>(counted));
    ASSERT_EQ(play.miMarks, static_cast<size_t>(counted) + 1);
    ::testing::Test::RecordProperty("program_heap_calls", std::to_string(run.mCounts.mlProgram));
    ::testing::Test::RecordProperty("driver_heap_calls", std::to_string(run.mCounts.mlDriver));
    EXPECT_EQ(run.mCounts.mlProgram, 0)
        << "heap calls of the program's, in " << play.miCallFrames << " frames\n"
        << run.mStacks;
    EXPECT_EQ(play.mEvents.mlCalls, 0);
}

} // namespace SteadyTest
