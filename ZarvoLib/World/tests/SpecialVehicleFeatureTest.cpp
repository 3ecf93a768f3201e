// The bank van feature on the generated junction: its call, spawn and single zoom with the
// simulation paused for its reason, its explosion throwing money bags onto the stage's free
// placements, the bags' worth by their age, and the call's sounds across a try-again and a restart.
#include <gtest/gtest.h>

#include "AudioTestScope.h"
#include "TestSupport/TempDir.h"
#include "SpecialVehicleFeatureScene.h"
#include "TrafficScene.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/MoneyBag.h"
#include "ZarvoLibFeatures/SpecialVehicleFeatures.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibTypes/PropTypes.h"
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"
#include "ZarvoLibWorld/SimSpeedManager.h"

namespace {

using namespace TrafficTest;

constexpr float KF_SPECIAL_VEHICLE_FEATURE_TOLERANCE = 1e-4f;

// The junction opened in the arcade mode with an empty wave of traffic, a "truck_bank" type, the
// bank van feature, and the prop manager holding the stage (so that money bags have a list to live
// in).
class BankVanTest : public ::testing::Test, public TrafficJunction {
protected:
    void SetUp() override
    {
        SimSpeedManager::Reset();
        Results::InitializeLevel();
        HUDMessageManager::ResetStatics();
        HUDOverlay::ClearHUDMessages();
        std::string error;
        testing::internal::CaptureStderr();
        const bool opened = OpenStage(mFolder.Path(), OneWave, &error, Progression::E_GAME_MODE_ARCADE);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(opened) << error;
        ASSERT_EQ(GetStage().maMoneyBagPositions.size(), 3u) << "the junction's three placements";
        PropType bagType;
        bagType.SetName(u"money_bag", u"_000");
        bagType.SetHealth(1, 0, 0);
        bagType.SetSmashable(true);
        for (auto [x, y] : {std::pair{-8, -8}, {8, -8}, {8, 8}, {-8, 8}})
            bagType.AddCollisionPoint(x, y);
        PropTypes::maTypes[bagType.mName] = bagType;
        WorldScreen::mPropManager.LoadLevel();
        for (int i = 0; i < 10 && !WorldScreen::mPropManager.LoadStage(false); ++i) { }
        WorldScreen::mMoneyBagManager.LoadStage();
        FeatureManager::Construct();
        FeatureManager::Prepare();
        FeatureManager::Reset();
        AudioTest::AudioTestScope::Load(AudioDictionary::E_BANK_VAN_MUSIC);
        mpBank = FeatureManager::mBankVanManager;
        ASSERT_NE(mpBank, nullptr);
        mpBank->LoadLevel();
        ASSERT_EQ(Progression::getCurrentGameMode(), Progression::E_GAME_MODE_ARCADE)
            << "the bank van is an arcade feature";
    }

    void TearDown() override
    {
        EXPECT_EQ(Progression::getCurrentGameMode(), Progression::E_GAME_MODE_ARCADE)
            << "the test ran in the arcade mode to its end";
        FeatureManager::UnloadStage();
        WorldScreen::mMoneyBagManager.UnloadStage();
        WorldScreen::mPropManager.UnloadStage(false);
        WorldScreen::mPropManager.UnloadLevel();
        PropTypes::maTypes.erase(u"money_bag_000");
        CloseStage();
        HUDOverlay::ClearHUDMessages();
        HUDMessageManager::ResetStatics();
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_NONE);
        SimSpeedManager::Reset();
        SetStepTime(StepTime::AtFullSpeed(KF_STEP));
        AudioMixer::UpdateRemoveOldInstances();
        AudioDictionary::AudioData& music = AudioDictionary::maAudioData[AudioDictionary::E_BANK_VAN_MUSIC];
        delete music.mpSoundEffect;
        music.mpSoundEffect = nullptr;
    }

    // In the arcade mode the waves come round again and again and would queue on the van's road:
    // the wave brings no car, so the van drives in alone.
    static void OneWave(Stage& stage) { SpecialVehicleTest::OneWaveWith(stage, {u"truck_bank"}, 0); }

    // One frame as the world screen runs it: the simulated step follows the simulation's speed
    // (0 while paused), then the world, the feature and the props.
    void Frame()
    {
        SetStepTime(StepTime{KF_STEP * SimSpeedManager::GetSimulationSpeed(), KF_STEP});
        WorldStep();
        mpBank->Update(mStepTime);
        WorldScreen::mPropManager.Update(mStepTime);
        WorldScreen::mMoneyBagManager.Update();
    }

    static bool Paused(SimSpeedManager::ESimSpeedReason reason)
    {
        auto found = SimSpeedManager::maSimSpeedRequests.find(reason);
        return found != SimSpeedManager::maSimSpeedRequests.end() && found->second == 0.0f;
    }
    // Sound instances the mixer hands out and has not taken back.
    static int Held() { return AudioMixer::maInstances.getCount() - AudioMixer::maRemoveList.miCount; }

    // Triggers the van and runs frames until it is on the road (at most 3 s).
    TrafficVehicle* CallAndSpawn()
    {
        mpBank->Trigger();
        EXPECT_TRUE(mpBank->getIsActive()) << "a lane was found";
        for (int i = 0; i < 200 && !mpBank->getCallInfo().getHasSpawned(); ++i)
            Frame();
        return Traffic().FindVehicle(&mpBank->getCallInfo().mId);
    }

    // The van's music is a loaded sound (on the fake platform), so it plays until it is stopped.
    // Only its row is loaded: the sounds the HUD keeps across tests hold no platform sound.
    TestSupport::FakeSoundHooks mSoundHooks{64};
    TestSupport::TempDir mFolder{"bank_van"};
    BankVanManager* mpBank = nullptr;
};

// The van comes 1.5 s after its call, once; 1 s later the camera zooms onto it with the simulation
// paused for the bank van's reason and its message shown; the zoom ends 4 s after the spawn. A
// second van in the same level comes without a zoom, its music 0.1 s after its spawn.
TEST_F(BankVanTest, TheVanSpawnsOnceAfterItsDelayAndZoomsOncePerLevel)
{
    mpBank->Trigger();
    ASSERT_TRUE(mpBank->getIsActive()) << "a lane was found";
    float simulated = 0.0f;
    float spawnedAt = -1.0f;
    int spawns = 0;
    float pauseStart = -1.0f;
    int pausedFrames = 0;
    for (int i = 0; i < 32 * 8; ++i) {
        const bool wasSpawned = mpBank->getCallInfo().getHasSpawned();
        Frame();
        simulated += mStepTime.mfSimTimestep;
        if (!wasSpawned && mpBank->getCallInfo().getHasSpawned()) {
            ++spawns;
            spawnedAt = simulated;
        }
        if (Paused(SimSpeedManager::E_SIM_SPEED_BANK_VAN_ZOOM)) {
            if (pauseStart < 0.0f)
                pauseStart = simulated;
            ++pausedFrames;
        }
    }
    EXPECT_EQ(spawns, 1);
    EXPECT_GE(spawnedAt, 1.5f - KF_SPECIAL_VEHICLE_FEATURE_TOLERANCE);
    EXPECT_LT(spawnedAt, 1.5f + KF_STEP + KF_SPECIAL_VEHICLE_FEATURE_TOLERANCE);
    TrafficVehicle* van = Traffic().FindVehicle(&mpBank->getCallInfo().mId);
    ASSERT_NE(van, nullptr);
    EXPECT_NE(dynamic_cast<TrafficBankVan*>(van), nullptr);
    EXPECT_EQ(van->getVehicleType(), BankVanManager::GetBankVanType());
    EXPECT_TRUE(mpBank->getHasZoomed());
    EXPECT_FALSE(mpBank->getIsZoomPending()) << "the zoom is over";
    // The zoom starts after more than 1 s of simulated time from the spawn; the simulation stands
    // still while it plays, until 4 s (the last 3 in game time) after the spawn.
    EXPECT_GT(pauseStart - spawnedAt, 1.0f - KF_SPECIAL_VEHICLE_FEATURE_TOLERANCE);
    EXPECT_LT(pauseStart - spawnedAt, 1.0f + 2.0f * KF_STEP + KF_SPECIAL_VEHICLE_FEATURE_TOLERANCE);
    EXPECT_NEAR(static_cast<float>(pausedFrames) * KF_STEP, 3.0f, 2.0f * KF_STEP);
    EXPECT_FALSE(Paused(SimSpeedManager::E_SIM_SPEED_BANK_VAN_ZOOM));
    EXPECT_GE(mpBank->mfTimeSinceHUDMessage, 0.0f) << "the zoom showed the van's message";
    EXPECT_NE(mpBank->getCallInfo().mpCallAudio, nullptr) << "its music plays";

    // The second van of the level.
    ASSERT_NE(CallAndSpawn(), nullptr);
    EXPECT_FALSE(mpBank->getIsZoomPending()) << "one zoom per level";
    EXPECT_FLOAT_EQ(mpBank->getMusicDelay(), BankVanManager::KF_MUSIC_DELAY);
    for (int i = 0; i < 40; ++i) {
        Frame();
        EXPECT_FALSE(Paused(SimSpeedManager::E_SIM_SPEED_BANK_VAN_ZOOM));
    }
    EXPECT_LT(mpBank->mfTimeSinceHUDMessage, 0.0f) << "no message since its trigger";
    EXPECT_NE(mpBank->getCallInfo().mpCallAudio, nullptr);
}

// Exploding, the called van throws three bags onto the three free placements, each then worth
// 3,000,000, 2,000,000 or 1,000,000 by its size when collected; another vehicle's explosion throws
// none, and a bag asked for with every placement taken is not made.
TEST_F(BankVanTest, TheExplodingVanThrowsBagsWorthLessAsTheyAge)
{
    TrafficVehicle* van = CallAndSpawn();
    ASSERT_NE(van, nullptr);
    ObjectId other(van->getId()->miSerial + 1000);
    WorldScreen::OnVehicleExploded(van->getVehicleType(), &other, 0, 1, van->getPosition(), E_BONUS_NONE);
    EXPECT_TRUE(WorldScreen::mMoneyBagManager.getMoneyBags().empty()) << "not the called van";

    WorldScreen::OnVehicleExploded(van->getVehicleType(), van->getId(), 0, 1, van->getPosition(),
                                   E_BONUS_NONE);
    const vystl::vector<MoneyBag*> bags = WorldScreen::mMoneyBagManager.getMoneyBags();
    ASSERT_EQ(bags.size(), 3u);
    EXPECT_NE(bags[0]->getPlacement(), bags[1]->getPlacement());
    EXPECT_NE(bags[1]->getPlacement(), bags[2]->getPlacement());
    EXPECT_NE(bags[0]->getPlacement(), bags[2]->getPlacement());
    for (const MoneyBagPosition* placement : WorldScreen::mMoneyBagManager.getPositions())
        EXPECT_TRUE(placement->mbOccupied);
    WorldScreen::mMoneyBagManager.CreateNewMoneyBag(EMoneyBagType::E_MONEY_BAG_BANK_VAN, van->getId());
    EXPECT_EQ(WorldScreen::mMoneyBagManager.getMoneyBags().size(), 3u) << "no placement is free";

    struct Case {
        float age;
        int worth;
    };
    const Case cases[] = {{5.0f, 3000000}, {12.0f, 2000000}, {16.0f, 1000000}};
    float age = 0.0f;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].age);
        while (age < cases[i].age) {
            Frame();
            age += mStepTime.mfSimTimestep;
        }
        const int before = Results::maFeatureScores[E_BONUS_BANK_VAN].miLevelScore;
        bags[i]->Smash(true);
        EXPECT_FALSE(bags[i]->getIsCollected()) << "a blast never collects";
        bags[i]->Smash(false);
        EXPECT_TRUE(bags[i]->getIsCollected());
        EXPECT_EQ(Results::maFeatureScores[E_BONUS_BANK_VAN].miLevelScore - before, cases[i].worth);
    }
    // 0.3 s after its collection a bag is gone and its placement free again.
    for (int i = 0; i < 12; ++i)
        Frame();
    EXPECT_TRUE(WorldScreen::mMoneyBagManager.getMoneyBags().empty());
    for (const MoneyBagPosition* placement : WorldScreen::mMoneyBagManager.getPositions())
        EXPECT_FALSE(placement->mbOccupied);
}

// A bag lives 20.5 s, grows in over its first 0.2 s of game time, shrinks away and grows back a
// size smaller at 10.5 s and 15.5 s, and cannot be touched before 0.9 s.
TEST_F(BankVanTest, ABagShrinksInStepsAndGoesAfterTwentyAndAHalfSeconds)
{
    TrafficVehicle* van = CallAndSpawn();
    ASSERT_NE(van, nullptr);
    WorldScreen::mMoneyBagManager.CreateNewMoneyBag(EMoneyBagType::E_MONEY_BAG_BANK_VAN, van->getId());
    ASSERT_EQ(WorldScreen::mMoneyBagManager.getMoneyBags().size(), 1u);
    MoneyBag* bag = WorldScreen::mMoneyBagManager.getMoneyBags()[0];
    EXPECT_FLOAT_EQ(bag->GetDrawScale(), 0.0f) << "grows in from nothing";
    struct Step {
        float age;
        int model;
        float scale;
        bool landed;
    };
    const Step steps[] = {{0.1f, 0, 0.5f, false}, {0.85f, 0, 1.0f, false}, {1.0f, 0, 1.0f, true},
                          {10.4f, 0, 0.5f, true}, {10.6f, 1, 0.5f, true},  {12.0f, 1, 1.0f, true},
                          {15.4f, 1, 0.5f, true}, {15.6f, 2, 0.5f, true},  {20.0f, 2, 1.0f, true}};
    float age = 0.0f;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.age);
        while (age < step.age) {
            Frame();
            age += mStepTime.mfSimTimestep;
        }
        EXPECT_EQ(bag->getModelIndex(), step.model);
        // Within one frame's share of the 0.2 s ramp.
        EXPECT_NEAR(bag->GetDrawScale(), step.scale, KF_STEP / 0.2f + KF_SPECIAL_VEHICLE_FEATURE_TOLERANCE);
        EXPECT_EQ(bag->getIsLanded(), step.landed);
    }
    auto live = [bag] {
        const vystl::vector<MoneyBag*> bags = WorldScreen::mMoneyBagManager.getMoneyBags();
        return std::find(bags.begin(), bags.end(), bag) != bags.end();
    };
    while (age < MoneyBag::KF_LIFE_TIME - 0.1f) {
        Frame();
        age += mStepTime.mfSimTimestep;
    }
    EXPECT_TRUE(live());
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_FALSE(live()) << "gone at 20.5 s";
}

// A van that drives off the junction uncrashed is gone from the traffic, its feature hears that it
// escaped, and it counts as no escape of the traffic's.
TEST_F(BankVanTest, AVanThatDrivesOffIsToldItEscapedAndCountsAsNoEscape)
{
    const int escaped = Traffic().getNumEscaped();
    ASSERT_NE(CallAndSpawn(), nullptr);
    EXPECT_FALSE(mpBank->getIsEscaping());
    const ObjectId id = mpBank->getCallInfo().mId;
    for (int i = 0; i < 60 * 32 && Traffic().FindVehicle(&id) != nullptr; ++i)
        Frame();
    ASSERT_EQ(Traffic().FindVehicle(&id), nullptr) << "the van left the junction";
    EXPECT_TRUE(mpBank->getIsEscaping());
    EXPECT_EQ(Traffic().getNumEscaped(), escaped);
}

// Whether the van's music plays or its zoom holds the simulation, a try-again and a restart hand
// every sound of the call back to the mixer, end the pauses of the zoom and of its message, and
// leave a fresh record.
TEST_F(BankVanTest, TryAgainAndRestartLoseNoSoundOfTheCall)
{
    const int before = Held();
    for (const SpecialVehicleTest::ResetCase& c : SpecialVehicleTest::KA_RESET_CASES) {
        SCOPED_TRACE(c.name);
        // The earlier cases' vans leave the road, so that this one drives on undisturbed.
        Traffic().RemoveTrafficWithinRadius(Vector3(), 1.0e6f, nullptr);
        ASSERT_NE(CallAndSpawn(), nullptr);
        for (int i = 0; i < 32 * 5; ++i) {
            Frame();
            if (c.duringZoom && Paused(SimSpeedManager::E_SIM_SPEED_BANK_VAN_ZOOM))
                break;
        }
        if (c.duringZoom) {
            ASSERT_TRUE(Paused(SimSpeedManager::E_SIM_SPEED_BANK_VAN_ZOOM));
        } else {
            ASSERT_NE(mpBank->getCallInfo().mpCallAudio, nullptr) << "the music plays";
            EXPECT_GT(Held(), before);
        }
        c.reset();
        EXPECT_EQ(Held(), before) << "every instance handed back";
        EXPECT_EQ(mpBank->getCallInfo().mpCallAudio, nullptr);
        EXPECT_FALSE(mpBank->getCallInfo().getIsActive()) << "a fresh record";
        EXPECT_FALSE(mpBank->getHasZoomed()) << "the next van may zoom again";
        EXPECT_FALSE(mpBank->getIsZoomPending());
        EXPECT_FALSE(Paused(SimSpeedManager::E_SIM_SPEED_BANK_VAN_ZOOM));
        EXPECT_FALSE(Paused(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE)) << "nor its message's";
    }
}

} // namespace
