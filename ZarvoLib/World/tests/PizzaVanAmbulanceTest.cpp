// The pizza van and ambulance features on the generated junction: their calls and spawns, the
// pizza van's music and explosion (the wheel of fortune, or the last hurrah's score), the
// ambulance's music, siren, crash and escape (one escape given back), the special-vehicle
// threshold not calling a second pizza van while the first is still in the world, and every sound
// handed back with no pause left across a try-again and a restart.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "AudioTestScope.h"
#include "TestSupport/TempDir.h"
#include "SpecialVehicleFeatureScene.h"
#include "TrafficScene.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/FeatureThresholdManager.h"
#include "ZarvoLibFeatures/LastHurrah.h"
#include "ZarvoLibFeatures/SpecialVehicleFeatures.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HealthBubble.h"
#include "ZarvoLibHUD/HealthBubbleManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/TimerHUD.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "XnaSound/SoundEffectInstance.h"

namespace {

using namespace TrafficTest;
using AudioTest::AudioTestScope;

constexpr float KF_PIZZA_VAN_AMBULANCE_TOLERANCE = 1e-4f;

constexpr AudioDictionary::EAudio KA_FEATURE_SOUNDS[] = {
    AudioDictionary::E_PIZZA_VAN_MUSIC,       AudioDictionary::E_AMBULANCE_ZUDAV,
    AudioDictionary::E_AMBULANCE_INTRO_MUSIC, AudioDictionary::E_AMBULANCE_MUSIC,
    AudioDictionary::E_AMBULANCE_SIREN,       AudioDictionary::E_CHEERING,
    SpecialVehicleInfo::KE_ZUDAV_CUE};

// The junction with one wave of traffic and the pizza van and ambulance types; the two features as
// the feature manager files them; their sounds loaded on the fake platform (a loaded sound plays
// until the test ends it).
class PizzaVanAmbulanceTest : public ::testing::Test, public TrafficJunction {
protected:
    void SetUp() override
    {
        SimSpeedManager::Reset();
        Results::InitializeLevel();
        HUDMessageManager::ResetStatics();
        HUDOverlay::ClearHUDMessages();
        HUDOverlay::mTimerHUD.setTimeRemaining(1000.0f);
        FeatureThresholdManager::setIsReadyToTriggerWheelOfFortune(false);
        std::string error;
        testing::internal::CaptureStderr();
        // The timed mode unless a test says otherwise.
        const bool opened = OpenStage(mFolder.Path(), OneWave, &error, Progression::E_GAME_MODE_ENDLESS);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(opened) << error;
        FeatureManager::Construct();
        FeatureManager::Prepare();
        FeatureManager::Reset();
        // The two features filed under their keys (and as the manager's pointers) for the test.
        File(u"pizza_van", mpPizza);
        File(u"ambulance", mpAmbulance);
        mpPreparedPizza = FeatureManager::mPizzaVanManager;
        mpPreparedAmbulance = FeatureManager::mAmbulanceManager;
        FeatureManager::mPizzaVanManager = mpPizza;
        FeatureManager::mAmbulanceManager = mpAmbulance;
        for (AudioDictionary::EAudio id : KA_FEATURE_SOUNDS)
            AudioTestScope::Load(id);
        mpPizza->LoadLevel();
        mpAmbulance->LoadLevel();
        mHeldBefore = Held();
    }

    void TearDown() override
    {
        FeatureManager::UnloadStage();
        mpPizza->UnloadStage();
        mpAmbulance->UnloadStage();
        for (auto& [key, feature] : maFiled)
            FeatureManager::maFeatures[key] = feature;
        maFiled.clear();
        FeatureManager::mPizzaVanManager = mpPreparedPizza;
        FeatureManager::mAmbulanceManager = mpPreparedAmbulance;
        FeatureThresholdManager::setIsReadyToTriggerWheelOfFortune(false);
        LastHurrah::Construct();
        CloseStage();
        HUDOverlay::ClearHUDMessages();
        HUDMessageManager::ResetStatics();
        WorldScreen::mTrafficManager.setNumEscaped(0);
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

    static void OneWave(Stage& stage)
    {
        SpecialVehicleTest::OneWaveWith(stage, {u"truck_pizza", u"ambulance"});
    }

    // Files the feature under the key, with the key's definition, until the test ends.
    void File(const char16_t* key, Feature* feature)
    {
        Feature*& slot = FeatureManager::maFeatures[key];
        feature->mpDefinition = slot->mpDefinition;
        maFiled.emplace_back(key, slot);
        slot = feature;
    }

    // One frame as the world screen runs it: the simulated step follows the simulation's speed
    // (0 while paused), then the world and the two features.
    void Frame()
    {
        if (mbQuietRoads)
            RemovePlainTraffic();
        SetStepTime(StepTime{KF_STEP * SimSpeedManager::GetSimulationSpeed(), KF_STEP});
        WorldStep();
        mpPizza->Update(mStepTime);
        mpAmbulance->Update(mStepTime);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // Takes every vehicle but the special ones off the road (the queue at a lane's start would
    // wreck a special vehicle spawned into it).
    static void RemovePlainTraffic()
    {
        vystl::vector<Vector3> positions;
        for (int i = 0; i < Traffic().getCarCount(); ++i)
            if (Traffic().GetVehicle(i)->getVehicleType() == TypeA())
                positions.push_back(Traffic().GetVehicle(i)->getPosition());
        for (const Vector3& position : positions)
            Traffic().RemoveTrafficWithinRadius(position, 0.0f, nullptr);
    }
    static bool Paused(SimSpeedManager::ESimSpeedReason reason)
    {
        auto found = SimSpeedManager::maSimSpeedRequests.find(reason);
        return found != SimSpeedManager::maSimSpeedRequests.end() && found->second == 0.0f;
    }
    static bool HasBubble(const ObjectId* id)
    {
        for (const HealthBubble* bubble : HUDOverlay::mHealthBubbleManager.getBubbles())
            if (bubble->getId().miSerial == id->miSerial)
                return true;
        return false;
    }
    // The two features' sounds the mixer has handed out and not taken back (the traffic's own
    // sounds come and go with its vehicles).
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
    // The platform ends the sound, as at the end of its piece.
    static void EndSound(const MixerInstance* instance)
    {
        ASSERT_NE(instance, nullptr);
        AudioTestScope::Slot(instance).meState = Microsoft::Xna::Framework::Audio::SoundState::Stopped;
        ++Microsoft::Xna::Framework::Audio::SoundEffectInstance::Frame;
    }

    // Frames until the feature's vehicle is on the road (at most 6 s); the vehicle.
    TrafficVehicle* RunUntilSpawned(const SpecialVehicleFeature& feature, float* simulated = nullptr)
    {
        float time = 0.0f;
        for (int i = 0; i < 6 * 32 && !feature.getCallInfo().getHasSpawned(); ++i) {
            Frame();
            time += mStepTime.mfSimTimestep;
        }
        if (simulated != nullptr)
            *simulated = time;
        return Traffic().FindVehicle(&feature.getCallInfo().mId);
    }
    // Frames until the feature's vehicle has left the junction (at most 60 s); whether it has.
    bool RunUntilGone(const SpecialVehicleFeature& feature)
    {
        const ObjectId id = feature.getCallInfo().mId;
        for (int i = 0; i < 60 * 32 && Traffic().FindVehicle(&id) != nullptr; ++i)
            Frame();
        return Traffic().FindVehicle(&id) == nullptr;
    }

    // Only the features' rows are loaded: the sounds the HUD keeps across tests hold no platform
    // sound, so none of them is freed under the HUD at the end.
    TestSupport::FakeSoundHooks mSoundHooks{64};
    TestSupport::TempDir mFolder{"pizza_ambulance"};
    std::unique_ptr<PizzaVanManager> mPizza = std::make_unique<PizzaVanManager>();
    std::unique_ptr<AmbulanceManager> mAmbulance = std::make_unique<AmbulanceManager>();
    PizzaVanManager* mpPizza = mPizza.get();
    AmbulanceManager* mpAmbulance = mAmbulance.get();
    std::vector<std::pair<vystl::wstring, Feature*>> maFiled;
    // The manager's own features, put back when the test ends.
    PizzaVanManager* mpPreparedPizza = nullptr;
    AmbulanceManager* mpPreparedAmbulance = nullptr;
    int mHeldBefore = 0;
    bool mbQuietRoads = true;
};

// The pizza van's music loops from the call, silent at first and fading in; the van comes 3 s
// later with a health bubble, and 1 s after that the camera zooms onto it with the simulation
// paused for the feature message and the van's message shown. The feature follows the van's
// position. A later van, its message seen, comes without a zoom.
TEST_F(PizzaVanAmbulanceTest, ThePizzaVansMusicFadesInAndTheVanComesThreeSecondsLater)
{
    mpPizza->Trigger();
    ASSERT_TRUE(mpPizza->getIsActive()) << "a lane was found";
    const MixerInstance* music = mpPizza->getCallInfo().mpCallAudio;
    ASSERT_TRUE(Playing(music, AudioDictionary::E_PIZZA_VAN_MUSIC));
    EXPECT_TRUE(music->getIsLooped());
    EXPECT_EQ(music->getProximity(), MixerInstance::E_PROXIMITY_VEHICLES);
    EXPECT_FLOAT_EQ(music->getVolume(), 0.0f) << "the fade brings it up";
    Frames(24);
    EXPECT_GT(music->getVolume(), 0.0f);
    EXPECT_LT(music->getVolume(), 1.0f);

    float spawnedAt = 0.0f;
    TrafficVehicle* van = RunUntilSpawned(*mpPizza, &spawnedAt);
    ASSERT_NE(van, nullptr);
    spawnedAt += 24 * KF_STEP;
    EXPECT_GE(spawnedAt, PizzaVanManager::KF_SPAWN_DELAY - KF_PIZZA_VAN_AMBULANCE_TOLERANCE);
    EXPECT_LT(spawnedAt, PizzaVanManager::KF_SPAWN_DELAY + KF_STEP + KF_PIZZA_VAN_AMBULANCE_TOLERANCE);
    EXPECT_NE(dynamic_cast<TrafficPizzaVan*>(van), nullptr);
    EXPECT_EQ(van->getVehicleType(), PizzaVanManager::GetPizzaVanType());
    EXPECT_TRUE(HasBubble(van->getId()));
    EXPECT_TRUE(mpPizza->getIsZoomPending());

    int pausedFrames = 0;
    for (int i = 0; i < 6 * 32; ++i) {
        Frame();
        pausedFrames += Paused(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE) ? 1 : 0;
    }
    EXPECT_TRUE(mpPizza->getHasZoomed());
    EXPECT_NEAR(static_cast<float>(pausedFrames) * KF_STEP, 3.0f, 2.0f * KF_STEP) << "the zoom's 3 s";
    EXPECT_FALSE(Paused(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
    EXPECT_GE(mpPizza->mfTimeSinceHUDMessage, 0.0f) << "the zoom showed the van's message";
    EXPECT_FLOAT_EQ((mpPizza->GetLastVanPosition() - van->getPosition()).Length(), 0.0f);
    EXPECT_FLOAT_EQ(music->getVolume(), 1.0f);

    // The next van of the level, after a try-again, its message seen (the HUD's queue marks it
    // when it shows it): no zoom.
    HUDMessageManager::mbSeenPizzaVanMessage = true;
    Traffic().RemoveTrafficWithinRadius(Vector3(), 1.0e6f, nullptr);
    FeatureManager::OnStageTryAgain();
    EXPECT_FALSE(mpPizza->getHasZoomed());
    mpPizza->Trigger();
    ASSERT_NE(RunUntilSpawned(*mpPizza), nullptr);
    EXPECT_FALSE(mpPizza->getIsZoomPending()) << "the message was seen";
}

// Outside the timed mode a called pizza van plays its (silent) music but never comes.
TEST_F(PizzaVanAmbulanceTest, OutsideTheTimedModeAPizzaVanNeverComes)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    mpPizza->Trigger();
    EXPECT_NE(mpPizza->getCallInfo().mpCallAudio, nullptr);
    Frames(8 * 32);
    EXPECT_FALSE(mpPizza->getCallInfo().getHasSpawned());
    EXPECT_TRUE(mpPizza->getIsActive()) << "its call stays pending";
}

// The called van's explosion arms the wheel of fortune; during the last hurrah it raises its
// type's explosion score to 1,000,000 instead. Another vehicle's explosion does neither.
TEST_F(PizzaVanAmbulanceTest, TheExplodingPizzaVanSpinsTheWheelOrRaisesItsScoreInTheLastHurrah)
{
    struct Case {
        const char* name;
        bool lastHurrah;
        bool itsOwnId;
        bool wheel;
        bool raised;
    };
    const Case cases[] = {
        {"the van", false, true, true, false},
        {"the van in the last hurrah", true, true, false, true},
        {"another vehicle", false, false, false, false},
        {"another vehicle in the last hurrah", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Traffic().RemoveTrafficWithinRadius(Vector3(), 1.0e6f, nullptr);
        mpPizza->Trigger();
        TrafficVehicle* van = RunUntilSpawned(*mpPizza);
        ASSERT_NE(van, nullptr);
        VehicleType* type = van->getVehicleType();
        const int score = type->miExplosionScore = 500;
        FeatureThresholdManager::setIsReadyToTriggerWheelOfFortune(false);
        LastHurrah::mbInLastHurrah = c.lastHurrah;
        const ObjectId other(van->getId()->miSerial + 1000);
        WorldScreen::OnVehicleExploded(type, c.itsOwnId ? van->getId() : &other, 0, 1, van->getPosition(),
                                       E_BONUS_NONE);
        LastHurrah::mbInLastHurrah = false;
        EXPECT_EQ(FeatureThresholdManager::mbReadyToTriggerWheelOfFortune, c.wheel);
        EXPECT_EQ(type->miExplosionScore, c.raised ? PizzaVanManager::KI_LAST_HURRAH_EXPLOSION_SCORE : score);
        EXPECT_EQ(!HasBubble(van->getId()), c.itsOwnId) << "its bubble goes with it";
    }
}

// A van that leaves the junction sounds its escape sound and fades its music out; both are handed
// back once over. A new call straight after keeps its own music.
TEST_F(PizzaVanAmbulanceTest, AnEscapingPizzaVanSoundsOnceAndItsMusicFadesOut)
{
    mpPizza->Trigger();
    ASSERT_NE(RunUntilSpawned(*mpPizza), nullptr);
    Frames(6 * 32);
    ASSERT_TRUE(RunUntilGone(*mpPizza));
    EXPECT_TRUE(mpPizza->getIsEscaping());
    EXPECT_TRUE(Playing(mpPizza->getEscapeSound(), AudioDictionary::E_AMBULANCE_ZUDAV));
    mpPizza->Escaped();
    EXPECT_EQ(Held(), mHeldBefore + 2) << "the music and one escape sound";
    Frames(8);
    EXPECT_LT(mpPizza->getCallInfo().mpCallAudio->getVolume(), 1.0f) << "fading out";

    mpPizza->Trigger();
    const MixerInstance* music = mpPizza->getCallInfo().mpCallAudio;
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(mpPizza->getIsEscaping()) << "the new call does not fade out";
    EndSound(mpPizza->getEscapeSound());
    Frames(3 * 32);
    EXPECT_EQ(mpPizza->getEscapeSound(), nullptr) << "handed back once over";
    EXPECT_EQ(mpPizza->getCallInfo().mpCallAudio, music);
    EXPECT_TRUE(Playing(music, AudioDictionary::E_PIZZA_VAN_MUSIC));
    EXPECT_EQ(Held(), mHeldBefore + 1);
}

// The timed mode's special-vehicle threshold calls the pizza van, and a later threshold calls no
// second one while the first van is still in the world, even crashed.
TEST_F(PizzaVanAmbulanceTest, TheThresholdCallsNoSecondPizzaVanWhileTheFirstIsInTheWorld)
{
    GetStage().AddSpecialVehicleThreshold(0);
    GetStage().AddSpecialVehicleThreshold(0);
    SpecialVehicleThresholdManager::miThresholdIndex = SpecialVehicleThresholdManager::miVehiclesCrashed = 0;
    SpecialVehicleThresholdManager::OnVehicleCrashed();
    SpecialVehicleThresholdManager::Update();
    ASSERT_EQ(SpecialVehicleThresholdManager::miThresholdIndex, 1);
    TrafficVehicle* van = RunUntilSpawned(*mpPizza);
    ASSERT_NE(van, nullptr) << "the threshold called the built feature";
    const ObjectId first = mpPizza->getCallInfo().mId;
    van->SetState(Vehicle::E_VEHICLE_STATE_CRASHED);
    ASSERT_FALSE(mpPizza->getIsActive());
    SpecialVehicleThresholdManager::Update();
    EXPECT_EQ(SpecialVehicleThresholdManager::miThresholdIndex, 2) << "the threshold is used up";
    EXPECT_EQ(mpPizza->getCallInfo().mId.miSerial, first.miSerial) << "no second call";
    EXPECT_LT(mpPizza->getCallInfo().mfDelay, 0.0f) << "no second van on its way";
    GetStage().maSpecialVehicleThresholds.clear();
}

// The ambulance's music: the intro from the call; the ambulance 4 s later (1.5 s in the timed mode)
// with the traffic around it cleared; its zoom and message; the main music 0.1 s after the message
// once the intro is over; then the siren on the ambulance.
TEST_F(PizzaVanAmbulanceTest, TheAmbulancePlaysItsIntroItsMusicAndThenItsSiren)
{
    struct Case {
        Progression::EGameMode mode;
        float delay;
    };
    for (const Case& c : {Case{Progression::E_GAME_MODE_ARCADE, AmbulanceManager::KF_SPAWN_DELAY},
                          Case{Progression::E_GAME_MODE_ENDLESS, AmbulanceManager::KF_ENDLESS_SPAWN_DELAY}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Progression::SetCurrentGameMode(c.mode);
        HUDMessageManager::mbSeenAmbulanceMessage = false;
        Traffic().RemoveTrafficWithinRadius(Vector3(), 1.0e6f, nullptr);
        FeatureManager::OnStageTryAgain();
        mpAmbulance->Trigger();
        ASSERT_TRUE(mpAmbulance->getIsActive());
        EXPECT_EQ(mpAmbulance->getMusicState(), AmbulanceManager::E_MUSIC_INTRO);
        EXPECT_TRUE(Playing(mpAmbulance->getMusic(), AudioDictionary::E_AMBULANCE_INTRO_MUSIC));
        float spawnedAt = 0.0f;
        TrafficVehicle* ambulance = RunUntilSpawned(*mpAmbulance, &spawnedAt);
        ASSERT_NE(ambulance, nullptr);
        EXPECT_GE(spawnedAt, c.delay - KF_PIZZA_VAN_AMBULANCE_TOLERANCE);
        EXPECT_LT(spawnedAt, c.delay + KF_STEP + KF_PIZZA_VAN_AMBULANCE_TOLERANCE);
        EXPECT_NE(dynamic_cast<TrafficAmbulance*>(ambulance), nullptr);
        for (int i = 0; i < Traffic().getCarCount(); ++i) {
            TrafficVehicle* other = Traffic().GetVehicle(i);
            if (other != ambulance) {
                EXPECT_GT((other->getPosition() - ambulance->getPosition()).Length(),
                          AmbulanceManager::KF_CLEAR_RADIUS);
            }
        }
        // The zoom shows the message, which sets the music's delay.
        Frames(40);
        EXPECT_TRUE(mpAmbulance->getHasZoomed());
        EXPECT_FLOAT_EQ(mpAmbulance->getMusicDelay(), AmbulanceManager::KF_MUSIC_DELAY);
        Frames(4 * 32);
        EXPECT_EQ(mpAmbulance->getMusicState(), AmbulanceManager::E_MUSIC_INTRO) << "the intro plays on";
        EXPECT_EQ(mpAmbulance->getSiren(), nullptr);

        EndSound(mpAmbulance->getMusic());
        Frame();
        EXPECT_EQ(mpAmbulance->getMusicState(), AmbulanceManager::E_MUSIC_WAITING);
        float waited = 0.0f;
        while (mpAmbulance->getMusicState() == AmbulanceManager::E_MUSIC_WAITING && waited < 1.0f) {
            Frame();
            waited += mStepTime.mfSimTimestep;
        }
        EXPECT_GE(waited, AmbulanceManager::KF_MUSIC_DELAY - KF_STEP - KF_PIZZA_VAN_AMBULANCE_TOLERANCE);
        EXPECT_LE(waited, AmbulanceManager::KF_MUSIC_DELAY + KF_STEP + KF_PIZZA_VAN_AMBULANCE_TOLERANCE);
        EXPECT_TRUE(Playing(mpAmbulance->getMusic(), AudioDictionary::E_AMBULANCE_MUSIC));
        EXPECT_EQ(mpAmbulance->getSiren(), nullptr);

        EndSound(mpAmbulance->getMusic());
        Frames(2);
        const MixerInstance* siren = mpAmbulance->getSiren();
        ASSERT_TRUE(Playing(siren, AudioDictionary::E_AMBULANCE_SIREN));
        EXPECT_TRUE(siren->getIsLooped());
        EXPECT_TRUE(siren->getHasObjectId()) << "it follows the ambulance";
        EXPECT_EQ(siren->getProximity(), MixerInstance::E_PROXIMITY_VEHICLES);
    }
}

// An ambulance that crashes during its intro is counted once and sounds its zudav; its intro
// stops and neither its main music nor its siren ever starts.
TEST_F(PizzaVanAmbulanceTest, AnAmbulanceCrashedDuringItsIntroStaysSilent)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    mpAmbulance->Trigger();
    TrafficVehicle* ambulance = RunUntilSpawned(*mpAmbulance);
    ASSERT_NE(ambulance, nullptr);
    Frames(40);
    ASSERT_EQ(mpAmbulance->getMusicState(), AmbulanceManager::E_MUSIC_INTRO);
    ambulance->SetState(Vehicle::E_VEHICLE_STATE_CRASHED);
    Frames(2);
    EXPECT_EQ(Results::miAmbulanceCrashes, 1);
    EXPECT_TRUE(mpAmbulance->getHasCrashed());
    EXPECT_TRUE(Playing(mpAmbulance->getZudavSound(), AudioDictionary::E_AMBULANCE_ZUDAV));
    EXPECT_EQ(mpAmbulance->getMusic(), nullptr) << "the intro stops with the crash";
    Frames(10 * 32);
    EXPECT_EQ(Results::miAmbulanceCrashes, 1) << "counted once";
    EXPECT_EQ(mpAmbulance->getMusicState(), AmbulanceManager::E_MUSIC_WAITING);
    EXPECT_EQ(mpAmbulance->getMusic(), nullptr);
    EXPECT_EQ(mpAmbulance->getSiren(), nullptr);
}

// An ambulance that leaves the junction gives one escape back, is counted and cheered, and its
// siren stops; so is any ambulance of the traffic, called by the feature or not.
TEST_F(PizzaVanAmbulanceTest, AnEscapingAmbulanceGivesOneEscapeBackAndIsCheered)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    Traffic().setNumEscaped(2);
    mpAmbulance->Trigger();
    ASSERT_NE(RunUntilSpawned(*mpAmbulance), nullptr);
    Frames(6 * 32);
    EndSound(mpAmbulance->getMusic());
    Frames(8);
    EndSound(mpAmbulance->getMusic());
    Frames(2);
    ASSERT_NE(mpAmbulance->getSiren(), nullptr);
    ASSERT_TRUE(RunUntilGone(*mpAmbulance));
    EXPECT_EQ(Traffic().getNumEscaped(), 1) << "one escape given back";
    EXPECT_EQ(Results::miAmbulanceEscapes, 1);
    EXPECT_TRUE(Playing(mpAmbulance->getCheer(), AudioDictionary::E_CHEERING));
    EXPECT_EQ(mpAmbulance->getSiren(), nullptr);

    // An ambulance of the traffic that the feature did not call.
    mpAmbulance->Reset();
    SpecialVehicleInfo other;
    ASSERT_TRUE(
        Traffic().CallSpecialVehicle(u"ambulance", u"ambulance", KF_STEP, 30.0f, false, 0.0f, &other));
    const ObjectId& id = other.mId;
    for (int i = 0; i < 60 * 32 && (!other.getHasSpawned() || Traffic().IsValid(&id)); ++i) {
        other.Update(mStepTime);
        if (other.getIsReadyToSpawn())
            other.Spawn();
        Frame();
    }
    ASSERT_TRUE(other.getHasSpawned());
    ASSERT_FALSE(Traffic().IsValid(&id));
    EXPECT_EQ(Traffic().getNumEscaped(), 0);
    EXPECT_EQ(Results::miAmbulanceEscapes, 2);
    EXPECT_TRUE(Playing(mpAmbulance->getCheer(), AudioDictionary::E_CHEERING));
}

// Whatever plays or holds the simulation (a zoom, the music, the siren, the escape sounds), a
// try-again and a restart hand every sound of both features back to the mixer, end their pauses
// and leave fresh records.
TEST_F(PizzaVanAmbulanceTest, TryAgainAndRestartLeaveNoSoundNorPause)
{
    for (const SpecialVehicleTest::ResetCase& c : SpecialVehicleTest::KA_RESET_CASES) {
        SCOPED_TRACE(c.name);
        HUDMessageManager::mbSeenPizzaVanMessage = HUDMessageManager::mbSeenAmbulanceMessage = false;
        Traffic().RemoveTrafficWithinRadius(Vector3(), 1.0e6f, nullptr);
        mpPizza->Trigger();
        mpAmbulance->Trigger();
        for (int i = 0; i < 32 * 8; ++i) {
            Frame();
            if (c.duringZoom ? mpPizza->getHasZoomed() && mpAmbulance->getHasZoomed()
                             : mpAmbulance->getHasZoomed() && !mpAmbulance->getIsZoomPending())
                break;
        }
        if (c.duringZoom) {
            ASSERT_TRUE(Paused(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
        } else {
            // The ambulance's music over, its siren on; the escape sounds too.
            EndSound(mpAmbulance->getMusic());
            Frames(8);
            EndSound(mpAmbulance->getMusic());
            Frames(2);
            ASSERT_NE(mpAmbulance->getSiren(), nullptr);
            mpPizza->Escaped();
            mpAmbulance->Escaped();
            ASSERT_NE(mpPizza->getEscapeSound(), nullptr);
            ASSERT_NE(mpAmbulance->getCheer(), nullptr);
        }
        EXPECT_GT(Held(), mHeldBefore);
        c.reset();
        EXPECT_EQ(Held(), mHeldBefore) << "every instance handed back";
        for (const SpecialVehicleFeature* feature : {static_cast<SpecialVehicleFeature*>(mpPizza),
                                                     static_cast<SpecialVehicleFeature*>(mpAmbulance)}) {
            EXPECT_FALSE(feature->getCallInfo().getIsActive()) << "a fresh record";
            EXPECT_FALSE(feature->getHasZoomed());
            EXPECT_FALSE(feature->getIsZoomPending());
        }
        EXPECT_EQ(mpAmbulance->getMusicState(), AmbulanceManager::E_MUSIC_START);
        EXPECT_FALSE(Paused(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE)) << "no pause left";
        Frames(4);
        EXPECT_FALSE(Paused(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE)) << "nor one coming back";
    }
}

} // namespace
