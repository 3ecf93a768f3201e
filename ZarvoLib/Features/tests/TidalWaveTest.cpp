// The tidal-wave finale: its front on screen and what it hits and pushes, its timetable on the
// clocks it follows, the debris vehicles it sweeps along and the shark's propeller.

#include <cmath>

#include "FeatureFixture.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibFeatures/TidalWave.h"
#include "ZarvoLibRendering/DummyVehicle.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"

namespace FeatureTest {
namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;

class TidalWaveTest : public FeatureFixture {
protected:
    // A world camera over the junction on a 1280 x 720 screen, so points have screen places.
    void SetUp() override
    {
        FeatureFixture::SetUp();
        View::miScreenWidth = 1280;
        View::miScreenHeight = 720;
        // The fixture's hooks put the table back afterwards.
        Microsoft::Xna::Framework::HardwareInterface::GetScreenWidthAndHeight = [](float& width,
                                                                                   float& height) {
            width = 1280.0f;
            height = 720.0f;
        };
        WorldScreen::mCamera.Reset();
        WorldScreen::mCamera.setLockingState(Camera::E_LOCKED);
        WorldScreen::mCamera.SnapCameraToLookAt(WorldScreen::K_SCREEN_CENTRE);
        WorldScreen::mCamera.UpdateRenderProperties();
    }
    void TearDown() override
    {
        WorldScreen::mCamera = Camera();
        View::miScreenWidth = View::miScreenHeight = 0;
        WorldScreen::mTrafficManager.setModelKeys({});
        FeatureFixture::TearDown();
    }

    static TidalWave& Wave() { return *SuperFeatureManager::mTidalWave; }
    // Frames of the game's clock with the simulation at the speed (0 is paused).
    static void Steps(int count, float speed = 1.0f)
    {
        // The debris read the view's clock, which runs with the step as the game's does.
        View::mfGameTimestep = KF_STEP;
        View::mfSimTimestep = KF_STEP * speed;
        for (int i = 0; i < count; ++i)
            Wave().Update(StepTime{KF_STEP * speed, KF_STEP});
    }
    // The front placed so that its line runs through the point's screen position.
    static void AimAt(Vector3 point)
    {
        const Vector2 screen = WorldScreen::WorldToScreenPosition(point, true);
        Wave().mFrontScreenPosition.X =
            screen.X - TidalWave::KF_LINE_OFFSET - screen.Y * std::tan(20.0f * 3.14159265f / 180.0f);
    }

    const Vector3 mPoint{80.0f, 85.0f, 0.0f};
};

// Behind the front (right of it on screen, strictly) a vehicle is pushed left while the wave plays.
TEST_F(TidalWaveTest, ThePushActsRightOfTheFrontWhileTheWavePlays)
{
    Wave().Trigger();
    Steps(1);
    const float x = WorldScreen::WorldToScreenPosition(mPoint, true).X;
    struct Case {
        const char* why;
        float frontX;
        Vector2 force;
    };
    const Case cases[] = {
        {"at the front's x", x, Vector2()},
        {"just right of the front", x - 0.01f, Vector2(-200000.0f, 0.0f)},
        {"far behind the front", x - 600.0f, Vector2(-200000.0f, 0.0f)},
        {"ahead of the front", x + 1.0f, Vector2()},
    };
    for (const Case& c : cases) {
        Wave().mFrontScreenPosition.X = c.frontX;
        const Vector2 force = SuperFeatureManager::GetTidalWaveForce(mPoint);
        EXPECT_EQ(force.X, c.force.X) << c.why;
        EXPECT_EQ(force.Y, c.force.Y) << c.why;
    }
    Wave().Clear();
    Wave().mFrontScreenPosition.X = x - 600.0f;
    EXPECT_EQ(SuperFeatureManager::GetTidalWaveForce(mPoint).X, 0.0f) << "not playing";
}

// The front line hits from 0.1 s until the wave ends; the line leans right going down the screen
// and counts a circle of 20 pixels around a point.
TEST_F(TidalWaveTest, TheFrontLineHitsFromATenthOfASecondUntilTheEnd)
{
    const Vector2 screen = WorldScreen::WorldToScreenPosition(mPoint, true);
    EXPECT_NEAR(screen.Y, 360.0f, 1.0f) << "the look-at is in the screen's middle";
    Wave().Trigger();
    Steps(1);
    AimAt(mPoint);
    EXPECT_FALSE(Wave().HasHitPosition(mPoint)) << "before 0.1 s";
    Steps(3);
    AimAt(mPoint);
    EXPECT_TRUE(Wave().HasHitPosition(mPoint)) << "from 0.1 s";
    struct Case {
        const char* why;
        Vector2 point;
        bool hit;
    };
    const Case cases[] = {
        {"the line's top end", Vector2(310.0f, 0.0f), true},
        {"19 pixels left of its top end", Vector2(291.0f, 0.0f), true},
        {"21 pixels left of its top end", Vector2(289.0f, 0.0f), false},
        {"down the lean", Vector2(310.0f + 500.0f * std::tan(20.0f * 3.14159265f / 180.0f), 500.0f), true},
        {"straight below the top end", Vector2(310.0f, 500.0f), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TidalWave::FrontLineHits(Vector2(200.0f, 0.0f), c.point), c.hit) << c.why;
    Steps(10 * 32);
    EXPECT_FALSE(Wave().getIsPlaying());
    AimAt(mPoint);
    EXPECT_FALSE(Wave().HasHitPosition(mPoint)) << "after the end";
    EXPECT_FALSE(SuperFeatureManager::HasHitPosition(mPoint, ESuperFeature::E_TIDAL_WAVE));
}

// The wave plays 10 s of simulation time and wets the ground from 6 s; its front enters at 2580
// moving left at 500 pixels a second and drifting down at 15 on game time, so a paused simulation
// holds the timetable but not the front, and a frozen game holds both.
TEST_F(TidalWaveTest, TheGroundIsWetFromSixSecondsAndTheWaveEndsAtTen)
{
    Wave().Trigger();
    EXPECT_EQ(Wave().mFrontScreenPosition.X, 2580.0f);
    Steps(32);
    EXPECT_NEAR(Wave().mFrontScreenPosition.X, 2080.0f, 1e-2f);
    EXPECT_NEAR(Wave().mFrontScreenPosition.Y, 15.0f, 1e-3f);
    Steps(32, 0.0f);
    EXPECT_NEAR(Wave().mFrontScreenPosition.X, 1580.0f, 1e-2f) << "the front runs on game time";
    EXPECT_NEAR(Wave().mAnimator.GetTime(Wave().miWaveTimeline), 1.0f, 1e-5f);
    const Vector2 frozen = Wave().mFrontScreenPosition;
    for (int i = 0; i < 32; ++i)
        Wave().Update(StepTime{});
    EXPECT_EQ(Wave().mFrontScreenPosition.X, frozen.X);
    EXPECT_NEAR(Wave().mAnimator.GetTime(Wave().miWaveTimeline), 1.0f, 1e-5f);
    float wetAt = -1.0f;
    float dryAt = -1.0f;
    float t = 1.0f;
    while (Wave().getIsPlaying() && t < 12.0f) {
        Steps(1);
        t += KF_STEP;
        if (wetAt < 0.0f && SuperFeatureManager::getIsGroundWet())
            wetAt = t;
        if (wetAt >= 0.0f && dryAt < 0.0f && !SuperFeatureManager::getIsGroundWet())
            dryAt = t;
    }
    EXPECT_NEAR(wetAt, 6.0f, KF_STEP);
    EXPECT_NEAR(dryAt, 10.0f, KF_STEP);
    EXPECT_NEAR(t, 10.0f, KF_STEP) << "done";
}

// Four debris vehicles from the level's traffic models, drawn from the wave's own generator in a
// fixed order; a second trigger replaces them.
TEST_F(TidalWaveTest, TheTriggerMakesFourDebrisVehiclesAndASecondOneReplacesThem)
{
    WorldScreen::mTrafficManager.setModelKeys({u"car_saloon", u"car_van"});
    for (int trigger = 0; trigger < 2; ++trigger) {
        SCOPED_TRACE(trigger);
        System::Random draws = Wave().mRandom;
        Wave().Trigger();
        ASSERT_EQ(Wave().maDebrisVehicles.size(), 4u);
        float y = static_cast<float>(draws.NextDouble()) * 150.0f + 50.0f;
        for (DummyVehicle* vehicle : Wave().maDebrisVehicles) {
            draws.Next(0, 2);
            const float delay = 4.0f + static_cast<float>(draws.NextDouble());
            const float angle = static_cast<float>(draws.NextDouble()) * 360.0f;
            const float turn = static_cast<float>(draws.NextDouble()) * 270.0f;
            const float turnTime = 2.0f + 2.0f * static_cast<float>(draws.NextDouble());
            EXPECT_EQ(vehicle->mPosition.X, 1300.0f);
            EXPECT_EQ(vehicle->mPosition.Y, y);
            EXPECT_EQ(vehicle->mfSpeed, 13.0f);
            EXPECT_EQ(vehicle->mAnimator.GetDuration(vehicle->miStartTimeline), delay);
            EXPECT_EQ(vehicle->mAnimator.GetDuration(vehicle->miRotationTimeline), turnTime);
            EXPECT_EQ(vehicle->GetRotationDegrees(), angle);
            vehicle->mAnimator.SetCurrentTime(vehicle->miRotationTimeline, turnTime);
            EXPECT_NEAR(vehicle->GetRotationDegrees(), angle + turn, 1e-3f);
            vehicle->mAnimator.SetCurrentTime(vehicle->miRotationTimeline, 0.0f);
            y += static_cast<float>(draws.NextDouble()) * 50.0f + 100.0f;
        }
    }
    // They start with the wave's clock, once its update runs them.
    Steps(static_cast<int>(5.1f / KF_STEP));
    for (DummyVehicle* vehicle : Wave().maDebrisVehicles)
        EXPECT_TRUE(vehicle->getIsStarted());
    Wave().UnloadLevel();
    EXPECT_TRUE(Wave().maDebrisVehicles.empty());
}

TEST_F(TidalWaveTest, ALevelWithoutTrafficModelsHasNoDebris)
{
    Wave().Trigger();
    EXPECT_TRUE(Wave().maDebrisVehicles.empty());
    Steps(32);
    EXPECT_TRUE(Wave().getIsPlaying());
}

// The propeller turns 1000 degrees a second and goes back to 0, not to the remainder, past 360;
// the strips start unscrolled and scroll within one tile keeping their direction.
TEST_F(TidalWaveTest, ThePropellerRestartsAtZeroAndTheStripsScrollWithinATile)
{
    TidalWaveShark& shark = Wave().mShark;
    shark.StartAnimating();
    shark.mfPropellerAngle = 359.0f;
    shark.Update(0.0005f);
    EXPECT_NEAR(shark.mfPropellerAngle, 359.5f, 1e-3f);
    shark.Update(0.01f);
    EXPECT_EQ(shark.mfPropellerAngle, 0.0f);
    struct Case {
        float rate;
        float clock;
        float offset;
    };
    const float tile = TidalWave::KF_TILE_LENGTH;
    const Case cases[] = {{4.0f, 0.0f, 0.0f},          {-7.0f, 0.0f, 0.0f},   {5.0f, 0.0f, 0.0f},
                          {4.0f, 2.0f, 8.0f},          {-7.0f, 2.0f, -14.0f}, {4.0f, 12.0f, 48.0f - tile},
                          {-7.0f, 7.0f, -49.0f + tile}};
    for (const Case& c : cases)
        EXPECT_NEAR(TidalWave::ScrollOffset(c.rate, c.clock), c.offset, 1e-4f) << c.rate << " " << c.clock;
}

// The shark waits at its path's start until 6 s, then swims; the bite comes at 7.68 s.
TEST_F(TidalWaveTest, TheSharkSwimsFromSixSeconds)
{
    Wave().Trigger();
    Steps(static_cast<int>(6.0f / KF_STEP) - 1);
    EXPECT_EQ(Wave().mShark.mfSplineDistance, 0.0f);
    Steps(33);
    EXPECT_NEAR(Wave().mShark.mfSplineDistance, 82.0f, 82.0f * KF_STEP);
    EXPECT_FALSE(Wave().mShark.mAnimator.HasReachedKey(Wave().mShark.miJawTimeline, "bite"));
    Steps(static_cast<int>(0.7f / KF_STEP));
    EXPECT_TRUE(Wave().mShark.mAnimator.HasReachedKey(Wave().mShark.miJawTimeline, "bite"));
}

} // namespace
} // namespace FeatureTest
