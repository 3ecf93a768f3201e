// The gold car and sports car features on the generated junction: a trigger by key calls the car
// at once and never zooms (a message only in the timed mode); the level's counters for their
// types' zudavs and explosions; the gold jingle, its ducking of the game and its fade under the
// ambulance's or pizza van's music; the sports car's voice-over for a zudav the player caused; a
// car that leaves; and a try-again or restart leaving nothing paused or held.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AudioTestScope.h"
#include "TestSupport/TempDir.h"
#include "TrafficScene.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/FeatureThresholdManager.h"
#include "ZarvoLibFeatures/GoldCarManager.h"
#include "ZarvoLibFeatures/SportsCarManager.h"
#include "ZarvoLibHUD/ArcadeMeter.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibWorld/SimSpeedManager.h"

namespace {

using namespace TrafficTest;

constexpr float KF_GOLD_AND_SPORTS_CAR_TOLERANCE = 1e-4f;

// Stands in for the ambulance or pizza van feature: its music is on while it is active.
class MusicFeature : public Feature {
public:
    bool getIsActive() const override { return mbOn; }
    bool getIsDuckingNeeded() const override { return false; }
    bool mbOn = false;
};

// The junction without scheduled traffic, the two cars' types, both features prepared, and the
// gold jingles loaded (on the fake platform, so a jingle plays until the test ends it).
class SpecialCarTest : public ::testing::Test, public TrafficJunction {
protected:
    void SetUp() override
    {
        SimSpeedManager::Reset();
        Results::InitializeLevel();
        HUDOverlay::ClearHUDMessages();
        VoiceOverQueue::Reset();
        std::string error;
        testing::internal::CaptureStderr();
        const bool opened = OpenStage(mFolder.Path(), Roads, &error);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(opened) << error;
        // After the junction's set-up, which starts every scene in the classic mode.
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
        FeatureManager::Construct();
        FeatureManager::Prepare();
        FeatureManager::Reset();
        for (AudioDictionary::EAudio jingle :
             {AudioDictionary::E_GOLD_CAR_ZUDAV, AudioDictionary::E_GOLD_CAR_EXPLODE})
            AudioTest::AudioTestScope::Load(jingle);
        mpGold = FeatureManager::mGoldCarManager;
        mpSports = FeatureManager::mSportsCarManager;
        ASSERT_NE(mpGold, nullptr);
        ASSERT_NE(mpSports, nullptr);
        mpGold->LoadLevel();
        mpSports->LoadLevel();
    }

    void TearDown() override
    {
        for (auto& [key, feature] : maSwapped)
            FeatureManager::maFeatures[key] = feature;
        FlowManager::mbInGame = false;
        FeatureManager::UnloadStage();
        VoiceOverQueue::Reset();
        CloseStage();
        HUDOverlay::ClearHUDMessages();
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_NONE);
        SimSpeedManager::Reset();
        SetStepTime(StepTime::AtFullSpeed(KF_STEP));
        AudioMixer::UpdateRemoveOldInstances();
        for (AudioDictionary::EAudio jingle :
             {AudioDictionary::E_GOLD_CAR_ZUDAV, AudioDictionary::E_GOLD_CAR_EXPLODE}) {
            AudioDictionary::AudioData& row = AudioDictionary::maAudioData[jingle];
            delete row.mpSoundEffect;
            row.mpSoundEffect = nullptr;
        }
    }

    // A wave with no vehicle types: no scheduled traffic, so the called cars have the roads to
    // themselves.
    static void Roads(Stage& stage)
    {
        stage.StartWave();
        stage.AddRoadData(u"east", 2.0, 2.0, 2);
        for (const char16_t* name : {u"car_classic", u"car_sports"}) {
            TypeSettings settings;
            settings.mpName = name;
            VehicleTypes::maTypes.push_back(MakeType(settings));
        }
    }

    // One frame as the world screen runs it: the simulated step follows the simulation's speed
    // (0 while paused), then the world and the two features.
    void Frame()
    {
        SetStepTime(StepTime{KF_STEP * SimSpeedManager::GetSimulationSpeed(), KF_STEP});
        WorldStep();
        mpGold->Update(mStepTime);
        mpSports->Update(mStepTime);
    }
    // Frames until the simulated time has moved on by the seconds.
    void Simulate(float seconds)
    {
        for (float t = 0.0f; t < seconds - KF_GOLD_AND_SPORTS_CAR_TOLERANCE; t += mStepTime.mfSimTimestep)
            Frame();
    }

    static bool Paused(SimSpeedManager::ESimSpeedReason reason)
    {
        auto found = SimSpeedManager::maSimSpeedRequests.find(reason);
        return found != SimSpeedManager::maSimSpeedRequests.end() && found->second == 0.0f;
    }
    // Gold jingles the mixer has handed out and not taken back (the traffic's horns and skids
    // come and go meanwhile).
    static int HeldJingles()
    {
        const AudioMixer::RemoveList& removed = AudioMixer::maRemoveList;
        int held = 0;
        for (MixerInstance* instance : AudioTest::LiveInstances()) {
            const AudioDictionary::EAudio id = instance->getAudio();
            if (id == AudioDictionary::E_GOLD_CAR_ZUDAV || id == AudioDictionary::E_GOLD_CAR_EXPLODE)
                held += std::find(removed.maItems, removed.maItems + removed.miCount, instance) ==
                                removed.maItems + removed.miCount
                            ? 1
                            : 0;
        }
        return held;
    }

    // The feature filed under the key, as a special-vehicle feature.
    static SpecialVehicleFeature* Filed(const char16_t* key)
    {
        return dynamic_cast<SpecialVehicleFeature*>(FeatureManager::GetFeature(key));
    }
    // A stand-in feature filed under the key until the test ends.
    MusicFeature& FileMusic(const char16_t* key)
    {
        maSwapped.emplace_back(key, FeatureManager::maFeatures[key]);
        FeatureManager::maFeatures[key] = &maMusic[maSwapped.size() - 1];
        return maMusic[maSwapped.size() - 1];
    }

    // Triggers the key's feature and runs frames until its car is on the road (at most 6 s).
    TrafficVehicle* CallAndSpawn(const char16_t* key)
    {
        FeatureManager::TriggerFeature(key);
        SpecialVehicleFeature* feature = Filed(key);
        for (int i = 0; i < 180 && !feature->getCallInfo().getHasSpawned(); ++i)
            Frame();
        return Traffic().FindVehicle(&feature->getCallInfo().mId);
    }

    // Ends the sound of the instance on the platform, seen from the next sound frame.
    static void EndSound(const MixerInstance* instance)
    {
        AudioTest::AudioTestScope::Slot(instance).meState =
            Microsoft::Xna::Framework::Audio::SoundState::Stopped;
        ++Microsoft::Xna::Framework::Audio::SoundEffectInstance::Frame;
    }

    TestSupport::FakeSoundHooks mSoundHooks{64};
    TestSupport::TempDir mFolder{"special_cars"};
    GoldCarManager* mpGold = nullptr;
    SportsCarManager* mpSports = nullptr;
    vystl::vector<std::pair<vystl::wstring, Feature*>> maSwapped;
    MusicFeature maMusic[2];
};

struct CallCase {
    const char* mpName;
    const char16_t* mpKey;
    const char16_t* mpType;
    Progression::EGameMode meMode;
};

class SpecialCarCallTest : public SpecialCarTest, public ::testing::WithParamInterface<CallCase> { };

std::string CallCaseName(const ::testing::TestParamInfo<CallCase>& info)
{
    return info.param.mpName;
}

// A trigger by key runs the built feature: its car comes at once (after the timed mode's message,
// which pauses the simulation, or at the very next frame without one), on the road as the
// feature's type, and no zoom ever holds the simulation. The feature is active while its car
// drives.
TEST_P(SpecialCarCallTest, ATriggerByKeyCallsTheCarAtOnceWithoutAZoom)
{
    const CallCase& c = GetParam();
    Progression::SetCurrentGameMode(c.meMode);
    SpecialVehicleFeature* feature = Filed(c.mpKey);
    ASSERT_NE(feature, nullptr);
    const bool endless = c.meMode == Progression::E_GAME_MODE_ENDLESS;

    const int queued = HUDOverlay::mHUDMessageManager.getNumQueued();
    FeatureManager::TriggerFeature(c.mpKey);
    EXPECT_EQ(feature->mfTimeSinceHUDMessage >= 0.0f, endless) << "a message only in the timed mode";
    EXPECT_EQ(HUDOverlay::mHUDMessageManager.getNumQueued() - queued, endless ? 1 : 0);
    EXPECT_EQ(Paused(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE), endless);

    int frames = 0;
    for (; frames < 180 && !feature->getCallInfo().getHasSpawned(); ++frames) {
        if (!endless) {
            EXPECT_TRUE(feature->getIsActive() || frames == 0);
        }
        Frame();
    }
    ASSERT_TRUE(feature->getCallInfo().getHasSpawned());
    if (!endless) {
        EXPECT_EQ(frames, 1) << "no spawn delay";
    }
    EXPECT_FALSE(Paused(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE)) << "the message's pause is over";
    TrafficVehicle* car = Traffic().FindVehicle(&feature->getCallInfo().mId);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->getVehicleType(), VehicleTypes::FindExactVehicle(c.mpType));
    EXPECT_TRUE(feature->getIsActive());
    EXPECT_TRUE(FeatureManager::IsFeatureActive(c.mpKey));

    for (int i = 0; i < 32 * 5; ++i) {
        Frame();
        ASSERT_FALSE(feature->getIsZoomPending());
        ASSERT_FALSE(Paused(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
        ASSERT_FALSE(Paused(SimSpeedManager::E_SIM_SPEED_BANK_VAN_ZOOM));
    }
    EXPECT_FALSE(feature->getHasZoomed());
    EXPECT_FALSE(feature->getShowingFeatureMessage());
}

INSTANTIATE_TEST_SUITE_P(
    Cars, SpecialCarCallTest,
    ::testing::Values(
        CallCase{"gold_arcade", u"gold_car", u"car_classic", Progression::E_GAME_MODE_ARCADE},
        CallCase{"gold_timed", u"gold_car", u"car_classic", Progression::E_GAME_MODE_ENDLESS},
        CallCase{"sports_arcade", u"sports_car", u"car_sports", Progression::E_GAME_MODE_ARCADE},
        CallCase{"sports_timed", u"sports_car", u"car_sports", Progression::E_GAME_MODE_ENDLESS}),
    CallCaseName);

// An arcade stage's feature threshold naming the car's key calls the car once the meter has
// shown the threshold reached: the feature manager's frame runs the built feature.
TEST_F(SpecialCarTest, AStageThresholdNamingTheKeyCallsTheCar)
{
    for (const char16_t* key : {u"gold_car", u"sports_car"}) {
        SCOPED_TRACE(std::string(key, key + std::char_traits<char16_t>::length(key)));
        Traffic().RemoveTrafficWithinRadius(Vector3(), 1.0e6f, nullptr);
        GetStage().maThresholds.clear();
        GetStage().AddThreshold(1, key);
        GetStage().AddThreshold(5, u"tornado");
        HUDOverlay::mArcadeMeter.Show();
        FeatureManager::LoadStage();
        FeatureThresholdManager::LoadStage();
        FeatureThresholdManager::IncrementCount();
        SpecialVehicleFeature* feature = Filed(key);
        for (int i = 0; i < 32 * 5 && !feature->getCallInfo().getHasSpawned(); ++i) {
            SetStepTime(StepTime{KF_STEP * SimSpeedManager::GetSimulationSpeed(), KF_STEP});
            WorldStep();
            FeatureManager::Update(mStepTime);
        }
        TrafficVehicle* car = Traffic().FindVehicle(&feature->getCallInfo().mId);
        ASSERT_NE(car, nullptr) << "called by the threshold";
        EXPECT_EQ(car->getVehicleType(), key == std::u16string_view(u"gold_car")
                                             ? GoldCarManager::GetGoldCarType()
                                             : SportsCarManager::GetSportsCarType());
        EXPECT_EQ(FeatureThresholdManager::mFeatureToTrigger, u"tornado") << "the next threshold is current";
        FeatureThresholdManager::UnloadStage();
        FeatureManager::UnloadStage();
        HUDOverlay::mArcadeMeter.Hide();
        HUDOverlay::mArcadeMeter.miThresholdState = ArcadeMeter::E_COUNTING;
        WorldScreen::mHUDOverlay.ResetWorldReports();
    }
}

// Wrecked in the world, any car of the two types counts once per zudav and once per explosion,
// called or not, and a gold car's zudav and then its explosion play two jingles in turn, the
// second replacing the first; any other type changes nothing.
TEST_F(SpecialCarTest, EachZudavAndExplosionOfTheTypesCountsAndTheGoldOnesPlayTheJingle)
{
    struct Case {
        const char16_t* mpType;
        int goldCrashed, goldExploded, sportsCrashed, sportsExploded;
        bool jingle;
    };
    const Case cases[] = {
        {u"car_classic", 1, 1, 0, 0, true},
        {u"car_sports", 0, 0, 1, 1, false},
        {u"car_a", 0, 0, 0, 0, false},
    };
    float x = -40.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mpType, c.mpType + std::char_traits<char16_t>::length(c.mpType)));
        const int goldCrashed = Results::miGoldCarsCrashed, goldExploded = Results::miGoldCarsExploded;
        const int sportsCrashed = Results::miSportsCarsCrashed,
                  sportsExploded = Results::miSportsCarsExploded;
        TrafficVehicle* car = AddTraffic(VehicleTypes::FindExactVehicle(c.mpType), Vector3(x, 40.0f, 0.0f));
        x += 20.0f;
        const MixerInstance* jingleBefore = mpGold->getJingle();

        car->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, 10, car->getPosition(), 0, 1.0f, nullptr,
                           false, false, Vector2());
        ASSERT_TRUE(car->getIsCrashing());
        EXPECT_EQ(Results::miGoldCarsCrashed - goldCrashed, c.goldCrashed);
        EXPECT_EQ(Results::miSportsCarsCrashed - sportsCrashed, c.sportsCrashed);
        const MixerInstance* zudavJingle = mpGold->getJingle();
        if (c.jingle) {
            ASSERT_NE(zudavJingle, nullptr);
            EXPECT_EQ(zudavJingle->getAudio(), AudioDictionary::E_GOLD_CAR_ZUDAV);
            EXPECT_NE(zudavJingle->getState(), MixerInstance::E_STATE_STOPPED);
        } else {
            EXPECT_EQ(zudavJingle, jingleBefore);
        }

        car->Explode();
        EXPECT_EQ(Results::miGoldCarsCrashed - goldCrashed, c.goldCrashed) << "counted once";
        EXPECT_EQ(Results::miGoldCarsExploded - goldExploded, c.goldExploded);
        EXPECT_EQ(Results::miSportsCarsCrashed - sportsCrashed, c.sportsCrashed);
        EXPECT_EQ(Results::miSportsCarsExploded - sportsExploded, c.sportsExploded);
        if (c.jingle) {
            ASSERT_NE(mpGold->getJingle(), nullptr);
            EXPECT_EQ(mpGold->getJingle()->getAudio(), AudioDictionary::E_GOLD_CAR_EXPLODE);
            EXPECT_EQ(HeldJingles(), 1) << "the first jingle was handed back for the second";
        } else {
            EXPECT_EQ(mpGold->getJingle(), zudavJingle);
        }
    }
}

// Without the ambulance's or the pizza van's music the jingle never fades and the game stays
// ducked (under the gold car's row) until it stops. With that music on, it fades once it has
// played 0.6 s after a zudav (to silence) or 1.9 s after an explosion (to 32 %), and the ducking
// ends as it starts to fade.
TEST_F(SpecialCarTest, TheJingleDucksTheGameAndFadesOnlyUnderOtherMusic)
{
    FlowManager::mbInGame = true;
    MusicFeature& ambulance = FileMusic(u"ambulance");
    MusicFeature& pizza = FileMusic(u"pizza_van");
    const FeatureDefinition* goldRow = FeatureManager::GetFeatureDefinition(u"gold_car");
    VehicleType* gold = GoldCarManager::GetGoldCarType();
    struct Case {
        const char* mpName;
        bool explosion;
        MusicFeature* mpMusic;
        float fadeAfter;
        float floor;
    };
    const Case cases[] = {
        {"zudav, no music", false, nullptr, -1.0f, 0.0f},
        {"explosion, no music", true, nullptr, -1.0f, 0.0f},
        {"zudav, ambulance", false, &ambulance, 0.6f, 0.0f},
        {"explosion, ambulance", true, &ambulance, 1.9f, 0.32f},
        {"zudav, pizza van", false, &pizza, 0.6f, 0.0f},
        {"explosion, pizza van", true, &pizza, 1.9f, 0.32f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mpName);
        ambulance.mbOn = pizza.mbOn = false;
        if (c.mpMusic != nullptr)
            c.mpMusic->mbOn = true;
        if (c.explosion)
            mpGold->OnVehicleExploded(gold);
        else
            mpGold->OnVehicleCrashed(gold);
        const MixerInstance* jingle = mpGold->getJingle();
        ASSERT_NE(jingle, nullptr);
        EXPECT_TRUE(mpGold->getIsDuckingNeeded());
        EXPECT_EQ(FeatureManager::TryGetFeatureNeedingDuckingDefinition(), goldRow);
        if (c.fadeAfter < 0.0f) {
            Simulate(3.0f);
            EXPECT_FALSE(mpGold->getIsJingleFaded());
            EXPECT_NEAR(jingle->getVolume(), 1.0f, KF_GOLD_AND_SPORTS_CAR_TOLERANCE);
            EXPECT_TRUE(mpGold->getIsDuckingNeeded()) << "ducked while it plays";
            EndSound(jingle);
            Frame();
            EXPECT_FALSE(mpGold->getIsDuckingNeeded()) << "the jingle stopped";
            EXPECT_EQ(FeatureManager::TryGetFeatureNeedingDuckingDefinition(), nullptr);
            EXPECT_FLOAT_EQ(mpGold->getJingleTime(), 0.0f);
            continue;
        }
        Simulate(c.fadeAfter - 2.0f * KF_STEP);
        EXPECT_FALSE(mpGold->getIsJingleFaded()) << "not before its time";
        EXPECT_TRUE(mpGold->getIsDuckingNeeded());
        Simulate(3.0f * KF_STEP);
        EXPECT_TRUE(mpGold->getIsJingleFaded());
        EXPECT_FALSE(mpGold->getIsDuckingNeeded());
        Simulate(GoldCarManager::KF_JINGLE_FADE_TIME + KF_STEP);
        EXPECT_NEAR(jingle->getVolume(), c.floor, KF_GOLD_AND_SPORTS_CAR_TOLERANCE);
        // The music ending brings nothing back: the fade is latched until the next gold car.
        c.mpMusic->mbOn = false;
        Simulate(0.5f);
        EXPECT_NEAR(jingle->getVolume(), c.floor, KF_GOLD_AND_SPORTS_CAR_TOLERANCE);
        EXPECT_TRUE(mpGold->getIsJingleFaded());
    }
}

// A sports car's zudav queues one of its four lines (default priority) only when the player
// caused it: hit by the player's vehicle or by the player's smashbreaker. Every zudav counts.
TEST_F(SpecialCarTest, ASportsCarZudavQueuesALineOnlyWhenThePlayerCausedIt)
{
    VehicleType* sports = SportsCarManager::GetSportsCarType();
    TestPlayerVehicle* player = AddPlayer(TypeA(), Vector3(-80.0f, -80.0f, 0.0f));
    TrafficVehicle* bystander = AddTraffic(TypeA(), Vector3(80.0f, -80.0f, 0.0f));
    struct Case {
        const char* mpName;
        Vehicle::EImpactReason reason;
        bool byPlayer;
        Object* mpOther;
        bool line;
    };
    const Case cases[] = {
        {"into the traffic", Vehicle::E_IMPACT_REASON_COLLISION, false, bystander, false},
        {"on its own", Vehicle::E_IMPACT_REASON_COLLISION, false, nullptr, false},
        {"another's smashbreaker", Vehicle::E_IMPACT_REASON_SMASHBREAKER, false, bystander, false},
        {"the player's vehicle", Vehicle::E_IMPACT_REASON_COLLISION, true, player, true},
        {"the player's smashbreaker", Vehicle::E_IMPACT_REASON_SMASHBREAKER, true, nullptr, true},
    };
    float x = -40.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mpName);
        VoiceOverQueue::ClearRequested();
        const int crashed = Results::miSportsCarsCrashed;
        TrafficVehicle* car = AddTraffic(sports, Vector3(x, 40.0f, 0.0f));
        x += 20.0f;
        car->ImpactVehicle(c.reason, 10, car->getPosition(), 0, 1.0f, c.mpOther, c.byPlayer, false,
                           Vector2());
        ASSERT_TRUE(car->getIsCrashing());
        EXPECT_EQ(Results::miSportsCarsCrashed - crashed, 1);
        const vystl::vector<VoiceOverRequest>& requested = VoiceOverQueue::getRequested();
        ASSERT_EQ(requested.size(), c.line ? 1u : 0u);
        if (!c.line)
            continue;
        EXPECT_EQ(requested[0].mRange.getFirst(), AudioDictionary::E_VO_SPORTS_CAR_CRASHED_1);
        EXPECT_EQ(requested[0].mRange.getLast(), AudioDictionary::E_VO_SPORTS_CAR_CRASHED_4);
        EXPECT_EQ(requested[0].miPriority, VoiceOverRequest::KI_DEFAULT_PRIORITY);
    }
}

// A called car that drives out of the junction unharmed leaves its feature idle: nothing counted,
// no sound held, no fade of an escape (only the bank van, pizza van and ambulance hear of theirs).
TEST_F(SpecialCarTest, ACarThatLeavesTheJunctionLeavesItsFeatureIdle)
{
    for (const char16_t* key : {u"gold_car", u"sports_car"}) {
        SCOPED_TRACE(std::string(key, key + std::char_traits<char16_t>::length(key)));
        Traffic().RemoveTrafficWithinRadius(Vector3(), 1.0e6f, nullptr);
        SpecialVehicleFeature* feature = Filed(key);
        ASSERT_NE(CallAndSpawn(key), nullptr);
        int frames = 0;
        for (; frames < 30 * 60 && feature->getCallInfo().getIsValid(); ++frames)
            Frame();
        ASSERT_FALSE(feature->getCallInfo().getIsValid()) << "the car left within a minute";
        EXPECT_TRUE(feature->getCallInfo().getIsCrashedOrEscaped());
        EXPECT_FALSE(feature->getIsActive());
        EXPECT_FALSE(FeatureManager::IsFeatureActive(key));
        EXPECT_FALSE(feature->getIsEscaping());
        EXPECT_EQ(Results::miGoldCarsCrashed + Results::miGoldCarsExploded + Results::miSportsCarsCrashed +
                      Results::miSportsCarsExploded,
                  0);
        EXPECT_EQ(HeldJingles(), 0);
        EXPECT_EQ(feature->getCallInfo().mpCallAudio, nullptr);
        EXPECT_EQ(feature->getCallInfo().mpZudavAudio, nullptr);
    }
}

// Whether a car is on its way behind the timed mode's message or a gold jingle plays, a
// try-again and a restart hand every sound back, end the message's pause and
// leave a fresh record, with the feature idle.
TEST_F(SpecialCarTest, TryAgainAndRestartLeaveNothingPausedOrHeld)
{
    struct Case {
        const char* mpName;
        const char16_t* mpKey;
        bool duringMessage;
        void (*reset)();
    };
    const Case cases[] = {
        {"gold, try again during the message", u"gold_car", true, [] { FeatureManager::OnStageTryAgain(); }},
        {"sports, restart during the message", u"sports_car", true, [] { FeatureManager::RestartLevel(); }},
        {"gold, restart, jingle playing", u"gold_car", false, [] { FeatureManager::RestartLevel(); }},
        {"gold, try again, jingle playing", u"gold_car", false, [] { FeatureManager::OnStageTryAgain(); }},
        {"sports, try again, car on the road", u"sports_car", false,
         [] { FeatureManager::OnStageTryAgain(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mpName);
        Traffic().RemoveTrafficWithinRadius(Vector3(), 1.0e6f, nullptr);
        SpecialVehicleFeature* feature = Filed(c.mpKey);
        if (c.duringMessage) {
            Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ENDLESS);
            FeatureManager::TriggerFeature(c.mpKey);
            Frame();
            ASSERT_TRUE(Paused(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
            ASSERT_FALSE(feature->getCallInfo().getHasSpawned()) << "held back by the message";
        } else {
            Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
            TrafficVehicle* car = CallAndSpawn(c.mpKey);
            ASSERT_NE(car, nullptr);
            if (c.mpKey == std::u16string_view(u"gold_car")) {
                car->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, 10, car->getPosition(), 0, 1.0f,
                                   nullptr, false, false, Vector2());
                ASSERT_NE(mpGold->getJingle(), nullptr);
                EXPECT_EQ(HeldJingles(), 1);
            }
        }
        c.reset();
        EXPECT_EQ(HeldJingles(), 0) << "every jingle handed back";
        EXPECT_EQ(feature->getCallInfo().mpCallAudio, nullptr);
        EXPECT_EQ(feature->getCallInfo().mpZudavAudio, nullptr);
        EXPECT_EQ(mpGold->getJingle(), nullptr);
        EXPECT_FALSE(mpGold->getIsDuckingNeeded());
        EXPECT_FALSE(feature->getCallInfo().getIsActive()) << "a fresh record";
        EXPECT_FALSE(feature->getIsActive());
        EXPECT_FALSE(Paused(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
        EXPECT_EQ(SimSpeedManager::GetSimulationSpeed(), 1.0f);
        // Nothing left to come.
        for (int i = 0; i < 32 * 4; ++i)
            Frame();
        EXPECT_FALSE(feature->getCallInfo().getHasSpawned());
        EXPECT_FALSE(feature->getIsActive());
    }
}

} // namespace
