// A level of the catalogue played in this process on the default data set: its stage's props are
// made from their placements with their models resident, buildings carry health bars, and props
// destroyed during play score and leave their bodies as their types say.
#include <gtest/gtest.h>

#include "LevelPlay.h"
#include "ZarvoLibTypes/PropManager.h"
#include "ZarvoLibHUD/BuildingHealthBarManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibTypes/Prop.h"
#include "ZarvoLibTypes/PropTypes.h"

namespace {

using LevelPlay::Game;
using ZarvoLib::Prop;
using ZarvoLib::WorldScreen;

TEST(LevelProps, AClassicLevelMakesItsStagesPropsAndTheirEndsScore)
{
    Game run(u"classic1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));

    ZarvoLib::Stage* stage = ZarvoLib::Progression::getCurrentStage();
    ASSERT_NE(stage, nullptr);
    size_t placed = 0;
    for (const auto& placement : stage->GetPropsDefinition().maProps)
        placed += ZarvoLib::PropTypes::FindPropType(stage->GetPropTypeName(placement.miType)) != nullptr;
    vystl::vector<Prop*>& props = WorldScreen::mPropManager.GetCurrentProps();
    ASSERT_GT(placed, 20u);
    EXPECT_EQ(props.size(), placed);
    size_t buildings = 0;
    for (Prop* prop : props) {
        EXPECT_NE(prop->getStateModel(Prop::E_STATE_UNDAMAGED), nullptr)
            << "the model of "
            << std::string(prop->getPropType()->mName.begin(), prop->getPropType()->mName.end());
        buildings += prop->getIsBuilding() && prop->getBody() != nullptr;
    }
    EXPECT_GT(buildings, 0u);
    EXPECT_EQ(ZarvoLib::HUDOverlay::mBuildingHealthBars.getBars().size(), buildings);

    // The buildings achievement reads this stage's props: standing buildings are not razed.
    EXPECT_FALSE(ZarvoLib::AchievementManager::AreAllBuildingsDestroyed());

    // Every prop destroyed at once: buildings burn and explode, the others end their own way.
    const int scoreBefore = ZarvoLib::Results::miPropDamageScore;
    for (Prop* prop : props)
        prop->Destroy();
    run.RunUntil([] { return false; }, 120);
    EXPECT_GT(ZarvoLib::Results::miPropDamageScore, scoreBefore);
    for (Prop* prop : props) {
        const bool gone = prop->getCurrentState() >= Prop::E_STATE_SMASHED;
        EXPECT_TRUE(gone) << std::string(prop->getPropType()->mName.begin(),
                                         prop->getPropType()->mName.end());
        if (!prop->getPropType()->mbLeavesCollisionWhenDestroyed && prop->getHasCollision()) {
            EXPECT_EQ(prop->getBody(), nullptr);
        }
    }
    EXPECT_TRUE(ZarvoLib::HUDOverlay::mBuildingHealthBars.getBars().empty());
    EXPECT_TRUE(ZarvoLib::AchievementManager::AreAllBuildingsDestroyed());
}

} // namespace
