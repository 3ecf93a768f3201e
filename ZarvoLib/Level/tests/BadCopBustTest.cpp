// The bad cops' police car in a level: set down ahead of the player's car and heading for it, it
// drives into the car, and the world screen busts the player: the car is disabled and the HUD
// shows the busted display.
#include <gtest/gtest.h>

#include "LevelPlay.h"
#include "XnaFramework/MathHelper.h"
#include "ZarvoLibHUD/ArrowManager.h"
#include "ZarvoLibHUD/Bubble.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/SmashbreakerBar.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"

namespace {

using LevelPlay::Game;
using ZarvoLib::HUDOverlay;
using ZarvoLib::WorldScreen;
using Vector3 = Microsoft::Xna::Framework::Vector3;

TEST(BadCopBust, ABadCopThatCrashesIntoThePlayersCarBustsThePlayer)
{
    Game run(u"classic1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    ASSERT_TRUE(WorldScreen::mPlayer.getHasAVehicle());
    EXPECT_FALSE(WorldScreen::mPlayer.getDisabled());

    // 25 m north of the player's car, heading south (forward is (sin a, -cos a)).
    const Vector3 car = WorldScreen::mPlayer.getCurrentPlayerVehicle()->getPosition();
    ZarvoLib::ObjectId id;
    WorldScreen::mTrafficManager.SpawnBadCopCar(car + Vector3(0.0f, -25.0f, 0.0f),
                                                Microsoft::Xna::Framework::MathHelper::Pi, id,
                                                ZarvoLib::ArrowManager::GetNextArrowId(true));
    ASSERT_NE(dynamic_cast<ZarvoLib::TrafficVehicleBadCop*>(WorldScreen::mTrafficManager.FindVehicle(&id)),
              nullptr);

    ASSERT_TRUE(run.RunUntil([] { return WorldScreen::mPlayer.getDisabled(); }, 150)) << "busted";
    EXPECT_GE(WorldScreen::mPlayer.getTimeDisabled(), 0.0f);
    EXPECT_TRUE(HUDOverlay::mBubble.getIsBusted());
    EXPECT_TRUE(HUDOverlay::mSmashbreakerBar.getIsBusted());
    ZarvoLib::TrafficVehicle* cop = WorldScreen::mTrafficManager.FindVehicle(&id);
    ASSERT_NE(cop, nullptr);
    EXPECT_TRUE(cop->getIsCrashing());
}

} // namespace
