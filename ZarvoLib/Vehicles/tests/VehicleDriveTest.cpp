// The drive model: speed bands under throttle, stopping under the stop brake, steering, the
// ground force of each axle and the sinking pull.
#include <cmath>

#include "VehicleTestScene.h"

namespace VehicleTest {
namespace {

using DriveTest = Scene;

// Throttle t drives towards t x 100 mph whatever the grip: the drive gain and the rolling drag
// both scale with it. 90 steps (3 s) is many times the time constant of 1 / (2 x grip) s.
TEST_F(DriveTest, ThrottleReachesTheSpeedItsDriveGainGivesAndTheStopBrakeStopsIt)
{
    struct Case {
        float grip;
        float throttle;
    };
    const Case cases[] = {{1.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "grip " << c.grip << ", throttle " << c.throttle);
        TypeSettings settings;
        settings.mfGrip = c.grip;
        VehicleType type = MakeType(settings);
        Vehicle* car = Add(&type, Vector3(50.0f, 200.0f, 0.0f));
        EXPECT_FLOAT_EQ(car->getDriveGain(), 2.0f * TrafficManager::MPHToMPS(100.0f) * c.grip / 50.0f);
        car->mfThrottle = c.throttle;
        const float target = c.throttle * TrafficManager::MPHToMPS(100.0f);
        float previous = 0.0f;
        for (int i = 0; i < 90; ++i) {
            Step();
            const float speed = Speed(car);
            ASSERT_LE(speed, target * 1.001f) << "step " << i;
            ASSERT_GE(speed, previous) << "step " << i;
            previous = speed;
        }
        EXPECT_GE(Speed(car), target * 0.95f);
        // It drives forwards: along its at vector, which is -y at heading 0.
        EXPECT_LT(car->getVelocity().Y, 0.0f);
        EXPECT_NEAR(car->getVelocity().X, 0.0f, 1e-3f);
        EXPECT_EQ(car->getCurrentState(), Vehicle::E_VEHICLE_STATE_DRIVING);

        car->mfStopBrake = 1.0f;
        previous = Speed(car);
        int steps = 0;
        while (Speed(car) > 0.05f && steps < 200) {
            Step();
            ASSERT_LE(Speed(car), previous) << "it never speeds up or turns round";
            ASSERT_LT(car->getVelocity().Y, 1e-3f) << "it never reverses";
            previous = Speed(car);
            ++steps;
        }
        EXPECT_LT(steps, 200) << "stopped";
        car->Unload();
    }
}

TEST_F(DriveTest, SteeringTurnsTheFrontAxleAndStraightDrivingKeepsTheHeading)
{
    VehicleType type = MakeType(TypeSettings());
    Vehicle* straight = Add(&type, Vector3(0.0f, 200.0f, 0.0f));
    Vehicle* left = Add(&type, Vector3(40.0f, 200.0f, 0.0f));
    Vehicle* right = Add(&type, Vector3(80.0f, 200.0f, 0.0f));
    for (Vehicle* car : {straight, left, right})
        car->mfThrottle = 0.3f;
    // The front axle's frame turns by -steer x 60 degrees: a small positive steer turns the car
    // clockwise (its angle falls), a negative one anticlockwise, by the same amount.
    left->mfSteer = -0.2f;
    right->mfSteer = 0.2f;
    Step(30);
    EXPECT_NEAR(straight->getBody()->GetAngle(), 0.0f, 1e-4f);
    EXPECT_LT(right->getBody()->GetAngle(), -0.05f);
    EXPECT_GT(left->getBody()->GetAngle(), 0.05f);
    EXPECT_NEAR(left->getBody()->GetAngle(), -right->getBody()->GetAngle(), 1e-3f);
}

// The front axle follows each new steer: a car steered one way and then the other turns and then
// turns back.
TEST_F(DriveTest, TheFrontAxleFollowsTheSteerFromStepToStep)
{
    VehicleType type = MakeType(TypeSettings());
    Vehicle* car = Add(&type, Vector3(0.0f, 200.0f, 0.0f));
    car->mfThrottle = 0.3f;
    car->mfSteer = 0.2f;
    Step(20);
    const float turned = car->getBody()->GetAngle();
    EXPECT_LT(turned, -0.02f);
    car->mfSteer = -0.2f;
    Step(40);
    EXPECT_GT(car->getBody()->GetAngle(), turned + 0.02f) << "turned back";
}

// The ground force of one axle in its own frame, for a car of 1000 kg.
TEST_F(DriveTest, GroundFrictionFollowsTheAxleTheStateAndTheWeather)
{
    VehicleType type = MakeType(TypeSettings());
    TestVehicle* car = Add(&type, Vector3(0.0f, 200.0f, 0.0f));
    struct Case {
        const char* why;
        Vehicle::EVehicleState state;
        float stopBrake;
        float height;
        bool rain;
        bool snow;
        Vector2 velocity;
        float ramp;
        int axle;
        Vector2 expected;
    };
    const float m = 1000.0f;
    const Case cases[] = {
        {"driving: twice the sideways grip, braking as strongly against travel",
         Vehicle::E_VEHICLE_STATE_DRIVING,
         0.0f,
         0.0f,
         false,
         false,
         {1.0f, 5.0f},
         1.0f,
         1,
         {-2.0f * m, -2.0f * m}},
        {"the sign of the braking follows vy; vy = 0 counts as negative",
         Vehicle::E_VEHICLE_STATE_DRIVING,
         0.0f,
         0.0f,
         false,
         false,
         {-1.0f, 0.0f},
         1.0f,
         1,
         {2.0f * m, 2.0f * m}},
        {"crashed, at the moment of the zudav: 1.5 x 0.1",
         Vehicle::E_VEHICLE_STATE_CRASHED,
         0.0f,
         0.0f,
         false,
         false,
         {1.0f, -2.0f},
         0.0f,
         1,
         {-0.15f * m, 0.15f * m}},
        {"crashed for a second: 1.5 x 1.1",
         Vehicle::E_VEHICLE_STATE_CRASHED,
         0.0f,
         0.0f,
         false,
         false,
         {1.0f, -2.0f},
         1.0f,
         0,
         {-1.65f * m, 1.65f * m}},
        {"stopping rear axle below 6 m/s: 3 m v",
         Vehicle::E_VEHICLE_STATE_DRIVING,
         1.0f,
         0.0f,
         false,
         false,
         {0.0f, 5.0f},
         1.0f,
         0,
         {0.0f, -15.0f * m}},
        {"stopping rear axle at 6 m/s: 0.8 m v",
         Vehicle::E_VEHICLE_STATE_DRIVING,
         1.0f,
         0.0f,
         false,
         false,
         {0.0f, 6.0f},
         1.0f,
         0,
         {0.0f, -4.8f * m}},
        {"the stop brake leaves the front axle alone",
         Vehicle::E_VEHICLE_STATE_DRIVING,
         1.0f,
         0.0f,
         false,
         false,
         {1.0f, 6.0f},
         1.0f,
         1,
         {-2.0f * m, -2.0f * m}},
        {"rain takes a fifth",
         Vehicle::E_VEHICLE_STATE_DRIVING,
         0.0f,
         0.0f,
         true,
         false,
         {1.0f, 5.0f},
         1.0f,
         1,
         {-1.6f * m, -1.6f * m}},
        {"snow: 0.7 grip, then a fifth off",
         Vehicle::E_VEHICLE_STATE_DRIVING,
         0.0f,
         0.0f,
         false,
         true,
         {1.0f, 5.0f},
         1.0f,
         1,
         {-1.12f * m, -1.12f * m}},
        {"in the air: nothing",
         Vehicle::E_VEHICLE_STATE_DRIVING,
         0.0f,
         1.0f,
         false,
         false,
         {1.0f, 5.0f},
         1.0f,
         1,
         {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        car->SetState(c.state);
        car->mfStopBrake = c.stopBrake;
        car->setVerticalHeight(c.height);
        FeatureManager::SetFeatureActive(u"rain", c.rain);
        FeatureManager::SetFeatureActive(u"ice", c.snow);
        const Vector2 force = car->GetLocalGroundFriction(c.velocity, c.ramp, c.axle, car->GetWheelGround());
        EXPECT_NEAR(force.X, c.expected.X, 1.0f);
        EXPECT_NEAR(force.Y, c.expected.Y, 1.0f);
    }
}

TEST_F(DriveTest, ASinkPolygonPullsOnlyWithTwoCornersInsideAndOnTheGround)
{
    VehicleType type = MakeType(TypeSettings());
    TestVehicle* car = Add(&type, Vector3(10.0f, 100.0f, 0.0f));
    car->mSinkCentre = Vector2(13.0f, 104.0f);
    struct Case {
        int corners;
        int layer;
        float height;
        Vector2 expected;
    };
    const Case cases[] = {
        {1, Object::KI_LAYER_GROUND, 0.0f, {0.0f, 0.0f}},
        {2, Object::KI_LAYER_GROUND, 0.0f, {6000.0f, 8000.0f}},
        {4, Object::KI_LAYER_GROUND, 0.0f, {6000.0f, 8000.0f}},
        {4, Object::KI_LAYER_GROUND, 0.5f, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        car->miSinkCornerCount = c.corners;
        car->setVerticalHeight(c.height);
        const Vector2 force = car->GetWorldSinkingForce();
        EXPECT_NEAR(force.X, c.expected.X, 0.5f) << c.corners << " corners at " << c.height;
        EXPECT_NEAR(force.Y, c.expected.Y, 0.5f) << c.corners << " corners at " << c.height;
    }
}

// The pull reaches the body through the wheels' update, a pull along one axis alone too (its other
// component zero), and a still vehicle outside a sink is left still.
TEST_F(DriveTest, TheSinkPullMovesAStillVehicleTowardsTheCentreAlongEitherAxis)
{
    VehicleType type = MakeType(TypeSettings());
    struct Case {
        const char* why;
        int corners;
        Vector2 offset;
    };
    const Case cases[] = {
        {"along x", 2, {5.0f, 0.0f}},
        {"along y", 2, {0.0f, -5.0f}},
        {"one corner inside: no pull", 1, {5.0f, 0.0f}},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestVehicle* car = Add(&type, Vector3(x, 100.0f, 0.0f));
        x += 40.0f;
        car->mSinkCentre = Vector2(car->getPosition().X + c.offset.X, car->getPosition().Y + c.offset.Y);
        for (int i = 0; i < 3; ++i) {
            // The contacts of each physics step find the corners; the update clears them.
            car->miSinkCornerCount = c.corners;
            Step();
        }
        const Vector3 v = car->getVelocity();
        if (c.corners < 2) {
            EXPECT_EQ(v.X, 0.0f);
            EXPECT_EQ(v.Y, 0.0f);
        } else {
            EXPECT_GT(v.X * c.offset.X + v.Y * c.offset.Y, 0.5f) << "towards the centre";
        }
        car->Unload();
    }
}

// A named ground polygon under a driving traffic vehicle crashes it; never the player's vehicle,
// and never a vehicle that already crashed.
TEST_F(DriveTest, AGroundPolygonCrashesADrivingVehicleOnceAndNeverThePlayers)
{
    VehicleType type = MakeType(TypeSettings());
    TestVehicle* traffic = Add(&type, Vector3(0.0f, 100.0f, 0.0f));
    TestPlayerVehicle* player = AddPlayer(&type, Vector3(20.0f, 100.0f, 0.0f));
    traffic->miGroundKind = Object::KI_GROUND_OTHER;
    player->miGroundKind = Object::KI_GROUND_OTHER;
    traffic->Update(mStepTime);
    player->Update(mStepTime);
    EXPECT_EQ(traffic->getCurrentState(), Vehicle::E_VEHICLE_STATE_CRASHED);
    EXPECT_EQ(player->getCurrentState(), Vehicle::E_VEHICLE_STATE_DRIVING);
    ASSERT_EQ(WorldScreen::maCrashReports.size(), 1u);
    EXPECT_EQ(WorldScreen::maCrashReports[0].mpVehicle, traffic);
    EXPECT_EQ(WorldScreen::maCrashReports[0].mpOther, nullptr);
    traffic->miGroundKind = Object::KI_GROUND_WATER;
    traffic->Update(mStepTime);
    EXPECT_EQ(WorldScreen::maCrashReports.size(), 1u);
}

} // namespace
} // namespace VehicleTest
