// The timed mode's pizza van in the first timed level played in this process: once the crashes pass
// the stage's special-vehicle threshold the van drives in as a pizza van of its own type, and
// wrecking it wins the level's "destroy a pizza van" star and brings the wheel of fortune.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "LevelPlay.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/FeatureThresholdManager.h"
#include "ZarvoLibFeatures/SpecialVehicleFeatures.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/WheelOfFortune.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibProgression/EStarAwardType.h"
#include "ZarvoLibProgression/StarAward.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibWorld/VehicleType.h"

namespace PizzaVanPlay {
namespace {

using LevelPlay::Game;
using ZarvoLib::FeatureManager;
using ZarvoLib::WorldScreen;

// The level's award that asks for a wrecked pizza van has been won in this play.
bool PizzaVanStarWon()
{
    const auto& won = ZarvoLib::StarAwardManager::maCurrentLevelStarsWon;
    return std::any_of(won.begin(), won.end(), [](const ZarvoLib::StarAward* award) {
        return award->meType == ZarvoLib::EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED &&
               award->maParams.size() == 2 && award->maParams[1].mText == u"truck_pizza";
    });
}

TEST(PizzaVanPlay, TheThresholdCallsThePizzaVanAndItsWreckWinsItsStarAndTheWheel)
{
    Game run(u"endless1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600)) << "the level loads and play starts";
    ZarvoLib::Stage* stage = ZarvoLib::Progression::getCurrentStage();
    ASSERT_NE(stage, nullptr);
    ASSERT_FALSE(stage->maSpecialVehicleThresholds.empty());
    // The car drives on through the junction rather than crashing at its edge and holding the world.
    stage->maForcefieldPolygons.clear();
    ZarvoLib::PizzaVanManager* pizzaVan = FeatureManager::mPizzaVanManager;
    ASSERT_NE(pizzaVan, nullptr) << "the feature is prepared";
    EXPECT_FALSE(PizzaVanStarWon());

    // The crashes pass the first threshold: the van is called once the timed play runs.
    const int passed = stage->maSpecialVehicleThresholds[0] + 1;
    ASSERT_TRUE(run.RunUntil(
        [pizzaVan, passed] {
            auto& crashed = ZarvoLib::SpecialVehicleThresholdManager::miVehiclesCrashed;
            crashed = std::max(crashed, passed);
            return pizzaVan->getCallInfo().getIsValid();
        },
        600))
        << "called";
    const ZarvoLib::SpecialVehicleInfo& record = pizzaVan->getCallInfo();
    ASSERT_TRUE(run.RunUntil([&record] { return record.getHasSpawned(); }, 300)) << "the van comes";
    // It drives into the junction (through the zoom that shows it the first time).
    for (int i = 0; i < 90; ++i)
        run.Frame();
    ZarvoLib::TrafficVehicle* van = WorldScreen::mTrafficManager.FindVehicle(&record.mId);
    ASSERT_NE(van, nullptr);
    EXPECT_NE(dynamic_cast<ZarvoLib::TrafficPizzaVan*>(van), nullptr);
    ASSERT_NE(van->getVehicleType(), nullptr);
    EXPECT_EQ(van->getVehicleType()->mName, u"truck_pizza");
    EXPECT_EQ(van->getVehicleType(), ZarvoLib::PizzaVanManager::GetPizzaVanType());

    const int wheels = ZarvoLib::Results::miWheelOfFortunesTriggered;
    van->Explode();
    ASSERT_TRUE(run.RunUntil(PizzaVanStarWon, 60)) << "the wreck wins the level's pizza van star";
    EXPECT_TRUE(
        run.RunUntil([wheels] { return ZarvoLib::Results::miWheelOfFortunesTriggered > wheels; }, 120))
        << "and brings the wheel of fortune";
}

} // namespace
} // namespace PizzaVanPlay
