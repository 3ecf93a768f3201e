// The player's car on a flat junction, driven by scripted touches that pass through the touch
// device and the game's touch state as the platform's touches do: the drive-in target, the first
// crash, taps that fire the smashbreaker or nudge, the flick after a nudge, force fields and the
// busted timer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AudioTestScope.h"
#include "ZarvoLibHUD/IOSDirectionalPrompt.h"
#include "HgxInput/InputDeviceIOSTouch.h"
#include "HgxInput/TouchEvents.h"
#include "Platform/EventScript.h"
#include "VehicleScene.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibRendering/Fire.h"
#include "ZarvoLibRendering/MeteorSmokeTrail.h"
#include "ZarvoLibRendering/SkidManager.h"
#include "ZarvoLibRendering/TrailManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibVehicles/PlayerVehicle.h"
#include "ZarvoLibWorld/Player.h"
#include "ZarvoLibWorld/IPauseButtonQuery.h"
#include "ZarvoLibWorld/PlayerSession.h"
#include "ZarvoLibWorld/PlayerVehicleCalls.h"
#include "ZarvoLibResults/Results.h"

namespace VehicleTest {
namespace {

using Microsoft::Xna::Framework::Matrix;

// A script's touches, frame by frame, through the touch device into the game's touch state.
class ScriptedTouches {
public:
    explicit ScriptedTouches(const std::string& script)
    {
        EXPECT_TRUE(mScript.Parse(script)) << mScript.GetError();
        const HgxInput::DeviceProductId product;
        const HgxInput::DeviceInstanceId instance;
        mDevice.Construct(&product, &instance, 0, 0, 0, &mEvents);
    }

    // The touches of the next frame: as the shell hands them over (a touch that begins is a
    // touch-down and the hold point, a move moves the hold point, an end is a tap, the end point
    // and no hold), then the device's update and the host's copy into the game's state.
    void Frame()
    {
        for (const Platform::EventScript::Event& event : mScript.TakeEventsForFrame(miFrame)) {
            const Vector2 point(event.mfX, event.mfY);
            switch (event.meKind) {
            case Platform::EventScript::EKind::TouchBegan:
                mEvents.AddTapDownPoint(point);
                mEvents.SetHoldPoint(point);
                break;
            case Platform::EventScript::EKind::TouchMoved:
                mEvents.SetHoldPoint(point);
                break;
            case Platform::EventScript::EKind::TouchEnded:
                mEvents.AddTapPoint(point);
                mEvents.SetTouchesEndedPoint(point);
                mEvents.SetHoldPoint(Vector2(-1.0f, -1.0f));
                break;
            default:
                break;
            }
        }
        ++miFrame;
        mDevice.Update();
        TouchInputState& touches = InputManager::mTouchInputState;
        vystl::vector<Vector2> taps;
        vystl::vector<Vector2> downs;
        for (int i = 0; i < mDevice.GetNumTouchPoints(); ++i)
            taps.push_back(mDevice.GetTouchPoint(i));
        for (int i = 0; i < mDevice.GetNumTouchDownPoints(); ++i)
            downs.push_back(mDevice.GetTouchDownPoint(i));
        touches.AddTouchPoints(taps);
        touches.AddHoldPoint(mDevice.GetHoldPoint());
        touches.AddTouchesEndedPoint(mDevice.GetTouchesEndedPoint());
        touches.AddTouchDownPoints(downs);
    }

private:
    Platform::EventScript mScript;
    HgxInput::TouchEvents mEvents;
    HgxInput::InputDeviceIOSTouch mDevice;
    int miFrame = 0;
};

// A script line for a touch at a ground point, in screen pixels.
std::string Touch(int frame, const char* kind, Vector3 ground)
{
    const Vector2 screen = WorldScreen::WorldToScreenPosition(ground, false);
    return std::to_string(frame) + " " + kind + " " + std::to_string(screen.X) + " " +
           std::to_string(screen.Y) + "\n";
}

TypeSettings PlayerSettings()
{
    TypeSettings settings;
    settings.mpName = u"player_car";
    return settings;
}

class PlayerTest : public ::testing::Test, public Junction {
protected:
    void SetUp() override
    {
        Open();
        View::mRectangle = decltype(View::mRectangle)(0, 0, 1280, 720);
        // Looking straight down: x 0 to 160 m across the screen (mirrored as the world is), y 0 to
        // 180 m down it.
        WorldScreen::mCamera.setViewProjectionMatrix(
            Matrix::CreateScale(-2.0f / 160.0f, -2.0f / 180.0f, 1.0f) *
            Matrix::CreateTranslation(-1.0f, 1.0f, 0.0f));
        InputManager::setShowRealInput(true);
        InputManager::mTouchInputState = TouchInputState();
        WorldScreen::mHUDOverlay.ResetWorldReports();
        WorldScreen::miTryAgainMessages = 0;
        WorldScreen::mbDriveInAgainPending = false;
        Results::miSmashbreakersFired = 0;
        Progression::setCurrentStage(nullptr);
        mType.mfAfterflickForce = 1.0f;
        mType.mfAfterflickMultiplier = 1.0f;
        WorldScreen::mPlayer = Player(Vector3(80.0f, 150.0f, 0.0f));
        WorldScreen::mPlayer.setVehicleType(&mType);
        WorldScreen::mPlayer.StartPlayingStage();
        mpCar = static_cast<PlayerVehicle*>(WorldScreen::mPlayer.getCurrentPlayerVehicle());
    }

    void TearDown() override
    {
        // The try-again message a force-field crash asks for is freed with the queue.
        HUDOverlay::ClearHUDMessages();
        WorldScreen::mPlayer = Player();
        Progression::setCurrentStage(nullptr);
        Close();
        InputManager::mTouchInputState = TouchInputState();
    }

    // One frame: the touches, the player, then the scene's vehicles and the physics.
    void Frame(ScriptedTouches& touches, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            touches.Frame();
            WorldScreen::mPlayer.Update(mStepTime);
            Step();
        }
    }

    // Drives the car into a parked traffic car 8 m ahead and waits until it has crashed.
    void CrashIntoTraffic(ScriptedTouches& touches)
    {
        AddTraffic<TrafficVehicle>(&mTrafficType, Vector3(80.0f, 142.0f, 0.0f));
        for (int i = 0; i < 60 && !mpCar->getIsCrashing(); ++i)
            Frame(touches);
        ASSERT_TRUE(mpCar->getIsCrashing());
    }

    VehicleType mType = MakeType(PlayerSettings());
    VehicleType mTrafficType = MakeType(TypeSettings());
    PlayerVehicle* mpCar = nullptr;
};

// A hold 7 m straight ahead becomes the target, unless the world's pause-button query says the
// finger is on the pause button: then it steers nothing.
TEST_F(PlayerTest, AHoldOnThePauseButtonMarksNoTarget)
{
    struct HeldButton final : ZarvoLib::IPauseButtonQuery {
        bool IsPauseButtonHolding() const override { return true; }
    };
    // Gives the HUD's query back whatever the frame asserts.
    struct GivenQuery {
        explicit GivenQuery(const ZarvoLib::IPauseButtonQuery* query)
            : mpReplaced(ZarvoLib::SetPauseButtonQuery(query))
        {
        }
        ~GivenQuery() { ZarvoLib::SetPauseButtonQuery(mpReplaced); }
        const ZarvoLib::IPauseButtonQuery* mpReplaced;
    };
    const HeldButton held;
    const GivenQuery given(&held);
    ScriptedTouches touches(Touch(0, "began", Vector3(80.0f, 143.0f, 0.0f)));
    Frame(touches);
    EXPECT_EQ(WorldScreen::mPlayer.mDriveInTouchSplineManager.mTarget.X, -1.0f);
    EXPECT_EQ(WorldScreen::mPlayer.mDriveInTouchSplineManager.mTarget.Y, -1.0f);
}

TEST_F(PlayerTest, AHoldSixMetresOrMoreAheadWithinSixtyDegreesBecomesTheTargetAndTheCarTurnsTowardIt)
{
    // A target 7 m away at 45 degrees leaves the 60-degree cone within two frames, as the car
    // passes it: whether the car turns is told by targets it keeps, 30 m ahead.
    struct Case {
        const char* why;
        float distance;
        float degrees;
        bool target;
        bool turnsToward;
    };
    const Case cases[] = {
        {"5 m straight ahead is too near", 5.0f, 0.0f, false, false},
        {"7 m straight ahead", 7.0f, 0.0f, true, true},
        {"7 m at 45 degrees", 7.0f, 45.0f, true, false},
        {"7 m at 61 degrees", 7.0f, 61.0f, false, false},
        {"7 m at -45 degrees", 7.0f, -45.0f, true, false},
        {"30 m at 30 degrees", 30.0f, 30.0f, true, true},
        {"30 m at -30 degrees", 30.0f, -30.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        const float radians = c.degrees * 3.14159265f / 180.0f;
        const Vector3 point(80.0f + c.distance * std::sin(radians), 150.0f - c.distance * std::cos(radians),
                            0.0f);
        ScriptedTouches touches(Touch(0, "began", point));
        Frame(touches);
        const Vector3 target = WorldScreen::mPlayer.mDriveInTouchSplineManager.mTarget;
        if (!c.target) {
            EXPECT_EQ(target.X, -1.0f);
            EXPECT_EQ(target.Y, -1.0f);
        } else {
            EXPECT_NEAR(target.X, point.X, 0.05f);
            EXPECT_NEAR(target.Y, point.Y, 0.05f);
            // Measured after the frame's step, in which the car moved on.
            EXPECT_NEAR(WorldScreen::mPlayer.mDriveInTouchSplineManager.GetDirectionAngleRelativeToPlayer(),
                        c.degrees, 5.0f);
            Frame(touches, 6);
            const float sideways = mpCar->getAt().X;
            if (c.turnsToward) {
                if (c.degrees > 0.0f)
                    EXPECT_GT(sideways, 0.02f) << "the car turns toward the target";
                else if (c.degrees < 0.0f)
                    EXPECT_LT(sideways, -0.02f) << "the car turns toward the target";
                else
                    EXPECT_NEAR(sideways, 0.0f, 1e-3f);
            }
            const float speed = Speed(mpCar);
            EXPECT_GT(speed, TrafficManager::MPHToMPS(30.0f)) << "driving in at about 35 mph";
            EXPECT_LT(speed, TrafficManager::MPHToMPS(45.0f));
        }
        TearDown();
    }
    SetUp();
}

// The player drives while its current car is not crashing; a player without a car does not drive.
TEST_F(PlayerTest, ThePlayerDrivesUntilItsCarCrashes)
{
    EXPECT_FALSE(Player().getIsCurrentVehicleDriving());
    EXPECT_TRUE(WorldScreen::mPlayer.getIsCurrentVehicleDriving());
    ScriptedTouches none("");
    CrashIntoTraffic(none);
    EXPECT_FALSE(WorldScreen::mPlayer.getIsCurrentVehicleDriving());
}

TEST_F(PlayerTest, TheFirstCrashIntoTrafficUnlocksAFullSmashbreakerThatATapFires)
{
    ScriptedTouches none("");
    CrashIntoTraffic(none);
    EXPECT_TRUE(WorldScreen::mPlayer.getSmashbreakerAvailable());
    EXPECT_EQ(mpCar->getSmashbreaker()->getSmashbreakerPercentage(), 100.0f);
    EXPECT_EQ(WorldScreen::miTryAgainMessages, 0);
    EXPECT_TRUE(WorldScreen::IsSmashbreakerPossible());

    const Vector3 at = mpCar->getPosition() + Vector3(0.0f, -20.0f, 0.0f);
    ScriptedTouches tap(Touch(0, "began", at) + Touch(1, "ended", at));
    mpCar->setVerticalVelocity(0.0f);
    Frame(tap);
    EXPECT_EQ(Results::miSmashbreakersFired, 1);
    EXPECT_EQ(WorldScreen::mPlayer.getSmashbreakersFired(), 1);
    EXPECT_TRUE(WorldScreen::mHUDOverlay.mIOSDirectionalPrompt.getIsSmashbreaker())
        << "the prompt heard the blast";
    EXPECT_GT(mpCar->getVerticalVelocity(), 5.0f) << "the wreck jumps";
    EXPECT_TRUE(mpCar->getIsSmashbreakerAfterflickActive());
    EXPECT_EQ(mpCar->getCurrentState(), Vehicle::E_VEHICLE_STATE_EXPLODED);
    EXPECT_LE(mpCar->getSmashbreaker()->getSmashbreakerPercentage(), 1.0f) << "the charge is spent";

    // The wreck burns from its first frame and trails smoke from 0.75 s of fire time.
    ASSERT_NE(mpCar->getFire(), nullptr);
    EXPECT_GE(mpCar->getFire()->GetFrame(), 0) << "a started fire is not over at once";
    ASSERT_NE(mpCar->getSmokeTrail(), nullptr);
    ScriptedTouches none2("");
    while (mpCar->getFireTime() < 0.7f)
        Frame(none2);
    EXPECT_TRUE(mpCar->getSmokeTrail()->maItems.empty()) << "no smoke before 0.75 s";
    while (mpCar->getFireTime() < 1.0f)
        Frame(none2);
    EXPECT_FALSE(mpCar->getSmokeTrail()->maItems.empty());
    EXPECT_GE(mpCar->getFire()->GetFrame(), 0);
}

TEST_F(PlayerTest, ATapJustShortOfAFullChargeIsANudgeAndAFlickPushesOnlyNearTheNudgePoint)
{
    struct Case {
        const char* why;
        float moveAway;
        int dragDelay;
        bool pushed;
    };
    const Case cases[] = {{"near the nudge point, at once", 0.0f, 0, true},
                          {"6 m from the nudge point", 6.0f, 0, false},
                          {"a drag that starts after 0.2 s", 0.0f, 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        ScriptedTouches none("");
        CrashIntoTraffic(none);
        // Past the crash's 2.5 s window, back on the ground and still.
        Frame(none, 90);
        ASSERT_FALSE(mpCar->getIsAfterflickActive());
        ASSERT_FALSE(mpCar->getInAir());
        mpCar->setVelocity(Vector3());
        mpCar->getBody()->SetAngularVelocity(0.0f);
        mpCar->getSmashbreaker()->setSmashbreakerPercentage(99.9f);
        // A tap that turns into a drag 10 m to the right over three frames.
        const Vector3 start = mpCar->getPosition() + Vector3(0.0f, -20.0f, 0.0f);
        const int d = c.dragDelay;
        ScriptedTouches drag(Touch(0, "began", start) +
                             Touch(1 + d, "moved", start + Vector3(5.0f, 0.0f, 0.0f)) +
                             Touch(2 + d, "moved", start + Vector3(10.0f, 0.0f, 0.0f)) +
                             Touch(3 + d, "ended", start + Vector3(10.0f, 0.0f, 0.0f)));
        Frame(drag);
        EXPECT_EQ(Results::miSmashbreakersFired, 0);
        EXPECT_FALSE(WorldScreen::mHUDOverlay.mIOSDirectionalPrompt.getIsSmashbreaker()) << "a nudge";
        EXPECT_TRUE(mpCar->getIsAfterflickActive());
        EXPECT_FALSE(mpCar->getIsSmashbreakerAfterflickActive());
        mpCar->setPosition(mpCar->getPosition() + Vector3(0.0f, c.moveAway, 0.0f));
        mpCar->setVelocity(Vector3());
        Frame(drag, 3 + d);
        const float pushed = mpCar->getVelocity().X;
        if (c.pushed)
            EXPECT_GT(pushed, 0.5f) << "pushed the way of the flick";
        else
            EXPECT_NEAR(pushed, 0.0f, 0.05f);
        TearDown();
    }
    SetUp();
}

TEST_F(PlayerTest, AForceFieldPushesTheCarBackAndAFirstCrashThereAsksForATryAgain)
{
    Stage stage;
    Polygon field;
    field.mName = u"forcefield_east";
    for (const Vector2& p : {Vector2(70, 140), Vector2(90, 140), Vector2(90, 160), Vector2(70, 160)})
        field.Add(p.X, p.Y);
    stage.maForcefieldPolygons.push_back(field);
    Progression::setCurrentStage(&stage);
    ScriptedTouches none("");
    const float xBefore = mpCar->getVelocity().X;
    const int scoredBefore = Results::miBarrierImpacts;
    WorldScreen::m3DImpactManager.Clear();
    Frame(none);
    EXPECT_TRUE(mpCar->getImpactingWithBarrier());
    // The world screen throws sparks, flashes the field facing its push and scores the hit.
    EXPECT_FALSE(WorldScreen::m3DImpactManager.maImpacts.empty());
    EXPECT_EQ(WorldScreen::mBarrierImpact.mfAngle, 270.0f) << "an east field pushes toward -x";
    EXPECT_EQ(Results::miBarrierImpacts, scoredBefore + 1);
    EXPECT_TRUE(mpCar->getIsCrashing()) << "a driving car crashes on a force field";
    EXPECT_EQ(WorldScreen::miTryAgainMessages, 1);
    EXPECT_FALSE(WorldScreen::mPlayer.getSmashbreakerAvailable());
    EXPECT_LT(mpCar->getVelocity().X, xBefore - 1.0f) << "pushed toward -x by an east field";
    EXPECT_EQ(WorldScreen::mHUDOverlay.miPlayerBarrierImpacts, 1);
    Frame(none, 10);
    EXPECT_EQ(WorldScreen::mHUDOverlay.miPlayerBarrierImpacts, 1) << "one impact per second";
    EXPECT_EQ(WorldScreen::miTryAgainMessages, 1);

    // Names give directions.
    EXPECT_EQ(PlayerVehicle::GetForcefieldDirection(u"ff_west").X, 1.0f);
    EXPECT_EQ(PlayerVehicle::GetForcefieldDirection(u"ff_north").Y, 1.0f);
    EXPECT_EQ(PlayerVehicle::GetForcefieldDirection(u"ff_south").Y, -1.0f);
    EXPECT_EQ(PlayerVehicle::GetForcefieldDirection(u"ff").Length(), 0.0f);
}

// A car whose body has been taken out of the physics world (as while the game replaces or hides
// it) is updated without meeting the force fields: it has no corners to test.
TEST_F(PlayerTest, ACarWithoutItsBodyIsUpdatedWithoutMeetingTheForceFields)
{
    Stage stage;
    Polygon field;
    field.mName = u"forcefield_north";
    for (const Vector2& p : {Vector2(-100, -100), Vector2(300, -100), Vector2(300, 400), Vector2(-100, 400)})
        field.Add(p.X, p.Y);
    stage.maForcefieldPolygons.push_back(field);
    Progression::setCurrentStage(&stage);
    mpCar->RemovePhysics();
    ScriptedTouches none("");
    Frame(none, 3);
    EXPECT_FALSE(mpCar->getImpactingWithBarrier());
    EXPECT_EQ(WorldScreen::miTryAgainMessages, 0);
}

TEST_F(PlayerTest, TheBustedTimerTurnsTapsOffForFiveSecondsAndThenMakesTheSmashbreakerAvailable)
{
    ScriptedTouches none("");
    CrashIntoTraffic(none);
    WorldScreen::mPlayer.setSmashbreakerAvailable(false);
    WorldScreen::mPlayer.setTimeDisabled(0.0f);
    Frame(none);
    EXPECT_TRUE(WorldScreen::mPlayer.getDisabled());
    EXPECT_FALSE(WorldScreen::mPlayer.getIsAfterflickActive());
    const Vector3 at = mpCar->getPosition() + Vector3(0.0f, -20.0f, 0.0f);
    ScriptedTouches tap(Touch(0, "began", at) + Touch(1, "ended", at));
    const Microsoft::Xna::Framework::Vector2 promptStart =
        WorldScreen::mHUDOverlay.mIOSDirectionalPrompt.getStartPoint();
    Frame(tap, 2);
    EXPECT_EQ(Results::miSmashbreakersFired, 0) << "no taps while busted";
    EXPECT_EQ(WorldScreen::mHUDOverlay.mIOSDirectionalPrompt.getStartPoint().X, promptStart.X) << "no nudge";
    EXPECT_EQ(WorldScreen::mHUDOverlay.mIOSDirectionalPrompt.getStartPoint().Y, promptStart.Y) << "no nudge";
    Frame(none, 145);
    EXPECT_TRUE(WorldScreen::mPlayer.getDisabled()) << "before 5 s";
    Frame(none, 4);
    EXPECT_FALSE(WorldScreen::mPlayer.getDisabled());
    EXPECT_TRUE(WorldScreen::mPlayer.getSmashbreakerAvailable());
    EXPECT_EQ(WorldScreen::mHUDOverlay.miPlayerReleased, 1);
}

TEST_F(PlayerTest, ADriveOffMovesTheCarSeventyMetresUpTheScreenAndReportsThatItLeft)
{
    EXPECT_EQ(mpCar->getWheelSpinSmoke(), nullptr);
    mpCar->StartLeaving(Vector3(80.0f, 150.0f, 0.0f));
    ScriptedTouches none("");
    bool left = false;
    for (int i = 0; i < 200 && !left; ++i) {
        Frame(none);
        left = mpCar->getHasJustLeft();
    }
    EXPECT_TRUE(left);
    EXPECT_NE(mpCar->getWheelSpinSmoke(), nullptr) << "the drive-off spins the rear wheels";
    EXPECT_NEAR(mpCar->getPosition().Y, 150.0f - 70.0f, 1.0f);
}

// The path drawn toward a held target: a white strip 2 m wide from 4 m ahead of the car to 5.36 m
// short of the target, and an arrow head 4.8 m wide at its base with its tip on the target, 1 m
// above the ground. Nothing is drawn once the car has crashed.
TEST_F(PlayerTest, ThePathToTheTargetIsAStripAndAnArrowHeadThatGoOnceTheCarCrashes)
{
    const Vector3 target(80.0f, 120.0f, 0.0f);
    ScriptedTouches hold(Touch(0, "began", target));
    Frame(hold);
    DriveInTouchSplineManager& path = WorldScreen::mPlayer.mDriveInTouchSplineManager;
    ASSERT_NEAR(path.mTarget.Y, target.Y, 0.05f);
    const Vector3 t = path.mTarget;
    const Vector3 p = mpCar->getPosition();
    path.Draw(View::mGraphicsDevice, View::mNormalEffect, View::mNormalVertexDeclaration);
    Vector3 u = t - p;
    u = u / u.Length();
    const Vector3 b = t - u * 5.36f;
    const Vector3 a = p + u * 4.0f;
    // The car drives straight up the screen (-y), so the path's side is +-x.
    struct Corner {
        const char* why;
        int vertex;
        float x;
        float y;
        float u;
        float v;
    };
    const Corner corners[] = {
        {"strip, target end, left", 0, b.X - 1.0f, b.Y, 0.0f, 0.0f},
        {"strip, target end, right", 1, b.X + 1.0f, b.Y, 1.0f, 0.0f},
        {"strip, car end, left", 2, a.X - 1.0f, a.Y, 0.0f, 1.0f},
        {"strip, car end, right", 3, a.X + 1.0f, a.Y, 1.0f, 1.0f},
        {"arrow base, left", 4, b.X - 2.4f, b.Y, 0.0f, 0.0f},
        {"arrow tip on the target", 5, t.X, t.Y, 1.0f, 0.0f},
        {"arrow base, right", 6, b.X + 2.4f, b.Y, 0.0f, 1.0f},
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.why);
        const auto& vertex = path.maVertices[c.vertex];
        EXPECT_NEAR(vertex.Position.X, c.x, 0.05f);
        EXPECT_NEAR(vertex.Position.Y, c.y, 0.05f);
        EXPECT_EQ(vertex.Position.Z, 1.0f);
        EXPECT_EQ(vertex.TextureCoordinate.X, c.u);
        EXPECT_EQ(vertex.TextureCoordinate.Y, c.v);
        EXPECT_EQ(vertex.Color.W, 1.0f) << "opaque white";
    }

    ScriptedTouches none("");
    CrashIntoTraffic(none);
    for (auto& vertex : path.maVertices)
        vertex = {};
    path.Draw(View::mGraphicsDevice, View::mNormalEffect, View::mNormalVertexDeclaration);
    for (const auto& vertex : path.maVertices)
        EXPECT_EQ(vertex.Position.Length(), 0.0f) << "nothing drawn for a crashed car";
}

// A skid the ground removes (aged out, or cleared with the stage) is forgotten by the player's
// car too, which lays a new one rather than feeding a slot handed to someone else.
TEST_F(PlayerTest, ASkidTheGroundRemovesIsForgottenByThePlayersCar)
{
    SkidManager& skids = WorldScreen::mGround.mSkidManager;
    // Earlier tests' skids may fill the pool.
    skids.ClearAllSkids();
    mpCar->AddSkidPoints();
    Skid* skid = mpCar->getTyreSkid(1);
    ASSERT_NE(skid, nullptr);
    skids.RemoveSkid(skid);
    EXPECT_EQ(mpCar->getTyreSkid(1), nullptr);
    EXPECT_NE(mpCar->getTyreSkid(0), nullptr);
    skids.ClearAllSkids();
    for (int wheel = 0; wheel < 4; ++wheel)
        EXPECT_EQ(mpCar->getTyreSkid(wheel), nullptr);
}

// After a manhole's water the car trails it; with the manhole feature not running the trail fades
// at once, and 0.5 s later the car counts as dry again and a new trail waits. Going through the
// water again while the trail fades keeps it wet.
TEST_F(PlayerTest, AfterAManholesWaterTheTrailFadesAndTheCarIsDryHalfASecondLater)
{
    TrailManager& trails = WorldScreen::mGround.getTrailManager();
    ScriptedTouches none("");
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            Frame(none);
            trails.Update(mStepTime.mfSimTimestep);
        }
    };
    const TrailId first = mpCar->getTrail();
    ASSERT_TRUE(first.IsValid()) << "the car starts with a trail";
    frames(3);
    EXPECT_FALSE(mpCar->getHitByManhole());
    EXPECT_FALSE(trails.IsTrailFaded(first)) << "no fade before any water";

    mpCar->CollidedWithManhole();
    EXPECT_TRUE(mpCar->getHitByManhole());
    frames(10);
    mpCar->CollidedWithManhole();
    frames(13);
    EXPECT_TRUE(mpCar->getHitByManhole()) << "the second splash started the fade again";
    EXPECT_EQ(mpCar->getTrail().miId, first.miId);
    frames(4);
    EXPECT_FALSE(mpCar->getHitByManhole()) << "dry once the fade has run its 0.5 s";
    EXPECT_NE(mpCar->getTrail().miId, first.miId) << "a new trail";
    EXPECT_FALSE(trails.IsTrailFaded(mpCar->getTrail()));
}

// The car's own sounds, heard through the fake platform: the wind loops while the car is off the
// ground (held while the game is paused, going on after it), one landing sound plays when it comes
// down, and a steer held past 0.4 s starts one of the three skid loops until the skid runs out.
class PlayerSoundTest : public PlayerTest {
protected:
    void TearDown() override
    {
        // The sounds the car made are handed back before the scope frees what it loaded.
        mpCar->StopAudio();
        mpCar->CancelLanding();
        InputManager::maPadState[0] = Microsoft::Xna::Framework::Input::GamePadState();
        WorldScreen::mfPlayerSteerTimeout = -1.0f;
        PlayerTest::TearDown();
    }

    using State = MixerInstance::EState;
    static State StateOf(const MixerInstance* sound) { return sound->getState(); }

    AudioTest::AudioTestScope mSounds{{AudioDictionary::E_AIR, AudioDictionary::E_LAND,
                                       AudioDictionary::E_SKID1, AudioDictionary::E_SKID2,
                                       AudioDictionary::E_SKID3, AudioDictionary::E_AUDIO_TRAFFIC_MEDIUM,
                                       AudioDictionary::E_AUDIO_TRAFFIC_MEDIUM_2},
                                      64,
                                      true};
};

// The car's type has its engine flag off (the flag gates only the traffic's engine loops): the
// engine still plays from the stage's start, following the car, stops on the crash and plays again
// when it is started again, as a drive-in-again starts it.
TEST_F(PlayerSoundTest, TheEngineOfATypeWithoutTheEngineFlagPlaysAndPlaysAgainAfterTheCrash)
{
    ASSERT_FALSE(mType.mbHasEngineAudio);
    const auto checkEngine = [this](const char* when) {
        const MixerInstance* engine = mpCar->getPlayerEngineSound();
        ASSERT_NE(engine, nullptr) << when;
        EXPECT_GE(engine->getAudio(), AudioDictionary::E_AUDIO_TRAFFIC_MEDIUM) << when;
        EXPECT_LE(engine->getAudio(), AudioDictionary::E_AUDIO_TRAFFIC_MEDIUM_2) << when;
        EXPECT_TRUE(engine->getHasObjectId()) << when;
        EXPECT_EQ(engine->getProximity(), 4) << when;
        EXPECT_EQ(StateOf(engine), MixerInstance::E_STATE_PLAYING) << when;
    };
    EXPECT_EQ(mpCar->getPlayerEngineSound(), nullptr) << "silent until the stage starts playing";
    mpCar->StartPlayingStage();
    checkEngine("the stage's start");
    ScriptedTouches none("");
    CrashIntoTraffic(none);
    EXPECT_EQ(mpCar->getPlayerEngineSound(), nullptr) << "the crash stops it";
    mpCar->StartEngineAudio();
    checkEngine("started again");
}

// The car's crash is heard as a huge impact at full volume, in the traffic impacts' mix.
TEST_F(PlayerSoundTest, TheCrashPlaysAHugeImpact)
{
    Object::LoadLevel();
    EXPECT_EQ(mpCar->getImpactSound(), nullptr) << "no impact while driving in";
    ScriptedTouches none("");
    CrashIntoTraffic(none);
    const MixerInstance* impact = mpCar->getImpactSound();
    ASSERT_NE(impact, nullptr);
    EXPECT_EQ(impact->getAudio(), AudioDictionary::E_AUDIO_HUGE_IMPACT);
    EXPECT_EQ(impact->getVolume(), 1.0f);
    EXPECT_EQ(impact->mMixerType, 16);
    EXPECT_EQ(impact->getProximity(), 3);
    EXPECT_TRUE(impact->getHasObjectId());
}

TEST_F(PlayerSoundTest, TheWindLoopsWhileTheCarIsInTheAirAndOneLandingSoundPlaysWhenItComesDown)
{
    ScriptedTouches none("");
    Frame(none);
    EXPECT_EQ(mpCar->getAirSound(), nullptr) << "on the ground";
    mpCar->setVerticalVelocity(6.0f);
    // The jump lifts the car in this frame's move; its sounds follow from the next.
    Frame(none);
    ASSERT_TRUE(mpCar->getInAir());
    EXPECT_EQ(mpCar->getAirSound(), nullptr);
    Frame(none);
    const MixerInstance* wind = mpCar->getAirSound();
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->getAudio(), AudioDictionary::E_AIR);
    EXPECT_TRUE(wind->getIsLooped());
    EXPECT_EQ(StateOf(wind), MixerInstance::E_STATE_PLAYING);
    EXPECT_EQ(mpCar->getLandingSound(), nullptr) << "no landing while in the air";

    // Paused in the air: the wind holds; the pause ends with the car still up: it goes on.
    View::mfSimTimestep = 0.0f;
    WorldScreen::mPlayer.UpdatePaused();
    EXPECT_EQ(StateOf(wind), MixerInstance::E_STATE_PAUSED);
    View::mfSimTimestep = mStepTime.mfSimTimestep;
    Frame(none);
    ASSERT_TRUE(mpCar->getInAir());
    EXPECT_EQ(mpCar->getAirSound(), wind) << "the same loop";
    EXPECT_EQ(StateOf(wind), MixerInstance::E_STATE_PLAYING);

    for (int i = 0; i < 60 && mpCar->getInAir(); ++i) {
        Frame(none);
        EXPECT_EQ(mpCar->getLandingSound(), nullptr) << "no landing while in the air";
    }
    ASSERT_FALSE(mpCar->getInAir());
    Frame(none);
    EXPECT_EQ(mpCar->getAirSound(), nullptr) << "the wind stops on the ground";
    ASSERT_NE(mpCar->getLandingSound(), nullptr) << "the landing is heard";
    const MixerInstance* landing = mpCar->getLandingSound();
    Frame(none);
    ASSERT_EQ(mpCar->getLandingSound(), landing) << "once, and kept while it plays";
    EXPECT_EQ(mpCar->getLandingSound()->getAudio(), AudioDictionary::E_LAND);
    EXPECT_FALSE(mpCar->getLandingSound()->getIsLooped());
    AudioTest::AudioTestScope::EndEverySound();
    Frame(none);
    EXPECT_EQ(mpCar->getLandingSound(), nullptr) << "handed back once it has played";
}

TEST_F(PlayerSoundTest, ASteerHeldPastFourTenthsOfASecondSkidsWithOneLoopUntilTheSkidRunsOut)
{
    WorldScreen::mfPlayerSteerTimeout = 0.0f;
    InputManager::maPadState[0].setThumbSticks({{1.0f, 0.0f}, {0.0f, 0.0f}});
    ScriptedTouches none("");
    int frames = 0;
    while (mpCar->getSkidSound() == nullptr && frames < 30) {
        Frame(none);
        ++frames;
    }
    // The steer is read after the first frame's skid check; 0.4 s of it is not yet a skid.
    EXPECT_EQ(frames, 14);
    const MixerInstance* skid = mpCar->getSkidSound();
    ASSERT_NE(skid, nullptr);
    EXPECT_GE(skid->getAudio(), AudioDictionary::E_SKID1);
    EXPECT_LE(skid->getAudio(), AudioDictionary::E_SKID3);
    EXPECT_TRUE(skid->getIsLooped());
    EXPECT_EQ(StateOf(skid), MixerInstance::E_STATE_PLAYING);
    Frame(none, 10);
    EXPECT_EQ(mpCar->getSkidSound(), skid) << "one loop for the whole skid";

    // Let go: the skid runs for its last 0.4 s, then its sound is handed back.
    InputManager::maPadState[0] = Microsoft::Xna::Framework::Input::GamePadState();
    Frame(none, 10);
    EXPECT_EQ(mpCar->getSkidSound(), skid);
    Frame(none, 5);
    EXPECT_EQ(mpCar->getSkidSound(), nullptr);
}

// In a party the team whose turn it is drives its own vehicle; otherwise the player's chosen
// coloured vehicle. A party without a current team falls back to the player's choice, and so
// does a player whose session nobody answers for (no progression: no party).
TEST_F(PlayerTest, APartyDrivesTheCurrentTeamsVehicle)
{
    Session* session = Progression::getCurrentSession();
    ASSERT_NE(session, nullptr);
    const vystl::vector<VehicleType> savedTypes = VehicleTypes::maTypes;
    const bool wasInParty = session->mbIsInParty;
    SessionPlayer* const wasTeam = session->mpCurrentPartyTeam;
    VehicleTypes::maTypes.clear();
    TypeSettings own;
    own.mpName = u"own_car";
    TypeSettings party;
    party.mpName = u"party_team_car";
    VehicleTypes::maTypes.push_back(MakeType(own));
    VehicleTypes::maTypes.push_back(MakeType(party));
    SessionPlayer team;
    team.mVehicle = u"party_team_car";

    struct Case {
        const char* why;
        bool inParty;
        SessionPlayer* team;
        const char16_t* vehicle;
        bool progressionAnswers = true;
    };
    const Case cases[] = {
        {"a party: the current team's vehicle", true, &team, u"party_team_car"},
        {"a party with no current team: the player's own choice", true, nullptr, u"own_car"},
        {"no party: the player's own choice", false, &team, u"own_car"},
        {"without the progression's answers: no party, whatever the session says", true, &team, u"own_car",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        session->mbIsInParty = c.inParty;
        session->mpCurrentPartyTeam = c.team;
        const IPlayerSession* given = c.progressionAnswers ? nullptr : PlayerSession::SetHandler(nullptr);
        Player player;
        player.StartLoadingPlayerVehicle();
        if (!c.progressionAnswers) {
            EXPECT_FALSE(PlayerSession::Get().getIsInParty());
            EXPECT_EQ(PlayerSession::Get().GetCurrentPartyTeamVehicle(), nullptr);
            EXPECT_TRUE(PlayerSession::Get().GetCurrentPlayerVehicle().empty());
            PlayerSession::SetHandler(given);
            EXPECT_NE(given, nullptr) << "the progression gives its answers at start";
        }
        ASSERT_NE(player.getVehicleType(), nullptr);
        EXPECT_TRUE(player.getVehicleType()->mName == vystl::wstring(c.vehicle));
    }

    session->mbIsInParty = wasInParty;
    session->mpCurrentPartyTeam = wasTeam;
    VehicleTypes::maTypes = savedTypes;
}

// In party play a reported smashbreaker queues the voice-over of the gesture the team fired it
// with, 30 s apart at priority 8; an unreported one, or one outside a party, says nothing. Every
// one is counted.
TEST_F(PlayerTest, APartysReportedSmashbreakerIsAnnouncedByItsGesture)
{
    Session* session = Progression::getCurrentSession();
    ASSERT_NE(session, nullptr);
    const bool wasInParty = session->mbIsInParty;
    const std::int32_t wasGesture = session->miPartyCrashbreakGesture;
    struct Case {
        const char* why;
        bool inParty;
        bool report;
        int gesture;
        int first;
        int last;
    };
    const Case cases[] = {
        {"the cheer's lines", true, true, 2, 732, 734},
        {"the kick's lines", true, true, 5, 742, 744},
        {"a gesture without lines of its own: the jump's one line", true, true, 0, 731, 731},
        {"not reported: nothing said", true, false, 2, -1, -1},
        {"no party: nothing said", false, true, 2, -1, -1},
    };
    Player player;
    int fired = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        session->mbIsInParty = c.inParty;
        session->miPartyCrashbreakGesture = c.gesture;
        VoiceOverQueue::ClearRequested();
        player.AddSmashbreaker(c.report);
        EXPECT_EQ(player.getSmashbreakersFired(), ++fired);
        const vystl::vector<VoiceOverRequest>& requested = VoiceOverQueue::getRequested();
        if (c.first < 0) {
            EXPECT_TRUE(requested.empty());
            continue;
        }
        ASSERT_EQ(requested.size(), 1u);
        EXPECT_EQ(requested[0].mRange.getFirst(), c.first);
        EXPECT_EQ(requested[0].mRange.getLast(), c.last);
        EXPECT_EQ(requested[0].mfMinInterval, 30.0f);
        EXPECT_EQ(requested[0].miPriority, 8);
    }
    VoiceOverQueue::ClearRequested();
    VoiceOverQueue::Release();
    session->mbIsInParty = wasInParty;
    session->miPartyCrashbreakGesture = wasGesture;
}

// Starting the stage tells the scoring record which vehicle the player drives.
TEST_F(PlayerTest, StartingTheStageTellsTheScoringRecordTheVehicle)
{
    Results::meVehicleID = -1;
    mType.meVehicleID = static_cast<VehicleTypes::eVehicleID>(3);
    WorldScreen::mPlayer = Player(Vector3(80.0f, 150.0f, 0.0f));
    WorldScreen::mPlayer.setVehicleType(&mType);
    WorldScreen::mPlayer.StartPlayingStage();
    EXPECT_EQ(Results::meVehicleID, 3);
}

// Without the vehicles' calls no car can be made: starting the stage leaves the player without a
// vehicle (and asks nothing of one), and the player's readings answer as for no vehicle.
TEST_F(PlayerTest, WithoutTheVehiclesNoCarIsMade)
{
    const IPlayerVehicleCalls* given = PlayerVehicleCalls::SetHandler(nullptr);
    ASSERT_NE(given, nullptr) << "the vehicles give their calls when the program starts";
    Player player(Vector3(80.0f, 150.0f, 0.0f));
    player.setVehicleType(&mType);
    player.StartPlayingStage();
    const bool hasAVehicle = player.getHasAVehicle();
    const bool driving = player.getIsCurrentVehicleDriving();
    const bool afterflick = player.getIsAfterflickActive();
    PlayerVehicleCalls::SetHandler(given);
    EXPECT_FALSE(hasAVehicle);
    EXPECT_FALSE(driving);
    EXPECT_FALSE(afterflick);
}

} // namespace
} // namespace VehicleTest
