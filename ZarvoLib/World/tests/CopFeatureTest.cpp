// The cop features on the generated junction: the bad cops' cars coming 2.5, 2.0 and 1.5 s after
// the call with their sirens 1.5 s ahead, a bust suppressing the escape line of that run only, and
// the good cops' car on every lane of the clearest road with the zoom onto the second car.
#include <gtest/gtest.h>

#include <algorithm>

#include "SingleVehicleScene.h"
#include "ZarvoLibFeatures/BadCopCarManager.h"
#include "ZarvoLibFeatures/GoodCopCarManager.h"
#include "ZarvoLibHUD/Bubble.h"
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"
#include "ZarvoLibWorld/Road.h"

namespace {

using namespace SingleVehicleTest;

constexpr float KF_TOLERANCE = 1e-4f;

// The scene with the player's vehicle standing in the middle of the junction: the bad cops drive at
// it.
class CopFeature : public SingleVehicleScene {
protected:
    void SetUp() override
    {
        SingleVehicleScene::SetUp();
        mpPlayer = AddPlayer(TypeA(), WorldScreen::K_SCREEN_CENTRE);
    }

    BadCopCarManager& BadCops() { return *FeatureManager::mBadCopCarManager; }
    GoodCopCarManager& GoodCops() { return *FeatureManager::mGoodCopCarManager; }

    // The bad cops' cars on the road, in call order.
    static vystl::vector<TrafficVehicle*> BadCopCars()
    {
        vystl::vector<TrafficVehicle*> cars;
        for (const BadCopCarManager::CallTheCopsInfo& car : BadCopCarManager::maBadCopsInfo)
            if (TrafficVehicle* vehicle = Traffic().FindVehicle(&car.mId))
                cars.push_back(vehicle);
        return cars;
    }
    static int EscapeLines()
    {
        const auto& requested = VoiceOverQueue::getRequested();
        return static_cast<int>(
            std::count_if(requested.begin(), requested.end(), [](const VoiceOverRequest& r) {
                return r.mRange.getFirst() == AudioDictionary::E_VO_BAD_COPS_ESCAPED;
            }));
    }
    // Calls the bad cops and runs until their cars are all on the road.
    void CallBadCops()
    {
        FeatureManager::TriggerFeature(u"bad_cops");
        for (int i = 0; i < 8 * 32 && BadCopCars().size() < BadCopCarManager::maBadCopsInfo.size(); ++i)
            Frame();
        Frames(16);
    }
    // Every bad-cop car crashes (into the player's vehicle when given), then the feature runs out.
    void CrashEveryCar(Object* into)
    {
        for (TrafficVehicle* car : BadCopCars()) {
            car->SetState(Vehicle::E_VEHICLE_STATE_CRASHED);
            WorldScreen::OnVehicleCrashed(car, into, Vector2(), true, false, E_BONUS_NONE);
        }
        for (int i = 0; i < 10 * 32 && BadCops().getIsActive(); ++i)
            Frame();
    }

    Vehicle* mpPlayer = nullptr;
};

// The cars of spawn points 0, 1 and 2 come 2.5, 2.0 and 1.5 s of simulated time after the call,
// each sounding its siren 1.5 s before it comes; the music starts with the first siren.
TEST_F(CopFeature, TheBadCopsComeStaggeredWithTheirSirensAhead)
{
    FeatureManager::TriggerFeature(u"bad_cops");
    const auto& cars = BadCopCarManager::maBadCopsInfo;
    ASSERT_EQ(cars.size(), 3u) << "the junction gives each spawn point";
    for (size_t i = 0; i < cars.size(); ++i) {
        EXPECT_EQ(cars[i].miSpawnPointIndex, static_cast<int>(i));
        EXPECT_FLOAT_EQ(cars[i].mfTimeToSpawn, 2.5f - 0.5f * static_cast<float>(i));
        EXPECT_EQ(cars[i].mSirenInstance, nullptr);
    }
    EXPECT_GE(BadCops().mfTimeSinceHUDMessage, 0.0f) << "the bad message";
    float simulated = 0.0f;
    float sirenAt[3] = {-1.0f, -1.0f, -1.0f};
    float spawnAt[3] = {-1.0f, -1.0f, -1.0f};
    while (simulated < 3.0f) {
        Frame();
        simulated += mStepTime.mfSimTimestep;
        for (size_t i = 0; i < cars.size(); ++i) {
            if (sirenAt[i] < 0.0f && cars[i].mSirenInstance != nullptr)
                sirenAt[i] = simulated;
            if (spawnAt[i] < 0.0f && cars[i].mfTimeToSpawn < 0.0f)
                spawnAt[i] = simulated;
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const float due = 2.5f - 0.5f * static_cast<float>(i);
        EXPECT_NEAR(spawnAt[i], due, KF_STEP + KF_TOLERANCE);
        EXPECT_NEAR(sirenAt[i], due - BadCopCarManager::KF_SIREN_LEAD, KF_STEP + KF_TOLERANCE);
        EXPECT_NE(dynamic_cast<TrafficVehicleBadCop*>(Traffic().FindVehicle(&cars[i].mId)), nullptr);
    }
    EXPECT_TRUE(Playing(cars[2].mSirenInstance, AudioDictionary::E_COPS_SIREN));
}

// A bad cop crashing into the player's vehicle busts the player, and that run ends without the
// escape line; the next run, with no bust, ends with it.
TEST_F(CopFeature, ABustSuppressesTheEscapeLineOfThatRunOnly)
{
    CallBadCops();
    ASSERT_FALSE(BadCopCars().empty());
    CrashEveryCar(mpPlayer);
    EXPECT_TRUE(HUDOverlay::mBubble.getIsBusted()) << "busted";
    ASSERT_FALSE(BadCops().getIsActive());
    EXPECT_EQ(EscapeLines(), 0);

    Traffic().RemoveTrafficWithinRadius(Vector3(), 1.0e6f, nullptr);
    CallBadCops();
    ASSERT_FALSE(BadCopCars().empty());
    CrashEveryCar(nullptr);
    ASSERT_FALSE(BadCops().getIsActive());
    EXPECT_EQ(EscapeLines(), 1) << "the player escaped this run";
}

// With no spawn point the bad cops have no car: the message shows, the feature is active for its
// definition's 2 s and then says the escape line.
TEST_F(CopFeature, BadCopsWithNoSpawnPointAreActiveTwoSecondsThenSayTheEscapeLine)
{
    Traffic().UnloadStage();
    FeatureManager::TriggerFeature(u"bad_cops");
    EXPECT_TRUE(BadCopCarManager::maBadCopsInfo.empty());
    EXPECT_GE(BadCops().mfTimeSinceHUDMessage, 0.0f);
    EXPECT_NEAR(ActiveTime(BadCops()), 2.0f, KF_STEP + KF_TOLERANCE);
    Frame();
    EXPECT_EQ(EscapeLines(), 1);
}

// One good cop per lane of the clearest road, all on the road 1.5 s after the call, their sirens
// 2.0 s after it and 0.15 s apart; the camera zooms onto the second car. A road with one lane a car
// can come in on gets one car and no zoom.
TEST_F(CopFeature, GoodCopsTakeEveryLaneOfTheClearestRoadAndZoomOntoTheSecond)
{
    Road* road = Traffic().GetClearestRoad(GoodCopCarManager::KI_MIN_LANES);
    ASSERT_NE(road, nullptr);
    const size_t lanes = road->maStartLanes.size() + road->maEndLanes.size();
    ASSERT_GE(lanes, 2u);
    FeatureManager::TriggerFeature(u"good_cops");
    const auto& records = GoodCopCarManager::maGoodCopsInfo;
    ASSERT_EQ(records.size(), lanes);
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_NEAR(records[i]->mfAudioDelay, 2.0f + 0.15f * static_cast<float>(i), KF_TOLERANCE);
    RunUntilSpawned(*records[0]);
    for (const auto& record : records)
        EXPECT_TRUE(record->getHasSpawned()) << "all at once";
    Frame();
    EXPECT_TRUE(GoodCops().getHasZoomed());
    EXPECT_EQ(WorldScreen::mCamera.getGetCurrentZoomType(), ZoomManager::E_ZOOM_GOOD_COPS);
    FeatureManager::CancelCurrentFeature();

    // The same road the only one of three lanes, of which one is a lane of the stage.
    vystl::vector<std::pair<vystl::vector<int>, vystl::vector<int>>> saved;
    for (auto& other : GetStage().maRoads) {
        saved.emplace_back(other->maStartLanes, other->maEndLanes);
        if (other.get() != road) {
            other->maStartLanes.clear();
            other->maEndLanes.clear();
        }
    }
    road->maStartLanes.resize(1);
    road->maEndLanes = {-1, 9999};
    Traffic().RemoveTrafficWithinRadius(Vector3(), 1.0e6f, nullptr);
    FeatureManager::TriggerFeature(u"good_cops");
    for (size_t i = 0; i < saved.size(); ++i) {
        GetStage().maRoads[i]->maStartLanes = saved[i].first;
        GetStage().maRoads[i]->maEndLanes = saved[i].second;
    }
    ASSERT_EQ(records.size(), 1u);
    RunUntilSpawned(*records[0]);
    Frames(32);
    EXPECT_FALSE(GoodCops().getHasZoomed()) << "no second car to zoom onto";
}

// A try-again or a restart during a cop call hands every siren back to the mixer.
TEST_F(CopFeature, TryAgainAndRestartDuringACopCallLeakNoSound)
{
    for (const SpecialVehicleTest::ResetCase& c : SpecialVehicleTest::KA_RESET_CASES) {
        for (const char16_t* key : {u"bad_cops", u"good_cops"}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(testing::PrintToString(std::u16string(key)));
            Traffic().RemoveTrafficWithinRadius(Vector3(), 1.0e6f, nullptr);
            FeatureManager::TriggerFeature(key);
            Frames(c.duringZoom ? 5 * 32 : 6 * 32);
            ASSERT_GT(Held(), mHeldBefore) << "the sirens sound";
            c.reset();
            EXPECT_EQ(Held(), mHeldBefore) << "every instance handed back";
            EXPECT_TRUE(BadCopCarManager::maBadCopsInfo.empty());
            EXPECT_TRUE(GoodCopCarManager::maGoodCopsInfo.empty());
            SimSpeedManager::Reset();
            HUDOverlay::ClearHUDMessages();
        }
    }
}

} // namespace
