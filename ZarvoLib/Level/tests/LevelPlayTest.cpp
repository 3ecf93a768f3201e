// Levels of the catalogue played to their end in this process on the default data set, the menus
// skipped: the level loads step by step, play starts after the event card, and the mode's end rule
// ends it through the zudav-over message and the front-end load, which unloads the level.
#include <gtest/gtest.h>

#include "LevelPlay.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibScreens/FlowManager.h"

namespace {

using LevelPlay::Game;
using LevelPlay::Touch;
using ZarvoLib::FlowManager;
using ZarvoLib::HUDOverlay;
using ZarvoLib::Progression;
using ZarvoLib::Results;
using ZarvoLib::WorldScreen;

bool LevelLeft()
{
    return FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_FRONT_END_LOAD ||
           FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_REWARDS;
}

TEST(LevelPlay, AClassicLevelWithoutTouchesPlaysThroughItsAftermathToTheFrontEnd)
{
    Game run(u"classic1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600)) << "the level loads and play starts";
    EXPECT_EQ(Progression::getCurrentGameMode(), Progression::E_GAME_MODE_CLASSIC);
    EXPECT_TRUE(FlowManager::mWorldScreen->getIsInScene());
    EXPECT_GT(WorldScreen::mTrafficManager.getNumTotal(), 0) << "the stage's traffic is planned";
    EXPECT_TRUE(WorldScreen::mPlayer.getHasAVehicle());

    bool aftermathStarted = false;
    bool aftermathOver = false;
    bool zudavOverShown = false;
    const bool left = run.RunUntil(
        [&] {
            aftermathStarted = aftermathStarted || HUDOverlay::mAftermath.getIsTriggered();
            aftermathOver = aftermathOver || HUDOverlay::mAftermath.IsOver();
            zudavOverShown = zudavOverShown || FlowManager::mWorldScreen->getZudavOverMessageId().IsValid();
            return LevelLeft();
        },
        6000);
    EXPECT_TRUE(left) << "after " << run.getFrame() << " frames: crashed " << Results::miNumCrashedVehicles
                      << ", escaped " << WorldScreen::mTrafficManager.getNumEscaped() << " of "
                      << WorldScreen::mTrafficManager.getNumTotal();
    EXPECT_TRUE(aftermathStarted);
    EXPECT_TRUE(aftermathOver);
    EXPECT_TRUE(zudavOverShown);
    EXPECT_EQ(FlowManager::mWorldScreen->GetCounters().miFinishedLevel, 1);
    run.RunUntil([] { return FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_REWARDS; }, 30);
    EXPECT_FALSE(FlowManager::mWorldScreen->getIsInScene()) << "the front-end load unloaded the level";
    EXPECT_EQ(WorldScreen::mPhysicsWorld, nullptr);
}

} // namespace
