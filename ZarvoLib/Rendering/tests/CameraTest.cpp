/*
 * Checks the camera's projection, play-area clamp, drift, shakes and debug pad control against
 * worked numbers. Tests on CameraFixture start from a locked camera over the screen centre at 1280
 * x 720 and advance it with Steps, one update at a time. The plain tests have no fixture, so those
 * that change the screen put the shared state back themselves. Tables of cases carry a reason that
 * is printed when a row fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>

#include "CameraFixture.h"
#include "XnaFramework/Vector4.h"
#include "ZarvoLibInput/InputManager.h"

namespace {

using namespace CameraTest;
using Vector4 = Microsoft::Xna::Framework::Vector4;

TEST(CameraProjection, TheFieldOfViewFollowsTheScreensShape)
{
    struct ShapeCase {
        int width, height;
        float fieldOfView;
        const char* why;
    };
    // The match is exact: 1136 / 640 is 1.775, not 1.778, so that screen gets the default, which
    // equals the 16:9 value.
    const ShapeCase cases[] = {
        {1136, 640, 27.0f, "not exactly 16:9: the default"},
        {2048, 1536, 33.5f, "4:3"},
        {960, 640, 30.0f, "3:2"},
        {1280, 720, 27.0f, "16:9"},
        {1000, 1000, 27.0f, "any other shape: the default"},
    };
    for (const ShapeCase& c : cases) {
        // Set before the camera is built and reset, so that both see this row's screen.
        SetScreen(c.width, c.height);
        Camera camera;
        camera.Reset();
        EXPECT_EQ(camera.getFieldOfView(), c.fieldOfView) << c.why;
        EXPECT_FLOAT_EQ(camera.getAspectRatio(), static_cast<float>(c.width) / static_cast<float>(c.height));
        EXPECT_EQ(camera.mfViewWidth, 120.0f);
        EXPECT_EQ(camera.mfViewHeight, 60.0f);
    }
    CleanStatics();
    ZoomManager().Reset();
}

TEST(CameraProjection, TheClampHoldsTheLookAtInsideThePlayAreaForTheDistanceAndShape)
{
    struct ClampCase {
        int width, height;
        Vector3 p;
        float distance;
        bool locked;
        Vector3 expected;
        const char* why;
    };
    // The expected numbers follow from u = 1 - (145 - distance) / 75. At distance 220 u is 2, so
    // the left limit is 13 + 64 = 77 and the top is 66 - 12 = 54; at 70 u is 0 and the right limit
    // stays at its full 160.
    const ClampCase cases[] = {
        {1280,
         720,
         {0, 0, 0},
         125,
         true,
         {36.4667f, 61.6f, 0},
         "16:9 locked: 13 + 32 u, 66 - 6 u, u = 0.7333"},
        {1280, 720, {0, 300, 5}, 125, false, {36.4667f, 188.0f, 5}, "unlocked: the unlocked bottom; z stays"},
        {1280, 720, {500, 90, 0}, 70, true, {160, 90, 0}, "zoomed in: the right limit is 160"},
        {1280, 720, {0, 0, 0}, 220, true, {77, 54, 0}, "beyond zoomed out the limits extrapolate (u = 2)"},
        {2048, 1536, {80, 85, 0}, 145, true, {80, 90, 0}, "4:3 zoomed out: below the top limit, the top"},
        {2048, 1536, {80, 95, 0}, 145, true, {80, 80, 0}, "4:3 zoomed out: any other y, the bottom below it"},
        {960, 640, {80, 300, 0}, 70, true, {80, 102, 0}, "3:2 zoomed in, locked bottom"},
    };
    for (const ClampCase& c : cases) {
        SetScreen(c.width, c.height);
        // Loads the limits for this row's shape. Without it the static clamp would still use those
        // of the row before.
        ZoomManager().Reset();
        ExpectNear(ZoomManager::ClampToPlayArea(c.p, c.distance, c.locked), c.expected, 1e-3f, c.why);
    }
    CleanStatics();
    ZoomManager().Reset();
}

TEST_F(CameraFixture, TheCameraClampUsesItsDistanceAndStandsAsideInTheEditor)
{
    // The same result as the 16:9 row at distance 125 in the clamp table, here with the distance
    // taken from the camera itself.
    ExpectNear(mCamera.ClampTo2dBoundaries({0, 0, 0}, true), {36.4667f, 61.6f, 0}, 1e-3f);
    WorldScreen::mbEDITORInEditor = true;
    ExpectNear(mCamera.ClampTo2dBoundaries({0, 0, 0}, true), {0, 0, 0}, 0.0f, "the editor's camera roams");
    // This call is given its distance and clamps whatever the editor switch says. The switch is
    // left on here; the fixture's TearDown turns it off.
    ExpectNear(mCamera.GetClampedPosition({0, 0, 0}, 125), {36.4667f, 61.6f, 0}, 1e-3f, "even in the editor");
}

TEST_F(CameraFixture, AResetPutsTheCameraAtTheStartingAnglesOverTheOriginUnlocked)
{
    mCamera.Reset();
    ExpectNear(mCamera.getLookAtPosition(), {0, 0, 0}, 0.0f);
    // Distance 125 at elevation 60: 62.5 behind on +y and 108.25 up.
    ExpectNear(mCamera.getWorldPosition(), {0, 62.5f, 108.2532f}, 1e-3f);
    ExpectNear(mCamera.mDesiredPosition.getEyePosition(), {0, 62.5f, 108.2532f}, 1e-3f);
    // SetUp locked the camera, so this shows that Reset itself unlocks it.
    EXPECT_FALSE(mCamera.getIsLocked());
    EXPECT_FALSE(mCamera.getIsZooming());
    EXPECT_FALSE(mCamera.getIsShaking());
    // The backward row points from the eye to the look-at.
    ExpectNear(mCamera.getWorldMatrix().getBackward(), {0, -0.5f, -0.866025f}, 1e-5f);
}

TEST_F(CameraFixture, TheVisibleRectangleTakesItsLeftAndTopEdgesButNotItsRightAndBottom)
{
    // Centred on (80, 85): x 20 to 140, y 55 to 115.
    struct PointCase {
        Vector3 p;
        bool onscreen;
        bool outside;
        float distance;
    };
    // A point on the right or bottom edge, such as (140, 85), is neither onscreen nor outside, and
    // its distance is FLT_MAX. For a point outside on both axes the smaller overshoot counts:
    // (150, 200) is 10 past the right and 85 past the bottom, which gives 10.
    const PointCase cases[] = {
        {{20, 55, 0}, true, false, FLT_MAX},   {{80, 85, 0}, true, false, FLT_MAX},
        {{140, 85, 0}, false, false, FLT_MAX}, {{80, 115, 0}, false, false, FLT_MAX},
        {{10, 85, 0}, false, true, 10},        {{150, 200, 0}, false, true, 10},
        {{80, 40, 0}, false, true, 15},        {{80, 125, 0}, false, true, 10},
    };
    for (const PointCase& c : cases) {
        EXPECT_EQ(mCamera.IsPointOnscreen(c.p), c.onscreen) << c.p.X << ", " << c.p.Y;
        // Starts at 0, so the FLT_MAX expected for points that are not outside must have been
        // written by the call.
        float distance = 0.0f;
        EXPECT_EQ(mCamera.GetDistanceTo2dRectOnGround(c.p, distance), c.outside) << c.p.X << ", " << c.p.Y;
        EXPECT_EQ(distance, c.distance) << c.p.X << ", " << c.p.Y;
    }
    ExpectNear(mCamera.getTopLeftPosition(), {20, 55, 0}, 0.0f);
    EXPECT_EQ(mCamera.getCameraScale().X, 8.0f);
}

TEST_F(CameraFixture, TheLookAtLandsInTheScreensCentreAndWorldXGrowsToTheRight)
{
    mCamera.UpdateRenderProperties();
    // Negates X before the transform, because the view-projection expects world X mirrored, then
    // divides by W to get screen coordinates from -1 to 1 with depth from 0 to 1.
    auto project = [this](Vector3 p) {
        const Vector4 v =
            Vector4::Transform(Vector4(-p.X, p.Y, p.Z, 1.0f), mCamera.getViewProjectionMatrix());
        return Vector3(v.X / v.W, v.Y / v.W, v.Z / v.W);
    };
    const Vector3 centre = project(WorldScreen::K_SCREEN_CENTRE);
    EXPECT_NEAR(centre.X, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.Y, 0.0f, 1e-4f);
    EXPECT_GT(centre.Z, 0.0f);
    EXPECT_LT(centre.Z, 1.0f);
    EXPECT_GT(project(WorldScreen::K_SCREEN_CENTRE + Vector3(10, 0, 0)).X, 0.0f);
    EXPECT_GT(project(WorldScreen::K_SCREEN_CENTRE + Vector3(0, -10, 0)).Y, 0.0f) << "-y is up the screen";
}

TEST_F(CameraFixture, AShakeMovesTheViewProjectionAndTheShakenViewButNotTheStoredView)
{
    mCamera.UpdateRenderProperties();
    // Both matrices are copies, so they keep the unshaken state when the camera is updated below.
    const Matrix still = mCamera.getViewProjectionMatrix();
    const Matrix view = mCamera.mViewMatrix;
    mCamera.StartShakingWaveHeavy();
    Steps(2);
    // Stops the test if the shake has not moved yet, since the comparisons below would then prove
    // nothing.
    ASSERT_NE(mCamera.mShake.mOffset.X, 0.0f);
    mCamera.UpdateRenderProperties();
    EXPECT_FALSE(mCamera.getViewProjectionMatrix() == still);
    EXPECT_TRUE(mCamera.mViewMatrix == view);
    // The shake is added to the translation row only as the view is read, which is why the stored
    // matrix can stay equal to its earlier copy.
    EXPECT_FLOAT_EQ(mCamera.getViewMatrix().M41, view.M41 + mCamera.mShake.mOffset.X);
    EXPECT_FLOAT_EQ(mCamera.getViewMatrix().M42, view.M42 + mCamera.mShake.mOffset.Y);
}

// A level that ends while the camera shakes leaves nothing of the shake to the next one: its world
// starts paused under the event card, before the camera's first running update clears the offset.
TEST_F(CameraFixture, AResetDuringAShakeLeavesTheViewUnshaken)
{
    mCamera.StartShakingWaveHeavy();
    Steps(2);
    ASSERT_NE(mCamera.mShake.mOffset.X, 0.0f);
    mCamera.Reset();
    // No update runs between the reset and this call, so a zero offset can only come from Reset.
    mCamera.UpdateRenderProperties();
    EXPECT_FALSE(mCamera.getIsShaking());
    EXPECT_EQ(mCamera.mShake.mOffset.X, 0.0f);
    EXPECT_EQ(mCamera.mShake.mOffset.Y, 0.0f);
    EXPECT_TRUE(mCamera.getViewMatrix() == mCamera.mViewMatrix) << "the view is drawn unshaken";
}

TEST(CameraDrift, TheStepIsAtLeastHalfAMetreGrowsWithTheSquareOfTheDistanceAndNeverOvershoots)
{
    struct DriftCase {
        float distance;
        float step;
        const char* why;
    };
    // The step is 200 (d / 90)^2, raised to at least 0.5 and then cut to the distance left. For d
    // = 4 the square gives 0.395, so 0.5 is used; for d = 60 it gives 88.9, so 60 is used.
    const DriftCase cases[] = {
        {4.0f, 0.5f, "near: the least step"},
        {10.0f, 200.0f * (10.0f / 90.0f) * (10.0f / 90.0f), "2.47 m"},
        {0.3f, 0.3f, "closer than the least step: taken at once"},
        {60.0f, 60.0f, "200 (60 / 90)^2 overshoots: taken at once"},
        {0.0f, 0.0f, "there already"},
    };
    for (const DriftCase& c : cases) {
        ZarvoLib::CameraDrift drift;
        const Vector3 from(30, 40, 0);
        // Along a diagonal, so the step is a length, not one axis.
        const Vector3 to = from + Vector3(0.6f, 0.8f, 0) * c.distance;
        const Vector3 step = drift.UpdateDrifting(from, to);
        EXPECT_NEAR(step.Length(), c.step, 1e-4f) << c.why;
        // The flag must fall once there is nothing left to move, as in the row with distance 0.
        EXPECT_EQ(drift.mbDrifting, c.step > 0.0001f) << c.why;
    }
}

TEST_F(CameraFixture, TheCameraDriftsTowardItsDesiredLookAtEachUpdate)
{
    mCamera.TranslateDesiredCameraToLookAt(WorldScreen::K_SCREEN_CENTRE + Vector3(4, 0, 0));
    Steps(1);
    ExpectNear(mCamera.getLookAtPosition(), WorldScreen::K_SCREEN_CENTRE + Vector3(0.5f, 0, 0), 1e-4f);
    // At 4 m or less the square stays below 0.5, so each step is the least one: 1 + 7 steps of 0.5
    // m cover exactly 4 m.
    Steps(7);
    ExpectNear(mCamera.getLookAtPosition(), WorldScreen::K_SCREEN_CENTRE + Vector3(4, 0, 0), 1e-4f);
    // The eye keeps its offset from the look-at, so a drift slides the view without turning it.
    ExpectNear(mCamera.getWorldPosition(), mCamera.getLookAtPosition() + mCamera.mPosition.mOffset, 1e-3f);
}

TEST_F(CameraFixture, ALightWaveShakeLastsPointFourSecondsAndStandsStillWhilePaused)
{
    // An eighth of a second is exact in binary, so the time left can be compared without a
    // tolerance.
    View::mfGameTimestep = View::mfSimTimestep = 0.125f;
    mCamera.StartShakingWaveLight();
    ASSERT_TRUE(mCamera.getIsShaking());
    EXPECT_EQ(mCamera.mShake.mfDuration, 0.4f);
    EXPECT_EQ(mCamera.mShake.mfAmplitude, 0.5f);
    EXPECT_EQ(mCamera.mShake.mfFrequency, 75.0f);
    Steps(1);
    const Vector3 offset = mCamera.mShake.mOffset;
    EXPECT_NE(offset.X, 0.0f);
    EXPECT_EQ(offset.X, offset.Y) << "a wave moves both axes alike";

    // Paused: neither moving nor counting down.
    View::mfSimTimestep = 0.0f;
    // Called directly with a zero simulation step: the offset drops to zero while the time left
    // stays as it was.
    mCamera.mShake.UpdateShaking();
    EXPECT_EQ(mCamera.mShake.mOffset.X, 0.0f);
    EXPECT_EQ(mCamera.mShake.mfTimeLeft, 0.4f - 0.125f);
    Steps(10);
    EXPECT_EQ(mCamera.mShake.mfTimeLeft, 0.4f - 0.125f);

    View::mfSimTimestep = 0.125f;
    // Two more steps make 0.375 s of running time and leave 0.025 s; the paused updates do not
    // count. The step after them passes 0.4 s and ends the shake.
    Steps(2);
    EXPECT_TRUE(mCamera.getIsShaking()) << "0.375 s";
    Steps(1);
    EXPECT_FALSE(mCamera.getIsShaking()) << "0.5 s";

    // The earlier shake has ended by now, so a shake seen below could only come from the two calls
    // that must be refused.
    mCamera.setLockingState(Camera::E_UNLOCKED);
    mCamera.StartShakingWaveLight();
    mCamera.StartShakingWaveHeavy();
    EXPECT_FALSE(mCamera.getIsShaking()) << "waves only while locked";
}

TEST_F(CameraFixture, ARandomShakeIsCentredOnBothAxes)
{
    mCamera.StartShaking(1.0f, 2.0f);
    ASSERT_TRUE(mCamera.getIsShaking());
    // Copied after StartShaking, so the copy and the shake draw the same numbers from here on. The
    // order matters: x takes the first draw and y the second.
    System::Random expected = View::mRNG;
    // Both extremes start on the wrong side of zero, so the final checks pass only if real samples
    // reached both sides.
    float lowestX = 1.0f;
    float highestX = -1.0f;
    for (int i = 0; i < 20; ++i) {
        mCamera.mShake.UpdateShaking();
        const auto x = static_cast<float>(expected.NextDouble());
        const auto y = static_cast<float>(expected.NextDouble());
        // Maps a draw from 0 to 1 onto -2 to 2: 0.25 gives (0.5 - 1) * 2 = -1.
        EXPECT_FLOAT_EQ(mCamera.mShake.mOffset.X, (2 * x - 1) * 2.0f);
        EXPECT_FLOAT_EQ(mCamera.mShake.mOffset.Y, (2 * y - 1) * 2.0f);
        lowestX = std::min(lowestX, mCamera.mShake.mOffset.X);
        highestX = std::max(highestX, mCamera.mShake.mOffset.X);
    }
    EXPECT_LT(lowestX, 0.0f) << "x reaches to the left too";
    EXPECT_GT(highestX, 0.0f);
}

TEST_F(CameraFixture, ARandomShakeStartsOnlyWithoutZoomsWhileLockedOrInTheEndSequence)
{
    struct GateCase {
        bool locked, endSequence, lastVehicle, zooming;
        bool shakes;
    };
    // A shake needs the lock or the end sequence, and neither a triggered last-vehicle zoom nor a
    // running zoom. The last two rows are locked, so only the zoom can be what refuses them.
    const GateCase cases[] = {
        {true, false, false, false, true},   {false, true, false, false, true},
        {false, false, false, false, false}, {true, false, true, false, false},
        {true, false, false, true, false},
    };
    for (const GateCase& c : cases) {
        // Ends the shake or zoom of the row before, which would otherwise show up in this row's
        // result.
        mCamera.Reset();
        // Any zoom is started while locked, and the row's own lock state is applied only
        // afterwards, so it cannot affect the start of the zoom.
        mCamera.setLockingState(Camera::E_LOCKED);
        if (c.zooming)
            mCamera.StartGoodCopsZoom(WorldScreen::K_SCREEN_CENTRE);
        mCamera.setLockingState(c.locked ? Camera::E_LOCKED : Camera::E_UNLOCKED);
        WorldScreen::mbIsInEndStageSequence = c.endSequence;
        WorldScreen::mLastVehicleZoom.mbTriggered = c.lastVehicle;
        mCamera.StartShaking(0.5f, 1.0f);
        EXPECT_EQ(mCamera.getIsShaking(), c.shakes)
            << c.locked << c.endSequence << c.lastVehicle << c.zooming;
    }
}

TEST_F(CameraFixture, WhileShakingTheDesiredLookAtIsNotMoved)
{
    mCamera.StartShakingWaveLight();
    mCamera.TranslateDesiredCameraToLookAt(WorldScreen::K_SCREEN_CENTRE + Vector3(10, 0, 0));
    // Two values are told apart: the look-at of the desired position, which a shake holds, and the
    // requested target, which is recorded at once.
    ExpectNear(mCamera.mDesiredPosition.mLookAtPosition, WorldScreen::K_SCREEN_CENTRE, 0.0f);
    ExpectNear(mCamera.mDesiredLookAt, WorldScreen::K_SCREEN_CENTRE + Vector3(10, 0, 0), 0.0f,
               "the target itself is kept");
}

TEST_F(CameraFixture, ThePadChangesDistanceAndElevationOnlyWithDebugInput)
{
    // A reference to the shared pad state, so the values set here are what the camera reads in its
    // updates.
    auto& pad = ZarvoLib::InputManager::maPadState[0];
    pad.setThumbSticks({{0, 0}, {0, 0.5f}});
    pad.setTriggers({0, 1});
    // With debug input off, the same stick and trigger values must change nothing.
    Steps(1);
    EXPECT_EQ(mCamera.mPosition.mfDistance, 125.0f);
    WorldScreen::mbDEBUGAllowDebugInput = true;
    Steps(1);
    // One update with the stick at half takes 0.25 degrees off the elevation, and the full trigger
    // takes 2 m off the distance.
    EXPECT_FLOAT_EQ(mCamera.mPosition.mfElevation, 60.0f - 0.25f);
    EXPECT_FLOAT_EQ(mCamera.mPosition.mfDistance, 123.0f);
    // From 123 m at 2 m a step, 59 steps reach 5 m; the other 41 show that it goes no lower.
    Steps(100);
    EXPECT_EQ(mCamera.mPosition.mfDistance, 5.0f) << "held at 5 m";
    // The fixture's clean-up does not cover the pad, so it is cleared here or the held stick and
    // trigger would carry over into later tests.
    pad = Microsoft::Xna::Framework::Input::GamePadState();
}

} // namespace
