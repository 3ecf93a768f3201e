#pragma once
// Shared by the tests of the features that call single vehicles (gas tanker, bulldozer, ice-cream
// van, limousine, missile truck, taxis, cops): the generated junction opened in the arcade mode
// with an empty wave and a type of each called vehicle, the feature manager prepared, the
// features' sounds loaded on the fake platform, frames run as the world screen runs them, and a
// count of the features' sounds the mixer still holds.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "AudioTestScope.h"
#include "SpecialVehicleFeatureScene.h"
#include "TestSupport/FakeSoundHooks.h"
#include "TestSupport/TempDir.h"
#include "TrafficScene.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/HealthBubble.h"
#include "ZarvoLibHUD/HealthBubbleManager.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibWorld/SimSpeedManager.h"

namespace SingleVehicleTest {

using namespace TrafficTest;

// The sounds the features make, loaded for each test (a loaded sound plays until it is ended).
inline constexpr AudioDictionary::EAudio KA_FEATURE_SOUNDS[] = {
    AudioDictionary::E_BULLDOZER_MUSIC,
    AudioDictionary::E_RECORD_SCRATCH_1,
    AudioDictionary::E_CHEERING,
    AudioDictionary::E_ICE_CREAM_MUSIC,
    AudioDictionary::E_FREEZE_CRACKLE,
    AudioDictionary::E_LIMO_MUSIC,
    AudioDictionary::E_LIMO_CROUD_CHEER,
    AudioDictionary::E_LIMO_CAMERA,
    AudioDictionary::E_MISSILE_TRUCK_MUSIC,
    AudioDictionary::E_COPS_SIREN,
};

class SingleVehicleScene : public ::testing::Test, public TrafficJunction {
protected:
    void SetUp() override
    {
        SimSpeedManager::Reset();
        Results::InitializeLevel();
        HUDOverlay::ClearHUDMessages();
        VoiceOverQueue::ClearRequested();
        std::string error;
        testing::internal::CaptureStderr();
        const bool opened = OpenStage(mFolder.Path(), OneWave, &error, Progression::E_GAME_MODE_ARCADE);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(opened) << error;
        FeatureManager::Construct();
        FeatureManager::Prepare();
        FeatureManager::Reset();
        for (AudioDictionary::EAudio id : KA_FEATURE_SOUNDS)
            AudioTest::AudioTestScope::Load(id);
        FeatureManager::LoadLevel();
        mHeldBefore = Held();
    }

    void TearDown() override
    {
        FeatureManager::UnloadStage();
        CloseStage();
        HUDOverlay::ClearHUDMessages();
        HUDOverlay::mHealthBubbleManager.UnloadContent();
        VoiceOverQueue::ClearRequested();
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_NONE);
        SimSpeedManager::Reset();
        SetStepTime(StepTime::AtFullSpeed(KF_STEP));
        AudioMixer::UpdateRemoveOldInstances();
        for (AudioDictionary::EAudio id : KA_FEATURE_SOUNDS) {
            AudioDictionary::AudioData& row = AudioDictionary::maAudioData[id];
            delete row.mpSoundEffect;
            row.mpSoundEffect = nullptr;
        }
    }

    // One wave that brings no car, so that the called vehicles drive in alone.
    static void OneWave(Stage& stage)
    {
        SpecialVehicleTest::OneWaveWith(stage,
                                        {u"gas_tanker", u"bulldozer", u"truck_icecream", u"limousine",
                                         u"car_taxi", u"car_police", u"truck_missile"},
                                        0);
    }

    // One frame as the world screen runs it: the simulated step follows the simulation's speed (0
    // while a message pauses it), the world, then every feature.
    void Frame()
    {
        SetStepTime(StepTime{KF_STEP * SimSpeedManager::GetSimulationSpeed(), KF_STEP});
        View::mfGameTimestep = mStepTime.mfGameTimestep;
        View::mfSimTimestep = mStepTime.mfSimTimestep;
        WorldStep();
        for (auto& [key, feature] : FeatureManager::maFeatures)
            feature->Update(mStepTime);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Frames until the record's vehicle is on the road (at most 8 s of game time).
    TrafficVehicle* RunUntilSpawned(const SpecialVehicleInfo& record)
    {
        for (int i = 0; i < 8 * 32 && !record.getHasSpawned(); ++i)
            Frame();
        return Traffic().FindVehicle(&record.mId);
    }
    // Simulated seconds the feature stays active from now (at most a minute of game time).
    float ActiveTime(const Feature& feature)
    {
        float time = 0.0f;
        for (int i = 0; i < 60 * 32 && feature.getIsActive(); ++i) {
            Frame();
            time += mStepTime.mfSimTimestep;
        }
        return time;
    }

    // The features' sounds the mixer has handed out and not taken back.
    static int Held()
    {
        AudioMixer::UpdateRemoveOldInstances();
        int held = 0;
        for (const MixerInstance* instance : AudioTest::LiveInstances())
            for (AudioDictionary::EAudio id : KA_FEATURE_SOUNDS)
                held += instance->getAudio() == id ? 1 : 0;
        return held;
    }
    static bool Playing(const MixerInstance* instance, AudioDictionary::EAudio id)
    {
        return instance != nullptr && instance->getAudio() == id &&
               instance->getState() == MixerInstance::E_STATE_PLAYING;
    }
    static bool HasBubble(const ObjectId* id)
    {
        for (const HealthBubble* bubble : HUDOverlay::mHealthBubbleManager.getBubbles())
            if (bubble->getId().miSerial == id->miSerial)
                return true;
        return false;
    }
    static bool Paused(SimSpeedManager::ESimSpeedReason reason)
    {
        auto found = SimSpeedManager::maSimSpeedRequests.find(reason);
        return found != SimSpeedManager::maSimSpeedRequests.end() && found->second == 0.0f;
    }
    // The vehicle blows up as the world screen hears of it.
    static void Explode(TrafficVehicle* vehicle)
    {
        WorldScreen::OnVehicleExploded(vehicle->getVehicleType(), vehicle->getId(), 1000, 1,
                                       vehicle->getPosition(), E_BONUS_NONE);
    }

    TestSupport::FakeSoundHooks mSoundHooks{64};
    TestSupport::TempDir mFolder{"single_vehicle"};
    int mHeldBefore = 0;
};

} // namespace SingleVehicleTest
