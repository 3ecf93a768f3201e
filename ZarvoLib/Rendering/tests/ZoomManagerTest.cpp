/*
 * Drives the camera's zooms step by step and checks which zoom may start, how it moves and where
 * it ends. The tests start zooms through the camera, advance them with Steps, and then read the
 * phase, timeline and destination from the zoom manager inside it. A three-phase zoom runs through
 * a first move, a hold and a return, each timed by the game step. Zooms on a special vehicle work
 * out their destination again while they run. Much of the state is static, including the clamp
 * limits, the traffic id and the end-sequence flags, so set-up and clean-up matter to the order in
 * which tests run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CameraFixture.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"

namespace {

using namespace CameraTest;
using ZarvoLib::Object;

class ZoomTest : public CameraFixture {
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        Object::Construct();
        // The free-index list is static and shared by all objects. Emptying it and clearing its
        // flag stops one test's indices from reaching the next.
        Object::maFreeObjectIndices.miCount = 0;
        Object::mbFreeObjectIndicesInitialised = false;
    }
    void TearDown() override
    {
        for (auto& object : mObjects)
            object->Unload();
        CameraFixture::TearDown();
    }

    // An object in the world's table at a place on the ground.
    Object* Place(Vector3 position, Object::EType type)
    {
        mObjects.push_back(std::make_unique<Object>());
        Object* object = mObjects.back().get();
        EXPECT_TRUE(object->Initialise(type));
        object->setPosition(position);
        return object;
    }

    // A player's vehicle in the world's table at a place on the ground, the player's current one
    // (the player owns it).
    Object* PlacePlayer(Vector3 position)
    {
        auto* vehicle = new ZarvoLib::BasePlayerVehicle();
        // The qualified name calls Object's own Initialise, whatever the vehicle class declares
        // under that name. The check is an EXPECT because a gtest ASSERT returns without a value
        // and cannot be used in a function that returns a pointer.
        EXPECT_TRUE(vehicle->Object::Initialise(Object::E_TYPE_PLAYER_VEHICLE));
        vehicle->setPosition(position);
        WorldScreen::mPlayer.AdoptVehicle(vehicle);
        return vehicle;
    }

    ZoomManager& Zoom() { return mCamera.mZoomManager; }

    std::vector<std::unique_ptr<Object>> mObjects;
};

TEST_F(ZoomTest, ALowerTypeNumberWins)
{
    const Vector3 car(90, 95, 0);
    mCamera.StartLastVehicleZoom(car);
    ASSERT_EQ(mCamera.getGetCurrentZoomType(), ZoomManager::E_ZOOM_LAST_VEHICLE);
    // A few steps take the timeline off 0, so a wrongly accepted zoom would show up as a restarted
    // timeline.
    Steps(5);
    const float timeline = Zoom().mAnimator.GetTime(Zoom().miZoomTimeline);
    mCamera.StartGoodCopsZoom(Vector3(70, 80, 0));
    EXPECT_EQ(mCamera.getGetCurrentZoomType(), ZoomManager::E_ZOOM_LAST_VEHICLE) << "4 cannot interrupt 3";
    EXPECT_EQ(Zoom().mAnimator.GetTime(Zoom().miZoomTimeline), timeline) << "the running move goes on";
    // The hold time belongs to the zoom type: 0.5 s here, while the good cops zoom holds for 2 s.
    // An unchanged value shows that the refused start did not overwrite the running zoom's
    // settings.
    EXPECT_EQ(Zoom().mfHoldDuration, 0.5f);

    mCamera.Reset();
    mCamera.setLockingState(Camera::E_LOCKED);
    mCamera.StartGoodCopsZoom(Vector3(70, 80, 0));
    Steps(5);
    // Read before the new zoom starts. The replacement must begin at this half-reached place, or
    // the view would jump.
    const Vector3 reached = mCamera.getLookAtPosition();
    mCamera.StartLastVehicleZoom(car);
    EXPECT_EQ(mCamera.getGetCurrentZoomType(), ZoomManager::E_ZOOM_LAST_VEHICLE) << "3 replaces 4";
    ExpectNear(Zoom().mStart.mLookAt, reached, 1e-5f, "from where the camera stands");
    EXPECT_EQ(Zoom().mfFirstDuration, 1.5f);
    EXPECT_EQ(Zoom().mfReturnDuration, 2.0f);
}

TEST_F(ZoomTest, UnlockedOnlyTheDriveInAgainStartsUnlessAnEndSequencePlays)
{
    mCamera.setLockingState(Camera::E_UNLOCKED);
    mCamera.StartShaking(1.0f, 1.0f);
    WorldScreen::mbIsInEndStageSequence = true;
    mCamera.StartShaking(1.0f, 1.0f);
    ASSERT_TRUE(mCamera.getIsShaking());
    // The end-stage flag is already set, yet an unlocked camera still refuses this zoom. The start
    // below succeeds once a super feature is playing as well.
    mCamera.StartGoodCopsZoom(Vector3(70, 80, 0));
    EXPECT_FALSE(mCamera.getIsZooming());
    // A refused start still has an effect: the shake is stopped before the refusal takes hold, so
    // callers cannot count on a rejected zoom leaving the camera untouched.
    EXPECT_FALSE(mCamera.getIsShaking()) << "the start stopped the shake all the same";
    mCamera.StartBaseFeatureZoom(3.0f);
    mCamera.StartZoom(145, WorldScreen::K_SCREEN_CENTRE, 70, 1.0f, ZoomManager::E_ZOOM_END_STAGE);
    EXPECT_FALSE(mCamera.getIsZooming());
    mCamera.StartZoom(100, Vector3(60, 90, 0), 65, 1.0f, ZoomManager::E_ZOOM_DRIVE_IN_AGAIN);
    EXPECT_EQ(mCamera.getGetCurrentZoomType(), ZoomManager::E_ZOOM_DRIVE_IN_AGAIN);

    mCamera.Reset();
    ZarvoLib::SuperFeatureManager::mbIsPlayingSuperFeature = true;
    mCamera.StartGoodCopsZoom(Vector3(70, 80, 0));
    EXPECT_EQ(mCamera.getGetCurrentZoomType(), ZoomManager::E_ZOOM_GOOD_COPS) << "a finale's end sequence";
}

TEST_F(ZoomTest, TheSmashbreakersFirstMoveIsSixTenthsOfTheWayAtHalfItsTime)
{
    mCamera.StartZoom(100, WorldScreen::K_SCREEN_CENTRE, 63, 1.0f, ZoomManager::E_ZOOM_SMASHBREAKER);
    // The phase is set by hand and the move played with a length of 2 s, so 1 s is exactly half
    // its time whatever duration the zoom was started with.
    Zoom().miZoomState = ZoomManager::E_STATE_FIRST_MOVE;
    Zoom().SetAndPlayAnimation(2.0f);
    Zoom().mAnimator.Update(1.0f);
    EXPECT_FLOAT_EQ(Zoom().mAnimator.GetFloat(Zoom().miZoomTimeline), 0.6f);

    // Any other type's move is half way at half its time (an eased straight blend).
    mCamera.Reset();
    mCamera.setLockingState(Camera::E_LOCKED);
    mCamera.StartGoodCopsZoom(Vector3(70, 80, 0));
    Zoom().mAnimator.Update(0.5f);
    EXPECT_FLOAT_EQ(Zoom().mAnimator.GetFloat(Zoom().miZoomTimeline), 0.5f);
}

TEST_F(ZoomTest, AThreePhaseZoomGoesInHoldsAndReturnsToTheDesiredLookAt)
{
    // The return move heads for the desired look-at, so it is placed first to give the last phase
    // a known end.
    mCamera.TranslateDesiredCameraToLookAt(WorldScreen::K_SCREEN_CENTRE);
    const Vector3 car(100, 95, 0);
    mCamera.StartGoodCopsZoom(car);
    EXPECT_EQ(Zoom().miZoomState, ZoomManager::E_STATE_FIRST_MOVE);
    Steps(15);
    // Half way through the 1 s move in: half way there, eased.
    EXPECT_NEAR(mCamera.getLookAtPosition().X, 90.0f, 0.5f);
    EXPECT_EQ(mCamera.mPosition.mfElevation, Zoom().mCurrent.mfElevation);
    // This makes 31 steps for a move of 1 s. Thirty steps of 0.0333333 s add up to 0.999999 s,
    // just short, so the phase changes on the next one.
    Steps(16);
    EXPECT_EQ(Zoom().miZoomState, ZoomManager::E_STATE_HOLD);
    ExpectNear(mCamera.getLookAtPosition(), car, 1e-3f);
    // Each phase ends in the step whose game time reaches it: 61 steps of 0.0333333 s for 2 s.
    Steps(60);
    // Sixty steps come to 1.999998 s, so the hold has not ended yet. The single step after this
    // tips it over, and the camera has still not left the car.
    EXPECT_EQ(Zoom().miZoomState, ZoomManager::E_STATE_HOLD);
    Steps(1);
    EXPECT_EQ(Zoom().miZoomState, ZoomManager::E_STATE_RETURN_MOVE);
    ExpectNear(mCamera.getLookAtPosition(), car, 1e-3f, "held for 2 s");
    Steps(31);
    EXPECT_FALSE(mCamera.getIsZooming());
    EXPECT_EQ(Zoom().mePreviousZoomType, ZoomManager::E_ZOOM_GOOD_COPS);
    ExpectNear(mCamera.getLookAtPosition(), WorldScreen::K_SCREEN_CENTRE, 1e-3f);
    // The return restores the whole framing and not just the look-at: the distance is back at 125
    // and the elevation at 63.
    EXPECT_EQ(mCamera.mPosition.mfDistance, 125.0f);
    EXPECT_EQ(mCamera.mPosition.mfElevation, 63.0f);
}

TEST_F(ZoomTest, AZoomStartedWhileThePlayIsPausedWaitsForItToRun)
{
    Run(0.0f);
    mCamera.StartGoodCopsZoom(Vector3(100, 95, 0));
    // Thirty steps would nearly finish the 1 s move if play were running. With play paused the
    // timeline must stay at exactly 0 and the camera must not drift at all.
    Steps(30);
    EXPECT_EQ(Zoom().mAnimator.GetTime(Zoom().miZoomTimeline), 0.0f);
    ExpectNear(mCamera.getLookAtPosition(), WorldScreen::K_SCREEN_CENTRE, 0.0f);
    Run(0.5f);
    Steps(1);
    // The play runs at half speed, but the timeline gains a full step, so slow motion does not
    // stretch a zoom.
    EXPECT_FLOAT_EQ(Zoom().mAnimator.GetTime(Zoom().miZoomTimeline), kStep)
        << "game time, even in slow motion";
}

TEST_F(ZoomTest, ASpecialVehicleZoomFramesThePlayerAndTheVehicle)
{
    PlacePlayer({60, 80, 0});
    // The traffic manager owns the vehicles it is given (the fixture's clean-up deletes it).
    auto* van = new ZarvoLib::TrafficVehicle();
    ASSERT_TRUE(van->Object::Initialise(Object::E_TYPE_TRAFFIC_VEHICLE));
    van->setPosition({120, 90, 0});
    ZarvoLib::ObjectId vanId;
    WorldScreen::mTrafficManager.Spawn(van, vanId, ZarvoLib::ArrowId(), nullptr);
    mCamera.StartSpecialVehicleZoom(van->getId());
    ASSERT_EQ(mCamera.getGetCurrentZoomType(), ZoomManager::E_ZOOM_SPECIAL_VEHICLE);
    // The destination is worked out during an update, so one step is needed before it can be read.
    Steps(1);
    // Midpoint (90, 85); dx 60, dy 10: max(60 + 50, 15 + 55) = 110, raised to 125.
    ExpectNear(Zoom().mDestination.mLookAt, {90, 85, 0}, 1e-4f);
    // The y spread counts one and a half times: 1.5 * 10 + 55 = 70 against 60 + 50 = 110 for x.
    // Below 125 the floor decides.
    EXPECT_FLOAT_EQ(Zoom().mDestination.mfDistance, 125.0f);

    // Moving the van in the middle of the zoom shows that the destination follows both vehicles on
    // each step and is not fixed at the start.
    van->setPosition({150, 160, 0});
    Steps(1);
    // Midpoint (105, 120); dx 90, dy 80: max(140, 175) = 175; clamped at that distance (u = 1.4).
    EXPECT_FLOAT_EQ(Zoom().mDestination.mfDistance, 175.0f);
    // The expected place comes from the same clamp function, so this checks that the clamp is
    // applied at the new distance, not what its limits are.
    ExpectNear(Zoom().mDestination.mLookAt, ZoomManager::ClampToPlayArea({105, 120, 0}, 175, true), 1e-4f);
}

TEST_F(ZoomTest, ASpecialVehicleZoomWhoseVehicleHasGoneKeepsTheScreenCentreUntilItReturns)
{
    PlacePlayer({60, 80, 0});
    ZarvoLib::ObjectId gone(12345);
    mCamera.StartBaseSpecialVehicleZoom(&gone, 1.0f, 1.0f, 1.0f);
    // The zoom stores a copy of the id, so the caller's variable need not outlive the call.
    EXPECT_EQ(ZoomManager::mZoomTrafficId.miSerial, 12345) << "kept by value";
    // The first move takes 31 of these steps, which leaves the zoom 9 steps into its 1 s hold.
    // With no vehicle to frame, it falls back to the screen centre at distance 125 and elevation
    // 70.
    Steps(40);
    EXPECT_EQ(Zoom().miZoomState, ZoomManager::E_STATE_HOLD);
    ExpectNear(Zoom().mDestination.mLookAt, WorldScreen::K_SCREEN_CENTRE, 0.0f);
    EXPECT_EQ(Zoom().mDestination.mfDistance, 125.0f);
    EXPECT_EQ(Zoom().mDestination.mfElevation, 70.0f);
    // Changed during the hold, after the zoom has started, so the return has to use the current
    // look-at and not one saved at the start.
    mCamera.mDesiredLookAt = Vector3(70, 90, 0);
    Steps(31);
    EXPECT_EQ(Zoom().miZoomState, ZoomManager::E_STATE_RETURN_MOVE);
    ExpectNear(Zoom().mDestination.mLookAt, Vector3(70, 90, 0), 1e-4f,
               "the return aims at the desired look-at");
}

TEST(ZoomManager, AResetChoosesTheClampLimitsByExactScreenShape)
{
    struct LimitCase {
        int width, height;
        float inTop, outTop, outUnlockedBottom;
    };
    // The order of the rows matters. The square screen matches no known shape and so keeps the
    // limits of the row before it, 960 by 640; moved elsewhere it would expect other numbers.
    const LimitCase cases[] = {
        {1280, 720, 66, 60, 180},
        {1024, 768, 71, 90, 170},
        {960, 640, 64, 73, 177},
        {1000, 1000, 64, 73, 177}, // any other shape keeps the limits in force
    };
    for (const LimitCase& c : cases) {
        // The screen size must be set before the manager is built, because constructing one
        // already chooses the limits.
        SetScreen(c.width, c.height);
        ZoomManager zoom;
        EXPECT_EQ(ZoomManager::mfZoomedInTopClamp, c.inTop) << c.width;
        EXPECT_EQ(ZoomManager::mfZoomedOutTopClamp, c.outTop) << c.width;
        EXPECT_EQ(ZoomManager::mfZoomedOutUnlockedBottomClamp, c.outUnlockedBottom) << c.width;
        EXPECT_EQ(zoom.meZoomType, ZoomManager::E_ZOOM_NONE);
        EXPECT_EQ(zoom.mfHoldDuration, -1.0f);
    }
    CleanStatics();
    // The limits are static and outlive the managers made in the loop, so they are chosen once
    // more after the clean-up.
    ZoomManager().Reset();
}

} // namespace
