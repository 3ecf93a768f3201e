// The features that call one vehicle each, on the generated junction: each triggered by its key
// calls its vehicle, which comes after its delay; a call that finds no lane still shows the
// message and keeps the feature active only for its definition's time; the gas tanker's blast
// and the bulldozer's music, crash and cheer.
#include <gtest/gtest.h>

#include "SingleVehicleScene.h"
#include "ZarvoLibFeatures/BulldozerManager.h"
#include "ZarvoLibFeatures/GasTankManager.h"
#include "ZarvoLibFeatures/LimoManager.h"
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"

namespace {

using namespace SingleVehicleTest;

constexpr float KF_SINGLE_VEHICLE_FEATURE_TOLERANCE = 1e-4f;

using SingleVehicleFeature = SingleVehicleScene;

// The record each feature calls its vehicle into.
struct SingleVehicleFeatureCallCase {
    const char16_t* key;
    const SpecialVehicleInfo* record;
    const char16_t* typeName;
    float delay;
    bool healthBubble;
};

const SingleVehicleFeatureCallCase KA_CALL_CASES[] = {
    {u"gas", &GasTankManager::mGasTankerInfo, u"gas_tanker", 1.5f, false},
    {u"bulldozer", &BulldozerManager::mBulldozerInfo, u"bulldozer", 1.5f, true},
    {u"ice_cream", &FeatureManager::mIceCreamVanManager.getCallInfo(), u"truck_icecream", 2.2f, true},
    {u"limo", &LimoManager::mLimoInfo, u"limousine", 1.5f, false},
};

// Triggered by its key, a feature shows its message (which holds the simulation) and calls its
// vehicle, which comes once after its delay of simulated time, with its health bubble where the
// feature shows one.
TEST_F(SingleVehicleFeature, EachFeatureCallsItsVehicleWhichComesAfterItsDelay)
{
    for (const SingleVehicleFeatureCallCase& c : KA_CALL_CASES) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.key)));
        Traffic().RemoveTrafficWithinRadius(Vector3(), 1.0e6f, nullptr);
        FeatureManager::TriggerFeature(c.key);
        Feature& feature = *FeatureManager::GetFeature(c.key);
        ASSERT_TRUE(feature.getIsActive());
        EXPECT_GE(feature.mfTimeSinceHUDMessage, 0.0f) << "the message was asked for";
        EXPECT_TRUE(Paused(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
        float simulated = 0.0f;
        int spawns = 0;
        float spawnedAt = -1.0f;
        for (int i = 0; i < 8 * 32; ++i) {
            const bool before = c.record->getHasSpawned();
            Frame();
            simulated += mStepTime.mfSimTimestep;
            if (!before && c.record->getHasSpawned()) {
                ++spawns;
                spawnedAt = simulated;
            }
        }
        EXPECT_EQ(spawns, 1);
        EXPECT_GE(spawnedAt, c.delay - KF_SINGLE_VEHICLE_FEATURE_TOLERANCE);
        EXPECT_LT(spawnedAt, c.delay + KF_STEP + KF_SINGLE_VEHICLE_FEATURE_TOLERANCE);
        TrafficVehicle* vehicle = Traffic().FindVehicle(&c.record->mId);
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->getVehicleType()->mName, vystl::wstring(c.typeName));
        EXPECT_EQ(HasBubble(&c.record->mId), c.healthBubble);
        FeatureManager::CancelCurrentFeature();
        HUDOverlay::mHealthBubbleManager.UnloadContent();
    }
}

// With no lane to come in on, the message is shown all the same and the feature is active for its
// definition's 2 s of simulated time only.
TEST_F(SingleVehicleFeature, ACallThatFindsNoLaneKeepsTheFeatureActiveForTwoSeconds)
{
    Traffic().UnloadStage();
    for (const char16_t* key : {u"gas", u"limo", u"taxi"}) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(key)));
        FeatureManager::TriggerFeature(key);
        Feature& feature = *FeatureManager::GetFeature(key);
        EXPECT_GE(feature.mfTimeSinceHUDMessage, 0.0f) << "the message was asked for";
        EXPECT_NEAR(ActiveTime(feature), 2.0f, KF_STEP + KF_SINGLE_VEHICLE_FEATURE_TOLERANCE);
        HUDOverlay::ClearHUDMessages();
        SimSpeedManager::Reset();
    }
}

// Any gas tanker that explodes, called or not, makes the feature active for 6 s of simulated time
// and scores for it; another vehicle's explosion does neither.
TEST_F(SingleVehicleFeature, AnExplodingGasTankerKeepsTheFeatureActiveForSixSeconds)
{
    GasTankManager& gas = *FeatureManager::mGasTankManager;
    ASSERT_EQ(FeatureManager::GetFeature(u"gas"), &gas);
    ASSERT_NE(GasTankManager::GetGasTankerType(), nullptr);
    VehicleType* car = TypeA();
    WorldScreen::OnVehicleExploded(car, nullptr, 1000, 1, Vector3(), E_BONUS_NONE);
    EXPECT_FALSE(gas.getIsActive()) << "not a tanker";
    EXPECT_EQ(Results::maFeatureScores[E_BONUS_GAS_TANKER].miLevelScore, 0);

    WorldScreen::OnVehicleExploded(GasTankManager::GetGasTankerType(), nullptr, 1000, 1, Vector3(),
                                   E_BONUS_NONE);
    ASSERT_TRUE(gas.getIsActive()) << "a tanker the feature did not call";
    EXPECT_EQ(Results::maFeatureScores[E_BONUS_GAS_TANKER].miLevelScore, 1000);
    EXPECT_NEAR(ActiveTime(gas), GasTankManager::KF_EXPLODED_TIME,
                KF_STEP + KF_SINGLE_VEHICLE_FEATURE_TOLERANCE);
    EXPECT_FALSE(gas.getShowFeatureScore()) << "no tanker on the road";
}

// The bulldozer's music comes 3 s of game time after the call, while the message holds the
// simulation (before the bulldozer is on the road); it stops when the bulldozer crashes, which
// sounds the record scratch once.
TEST_F(SingleVehicleFeature, TheBulldozersMusicComesThreeSecondsAfterTheCallAndStopsAtItsCrash)
{
    BulldozerManager& bulldozer = *FeatureManager::mBulldozerManager;
    const SpecialVehicleInfo& record = BulldozerManager::mBulldozerInfo;
    FeatureManager::TriggerFeature(u"bulldozer");
    float game = 0.0f;
    while (record.mpCallAudio == nullptr && game < 5.0f) {
        Frame();
        game += mStepTime.mfGameTimestep;
    }
    EXPECT_NEAR(game, BulldozerManager::KF_MUSIC_DELAY, KF_STEP + KF_SINGLE_VEHICLE_FEATURE_TOLERANCE);
    EXPECT_TRUE(Playing(record.mpCallAudio, AudioDictionary::E_BULLDOZER_MUSIC));
    EXPECT_FALSE(record.getHasSpawned()) << "the message still holds the simulation";
    TrafficVehicle* vehicle = RunUntilSpawned(record);
    ASSERT_NE(vehicle, nullptr);
    EXPECT_NE(dynamic_cast<TrafficBulldozer*>(vehicle), nullptr);
    // Well inside the junction (a vehicle crashing at the edge leaves the road at once).
    Frames(40);
    vehicle->SetState(Vehicle::E_VEHICLE_STATE_CRASHED);
    Frames(2);
    EXPECT_EQ(record.mpCallAudio, nullptr) << "the music stops";
    EXPECT_TRUE(Playing(bulldozer.getZudavSting(), AudioDictionary::E_RECORD_SCRATCH_1));
    EXPECT_TRUE(bulldozer.getZudavStingPlayed());
    EXPECT_FALSE(HasBubble(&record.mId));
}

// A bulldozer that crashes before its music is due is never heard: the music made when its time
// comes goes again in the same update.
TEST_F(SingleVehicleFeature, ABulldozerThatCrashesBeforeItsMusicIsDueIsNeverHeard)
{
    const SpecialVehicleInfo& record = BulldozerManager::mBulldozerInfo;
    FeatureManager::TriggerFeature(u"bulldozer");
    // Without the message's hold the bulldozer comes 1.5 s after the call, before its music.
    SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE);
    TrafficVehicle* vehicle = RunUntilSpawned(record);
    ASSERT_NE(vehicle, nullptr);
    Frames(20);
    ASSERT_LT(record.mfTimer, BulldozerManager::KF_MUSIC_DELAY);
    vehicle->SetState(Vehicle::E_VEHICLE_STATE_CRASHED);
    for (int i = 0; i < 3 * 32; ++i) {
        Frame();
        ASSERT_EQ(record.mpCallAudio, nullptr) << "at " << record.mfTimer << " s";
    }
    EXPECT_GT(record.mfTimer, BulldozerManager::KF_MUSIC_DELAY) << "its time has come and gone";
    EXPECT_EQ(Held(), mHeldBefore + 1) << "only the scratch, never the music";
}

// Every bulldozer's explosion is cheered, called or not; another vehicle's is not.
TEST_F(SingleVehicleFeature, ABulldozersExplosionIsCheered)
{
    BulldozerManager& bulldozer = *FeatureManager::mBulldozerManager;
    WorldScreen::OnVehicleExploded(TypeA(), nullptr, 1000, 1, Vector3(), E_BONUS_NONE);
    EXPECT_EQ(bulldozer.getCheer(), nullptr);
    WorldScreen::OnVehicleExploded(VehicleTypes::FindExactVehicle(u"bulldozer"), nullptr, 1000, 1, Vector3(),
                                   E_BONUS_NONE);
    EXPECT_TRUE(Playing(bulldozer.getCheer(), AudioDictionary::E_CHEERING));
}

// A bulldozer call that finds no lane leaves the scratch flag and the music's time as they were,
// and still shows the bad message.
TEST_F(SingleVehicleFeature, ABulldozerCallWithNoLaneKeepsTheScratchAndMusicTime)
{
    Traffic().UnloadStage();
    FeatureManager::TriggerFeature(u"bulldozer");
    Feature& feature = *FeatureManager::GetFeature(u"bulldozer");
    EXPECT_GE(feature.mfTimeSinceHUDMessage, 0.0f);
    EXPECT_FLOAT_EQ(BulldozerManager::mBulldozerInfo.mfAudioDelay, 0.0f) << "a fresh record's";
    EXPECT_NEAR(ActiveTime(feature), 2.0f, KF_STEP + KF_SINGLE_VEHICLE_FEATURE_TOLERANCE);
    EXPECT_EQ(Held(), mHeldBefore) << "no music";
}

} // namespace
