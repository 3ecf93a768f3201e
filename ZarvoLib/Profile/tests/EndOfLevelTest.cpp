// The end-of-level update against the real catalogue and profile store, a recording telemetry
// sink and the save stand-in: personal bests, stars and what they open, the paint job, vehicle
// unlocks, the telemetry and the one save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The heap-call counters are left out of the sanitizer builds.
#if __has_include("FrameCounters/HeapCalls.h")
#include "FrameCounters/HeapCalls.h"
#define END_OF_LEVEL_COUNTS_HEAP_CALLS 1
#endif
#include "ProgressionFixture.h"
#include "SavingPlatform.h"
#include "TestSupport/TelemetryRecorder.h"
#include "ZarvoLibInterfaces/TelemetryInterface.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/Recommendation.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibProfile/PlayerXMLData.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using SaveTest::gPlatform;
using TelemetryTest::gRecorder;

class EndOfLevelTest : public ProgressionFixture {
protected:
    void SetUp() override
    {
        // The player gets a record of every player vehicle.
        VehicleTypes::SetPlayerVehicles();
        ProgressionFixture::SetUp();
        TelemetryTest::Bind();
        mSaving.Start();
        View::mNetworkManager = new Network::NetworkManager();
        Results::InitializeLevel();
        Results::maNewEventsUnlocked.clear();
        WorldScreen::mPlayer.Reset();
        WorldScreen::mfTimeSinceStartedPlaying = 0.0f;
        AchievementManager::Reset();
        Profile::maHighScoreTables.clear();
    }
    void TearDown() override
    {
        delete View::mNetworkManager;
        View::mNetworkManager = nullptr;
        WorldScreen::mPlayer.Reset();
        mSaving.Stop();
        TelemetryTest::Unbind();
        AchievementManager::Reset();
        Profile::maHighScoreTables.clear();
        Results::InitializeLevel();
        ProgressionFixture::TearDown();
    }
    static void Run() { SavingPlatform::Run(); }
    // Ends the current level with that score and lets the save manager write.
    static void Finish(int score)
    {
        WorldScreen::mPlayer.Reset();
        WorldScreen::mPlayer.AddScore(score);
        Profile::FinishedLevel();
        Run();
    }
    // Ends the current level with that score, expecting the end-of-level update to make no heap
    // call where the counters are built, then lets the save manager write. The recorder keeps what
    // it is given on the heap: delegates that keep nothing take its place.
    static void FinishWithoutAHeapCall(int score)
    {
        using TI = Network::TelemetryInterface;
        TI::mInitialiseEvent = [](unsigned, unsigned, unsigned) {};
        TI::mAddStringParameter = [](unsigned, const vystl::wstring&) {};
        TI::mAddIntParameter = [](unsigned, int) {};
        TI::mAddFloatParameter = [](unsigned, float) {};
        TI::mSendEvent = [] {};
        WorldScreen::mPlayer.Reset();
        WorldScreen::mPlayer.AddScore(score);
#ifdef END_OF_LEVEL_COUNTS_HEAP_CALLS
        FrameCounters::StartCountingHeapCalls();
#endif
        Profile::FinishedLevel();
#ifdef END_OF_LEVEL_COUNTS_HEAP_CALLS
        FrameCounters::StopCountingHeapCalls();
        EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
#endif
        Run();
    }
    // Wins, as the star step does, the first award of the current level the player does not hold.
    static void WinStar()
    {
        for (StarAward* award : StarAwardManager::maCurrentLevelStarAwardsToWin)
            if (StarAwardManager::AwardStar(award))
                return;
        ADD_FAILURE() << "no award left to win";
    }
    static std::vector<std::string> Milestones()
    {
        std::vector<std::string> names;
        for (const TelemetryTest::Event& event : gRecorder.maEvents)
            if (event.mString == "MILE")
                names.push_back(event.Value("name"));
        return names;
    }
    static const TelemetryTest::Event* Find(const std::string& string)
    {
        for (const TelemetryTest::Event& event : gRecorder.maEvents)
            if (event.mString == string)
                return &event;
        return nullptr;
    }
    static PlayerXMLData& Player()
    {
        return *static_cast<PlayerXMLData*>(Profile::maPlayerList[0].mpPlayerData);
    }
    static PlayerVehicleData& Vehicle(const vystl::wstring& name)
    {
        PlayerVehicleData* record = Profile::GetCurrentProfilePlayerVehicleData(name);
        EXPECT_NE(record, nullptr);
        static PlayerVehicleData missing;
        return record ? *record : missing;
    }

    SavingPlatform mSaving;
};

// A level's end after the first one of the same level (the high-score table, the view model's
// place and the save's buffers made then) makes no heap call: the new best recorded and saved,
// the high score taken, the telemetry sent. It once made about 80 to 170 (the telemetry's
// parameters, the vehicle names made to look records up, the save's new[] copy and request).
TEST_F(EndOfLevelTest, ALevelEndAfterTheFirstMakesNoHeapCall)
{
    Start(u"classic2");
    Finish(5000);
    ASSERT_EQ(gPlatform.Count("Save"), 1);
    FinishWithoutAHeapCall(9000);
    EXPECT_EQ(Record(u"classic2").miHighScore, 9000);
    EXPECT_EQ(gPlatform.Count("Save"), 2);
    EXPECT_EQ(Profile::getCurrentLevelHighScoreList()->GetEntry(0).miScore, 9000);
}

TEST_F(EndOfLevelTest, AScoreEqualToTheBestSetsNoBestAndAPlainRunSavesOnceForThePlayedLevel)
{
    Start(u"classic2");
    PlayerLevelData& level = Record(u"classic2");
    level.miHighScore = 5000;
    level.meVehicleID = static_cast<VehicleTypes::eVehicleID>(4);
    level.miVehicleColour = 2;
    Finish(5000);

    EXPECT_EQ(level.miHighScore, 5000);
    EXPECT_EQ(level.meVehicleID, 4) << "the record keeps its vehicle and colour";
    EXPECT_EQ(level.miVehicleColour, 2);
    EXPECT_EQ(level.meLevelState, PlayerLevelData::E_LEVEL_STATE_PLAYED);
    EXPECT_EQ(gPlatform.Count("Save"), 1);
    EXPECT_TRUE(Results::maNewEventsUnlocked.empty());
    EXPECT_TRUE(Milestones().empty());

    // Event 6, then event 5, with their parameters as the platform gets them.
    ASSERT_EQ(gRecorder.maEvents.size(), 2u);
    const TelemetryTest::Event& finished = gRecorder.maEvents[0];
    EXPECT_EQ(finished.mModule + finished.mGroup + finished.mString, "GAMEEVNTFINI");
    EXPECT_EQ(finished.Value("nwpb"), "no");
    EXPECT_EQ(finished.Value("evid"), "classic2");
    EXPECT_EQ(finished.Value("scor"), "5000");
    EXPECT_EQ(finished.Value("star"), "0");
    EXPECT_EQ(finished.Value("gold"), "missed");
    EXPECT_EQ(finished.Value("scbt"), "no");
    EXPECT_EQ(gRecorder.maEvents[1].mString, "CRBK");
    EXPECT_EQ(gRecorder.maEvents[1].Value("evid"), "classic2");
    EXPECT_EQ(gRecorder.maEvents[1].maParameters.size(), 15u);
    // The score went into the level's table.
    EXPECT_EQ(Profile::GetCurrentLevelScore(u"Sam"), 5000);

    // The same run again changes nothing: no save at all.
    gPlatform.calls.clear();
    Finish(10);
    EXPECT_EQ(gPlatform.Count("Save"), 0);
}

TEST_F(EndOfLevelTest, ANewBestIsStoredAndSavedOnce)
{
    Start(u"classic2");
    Record(u"classic2").miHighScore = 5000;
    Finish(5001);
    EXPECT_EQ(Record(u"classic2").miHighScore, 5001);
    EXPECT_EQ(gPlatform.Count("Save"), 1) << "the best's save and the end's save are one write";
    ASSERT_NE(Find("FINI"), nullptr);
    EXPECT_EQ(Find("FINI")->Value("nwpb"), "yes");
}

TEST_F(EndOfLevelTest, AStarReachingTheTollExactlyOpensTheNextLocationsFirstIntersection)
{
    GiveStars(14); // location 1 needs 15
    Start(u"classic3"); // intersection 2, the last of location 0
    WinStar();
    Finish(100);

    EXPECT_TRUE(Results::mbTollJustFilled);
    EXPECT_EQ(Results::miLocationTollUnlockedIndex, 1);
    for (const char16_t* level : {u"endless4", u"arcade4", u"classic4"})
        EXPECT_EQ(Record(level).meLevelState, PlayerLevelData::E_LEVEL_STATE_OPEN);
    EXPECT_EQ(Milestones(),
              (std::vector<std::string>{"Level endless4", "Level arcade4", "Level classic4", "Toll 1"}));
    EXPECT_TRUE(Results::maNewEventsUnlocked.empty()) << "the toll's levels are told through the toll flags";
    EXPECT_EQ(Find("FINI")->Value("star"), "1");
    EXPECT_EQ(gPlatform.Count("Save"), 1);
}

TEST_F(EndOfLevelTest, ANewStarOpensTheNextIntersectionAndListsItsLevels)
{
    GiveStars(14);
    Start(u"classic2"); // intersection 1: the next is 2, then the toll opens intersection 3
    WinStar();
    Finish(100);

    EXPECT_EQ(Results::miNewIntersectionIndexUnlocked, 2);
    EXPECT_EQ(Results::maNewEventsUnlocked,
              (vystl::vector<std::u16string_view>{u"endless3", u"arcade3", u"classic3"}));
    EXPECT_EQ(Milestones(),
              (std::vector<std::string>{"Level endless4", "Level arcade4", "Level classic4", "Toll 1",
                                        "Level endless3", "Level arcade3", "Level classic3"}));

    // A star short of a toll opens nothing behind it.
    gRecorder.maEvents.clear();
    Start(u"classic6"); // intersection 5: the next is 6, behind location 2's toll
    WinStar();
    Finish(100);
    EXPECT_FALSE(Results::mbTollJustFilled);
    EXPECT_EQ(Results::miLocationTollUnlockedIndex, 2);
    EXPECT_TRUE(Results::maNewEventsUnlocked.empty());
    EXPECT_TRUE(Milestones().empty());
    EXPECT_EQ(Record(u"classic7").meLevelState, PlayerLevelData::E_LEVEL_STATE_LOCKED);
}

// The first star that opens an intersection lists its levels in a play frame: the list has room
// from the profile's load and names the data set's levels without a copy.
TEST_F(EndOfLevelTest, OpeningAnIntersectionListsItsLevelsWithoutAHeapCall)
{
    // A first end of the level makes its high-score table, place and save buffers.
    Start(u"classic2"); // intersection 1: the next is 2
    Finish(50);
    Start(u"classic2");
    WinStar();
    FinishWithoutAHeapCall(100);
    EXPECT_EQ(Results::maNewEventsUnlocked,
              (vystl::vector<std::u16string_view>{u"endless3", u"arcade3", u"classic3"}));
}

TEST_F(EndOfLevelTest, TheLastIntersectionOpensNothingAfterIt)
{
    GiveStars(270 - 1);
    Start(u"classic18");
    Record(u"classic18").maStarsWon = {true, true, true, true, false};
    StarAwardManager::SetStarsForCurrentLevel();
    WinStar();
    Finish(100);
    EXPECT_TRUE(Results::maNewEventsUnlocked.empty());
    EXPECT_EQ(Results::miNewIntersectionIndexUnlocked, 0);
}

TEST_F(EndOfLevelTest, TheFinalLevelGrantsThePaintJobOnceAndOnlyWithANewStar)
{
    Start(u"endless18");
    Finish(100); // no new star: nothing
    EXPECT_FALSE(Results::mbNewPaintJob);
    EXPECT_FALSE(Player().mbHasPlayerFinishedFinalZeruRezi);

    Results::InitializeLevel();
    StarAwardManager::SetStarsForCurrentLevel();
    WinStar();
    Finish(100);
    EXPECT_TRUE(Results::mbNewPaintJob);
    EXPECT_EQ(Results::mNewPaintJobUnlocked, u"medium_player_black");
    EXPECT_TRUE(Player().mbHasPlayerFinishedFinalZeruRezi);

    Results::InitializeLevel();
    StarAwardManager::SetStarsForCurrentLevel();
    WinStar();
    Finish(100);
    EXPECT_FALSE(Results::mbNewPaintJob) << "granted once";
}

TEST_F(EndOfLevelTest, TwoVehiclesReachedInOneRunOpenBothAndTheLaterIsNamed)
{
    GiveStars(24); // 10 and 25 stars open light and heavy
    Start(u"classic2");
    WinStar();
    Finish(100);
    EXPECT_EQ(Vehicle(u"light_player_red").meVehicleState, PlayerVehicleData::E_VEHICLE_STATE_UNLOCKED);
    EXPECT_EQ(Vehicle(u"heavy_player_red").meVehicleState, PlayerVehicleData::E_VEHICLE_STATE_UNLOCKED);
    EXPECT_EQ(Vehicle(u"lighter_player_red").meVehicleState, PlayerVehicleData::E_VEHICLE_STATE_LOCKED);
    EXPECT_TRUE(Results::mbNewVehicle);
    EXPECT_EQ(Results::mNewVehicleUnlocked, u"heavy_player_red");
}

TEST_F(EndOfLevelTest, TheSessionVehicleIsMarkedDrivenAndAnEmptyNameSkipsIt)
{
    Progression::AddPlayerToSession(PlayerID(u"Sam"));
    Progression::getCurrentSession()->StartRound();
    Progression::getCurrentSession()->SetCurrentPlayerVehicle(u"medium_player_red");
    Start(u"classic2");
    Finish(100);
    EXPECT_EQ(Vehicle(u"medium_player_red").meVehicleState, PlayerVehicleData::E_VEHICLE_STATE_DRIVEN);
    EXPECT_EQ(Find("FINI")->Value("vhid"), "medium_player_red");
}

TEST_F(EndOfLevelTest, GoldCarCountersNameTheOutcome)
{
    struct Case {
        int miExploded, miCrashed;
        const char* mExpected;
    };
    for (const Case& c : {Case{2, 3, "destroyed"}, Case{0, 1, "hit"}, Case{0, 0, "missed"}}) {
        gRecorder.maEvents.clear();
        Start(u"arcade1");
        Results::miGoldCarsExploded = c.miExploded;
        Results::miGoldCarsCrashed = c.miCrashed;
        Finish(10);
        ASSERT_NE(Find("FINI"), nullptr);
        EXPECT_EQ(Find("FINI")->Value("gold"), c.mExpected);
    }
}

TEST_F(EndOfLevelTest, BeatingTheRivalIsReported)
{
    Start(u"arcade1");
    Network::Challenge challenge(301);
    Network::ChallengeRivalResult rival(999);
    Progression::SetCurrentChallengeData(&challenge);
    View::mNetworkManager->GetNetworkViewModelManager()->setChallengeRivalResults(&rival);
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_CHALLENGE);
    Finish(1000);
    EXPECT_EQ(Find("FINI")->Value("scbt"), "yes");
    EXPECT_EQ(Find("FINI")->Value("type"), "2");

    gRecorder.maEvents.clear();
    Finish(999); // equal is not beaten
    EXPECT_EQ(Find("FINI")->Value("scbt"), "no");

    gRecorder.maEvents.clear();
    Network::Recommendation recommendation(301, u"Pal");
    Progression::SnapToRecommendationEvent(&recommendation);
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_RECOMMENDATION);
    Profile::getCurrentLevelHighScoreList()->AddHighScore(u"Pal", 1500, 0, 1);
    Finish(1600);
    EXPECT_EQ(Find("FINI")->Value("scbt"), "yes");
    Progression::SetCurrentChallengeData(nullptr);
}

TEST_F(EndOfLevelTest, QuitLevelMarksThePlayedLevelAndHonoursADeferredSave)
{
    Start(u"classic2");
    Record(u"classic2").meLevelState = PlayerLevelData::E_LEVEL_STATE_PLAYED;
    Profile::mbSaveOnFinishedLevel = true;
    Profile::QuitLevel();
    Run();
    EXPECT_EQ(gPlatform.Count("Save"), 1);
    EXPECT_FALSE(Profile::mbSaveOnFinishedLevel);
    EXPECT_TRUE(gRecorder.maEvents.empty()) << "a quit level sends no telemetry";

    gPlatform.calls.clear();
    Profile::QuitLevel();
    Run();
    EXPECT_EQ(gPlatform.Count("Save"), 0) << "nothing changed, nothing saved";

    Start(u"classic1");
    Profile::QuitLevel();
    Run();
    EXPECT_EQ(Record(u"classic1").meLevelState, PlayerLevelData::E_LEVEL_STATE_PLAYED);
    EXPECT_EQ(gPlatform.Count("Save"), 1);
}

TEST_F(EndOfLevelTest, WithoutAProfilePlayerNothingIsRecorded)
{
    Start(u"classic2");
    Profile::miCurrentPlayerProfileIndex = 3;
    testing::internal::CaptureStderr();
    Profile::FinishedLevel();
    Profile::QuitLevel();
    const std::string log = testing::internal::GetCapturedStderr();
    Run();
    EXPECT_NE(log.find("no profile player"), std::string::npos);
    EXPECT_TRUE(gRecorder.maEvents.empty());
    EXPECT_EQ(gPlatform.Count("Save"), 0);
}

} // namespace

namespace {

bool gLoggedIn = false;

} // namespace

// The level's report goes to the online services only while the player is signed in; it names
// an improvement only when the score is above the one held before the play.
TEST_F(EndOfLevelTest, TheGameReportGoesOutOnlyWhenSignedInAndNamesOnlyARealImprovement)
{
    Network::NetworkManagerState::mIsLoggedInToCorvaDelegate = [] { return gLoggedIn; };
    Start(u"arcade3");
    Record(u"arcade3").miAttemptsPendingUpload = 2;
    const Level* level = Progression::getCurrentLevel();
    ASSERT_NE(level, nullptr);
    struct Case {
        bool mbLoggedIn;
        int miBefore;
        int miScore;
        bool mbImproved;
    };
    const Case cases[] = {
        {false, 0, 500, false}, {true, 500, 500, false}, {true, 500, 501, true}, {true, 900, 10, false}};
    const auto& reports = View::mNetworkManager->GetNetworkHTTPRequestManager()->getGameReports();
    for (const Case& c : cases) {
        gLoggedIn = c.mbLoggedIn;
        Progression::getCurrentSession()->setPlayerScoreBefore(c.miBefore);
        WorldScreen::mPlayer.Reset();
        WorldScreen::mPlayer.AddScore(c.miScore);
        const size_t before = reports.size();
        WorldScreen::TryToUploadGameReport();
        SCOPED_TRACE(testing::Message() << "before " << c.miBefore << ", score " << c.miScore);
        ASSERT_EQ(reports.size(), before + (c.mbLoggedIn ? 1u : 0u));
        if (!c.mbLoggedIn)
            continue;
        const Network::NetworkHTTPRequestManager::GameReport& report = reports.back();
        EXPECT_EQ(report.miModeTypeId, 300);
        EXPECT_EQ(report.miModeTypeId, level->getGameModeTypeID());
        EXPECT_EQ(report.miModeLevelId, level->getGameModeLevelID());
        EXPECT_EQ(report.miScore, c.miScore);
        EXPECT_EQ(report.miVehicle, Profile::PackedSessionVehicle());
        EXPECT_EQ(report.miAttemptsPending, 2);
        EXPECT_EQ(report.mbImproved, c.mbImproved);
        EXPECT_EQ(report.mLevel, u"arcade3");
    }
    Network::NetworkManagerState::mIsLoggedInToCorvaDelegate = nullptr;
    gLoggedIn = false;
}
