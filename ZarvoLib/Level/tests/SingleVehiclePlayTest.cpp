// The features that call one vehicle, in a timed-mode level played in this process: the ice-cream
// van's blast freezes the traffic around it, and the missile truck's blast launches its missile;
// the frozen traffic, the frost ring spreading from the van and the missile in flight are drawn as
// their golden frames show them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LevelPlay.h"
#include "NoSpecialVehicles.h"
#include "Platform/GoldenImage.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibRendering/IceCubeManager.h"
#include "ZarvoLibRendering/IceRing.h"
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"

namespace {

using LevelPlay::Game;
using ZarvoLib::FeatureManager;
using ZarvoLib::Progression;
using ZarvoLib::SpecialVehicleInfo;
using ZarvoLib::WorldScreen;

bool SingleVehiclePlayMessageShowing()
{
    for (const auto& [key, feature] : FeatureManager::maFeatures)
        if (feature->getShowingFeatureMessage())
            return true;
    return false;
}

int FrozenVehicles()
{
    int frozen = 0;
    for (int i = 0; i < WorldScreen::mTrafficManager.getCarCount(); ++i)
        frozen += WorldScreen::mTrafficManager.GetVehicle(i)->getCurrentState() ==
                          ZarvoLib::Vehicle::E_VEHICLE_STATE_FROZEN
                      ? 1
                      : 0;
    return frozen;
}

// The real clock the game's screens read, stepped with the frames (as the feature play test does).
const Game* gpSingleVehiclePlayRun = nullptr;
System::TimeSpan SingleVehiclePlayFrameClock()
{
    return System::TimeSpan(gpSingleVehiclePlayRun != nullptr
                                ? static_cast<int64_t>(gpSingleVehiclePlayRun->getFrame()) * 333333
                                : 0);
}

void SingleVehiclePlayExpectGolden(Game& run, const std::string& golden)
{
    SCOPED_TRACE(golden);
    Platform::RgbaImage image;
    ASSERT_TRUE(run.DrawFrame(&image));
    const std::string path = ZARVO_TEST_DIR + "/golden/" + golden;
    const Platform::GoldenResult result = Platform::CompareWithGolden(image, path, 2);
    EXPECT_TRUE(result.mbMatched) << result.mMessage;
}

// Starts the feature, waits out its message and the spawn of the vehicle the record calls, lets it
// drive in, and blows it up; the vehicle, or null when none came.
ZarvoLib::TrafficVehicle* CallAndExplode(Game& run, const char16_t* key, const SpecialVehicleInfo& record)
{
    FeatureManager::TriggerFeature(key);
    EXPECT_TRUE(FeatureManager::IsFeatureActive(key));
    EXPECT_TRUE(run.RunUntil([] { return !SingleVehiclePlayMessageShowing(); }, 200))
        << "the message times out";
    if (!run.RunUntil([&record] { return record.getHasSpawned(); }, 300))
        return nullptr;
    for (int i = 0; i < 45; ++i)
        run.Frame();
    ZarvoLib::TrafficVehicle* vehicle = WorldScreen::mTrafficManager.FindVehicle(&record.mId);
    if (vehicle != nullptr)
        vehicle->Explode();
    return vehicle;
}

// A timed level whose play has started on the frame-stepped clock and gone on for 10 s with nobody
// steering: the car drives into the junction and crashes into its traffic there, and the camera
// stays over the wreck. Without the force fields at the junction's edge a car that got through
// would drive on out of it rather than crash there alone and hold the world.
class SingleVehiclePlay : public testing::Test {
protected:
    void SetUp() override
    {
        mpRun = std::make_unique<Game>(u"endless1");
        if (!mpRun->IsReady())
            GTEST_SKIP() << "no GL context";
        Game& run = *mpRun;
        gpSingleVehiclePlayRun = &run;
        ZarvoLib::View::SetRealClock(&SingleVehiclePlayFrameClock);
        ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600)) << "the level loads and play starts";
        run.Host().SetShowFPSPreference(false);
        ZarvoLib::Stage* played = Progression::getCurrentStage();
        ASSERT_NE(played, nullptr);
        played->maForcefieldPolygons.clear();
        // Nor does a pizza van come (its zoom and its wreck's wheel would hold the world).
        mpNoPizzaVan = std::make_unique<LevelPlay::NoSpecialVehicles>();
        for (int i = 0; i < 300; ++i)
            run.Frame();
    }
    void TearDown() override
    {
        ZarvoLib::View::SetRealClock(nullptr);
        gpSingleVehiclePlayRun = nullptr;
        mpNoPizzaVan.reset();
        mpRun.reset();
    }

    std::unique_ptr<Game> mpRun;
    std::unique_ptr<LevelPlay::NoSpecialVehicles> mpNoPizzaVan;
};

TEST_F(SingleVehiclePlay, FrozenTrafficAndTheMissileInFlightAreDrawnAsTheirGoldensShow)
{
    Game& run = *mpRun;

    // The ice-cream van's blast: the traffic within 60 m of it in ice.
    ZarvoLib::IceCreamVanManager& van = FeatureManager::mIceCreamVanManager;
    ASSERT_NE(CallAndExplode(run, u"ice_cream", van.getCallInfo()), nullptr) << "the van comes";
    ASSERT_TRUE(run.RunUntil([] { return FeatureManager::mIceCreamVanManager.getIsFreezingTraffic(); }, 30))
        << "its blast freezes";
    for (int i = 0; i < 30; ++i)
        run.Frame();
    EXPECT_GE(FrozenVehicles(), 1);
    SingleVehiclePlayExpectGolden(run, "feature_frozen_traffic.png");
    FeatureManager::CancelCurrentFeature();
    for (int i = 0; i < 12 * 30; ++i)
        run.Frame();

    // The missile truck's blast: its missile in flight, climbing away from the truck over the
    // junction (later its loop round the target takes it out of view).
    ZarvoLib::MissileTruckManager* truck = FeatureManager::mMissileTruckManager;
    ASSERT_NE(truck, nullptr);
    ASSERT_NE(CallAndExplode(run, u"missile", ZarvoLib::MissileTruckManager::mTruckInfo), nullptr)
        << "the truck comes";
    ZarvoLib::Missile& missile = truck->getMissile();
    ASSERT_TRUE(run.RunUntil([&missile] { return missile.getIsFlying(); }, 30)) << "it launches";
    ASSERT_TRUE(run.RunUntil(
        [&missile] {
            return missile.getHasImpacted() || missile.getDistance() > missile.getFlightLength() * 0.06f;
        },
        300));
    ASSERT_FALSE(missile.getHasImpacted());
    const Microsoft::Xna::Framework::Vector2 at =
        WorldScreen::WorldToScreenPosition(missile.getPosition(), false);
    EXPECT_TRUE(at.X > 100.0f && at.X < Game::K_WIDTH - 100.0f && at.Y > 100.0f &&
                at.Y < Game::K_HEIGHT - 100.0f)
        << "on screen at " << at.X << ", " << at.Y;
    SingleVehiclePlayExpectGolden(run, "feature_missile.png");
    ASSERT_TRUE(run.RunUntil([&missile] { return !missile.getIsLoaded(); }, 400)) << "it strikes and ends";
}

// While the frost ring spreads from the blown-up van (at full strength from 0.15 s to 0.25 s of
// its half second), the vehicles its blast caught already stand in their cubes.
TEST_F(SingleVehiclePlay, TheFrostRingSpreadsFromTheVanOverTheTrafficFrozenInItsCubes)
{
    Game& run = *mpRun;
    auto* iceCreamVan = dynamic_cast<ZarvoLib::TrafficIceCreamVan*>(
        CallAndExplode(run, u"ice_cream", FeatureManager::mIceCreamVanManager.getCallInfo()));
    ASSERT_NE(iceCreamVan, nullptr) << "the van comes";
    ASSERT_TRUE(iceCreamVan->getIceRingActive()) << "its blast set the ring off";
    ZarvoLib::IceRing& ring = iceCreamVan->getIceRing();
    ASSERT_TRUE(run.RunUntil([&ring] { return ring.getTime() >= 0.2f; }, 30));
    EXPECT_LE(ring.getTime(), 0.25f);
    EXPECT_FLOAT_EQ(ring.getAlpha(), 0.7f);
    EXPECT_GE(FrozenVehicles(), 1);
    EXPECT_FALSE(WorldScreen::mIceCubeManager.getIceCubes().empty());
    SingleVehiclePlayExpectGolden(run, "feature_frozen_ring.png");
    FeatureManager::CancelCurrentFeature();
}

} // namespace
