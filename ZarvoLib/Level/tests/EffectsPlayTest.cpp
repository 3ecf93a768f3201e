// A traffic car set burning in a classic level played in this process: its fire is drawn into
// the fire sprites every frame, it explodes when its time is up with the fireball on screen, its
// debris flies for half a second, and a hit's sparks are thrown, drawn and let go by the world
// screen's own update; leaving the level forgets the records of its events.
#include <gtest/gtest.h>

#include "LevelPlay.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibRendering/Debris.h"
#include "ZarvoLibRendering/Explosion.h"
#include "ZarvoLibRendering/FireGroup.h"
#include "ZarvoLibRendering/SpriteManager3d.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"

namespace {

using LevelPlay::Game;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::SpriteManager3d;
using ZarvoLib::Vehicle;
using ZarvoLib::WorldScreen;

// A driving traffic car well inside the screen; null when there is none.
ZarvoLib::TrafficVehicle* DrivingCarOnScreen()
{
    for (int i = 0; i < WorldScreen::mTrafficManager.getCarCount(); ++i) {
        ZarvoLib::TrafficVehicle* car = WorldScreen::mTrafficManager.GetVehicle(i);
        if (car == nullptr || car->getCurrentState() != Vehicle::E_VEHICLE_STATE_DRIVING)
            continue;
        const Vector2 at = WorldScreen::WorldToScreenPosition(car->getPosition(), false);
        if (at.X > 200.0f && at.X < 760.0f && at.Y > 200.0f && at.Y < 500.0f)
            return car;
    }
    return nullptr;
}

int Quads(SpriteManager3d::EBatch group)
{
    return WorldScreen::mSpriteManager3d.GetBatch(group, 0).miQuadCount;
}

TEST(EffectsPlay, ABurningCarIsDrawnInFlamesAndExplodesWithItsFireballDebrisAndSparks)
{
    Game run(u"classic1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    ZarvoLib::TrafficVehicle* car = nullptr;
    ASSERT_TRUE(run.RunUntil([&] { return (car = DrivingCarOnScreen()) != nullptr; }, 900));

    // Two seconds of burning, its flame drawn in every frame.
    car->Ignite(2.0f);
    ASSERT_NE(car->getFireGroup(), nullptr);
    Platform::RgbaImage image;
    int frames = 0;
    while (car->getCurrentState() == Vehicle::E_VEHICLE_STATE_BURNING && frames < 90) {
        run.Frame();
        ++frames;
        ASSERT_TRUE(run.DrawFrame(&image));
        EXPECT_GE(Quads(SpriteManager3d::E_BATCH_FIRE), 1) << "frame " << frames;
    }
    EXPECT_NEAR(frames, 60, 1) << "it explodes when its two seconds are up";
    ASSERT_EQ(car->getCurrentState(), Vehicle::E_VEHICLE_STATE_EXPLODED);

    // The fireball plays frame by frame over the car, and the debris is gone after half a second.
    const ZarvoLib::Explosion* explosion = car->getExplosionEffect();
    ASSERT_NE(explosion, nullptr);
    ASSERT_NE(car->getDebrisEffect(), nullptr);
    EXPECT_FALSE(car->getDebrisEffect()->IsEmpty());
    const int first = explosion->GetFrame();
    EXPECT_GE(first, 0);
    ASSERT_TRUE(run.DrawFrame(&image));
    const Vector2 centre = WorldScreen::WorldToScreenPosition(car->getPosition(), false);
    const uint8_t* pixel = image.Row(static_cast<int>(centre.Y)) + 4 * static_cast<int>(centre.X);
    EXPECT_GT(pixel[0], 200) << "the fireball's hot centre";
    EXPECT_GT(pixel[0] - pixel[2], 60);
    for (int i = 0; i < 16; ++i)
        run.Frame();
    EXPECT_EQ(explosion->GetFrame(), first + 16);
    EXPECT_TRUE(car->getDebrisEffect()->IsEmpty());

    // A hit at full speed: its 30 sparks are drawn by the next update and gone within 1.2 s.
    // (Other crashes of the level may throw sparks of their own meanwhile.)
    const Vector3 hit = car->getPosition();
    const auto thrown = [&hit] {
        for (const ZarvoLib::Impact3D* impact : WorldScreen::m3DImpactManager.maImpacts)
            if (impact->mPosition.X == hit.X && impact->mPosition.Y == hit.Y)
                return true;
        return false;
    };
    WorldScreen::AddImpactEffect(hit, 1.0f, true, 0.5f, Vector2(30.0f, 0.0f));
    run.Frame();
    EXPECT_TRUE(thrown());
    EXPECT_GE(Quads(SpriteManager3d::E_BATCH_SPARK), 30);
    for (int i = 0; i < 37; ++i)
        run.Frame();
    EXPECT_FALSE(thrown()) << "its last spark has died";

    // Leaving the level forgets the records of its hits, crashes and explosions with the objects.
    EXPECT_FALSE(WorldScreen::maImpactEffects.empty());
    EXPECT_FALSE(WorldScreen::maExplosionReports.empty());
    ASSERT_NE(ZarvoLib::FlowManager::mWorldScreen, nullptr);
    ZarvoLib::FlowManager::mWorldScreen->UnloadLevel();
    EXPECT_TRUE(WorldScreen::maImpactEffects.empty());
    EXPECT_TRUE(WorldScreen::maExplosionReports.empty());
    EXPECT_TRUE(WorldScreen::maCrashReports.empty());
}

} // namespace
