#pragma once
// A world camera on a 1280 x 720 screen, reset and locked over the screen centre, stepped at the
// game's 1/30 s with the simulation running; the world screen's switches, the stand-in player,
// traffic and super-feature states, the view's clocks and random generator start clean and are
// cleaned again afterwards.

#include <gtest/gtest.h>

#include "TestSupport/DefaultHooks.h"
#include "XnaSystem/Random.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibRendering/Camera.h"
#include "ZarvoLibRendering/EscapeGlowManager.h"
#include "ZarvoLibRendering/PointLights.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"
#include "ZarvoLibView/View.h"

namespace CameraTest {

using Vector3 = Microsoft::Xna::Framework::Vector3;
using Matrix = Microsoft::Xna::Framework::Matrix;
using ZarvoLib::Camera;
using ZarvoLib::View;
using ZarvoLib::WorldScreen;
using ZarvoLib::ZoomManager;

// The game clock's step: 333,333 ticks of 100 ns.
inline const float kStep = static_cast<float>(333333.0 / 10000000.0);

// The finales' current timetable block back to all zeros.
inline void ClearEffectsBlock()
{
    for (auto& record : ZarvoLib::SuperFeatureEffects::mPercentageData)
        for (float& field : record)
            field = 0.0f;
}

inline void CleanStatics()
{
    WorldScreen::mbDEBUGAllowDebugInput = false;
    WorldScreen::mbEDITORInEditor = false;
    WorldScreen::mbIsInEndStageSequence = false;
    WorldScreen::mLastVehicleZoom = ZarvoLib::LastVehicleZoom();
    WorldScreen::mPlayer.Reset();
    WorldScreen::mTrafficManager.UnloadStage();
    ZarvoLib::SuperFeatureManager::mbSuperFeatureWasReached = false;
    ZarvoLib::SuperFeatureManager::mbIsPlayingSuperFeature = false;
    ZoomManager::mZoomTrafficId = ZarvoLib::ObjectId();
    View::mRNG = System::Random();
    // The finales' overlays off and without images, their timetable block empty.
    ZarvoLib::SuperFeatureEffects::UnloadLevel();
    ZarvoLib::SuperFeatureEffects::Reset();
    ClearEffectsBlock();
    for (ZarvoLib::SuperFeatureEffectOverlay* overlay :
         {&ZarvoLib::SuperFeatureEffects::mVignette, &ZarvoLib::SuperFeatureEffects::mLightRaindrops,
          &ZarvoLib::SuperFeatureEffects::mHeavyRaindrops, &ZarvoLib::SuperFeatureEffects::mLightCrackedGlass,
          &ZarvoLib::SuperFeatureEffects::mHeavyCrackedGlass}) {
        overlay->mfAlpha = 0.0f;
        overlay->mfTargetAlpha = 0.0f;
        overlay->mbIsHeavy = false;
    }
    ZarvoLib::SuperFeatureEffects::SetLightningManager(nullptr);
    ZarvoLib::PointLights::mLight1 = ZarvoLib::PointLightBase();
    View::mIOSPlatformString[0] = '\0';
    WorldScreen::mEscapeGlowManager.Clear();
    ZarvoLib::EscapeGlowManager::SetWorld(nullptr);
    ZarvoLib::VoiceOverQueue::Reset();
    View::mfSimTimestep = 0.0f;
    View::mfGameTimestep = 0.0f;
    View::miScreenWidth = 0;
    View::miScreenHeight = 0;
}

inline void SetScreen(int width, int height)
{
    View::miScreenWidth = width;
    View::miScreenHeight = height;
}

class CameraFixture : public testing::Test {
protected:
    void SetUp() override
    {
        CleanStatics();
        SetScreen(1280, 720);
        mCamera.Reset();
        mCamera.setLockingState(Camera::E_LOCKED);
        mCamera.SnapCameraToLookAt(WorldScreen::K_SCREEN_CENTRE);
        Run();
    }
    void TearDown() override
    {
        CleanStatics();
        SetScreen(0, 0);
        ZoomManager().Reset();
    }

    // The simulation runs (or stands, at 0) at the game's step.
    static void Run(float simulationSpeed = 1.0f)
    {
        View::mfGameTimestep = kStep;
        View::mfSimTimestep = kStep * simulationSpeed;
    }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            mCamera.Update();
    }

    // The objects a zoom follows register their monitors through the hooks.
    TestSupport::DefaultHooks mHooks;
    Camera mCamera;
};

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what = "")
{
    EXPECT_NEAR(actual.X, expected.X, tolerance) << what;
    EXPECT_NEAR(actual.Y, expected.Y, tolerance) << what;
    EXPECT_NEAR(actual.Z, expected.Z, tolerance) << what;
}

} // namespace CameraTest
