// Dummy vehicles: hidden and still for their start delay (simulation time), then one step of their
// speed per drawn frame whatever the update rate, turning over their rotation time once.

#include "CameraFixture.h"
#include "ZarvoLibRendering/DummyVehicle.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibResources/Model3D.h"

namespace CameraTest {
namespace {

using ZarvoLib::DummyVehicle;
using ZarvoLib::Model3D;
using Vector2 = Microsoft::Xna::Framework::Vector2;

class DummyVehicleTest : public CameraFixture {
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        WorldScreen::mCamera = mCamera;
    }
    void TearDown() override
    {
        WorldScreen::mCamera = Camera();
        CameraFixture::TearDown();
    }

    static void Updates(DummyVehicle& vehicle, int count)
    {
        for (int i = 0; i < count; ++i)
            vehicle.Update();
    }
};

// The draws move it, not the updates: 100 draws take X from 1300 to 0 whether each draw follows
// one, two or four updates (or none while the simulation is paused).
TEST_F(DummyVehicleTest, SpeedThirteenFromThirteenHundredReachesZeroAfterAHundredDrawsAtAnyRate)
{
    struct Case {
        const char* why;
        float simulationSpeed;
        int updatesPerDraw;
    };
    const Case cases[] = {
        {"one update a draw", 1.0f, 1},
        {"two updates a draw", 1.0f, 2},
        {"four updates a draw", 1.0f, 4},
        {"the simulation paused", 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Run();
        DummyVehicle vehicle(nullptr, Vector2(-1.0f, 0.0f), Vector2(1300.0f, 120.0f), 13.0f, 0.5f, 0.0f, 0.0f,
                             1.0f);
        while (!vehicle.getIsStarted())
            vehicle.Update();
        Run(c.simulationSpeed);
        for (int draw = 0; draw < 100; ++draw) {
            Updates(vehicle, c.updatesPerDraw);
            vehicle.Draw();
        }
        EXPECT_EQ(vehicle.mPosition.X, 0.0f);
        EXPECT_EQ(vehicle.mPosition.Y, 120.0f);
    }
}

// Hidden and still for the whole delay, then drawn at its start point moved by one step, 10 m over
// the ground point under it.
TEST_F(DummyVehicleTest, ItIsInvisibleForItsWholeStartDelayThenAppearsOneStepOn)
{
    Model3D model;
    const Vector3 untouched = model.getPosition();
    DummyVehicle vehicle(&model, Vector2(-1.0f, 0.0f), Vector2(1300.0f, 200.0f), 13.0f, 4.5f, 0.0f, 0.0f,
                         2.0f);
    // 4.5 s less one step: never started, never moved, the model never placed.
    const int delaySteps = static_cast<int>(4.5f / kStep);
    for (int i = 0; i < delaySteps; ++i) {
        vehicle.Update();
        vehicle.Draw();
        ASSERT_FALSE(vehicle.getIsStarted()) << i;
    }
    EXPECT_EQ(vehicle.mPosition.X, 1300.0f);
    EXPECT_EQ(model.getPosition().X, untouched.X);
    EXPECT_EQ(model.getPosition().Z, untouched.Z);
    vehicle.Update();
    ASSERT_TRUE(vehicle.getIsStarted());
    vehicle.Draw();
    EXPECT_EQ(vehicle.mPosition.X, 1287.0f);
    const Vector3 ground = ZarvoLib::WorldScreenCamera::ScreenToWorldPosition(Vector2(1287.0f, 200.0f));
    EXPECT_NEAR(model.getPosition().Z, ground.Z + DummyVehicle::KF_HEIGHT, 1e-4f);
    EXPECT_EQ(model.getAlpha(), 1.0f);
}

// The turn starts with the start, runs over the rotation time and then holds start + change; an
// update that does not cross the start key does not start it again.
TEST_F(DummyVehicleTest, ItTurnsOnceFromItsStartAndKeepsTheFinalAngle)
{
    DummyVehicle vehicle(nullptr, Vector2(-1.0f, 0.0f), Vector2(1300.0f, 50.0f), 13.0f, 1.0f, 30.0f, 90.0f,
                         2.0f);
    Updates(vehicle, 16);
    EXPECT_EQ(vehicle.GetRotationDegrees(), 30.0f) << "before the start it holds the start angle";
    while (!vehicle.getIsStarted())
        vehicle.Update();
    const float atStart = vehicle.GetRotationDegrees();
    EXPECT_NEAR(atStart, 30.0f, 1e-3f);
    Updates(vehicle, static_cast<int>(1.0f / kStep));
    EXPECT_NEAR(vehicle.GetRotationDegrees(), 75.0f, 90.0f * kStep);
    Updates(vehicle, static_cast<int>(1.5f / kStep));
    EXPECT_EQ(vehicle.GetRotationDegrees(), 120.0f);
    Updates(vehicle, 200);
    EXPECT_EQ(vehicle.GetRotationDegrees(), 120.0f) << "the turn is not restarted";
}

} // namespace
} // namespace CameraTest
