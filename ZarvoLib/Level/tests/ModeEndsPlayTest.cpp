// The modes' thresholds and ends in levels played in this process: a Zeru Rezi stage's threshold
// stops the world while the meter shows and then starts its feature; a stage whose last
// threshold names no finale ends the level at the hand-over with a data error; a Zidi Zudi level
// whose clock runs out plays its last hurrah to the level's end.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlay.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/FeatureThresholdManager.h"
#include "ZarvoLibFeatures/LastHurrah.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibHUD/ArcadeMeter.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibHUD/HUDMessageLevelEnd.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/TimerHUD.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibWorld/Threshold.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibVehicles/PlayerVehicle.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibView/View.h"

namespace {

using LevelPlay::Game;
using LevelPlay::LevelLeft;
using ZarvoLib::FeatureThresholdManager;
using ZarvoLib::FlowManager;
using ZarvoLib::HUDMessageData;
using ZarvoLib::HUDOverlay;
using ZarvoLib::LastHurrah;
using ZarvoLib::Progression;
using ZarvoLib::SimSpeedManager;
using ZarvoLib::Vehicle;
using ZarvoLib::View;
using ZarvoLib::WorldScreen;

bool PausedFor(SimSpeedManager::ESimSpeedReason reason)
{
    const auto found = SimSpeedManager::maSimSpeedRequests.find(reason);
    return found != SimSpeedManager::maSimSpeedRequests.end() && found->second == 0.0f;
}

// The stage's thresholds replaced, and the stage's threshold counter and finale chosen again
// from them, as at the stage's load. The level data lives for the whole process, so the stage's
// own thresholds and finale are put back when the override goes (a later game of the level would
// otherwise play with these).
class ThresholdsOverride {
public:
    explicit ThresholdsOverride(std::initializer_list<std::pair<int, const char16_t*>> thresholds)
        : mpStage(Progression::getCurrentStage())
    {
        if (mpStage == nullptr) {
            ADD_FAILURE() << "no current stage";
            return;
        }
        maSaved = mpStage->maThresholds;
        mSavedSuperFeature = mpStage->mSuperFeature;
        mpStage->maThresholds.clear();
        for (const auto& [count, name] : thresholds)
            mpStage->AddThreshold(count, name);
        FeatureThresholdManager::LoadStage();
        ZarvoLib::SuperFeatureManager::UnloadStage();
        ZarvoLib::SuperFeatureManager::LoadStage();
    }
    ~ThresholdsOverride()
    {
        if (mpStage == nullptr)
            return;
        mpStage->maThresholds = maSaved;
        mpStage->mSuperFeature = mSavedSuperFeature;
    }
    ThresholdsOverride(const ThresholdsOverride&) = delete;
    ThresholdsOverride& operator=(const ThresholdsOverride&) = delete;

private:
    ZarvoLib::Stage* mpStage;
    vystl::vector<ZarvoLib::Threshold> maSaved;
    vystl::wstring mSavedSuperFeature;
};

// The first traffic vehicle that drives crashes, as when the player's car hits it; false while
// none drives.
bool CrashADrivingVehicle()
{
    for (int i = 0; i < WorldScreen::mTrafficManager.getCarCount(); ++i) {
        Vehicle* vehicle = WorldScreen::mTrafficManager.GetVehicle(i);
        if (vehicle != nullptr && vehicle->getCurrentState() == Vehicle::E_VEHICLE_STATE_DRIVING) {
            vehicle->StartCrashing(vehicle->getPosition(), WorldScreen::mPlayer.getCurrentPlayerVehicle());
            return true;
        }
    }
    return false;
}

// Crashes count vehicles, a frame apart, as they come.
void Crash(Game& run, int count)
{
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(run.RunUntil(CrashADrivingVehicle, 300)) << "crash " << i + 1;
}

// Zeru Rezi, thresholds {3: "rain", 6: "tornado"}: the third crash stops the world while the
// arcade meter shows for more than 2 s of game time; then the rain starts and the world runs on.
TEST(ModeEndsPlay, AZeruReziThresholdPausesWithTheMeterShowingThenStartsItsFeature)
{
    Game run(u"arcade1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    ASSERT_EQ(Progression::getCurrentGameMode(), Progression::E_GAME_MODE_ARCADE);
    ASSERT_TRUE(run.RunUntil(LevelPlay::CrashTheCarIntoTheTraffic, 300));
    const ThresholdsOverride thresholds({{3, u"rain"}, {6, u"tornado"}});
    ASSERT_EQ(FeatureThresholdManager::mFeatureToTrigger, u"rain");

    Crash(run, 2);
    run.Frame();
    EXPECT_FALSE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_THRESHOLD)) << "two crashes";
    Crash(run, 1);
    EXPECT_EQ(FeatureThresholdManager::GetTotalCount(), 3);
    ASSERT_TRUE(run.RunUntil([] { return PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_THRESHOLD); }, 5));

    // Game time of the frames in which the simulation stood, with the meter on screen all along.
    float paused = View::GetTimestep() == 0.0f ? View::GetGameTimestep() : 0.0f;
    bool meterAlwaysShown = true;
    const bool started = run.RunUntil(
        [&] {
            if (View::GetTimestep() == 0.0f)
                paused += View::GetGameTimestep();
            if (ZarvoLib::FeatureManager::IsFeatureActive(u"rain"))
                return true;
            meterAlwaysShown = meterAlwaysShown && HUDOverlay::mArcadeMeter.getIsShown();
            EXPECT_EQ(SimSpeedManager::GetSimulationSpeed(), 0.0f);
            return false;
        },
        300);
    ASSERT_TRUE(started) << "the rain starts";
    // The meter's 2 s count from the frame the threshold was reached, and the feature starts
    // once they are past: the world stands those 2 s (60 frames) and no longer.
    EXPECT_GE(paused, 2.0f - 1e-4f);
    EXPECT_LT(paused, 2.0f + 0.5f / 30.0f);
    EXPECT_TRUE(meterAlwaysShown);
    EXPECT_FALSE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_THRESHOLD));
    EXPECT_EQ(FeatureThresholdManager::mFeatureToTrigger, u"tornado");
    EXPECT_TRUE(FeatureThresholdManager::getIsFinalThreshold());
    // The rain's own message holds the world a while; then it runs on, raining.
    ASSERT_TRUE(run.RunUntil([] { return SimSpeedManager::GetSimulationSpeed() == 1.0f; }, 200));
    run.RunUntil([] { return false; }, 150);
    EXPECT_TRUE(ZarvoLib::FeatureManager::IsFeatureActive(u"rain"));
    EXPECT_EQ(WorldScreen::getRainingState(), 2) << "rain after its first 4 s";
}

// A stage whose last threshold names no finale: reaching it ends the level at the hand-over,
// with the data error logged, and no zudav-over.
TEST(ModeEndsPlay, AHandOverWithNoFinaleEndsTheLevelWithADataError)
{
    Game run(u"arcade1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    const ThresholdsOverride thresholds({{2, u"no_such_finale"}});
    ASSERT_EQ(ZarvoLib::SuperFeatureManager::mCurrentSuperFeature, nullptr);
    testing::internal::CaptureStderr();
    Crash(run, 2);
    bool zudavOver = false;
    const bool left = run.RunUntil(
        [&] {
            zudavOver = zudavOver || FlowManager::mWorldScreen->getZudavOverMessageId().IsValid();
            return FlowManager::mWorldScreen->GetCounters().miFinishedLevel > 0;
        },
        300);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(left);
    EXPECT_FALSE(zudavOver);
    EXPECT_NE(log.find("Stage data error"), std::string::npos) << log;
    run.RunUntil([] { return false; }, 30);
    EXPECT_EQ(FlowManager::mWorldScreen->GetCounters().miFinishedLevel, 1) << "once";
}

// Zidi Zudi with a short clock: the last hurrah's message holds the world (reason 1), the blasts
// follow, the junction is left quiet for at least 0.6 s of simulated time, and then the level
// ends.
TEST(ModeEndsPlay, AZidiZudiLevelWithAShortClockEndsThroughTheLastHurrah)
{
    Game run(u"endless1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    ASSERT_EQ(Progression::getCurrentGameMode(), Progression::E_GAME_MODE_ENDLESS);
    // The car drives in and crashes (the player taps a try-again message away, as a player would
    // after a miss); then the clock is left with 2 s.
    ASSERT_TRUE(run.RunUntil(
        [&] {
            const auto* car =
                dynamic_cast<const ZarvoLib::PlayerVehicle*>(WorldScreen::mPlayer.getCurrentPlayerVehicle());
            if (HUDOverlay::mHUDMessageManager.GetCurrentHUDMessageType() == HUDMessageData::E_TRY_AGAIN) {
                run.TapCentre();
                return false;
            }
            return car != nullptr && car->getHasCrashed() && SimSpeedManager::GetSimulationSpeed() == 1.0f;
        },
        2400))
        << "the car's first crash";
    HUDOverlay::mTimerHUD.setTimeRemaining(2.0f);
    ASSERT_TRUE(run.RunUntil(LastHurrah::getInLastHurrah, 120)) << "the clock runs out";

    // Its message: the world stands for reason 1.
    int messageFrames = 0;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            if (HUDOverlay::mHUDMessageManager.GetCurrentHUDMessageType() != HUDMessageData::E_LAST_HURRAH)
                return messageFrames > 0;
            ++messageFrames;
            EXPECT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_LAST_HURRAH));
            EXPECT_EQ(SimSpeedManager::GetSimulationSpeed(), 0.0f);
            return false;
        },
        300));
    EXPECT_GT(messageFrames, 10);
    ASSERT_TRUE(run.RunUntil([] { return !PausedFor(SimSpeedManager::E_SIM_SPEED_LAST_HURRAH); }, 30));
    // The blasts: the player's car fired and vanishes, no smashbreaker is left.
    ASSERT_TRUE(WorldScreen::mPlayer.getHasAVehicle());
    EXPECT_EQ(WorldScreen::mPlayer.getCurrentPlayerVehicle()->getCurrentState(),
              Vehicle::E_VEHICLE_STATE_VANISHING);
    EXPECT_FALSE(WorldScreen::mPlayer.getSmashbreakerAvailable());

    // Simulated time from the blasts to the finale's end.
    float quiet = 0.0f;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            quiet += View::GetTimestep();
            return !LastHurrah::getInLastHurrah();
        },
        1500));
    EXPECT_GE(quiet, 0.6f - 1e-4f);
    EXPECT_LT(quiet, 40.0f);
    EXPECT_TRUE(LastHurrah::IsFinished());
    EXPECT_TRUE(run.RunUntil(LevelLeft, 600));
    EXPECT_EQ(FlowManager::mWorldScreen->GetCounters().miFinishedLevel, 1);
}

} // namespace
