/*
 * Exercises the static scoring record in Results: explosion combos, skill shots, prop chains,
 * feature records and the counters of destroyed names. The fixture rebuilds the record and plugs
 * in a recording listener before each test, so a test can look both at the record's fields and at
 * the calls that reached the listener. Prop chains are the timed part: props are added first, then
 * Update moves time on by the global View::mfSimTimestep. Because this state is static, the
 * fixture clears the listener, the time step and the achievement counters again afterwards.
 */
#include <gtest/gtest.h>

#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace {

using Microsoft::Xna::Framework::Graphics::Color;
using ZarvoLib::AudioDictionary;
using ZarvoLib::Results;
namespace S = ZarvoLib::StringId;

// What the game above the scoring record was told.
class RecordingListener final : public ZarvoLib::ResultsListener {
public:
    // Kept as a list, not as a last value, so a test can tell a chain that made no call from one
    // that scored the same again.
    void OnPropChain(int score) override { maChainScores.push_back(score); }
    void OnIncredibleSkillshot(int punts, int shunts, int dunks) override
    {
        // Packs the three counts into one number: 1 punt, 0 shunts and 2 dunks give 102. The
        // digits stay readable only while shunts and dunks are below 10.
        miSkillshots = punts * 100 + shunts * 10 + dunks;
    }
    void OnIncrediblePunt(int count) override { miPunts = count; }
    void OnIncredibleShunt(int count) override { miShunts = count; }
    void OnIncredibleDunk(int count) override { miDunks = count; }
    void OnLongestPropChain(int longest) override { miLongest = longest; }
    bool IsInAftermath() override { return mbAftermath; }

    std::vector<int> maChainScores;
    int miSkillshots = 0, miPunts = 0, miShunts = 0, miDunks = 0, miLongest = 0;
    // Answer given to IsInAftermath; a test flips it between explosions to move the record in or
    // out of the aftermath.
    bool mbAftermath = false;
};

class ResultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The record outlives each test, so it is rebuilt here; the combo test, for one, counts on
        // a biggest combo of 0 at its start.
        Results::Construct();
        Results::setListener(&mListener);
        ZarvoLib::AchievementManager::ResetCounters();
    }
    void TearDown() override
    {
        // The listener is a member of the fixture and dies with it, so the static pointer to it
        // has to go first.
        Results::setListener(nullptr);
        // Left at 0.5 or 1.0, the global step would move time on in a later test that calls Update
        // without setting it.
        ZarvoLib::View::mfSimTimestep = 0.0f;
        ZarvoLib::AchievementManager::ResetCounters();
    }
    // Destroys count props one after the other, then lets the chain time out.
    void Chain(int count)
    {
        for (int i = 0; i < count; ++i)
            Results::AddToPropChain();
        // Two steps of 0.5 s: the chain must still be open after the first Update and has ended
        // after the second, at 1.0 s.
        ZarvoLib::View::mfSimTimestep = 0.5f;
        Results::Update();
        EXPECT_EQ(mListener.maChainScores.size(), mScored) << "not scored before the timeout";
        Results::Update();
    }

    RecordingListener mListener;
    // Number of chain scores the listener should hold just before the running chain times out. A
    // test that calls Chain again after a scored chain must raise it first.
    size_t mScored = 0;
};

TEST_F(ResultsTest, ExplosionComboScores)
{
    // The rows run in order against one record: the last one expects the 40 left by the row before
    // it. Past the table, 31 explosions give (31 - 15) * 1,000,000 = 16,000,000.
    const struct {
        int count;
        int score;
        int biggest;
    } cases[] = {
        {2, 0, 0}, // too small: the biggest combo stays
        {3, 100000, 3},     {30, 15000000, 30},
        {31, 16000000, 31}, // past the table: a million per explosion after 15
        {40, 25000000, 40}, {12, 3000000, 40}, // a smaller one keeps the biggest
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Results::GetExplosionComboScore(c.count), c.score) << c.count;
        EXPECT_EQ(Results::miBiggestExplosionCombo, c.biggest) << c.count;
    }
}

// Probes each limit at its exact value, because the kinds differ there: 12.0 is already grade 2
// for a punt but still grade 1 for a shunt or a dunk. A dunk at exactly 18.0 does reach grade 3.
TEST_F(ResultsTest, SkillShotBandsAtSixAndTwelveMetres)
{
    enum Kind { PUNT, SHUNT, DUNK };
    const struct {
        Kind kind;
        float distance;
        bool scored;
        int text;
        int score;
        int sound;
    } cases[] = {
        {PUNT, 5.99f, false, S::EMPTY_STRING, 0, AudioDictionary::E_AUDIO_NONE},
        {PUNT, 6.0f, true, S::RESULTS_PUNT_1, 1000000, 22}, // punts need 6 or more
        {PUNT, 12.0f, true, S::RESULTS_PUNT_2, 2000000, 23}, // and 12 or more
        {PUNT, 18.0f, true, S::RESULTS_PUNT_3, 3000000, 24},
        {SHUNT, 6.0f, false, S::EMPTY_STRING, 0, AudioDictionary::E_AUDIO_NONE}, // shunts need more than 6
        {SHUNT, 6.01f, true, S::RESULTS_SHUNT_1, 500000, 22},
        {SHUNT, 12.0f, true, S::RESULTS_SHUNT_1, 500000, 22}, // and more than 12 for grade 2
        {SHUNT, 12.01f, true, S::RESULTS_SHUNT_2, 1000000, 23},
        {DUNK, 6.0f, false, S::EMPTY_STRING, 0, AudioDictionary::E_AUDIO_NONE},
        {DUNK, 12.0f, true, S::RESULTS_DUNK_1, 500000, 25},
        {DUNK, 18.0f, true, S::RESULTS_DUNK_3, 1500000, 27},
    };
    for (const auto& c : cases) {
        S::EStringId text = S::K_NONE;
        // Score and colour start at values that no row expects, so a miss that left them untouched
        // would fail the checks for 0 and black.
        int score = -1;
        AudioDictionary::EAudio sound = AudioDictionary::E_AUDIO_PUNT_01;
        Color colour(1, 2, 3);
        bool scored = false;
        if (c.kind == PUNT)
            scored = Results::HasPunted(c.distance, text, score, sound, colour);
        else if (c.kind == SHUNT)
            scored = Results::HasShunted(c.distance, text, score, sound, colour);
        else
            scored = Results::HasDunked(c.distance, text, score, sound, colour);
        EXPECT_EQ(scored, c.scored) << c.kind << " " << c.distance;
        EXPECT_EQ(text, c.text) << c.kind << " " << c.distance;
        EXPECT_EQ(score, c.score) << c.kind << " " << c.distance;
        EXPECT_EQ(sound, c.sound) << c.kind << " " << c.distance;
        if (!c.scored) {
            EXPECT_EQ(colour.getPackedValue(), Color::getBlack().getPackedValue());
        }
    }
    // Grade colours: 1 red, 2 orange-red, 3 yellow.
    S::EStringId text;
    int score;
    AudioDictionary::EAudio sound;
    Color colour;
    // Only the first two grades are checked here; yellow is checked in the next test, after a dunk
    // of 30.
    Results::HasPunted(6.0f, text, score, sound, colour);
    EXPECT_EQ(colour.getPackedValue(), Color::getRed().getPackedValue());
    Results::HasPunted(12.0f, text, score, sound, colour);
    EXPECT_EQ(colour.getPackedValue(), Color::getOrangeRed().getPackedValue());
}

TEST_F(ResultsTest, AnIncredibleShotCountsAndTellsTheStarAwards)
{
    S::EStringId text;
    int score;
    AudioDictionary::EAudio sound;
    Color colour;
    // One punt and two dunks, each beyond the 18 that already earns grade 3, so each adds to its
    // incredible count.
    Results::HasPunted(20.0f, text, score, sound, colour);
    Results::HasDunked(19.0f, text, score, sound, colour);
    Results::HasDunked(30.0f, text, score, sound, colour);
    EXPECT_EQ(colour.getPackedValue(), Color::getYellow().getPackedValue());
    EXPECT_EQ(Results::miIncrediblePuntCount, 1);
    EXPECT_EQ(Results::miIncredibleDunkCount, 2);
    // The listener keeps the last call only: 1 * 100 + 0 * 10 + 2 = 102. A call made before the
    // second dunk was counted would have left 101.
    EXPECT_EQ(mListener.miSkillshots, 102) << "the counts already updated";
    EXPECT_EQ(mListener.miDunks, 2);
    EXPECT_EQ(mListener.miPunts, 1);
    // Snow grades count nothing.
    EXPECT_TRUE(Results::HasSnowPunted(18.0f, text, score, sound));
    EXPECT_EQ(score, 2000000);
    // The slide's limit is exclusive at 9.0, while 9.5 is enough.
    EXPECT_FALSE(Results::HasSnowSlid(9.0f, text, score, sound));
    EXPECT_TRUE(Results::HasSnowSlid(9.5f, text, score, sound));
    EXPECT_EQ(Results::miIncrediblePuntCount, 1);
}

TEST_F(ResultsTest, APropChainOfTwelveIsScoredAsTenButCountsAsTwelve)
{
    Chain(12);
    ASSERT_EQ(mListener.maChainScores.size(), 1u);
    EXPECT_EQ(mListener.maChainScores[0], 5000000);
    EXPECT_EQ(Results::miLongestPropChain, 12);
    EXPECT_EQ(mListener.miLongest, 12);
    EXPECT_EQ(ZarvoLib::AchievementManager::miLongestDemolitionChain, 12);
    // The count has to fall back to 0 with the score, or the next chain would carry on from 12.
    EXPECT_EQ(Results::miCurrentPropChain, 0);

    // Two props end without a score and leave the longest chain.
    mScored = 1;
    Chain(2);
    EXPECT_EQ(mListener.maChainScores.size(), 1u);
    EXPECT_EQ(Results::miLongestPropChain, 12);
    EXPECT_EQ(Results::miCurrentPropChain, 0);
}

TEST_F(ResultsTest, AfterALevelResetThePropChainWaitsForAProp)
{
    Results::AddToPropChain();
    Results::AddToPropChain();
    Results::AddToPropChain();
    // Drops the three pending props. The timeout of -1 marks that no chain is running, so the full
    // second stepped below, enough to end a chain in Chain, scores nothing.
    Results::InitializeLevel();
    EXPECT_EQ(Results::mfPropChainTimeout, -1.0f);
    ZarvoLib::View::mfSimTimestep = 1.0f;
    Results::Update();
    EXPECT_TRUE(mListener.maChainScores.empty());
}

TEST_F(ResultsTest, FeatureRecordsAndTheTaxiBonus)
{
    // With no hit on record the bonus is 4000, and each hit makes it ten times larger: 40000 after
    // one, 4000 * 10 * 10 * 10 = 4000000 after three.
    EXPECT_EQ(Results::GetTaxiBonusScore(), 4000);
    Results::AddFeatureScore(Results::KI_TAXI_BONUS_SCORE_TYPE, 100);
    EXPECT_EQ(Results::GetTaxiBonusScore(), 40000);
    Results::AddFeatureScore(Results::KI_TAXI_BONUS_SCORE_TYPE, 100);
    Results::AddFeatureScore(Results::KI_TAXI_BONUS_SCORE_TYPE, 100);
    EXPECT_EQ(Results::GetTaxiBonusScore(), 4000000);
    Results::AddFeatureScore(0, 50);
    Results::AddSuperFeatureScore(3, 7);
    // Three taxi hits of 100 and one feature of 50 make 350; the super feature's 7 is kept in a
    // total of its own.
    EXPECT_EQ(Results::GetFeaturesScore(), 350);
    Results::ResetFeatureScore(Results::KI_TAXI_BONUS_SCORE_TYPE);
    EXPECT_EQ(Results::GetFeaturesScore(), 350) << "the level score stays";
    EXPECT_EQ(Results::GetTaxiBonusScore(), 4000);
    EXPECT_EQ(Results::GetSuperFeaturesScore(), 7);
}

TEST_F(ResultsTest, TheFeaturesMomentsTheWorldTellsAreCountedAndRestartTheirRecord)
{
    using ZarvoLib::IWorldEventsListener;
    using ZarvoLib::WorldEvents;
    Results::AddFeatureScore(Results::KI_TAXI_BONUS_SCORE_TYPE, 100);
    // The test calls no Results method for these events: they reach the record through
    // WorldEvents, so this also covers that Results is listening once the fixture has built it.
    WorldEvents::Tell(&IWorldEventsListener::OnFeatureScoreReset, Results::KI_TAXI_BONUS_SCORE_TYPE);
    EXPECT_EQ(Results::GetTaxiBonusScore(), 4000) << "the taxi's record starts again";
    EXPECT_EQ(Results::GetFeaturesScore(), 100) << "the level score stays";

    WorldEvents::Tell(&IWorldEventsListener::OnScoringFeatureTriggered);
    WorldEvents::Tell(&IWorldEventsListener::OnWheelOfFortuneTriggered);
    WorldEvents::Tell(&IWorldEventsListener::OnWheelOfFortuneTriggered);
    WorldEvents::Tell(&IWorldEventsListener::OnGoodFeatureTriggeredByWheel);
    EXPECT_EQ(Results::miScoringFeaturesTriggered, 1);
    EXPECT_EQ(Results::miWheelOfFortunesTriggered, 2);
    EXPECT_EQ(Results::miGoodFeaturesTriggeredByWheel, 1);
}

TEST_F(ResultsTest, FeatureRecordsWithHitsGoToTelemetryAsTwoDigitNames)
{
    // Two hits on one type are summed into a single parameter, 40 + 2 = 42. Type 12 shows that a
    // two-digit number gets no extra zero.
    Results::AddFeatureScore(3, 40);
    Results::AddFeatureScore(3, 2);
    Results::AddFeatureScore(12, 9);
    Results::AddSuperFeatureScore(5, 7); // super features are not reported
    ZarvoLib::Network::TelemetryEvent event;
    event.Construct(ZarvoLib::Network::TelemetryEvent::E_EVENT_LEVEL_FINISHED);
    Results::AddFeatureScoresToTelemetryEvent(&event);
    ASSERT_EQ(event.GetParameterList(u"ft03").size(), 1u);
    EXPECT_EQ(event.GetParameterList(u"ft03")[0].miInt, 42);
    ASSERT_EQ(event.GetParameterList(u"ft12").size(), 1u);
    EXPECT_EQ(event.GetParameterList(u"ft12")[0].miInt, 9);
    EXPECT_TRUE(event.GetParameterList(u"ft05").empty());
    // Type 0 was never hit, so it must be left out and not sent as a zero.
    EXPECT_TRUE(event.GetParameterList(u"ft00").empty());
}

TEST_F(ResultsTest, DestroyedNamesCountOnlyWhenRegisteredAndTheAftermathOnlyWhileItRuns)
{
    Results::RegisterBuilding(u"bank");
    Results::RegisterBuilding(u"bank"); // shared by two prop types: one counter
    Results::RegisterVehicle(u"car_generic");
    Results::OnBuildingExploded(u"bank");
    // The record asks the listener at each explosion, so the first bank counts only in the total
    // and the second in both counters: 2 destroyed, 1 of them during the aftermath.
    mListener.mbAftermath = true;
    Results::OnBuildingExploded(u"bank");
    Results::OnVehicleExploded(u"car_generic");
    Results::OnBuildingExploded(u"no such building");
    Results::OnVehicleExploded(u"no such vehicle");

    // Sizes are compared before the lookups by name below, because a map's [] can itself insert a
    // missing name.
    EXPECT_EQ(Results::maBuildingsDestroyed.size(), 1u) << "an unknown name is not inserted";
    EXPECT_EQ(Results::maVehiclesDestroyed.size(), 1u);
    EXPECT_EQ(Results::maBuildingsDestroyed[u"bank"].miDestroyed, 2);
    EXPECT_EQ(Results::maBuildingsDestroyed[u"bank"].miDestroyedDuringAftermath, 1);
    EXPECT_EQ(Results::maVehiclesDestroyed[u"car_generic"].miDestroyedDuringAftermath, 1);
    // Unknown names still count in the overall number: two banks and the unregistered building
    // make 3.
    EXPECT_EQ(Results::miNumExplodedBuildings, 3);

    Results::InitializeLevel();
    EXPECT_EQ(Results::maBuildingsDestroyed[u"bank"].miDestroyed, 0);
    EXPECT_EQ(Results::miNumExplodedBuildings, 0);
    // These two do not reset to zero, so clearing the whole record to 0 would break them.
    EXPECT_EQ(Results::mBiggestPropSmashed, 255);
    EXPECT_EQ(Results::miLocationTollUnlockedIndex, -1);
}

} // namespace
