// The voice coach's hints: their pacing on the simulation's time, the moments that suit a hint by
// mode, the smashbreaker's waits and limits, the destruction and hole hints by stars, barrier
// impacts and falls, each answered through a fake of the game above the scoring record.
#include <gtest/gtest.h>

#include <array>

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibResults/Prompts.h"
#include "ZarvoLibResults/Results.h"

namespace {

using ZarvoLib::AudioDictionary;
using ZarvoLib::AudioMixer;
using ZarvoLib::Prompts;
using ZarvoLib::Results;
using ZarvoLib::VoiceOverQueue;

// Play turns seconds into updates at 30 a second, so this step and that factor must change
// together.
constexpr float KF_STEP = 1.0f / 30.0f;

// Answers from plain fields that a test sets before it calls Prompts. The hint counts are also
// written back here, so a test can preset how many hints a career has heard and then check that a
// new one was counted.
class FakeQuery final : public ZarvoLib::IPromptsQuery {
public:
    int GetGameMode() const override { return miMode; }
    bool IsWheelOfFortunePlaying() const override { return mbWheel; }
    bool IsZudavOverDetected() const override { return mbZudavOver; }
    // Inclusive: with 10.0 s left a question about 10 s is answered yes, with 9.9 s left no.
    bool IsTimeRemaining(float seconds) const override { return mfTimeLeft >= seconds; }
    int GetThresholdIndex() const override { return miThresholdIndex; }
    bool HasReachedThreshold(int count) const override { return miThresholdCrashes >= count; }
    bool AreFeaturesActive() const override { return mbFeatures; }
    float GetSmashbreakerFullTime() const override { return mfSmashbreakerFull; }
    bool IsAftermathDuckingNeeded() const override { return mbAftermath; }
    bool IsCameraZooming() const override { return mbZooming; }
    int GetTotalStarsWon() const override { return miStars; }
    // kind indexes the array directly, so it must lie between 0 and 10.
    int GetPromptVoiceOverTriggers(int kind) const override { return maiCounts[kind]; }
    void SetPromptVoiceOverTriggers(int kind, int count) override { maiCounts[kind] = count; }

    // Tests that set no mode run in mode 1 with threshold index 0, where the crash count does not
    // hold hints back.
    int miMode = 1;
    bool mbWheel = false, mbZudavOver = false, mbFeatures = false, mbAftermath = false, mbZooming = false;
    float mfTimeLeft = 90.0f;
    int miThresholdIndex = 0, miThresholdCrashes = 0;
    float mfSmashbreakerFull = 0.0f;
    int miStars = 0;
    std::array<int, 11> maiCounts{};
};

class PromptsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The query pointer is static and shared, so the old one is kept for TearDown. Leaving
        // mQuery installed would point Prompts at a fixture that no longer exists.
        mpSaved = Prompts::getQuery();
        Prompts::SetQuery(&mQuery);
        Results::Reset();
        Results::InitializeLevel();
        ClearQueue();
        mPrompts.InitializeLevel();
    }
    void TearDown() override
    {
        Prompts::SetQuery(mpSaved);
        Results::Reset();
        // The sound counts are static too; an explosion left sounding here would silence the hints
        // of a later test.
        for (int& count : AudioMixer::maiNumberOfSounds)
            count = 0;
        ClearQueue();
    }
    static void ClearQueue() { VoiceOverQueue::Reset(); }
    // Updates for that many seconds of simulation time at 1/30 s.
    void Play(float seconds, float step = KF_STEP)
    {
        // The added 0.5 rounds to the nearest update, so a product that lands just under a whole
        // number loses none: 14.9 s gives 447 updates, 0.2 s gives 6. The count ignores step, so a
        // step of 0 still runs the updates while no time passes.
        for (int i = 0; i < static_cast<int>(seconds * 30.0f + 0.5f); ++i)
            mPrompts.Update(step);
    }
    // The hints queued so far, and the last one's first and last line.
    static size_t Hints() { return VoiceOverQueue::getRequested().size(); }
    // Needs a queued hint, since back() on an empty queue is undefined; the tests assert Hints()
    // first.
    static std::pair<int, int> LastLines()
    {
        const auto& range = VoiceOverQueue::getRequested().back().mRange;
        return {range.getFirst(), range.getLast()};
    }
    // The time gate open (a level's 15 s and another 30 s have passed since any hint).
    void OpenTimeGate() { mPrompts.mfTimeSinceLastPrompt = Prompts::KF_TIME_BETWEEN_PROMPTS; }

    FakeQuery mQuery;
    Prompts mPrompts;
    ZarvoLib::IPromptsQuery* mpSaved = nullptr;
};

TEST_F(PromptsTest, ALevelStartsFifteenSecondsIntoTheGapAndAFreshObjectAtNone)
{
    EXPECT_EQ(Prompts().mfTimeSinceLastPrompt, 0.0f);
    // Both fields are dirtied first, so that the checks below show InitializeLevel clearing them
    // and not just their starting values.
    mPrompts.miBarrierPrompts = 2;
    mPrompts.mbIsZudavOver = true;
    mPrompts.InitializeLevel();
    EXPECT_EQ(mPrompts.mfTimeSinceLastPrompt, 15.0f);
    EXPECT_EQ(mPrompts.miBarrierPrompts, 0);
    EXPECT_FALSE(mPrompts.mbIsZudavOver);
}

// The first hint no earlier than 15 s of game time, the next 30 s after it, with no time passing
// while the simulation is paused.
TEST_F(PromptsTest, HintsComeFifteenSecondsInThenThirtySecondsApartOnTheSimulationsTime)
{
    // Far above the 6 s and 9 s waits, so the gap between hints alone decides when one comes.
    mQuery.mfSmashbreakerFull = 100.0f;
    Play(14.9f);
    EXPECT_EQ(Hints(), 0u);
    Play(0.2f);
    ASSERT_EQ(Hints(), 1u);
    EXPECT_LT(mPrompts.mfTimeSinceLastPrompt, 0.2f) << "a hint sets the gap back to 0";
    // 30000 updates with a step of 0: the gap grows by the step passed in, not by the number of
    // updates.
    Play(1000.0f, 0.0f);
    EXPECT_EQ(Hints(), 1u) << "paused: no time passes";
    Play(29.9f);
    EXPECT_EQ(Hints(), 1u);
    Play(0.2f);
    EXPECT_EQ(Hints(), 2u);
    EXPECT_EQ(mQuery.maiCounts[Prompts::E_PROMPT_SMASHBREAKER], 2);
    // With the gap open, the smashbreaker full for 100 s and only 2 hints heard in the career, the
    // level's own limit is what remains to stop a third.
    OpenTimeGate();
    mPrompts.Update(KF_STEP);
    EXPECT_EQ(Hints(), 2u) << "two smashbreaker hints a level at most";
}

TEST_F(PromptsTest, TheSmashbreakerHintWaitsSixThenNineSecondsAndStopsAfterEightInTheCareer)
{
    struct Case {
        int miHeard;
        float mfFull;
        bool mbHint;
    };
    // Pairs on either side of each limit. The wait must be exceeded, not just met: 6.0 s gives
    // nothing, 6.01 s a hint. From 3 heard the wait grows to 9 s, and at 8 heard even 100 s gives
    // none.
    const Case cases[] = {
        {0, 6.0f, false}, {0, 6.01f, true}, {2, 6.01f, true}, {3, 6.01f, false},
        {3, 9.0f, false}, {3, 9.01f, true}, {7, 9.01f, true}, {8, 100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.miHeard << " heard, full " << c.mfFull << " s");
        ClearQueue();
        // Four cases expect a hint, more than one level allows, so each case starts a new level.
        // The gate has to be opened after this call, which sets the gap back to 15 s.
        mPrompts.InitializeLevel();
        OpenTimeGate();
        mQuery.maiCounts[Prompts::E_PROMPT_SMASHBREAKER] = c.miHeard;
        mQuery.mfSmashbreakerFull = c.mfFull;
        mPrompts.Update(KF_STEP);
        ASSERT_EQ(Hints(), c.mbHint ? 1u : 0u);
        if (!c.mbHint)
            continue;
        EXPECT_EQ(mQuery.maiCounts[Prompts::E_PROMPT_SMASHBREAKER], c.miHeard + 1);
        const auto& request = VoiceOverQueue::getRequested().back();
        EXPECT_EQ(LastLines(), std::make_pair(315, 320));
        EXPECT_EQ(request.miPriority, 5);
        EXPECT_EQ(request.mfMinInterval, 20.0f);
    }
}

TEST_F(PromptsTest, AHintSuitsTheMomentByModeAndNeverWhileSomethingExplodes)
{
    struct Case {
        const char* mName;
        int miMode;
        float mfTimeLeft;
        int miIndex;
        int miCrashes;
        int miExplosionCategory; // -1: none sounds
        bool mbWheel;
        bool mbSuits;
    };
    // Time left matters in mode 2, while mode 1 passes with 0 s left. There the crash count blocks
    // at index 2 from 15 crashes, yet 40 crashes at index 1 do not. The three explosion sizes are
    // each tried in a different mode.
    const Case cases[] = {
        {"Vova Ra, nothing in the way", 0, 90.0f, 0, 0, -1, false, true},
        {"no mode", -1, 90.0f, 0, 0, -1, false, true},
        {"large explosion", 0, 90.0f, 0, 0, AudioDictionary::E_MIXER_EXPLOSION_LARGE, false, false},
        {"medium explosion", 1, 90.0f, 0, 0, AudioDictionary::E_MIXER_EXPLOSION_MEDIUM, false, false},
        {"small explosion", 2, 90.0f, 0, 0, AudioDictionary::E_MIXER_EXPLOSION_SMALL, false, false},
        {"wheel of fortune", 0, 90.0f, 0, 0, -1, true, false},
        {"Zidi Zudi, 10.0 s left", 2, 10.0f, 0, 0, -1, false, true},
        {"Zidi Zudi, 9.9 s left", 2, 9.9f, 0, 0, -1, false, false},
        {"Zeru Rezi, index 1, 40 crashes", 1, 0.0f, 1, 40, -1, false, true},
        {"Zeru Rezi, index 2, 14 crashes", 1, 0.0f, 2, 14, -1, false, true},
        {"Zeru Rezi, index 2, 15 crashes", 1, 0.0f, 2, 15, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mQuery.miMode = c.miMode;
        mQuery.mfTimeLeft = c.mfTimeLeft;
        mQuery.miThresholdIndex = c.miIndex;
        mQuery.miThresholdCrashes = c.miCrashes;
        mQuery.mbWheel = c.mbWheel;
        // Clears the explosion of the case before, which would otherwise make the following cases
        // unsuitable as well.
        for (int& count : AudioMixer::maiNumberOfSounds)
            count = 0;
        if (c.miExplosionCategory >= 0)
            AudioMixer::maiNumberOfSounds[c.miExplosionCategory] = 1;
        // Asked directly, so neither the gap nor a hint's own conditions play a part.
        EXPECT_EQ(mPrompts.IsAppropriateTimeToPrompt(), c.mbSuits);
    }
}

TEST_F(PromptsTest, OnceTheZudavOverIsSeenNoHintComesForTheRestOfTheLevel)
{
    mQuery.mfSmashbreakerFull = 100.0f;
    mQuery.mbZudavOver = true;
    // This update is where the state is seen and latched. The query then goes back to false and
    // the gate is opened, so the latch is what holds back both the update's hint and the
    // barrier's.
    mPrompts.Update(KF_STEP);
    mQuery.mbZudavOver = false;
    OpenTimeGate();
    mPrompts.Update(KF_STEP);
    mPrompts.OnBarrierImpact({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Hints(), 0u);
    mPrompts.InitializeLevel();
    OpenTimeGate();
    mPrompts.Update(KF_STEP);
    EXPECT_EQ(Hints(), 1u) << "the next level clears the latch";
}

// With 20 vehicles exploded: the building hint from 5 stars, the hole hint from 8, the gold-car
// hint from 12, each only while its own thing has not happened in the level.
TEST_F(PromptsTest, TheDestructionAndHoleHintsNeedStarsAndWhatTheyAskForNotYetDone)
{
    struct Case {
        const char* mName;
        int miStars;
        int miBuildings;
        int miFellOut;
        int miGoldCars;
        bool mbZooming;
        int miFirstLine; // 0: no hint
    };
    // The star limits build on each other, so a row for a later hint marks the earlier ones as
    // done: at 12 stars a building has exploded and a vehicle has fallen out, which leaves the
    // gold car. The smashbreaker stays at 0 s full, so its hint cannot step in.
    const Case cases[] = {
        {"4 stars: nothing", 4, 0, 0, 0, false, 0},
        {"5 stars: buildings", 5, 0, 0, 0, false, 326},
        {"building exploded, 7 stars: nothing", 7, 1, 0, 0, false, 0},
        {"building exploded, 8 stars: hole", 8, 1, 0, 0, false, 333},
        {"fell out, 11 stars: nothing", 11, 1, 1, 0, false, 0},
        {"fell out, 12 stars: gold car", 12, 1, 1, 0, false, 331},
        {"12 stars but the camera zooms", 12, 1, 1, 0, true, 0},
        {"12 stars but a gold car crashed", 12, 1, 1, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ClearQueue();
        Results::InitializeLevel();
        mPrompts.InitializeLevel();
        OpenTimeGate();
        // Written after the level is initialized, so that the start of the level cannot overwrite
        // the row's values.
        Results::miNumExplodedVehicles = 20;
        Results::miNumExplodedBuildings = c.miBuildings;
        Results::miTimesFellOut = c.miFellOut;
        Results::miGoldCarsCrashed = c.miGoldCars;
        mQuery.miStars = c.miStars;
        mQuery.mbZooming = c.mbZooming;
        mPrompts.Update(KF_STEP);
        ASSERT_EQ(Hints(), c.miFirstLine != 0 ? 1u : 0u);
        if (c.miFirstLine != 0) {
            EXPECT_EQ(LastLines().first, c.miFirstLine);
        }
    }
    // Only 10 vehicles exploded: none of them.
    ClearQueue();
    mPrompts.InitializeLevel();
    OpenTimeGate();
    Results::miNumExplodedVehicles = 10;
    mQuery.miStars = 20;
    mPrompts.Update(KF_STEP);
    EXPECT_EQ(Hints(), 0u);
}

TEST_F(PromptsTest, InVovaRaTheDestructionHintsWaitForTheAftermathButTheSmashbreakerHintDoesNot)
{
    mQuery.miMode = 0;
    mQuery.miStars = 5;
    Results::miNumExplodedVehicles = 20;
    OpenTimeGate();
    mPrompts.Update(KF_STEP);
    EXPECT_EQ(Hints(), 0u);
    // The gate needs no second opening: the update before gave no hint, so the gap was not set
    // back.
    mQuery.mbAftermath = true;
    mPrompts.Update(KF_STEP);
    ASSERT_EQ(Hints(), 1u);
    EXPECT_EQ(LastLines().first, 326);

    mQuery.mbAftermath = false;
    // Past the 6 s wait with none heard yet. The building count staying at 1 shows that this
    // update queued the smashbreaker hint alone.
    mQuery.mfSmashbreakerFull = 7.0f;
    OpenTimeGate();
    mPrompts.Update(KF_STEP);
    ASSERT_EQ(Hints(), 2u);
    EXPECT_EQ(LastLines().first, 315);
    EXPECT_EQ(mQuery.maiCounts[Prompts::E_PROMPT_BUILDINGS], 1) << "one hint an update";
}

TEST_F(PromptsTest, ABarrierImpactPicksItsLineByHeightTwiceALevelAndWaitsForTheGap)
{
    mPrompts.OnBarrierImpact({0.0f, 500.0f, 0.0f});
    EXPECT_EQ(Hints(), 0u) << "15 s into the gap";
    OpenTimeGate();
    mQuery.mbFeatures = true;
    // A refused impact does not use up one of the level's two hints: after this one and the one
    // before it, two more still get theirs.
    mPrompts.OnBarrierImpact({0.0f, 500.0f, 0.0f});
    EXPECT_EQ(Hints(), 0u) << "a feature runs";
    mQuery.mbFeatures = false;
    mPrompts.OnBarrierImpact({0.0f, 100.0f, 0.0f});
    ASSERT_EQ(Hints(), 1u);
    EXPECT_EQ(LastLines(), std::make_pair(341, 341));
    OpenTimeGate();
    mPrompts.OnBarrierImpact({0.0f, 100.5f, 0.0f});
    ASSERT_EQ(Hints(), 2u);
    EXPECT_EQ(LastLines(), std::make_pair(342, 343));
    OpenTimeGate();
    // A refused hint must leave the career count alone; 101 afterwards would mean it had been
    // counted.
    mQuery.maiCounts[Prompts::E_PROMPT_BARRIER] = 100;
    mPrompts.OnBarrierImpact({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Hints(), 2u) << "twice a level";
    EXPECT_EQ(mQuery.maiCounts[Prompts::E_PROMPT_BARRIER], 100);
}

TEST_F(PromptsTest, AFallGivesItsHintOnceALevelSixTimesACareerEvenWhileAFeatureRuns)
{
    OpenTimeGate();
    mQuery.mbFeatures = true;
    // Goes through the scoring record, which counts the fall and tells its own coach, not
    // mPrompts. The open gate of mPrompts therefore has no effect here, and the fixture's object
    // is called directly below.
    Results::OnFellOut();
    EXPECT_EQ(Results::miTimesFellOut, 1);
    EXPECT_EQ(Hints(), 0u) << "the scoring record's own coach is still 15 s into its gap";
    mPrompts.OnFellOut();
    ASSERT_EQ(Hints(), 1u);
    EXPECT_EQ(LastLines(), std::make_pair(322, 325));
    OpenTimeGate();
    mPrompts.OnFellOut();
    EXPECT_EQ(Hints(), 1u) << "once a level";
    // Starting a level lifts the once-a-level limit, so the 6 already heard are what refuse the
    // next fall.
    mPrompts.InitializeLevel();
    OpenTimeGate();
    mQuery.maiCounts[Prompts::E_PROMPT_FELL_OUT] = 6;
    mPrompts.OnFellOut();
    EXPECT_EQ(Hints(), 1u) << "six in a career";
}

} // namespace
