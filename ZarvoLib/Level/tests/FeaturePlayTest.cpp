// The timed, weather and ground features started one after another in a timed-mode level played
// in this process: the time bonus reaches the clock, the slow-down slows the splined traffic, and
// each feature the renderer shows (fog, magnet glow, manholes, wet, snowy and quaking ground, an
// escaping vehicle's glow) is drawn as its golden frame shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "LevelPlay.h"
#include "Platform/GoldenImage.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/TimerHUD.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibVehicles/TrafficVehicleSplined.h"
#include "ZarvoLibWorld/SimSpeedManager.h"

namespace {

using LevelPlay::Game;
using ZarvoLib::FeatureManager;
using ZarvoLib::HUDOverlay;
using ZarvoLib::Progression;
using ZarvoLib::SimSpeedManager;
using ZarvoLib::WorldScreen;

// Frames (1/30 s) of the feature's message, while the simulation waits.
bool MessageShowing()
{
    for (const auto& [key, feature] : FeatureManager::maFeatures)
        if (feature->getShowingFeatureMessage())
            return true;
    return false;
}

// The first splined traffic vehicle that drives, and with a margin, the first that drives at
// least that many pixels inside the screen's edges; null when none does.
ZarvoLib::TrafficVehicleSplined* DrivingSplinedVehicle(std::optional<float> margin = std::nullopt)
{
    for (int i = 0; i < WorldScreen::mTrafficManager.getCarCount(); ++i) {
        auto* vehicle =
            dynamic_cast<ZarvoLib::TrafficVehicleSplined*>(WorldScreen::mTrafficManager.GetVehicle(i));
        if (vehicle == nullptr || vehicle->getCurrentState() != ZarvoLib::Vehicle::E_VEHICLE_STATE_DRIVING)
            continue;
        if (!margin)
            return vehicle;
        const Microsoft::Xna::Framework::Vector2 at =
            WorldScreen::WorldToScreenPosition(vehicle->getPosition(), false);
        if (at.X > *margin && at.X < Game::K_WIDTH - *margin && at.Y > *margin &&
            at.Y < Game::K_HEIGHT - *margin)
            return vehicle;
    }
    return nullptr;
}

// The real clock the game's screens read (the level load waits over a second of it), stepped
// with the frames so that a run does not depend on how fast the machine is.
const Game* gpRun = nullptr;
System::TimeSpan FrameClock()
{
    return System::TimeSpan(gpRun != nullptr ? static_cast<int64_t>(gpRun->getFrame()) * 333333 : 0);
}

class FeaturePlay {
public:
    explicit FeaturePlay(Game& game) : mGame(game) { }

    // Starts the feature and plays on until its message has gone.
    void Start(const char16_t* key)
    {
        FeatureManager::TriggerFeature(key);
        EXPECT_TRUE(FeatureManager::IsFeatureActive(key));
        EXPECT_TRUE(mGame.RunUntil([] { return !MessageShowing(); }, 200)) << "the message times out";
    }
    // Plays the frames, then compares the drawn frame with the golden.
    void Expect(int frames, const std::string& golden)
    {
        SCOPED_TRACE(golden);
        for (int i = 0; i < frames; ++i)
            mGame.Frame();
        Platform::RgbaImage image;
        ASSERT_TRUE(mGame.DrawFrame(&image));
        const std::string path = ZARVO_TEST_DIR + "/golden/" + golden;
        const Platform::GoldenResult result = Platform::CompareWithGolden(image, path, 2);
        EXPECT_TRUE(result.mbMatched) << result.mMessage;
    }
    // Ends the running feature and lets the ground's effect fade.
    void Clear()
    {
        FeatureManager::CancelCurrentFeature();
        for (int i = 0; i < 90; ++i)
            mGame.Frame();
    }

private:
    Game& mGame;
};

TEST(FeaturePlay, EachFeatureStartsInATimedLevelAndIsDrawnAsItsGoldenShows)
{
    Game run(u"endless1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    gpRun = &run;
    ZarvoLib::View::SetRealClock(&FrameClock);
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600)) << "the level loads and play starts";
    ASSERT_EQ(Progression::getCurrentGameMode(), Progression::E_GAME_MODE_ENDLESS);
    // The frame rate's text would differ from run to run.
    run.Host().SetShowFPSPreference(false);
    // Traffic drives in.
    ASSERT_TRUE(run.RunUntil([] { return DrivingSplinedVehicle() != nullptr; }, 300));
    // Nobody steers: the car drives into the junction and crashes into its traffic there, and the
    // camera stays over the wreck. Without the force fields at the junction's edge a car that got
    // through would drive on out of it rather than crash there alone and hold the world.
    ZarvoLib::Stage* played = Progression::getCurrentStage();
    ASSERT_NE(played, nullptr);
    played->maForcefieldPolygons.clear();
    FeaturePlay play(run);

    // The time bonus: 15 s more on the clock (flying to it first).
    const ZarvoLib::TimerHUD& clock = HUDOverlay::mTimerHUD;
    const float before = clock.getTimeRemaining() + clock.getPendingBonus();
    FeatureManager::TriggerFeature(u"add_time");
    EXPECT_FLOAT_EQ(clock.getTimeRemaining() + clock.getPendingBonus(), before + 15.0f);
    ASSERT_TRUE(run.RunUntil([] { return !MessageShowing(); }, 200));

    // The slow-down: splined traffic wants 15 mph less while it runs.
    ZarvoLib::TrafficVehicleSplined* vehicle = DrivingSplinedVehicle();
    ASSERT_NE(vehicle, nullptr);
    const float usual = vehicle->getGetDesiredSpeedMPH();
    play.Start(u"slow_down");
    EXPECT_FLOAT_EQ(vehicle->getGetDesiredSpeedMPH(), usual - 15.0f);
    FeatureManager::CancelCurrentFeature();
    EXPECT_FLOAT_EQ(vehicle->getGetDesiredSpeedMPH(), usual);

    // Drawn features, once the traffic has filled the junction round the wreck. The stage gets two
    // manholes if it has none.
    for (int i = 0; i < 240; ++i)
        run.Frame();
    ZarvoLib::Stage* stage = Progression::getCurrentStage();
    ASSERT_NE(stage, nullptr);
    if (stage->maManholePositions.empty()) {
        stage->maManholePositions.emplace_back(420.0f, 300.0f);
        stage->maManholePositions.emplace_back(560.0f, 380.0f);
        FeatureManager::mManholeManager.SetUpManholes();
    }
    play.Start(u"manhole");
    play.Expect(90, "feature_manholes.png");
    play.Clear();

    play.Start(u"magnet");
    play.Expect(10, "feature_magnet.png");
    play.Clear();

    play.Start(u"fog");
    play.Expect(60, "feature_fog.png");
    play.Clear();

    play.Start(u"rain");
    EXPECT_FALSE(FeatureManager::getIsRaining());
    play.Expect(60, "feature_rain.png");
    EXPECT_TRUE(FeatureManager::getIsRaining());
    play.Clear();

    play.Start(u"ice");
    play.Expect(60, "feature_snow.png");
    EXPECT_TRUE(FeatureManager::getIsSnowing());
    play.Clear();

    play.Start(u"hole");
    play.Expect(45, "feature_quake.png");
    EXPECT_TRUE(FeatureManager::getIsQuaking());
    play.Clear();

    // An escaping vehicle's red glow, pulsing over it: the frame with it differs from the same
    // frame without it only round the vehicle. The vehicle is the first to drive well inside the
    // screen, so that its glow is drawn whole while it drives on.
    ASSERT_TRUE(run.RunUntil([] { return DrivingSplinedVehicle(150.0f) != nullptr; }, 300));
    ZarvoLib::TrafficVehicleSplined* escaping = DrivingSplinedVehicle(150.0f);
    ASSERT_NE(escaping, nullptr);
    WorldScreen::mEscapeGlowManager.AddEscapeGlow(escaping->getId(), false);
    ASSERT_EQ(WorldScreen::mEscapeGlowManager.getNumGlows(), 1);
    play.Expect(20, "feature_escape_glow.png");
    Platform::RgbaImage glowing;
    Platform::RgbaImage plain;
    ASSERT_TRUE(run.DrawFrame(&glowing));
    WorldScreen::mEscapeGlowManager.Clear();
    ASSERT_TRUE(run.DrawFrame(&plain));
    int changed = 0;
    int left = Game::K_WIDTH, right = -1;
    for (int y = 0; y < Game::K_HEIGHT; ++y)
        for (int x = 0; x < Game::K_WIDTH; ++x)
            if (std::memcmp(glowing.Row(y) + x * 4, plain.Row(y) + x * 4, 3) != 0) {
                ++changed;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(changed, 100);
    EXPECT_LT(right - left, 100) << "one glow's width";
    EXPECT_FALSE(SimSpeedManager::GetSimulationSpeed() < 1.0f) << "no pause left behind";
    ZarvoLib::View::SetRealClock(nullptr);
    gpRun = nullptr;
}

} // namespace
