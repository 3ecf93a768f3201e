#pragma once
// Shared by the feature tests: a stage of the chosen mode made current without the catalogue,
// fixed 1/32 s frames whose simulated step follows the simulation speed (0 while paused), the
// feature manager, finales and last hurrah prepared, and every static the tests change put back.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "TestSupport/DefaultHooks.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/FeatureThresholdManager.h"
#include "ZarvoLibFeatures/LastHurrah.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibHUD/ArcadeMeter.h"
#include "ZarvoLibHUD/FeatureScoreStack.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/WheelOfFortune.h"
#include "ZarvoLibHUD/TimerHUD.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibView/View.h"

namespace FeatureTest {

using namespace ZarvoLib;

// Filed in place of a built feature to count the triggers it receives.
class TriggerSpy : public Feature {
public:
    void Trigger() override { ++miTriggers; }
    int miTriggers = 0;
};

// Exact in binary, so times add up without rounding.
constexpr float KF_STEP = 1.0f / 32.0f;

class FeatureFixture : public testing::Test {
protected:
    void SetUp() override
    {
        SimSpeedManager::Reset();
        Results::Reset();
        Results::InitializeLevel();
        AchievementManager::Reset();
        VoiceOverQueue::Reset();
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
        Progression::setCurrentStage(&mStage);
        HUDOverlay::ClearHUDMessages();
        HUDOverlay::mArcadeMeter.Show();
        HUDOverlay::mFeatureScoreStack.Reset();
        WorldScreen::mHUDOverlay.ResetWorldReports();
        HUDOverlay::mTimerHUD.setTimeRemaining(1000.0f);
        WorldScreen::mTrafficManager.setNumEscaped(0);
        FlowManager::mWorldScreen = &mWorldScreen;
        FeatureManager::Construct();
        FeatureManager::Prepare();
        FeatureManager::Reset();
        SuperFeatureManager::Initialise();
        SuperFeatureManager::Construct();
        LastHurrah::Construct();
    }

    void TearDown() override
    {
        for (auto& [key, spied] : maSpied)
            FeatureManager::maFeatures[key] = spied.first;
        maSpied.clear();
        FeatureManager::UnloadStage();
        FeatureThresholdManager::UnloadStage();
        SuperFeatureManager::UnloadStage();
        SuperFeatureManager::ResetStandIn();
        LastHurrah::UnloadStage();
        HUDOverlay::ClearHUDMessages();
        HUDOverlay::mArcadeMeter.Hide();
        HUDOverlay::mArcadeMeter.miThresholdState = ArcadeMeter::E_COUNTING;
        WorldScreen::mHUDOverlay.ResetWorldReports();
        WorldScreen::mHUDOverlay.ShowHUDSet(u"none");
        WorldScreen::mLastVehicleZoom = LastVehicleZoom();
        WorldScreen::mbZudavOverDetected = false;
        WorldScreen::mTrafficManager.setNumEscaped(0);
        // The HUD's next update ends a finished spin's one-update report, which a reset keeps.
        HUDOverlay::mWheelOfFortune.Update();
        HUDOverlay::mWheelOfFortune.Reset();
        WorldScreen::mbTickerTape = false;
        WorldScreen::mWipeManager.Reset();
        FlowManager::mWorldScreen = nullptr;
        Progression::setCurrentStage(nullptr);
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_NONE);
        SimSpeedManager::Reset();
        VoiceOverQueue::Reset();
        AchievementManager::Reset();
        Results::Reset();
        View::mfGameTimestep = View::mfSimTimestep = 0.0f;
        AudioMixer::UpdateRemoveOldInstances();
    }

    // One frame: the game step, the simulated step at the simulation's speed, then the features,
    // the last hurrah and the finales, as the world screen's update runs them.
    static void Frame()
    {
        const StepTime step{KF_STEP * SimSpeedManager::GetSimulationSpeed(), KF_STEP};
        // The features are handed the step's times; the HUD's countdowns and the effects (the
        // manholes' covers, fires) read the view's clock, which runs with them as the game's does.
        View::mfGameTimestep = step.mfGameTimestep;
        View::mfSimTimestep = step.mfSimTimestep;
        FeatureManager::Update(step);
        LastHurrah::Update(step);
        SuperFeatureManager::Update(step);
    }
    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // Files a spy in place of the key's built feature until the test ends.
    void Spy(const char16_t* key)
    {
        Feature*& slot = FeatureManager::maFeatures[key];
        auto spy = std::make_unique<TriggerSpy>();
        spy->mpDefinition = slot->mpDefinition;
        maSpied[key] = {slot, std::move(spy)};
        slot = maSpied[key].second.get();
    }
    // Triggers of the key's spy since the test began; the key must be spied on.
    int Triggers(const char16_t* key)
    {
        auto spied = maSpied.find(key);
        EXPECT_NE(spied, maSpied.end()) << "no spy on the feature";
        return spied != maSpied.end() ? spied->second.second->miTriggers : 0;
    }
    static bool Awarded(EAchievement achievement)
    {
        const auto& awarded = AchievementManager::mAchievementsAwarded;
        return std::find(awarded.begin(), awarded.end(), achievement) != awarded.end();
    }
    static bool PausedFor(SimSpeedManager::ESimSpeedReason reason)
    {
        auto found = SimSpeedManager::maSimSpeedRequests.find(reason);
        return found != SimSpeedManager::maSimSpeedRequests.end() && found->second == 0.0f;
    }

    // Bound first and put back last.
    TestSupport::DefaultHooks mHooks;
    Stage mStage;
    WorldScreen mWorldScreen;
    // The features the spies stand in for, with their spies.
    vystl::map<vystl::wstring, std::pair<Feature*, std::unique_ptr<TriggerSpy>>> maSpied;
};

} // namespace FeatureTest
