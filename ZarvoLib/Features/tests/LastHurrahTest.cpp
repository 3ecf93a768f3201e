// The timed mode's finale: the paused message, the blasts of every player vehicle, the quiet
// grace period and the level's end.

#include "FeatureFixture.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibTypes/PropManager.h"
#include "ZarvoLibTypes/Prop.h"

namespace FeatureTest {
namespace {

// A player vehicle without a body that records the blasts it is asked to fire.
class RecordingPlayerVehicle : public BasePlayerVehicle {
public:
    void TriggerPlayerVehicleSmashbreaker(float radius, float force, bool detonated, bool report) override
    {
        ++miBlasts;
        mfRadius = radius;
        mfForce = force;
        mbFlags = detonated || report;
    }
    int miBlasts = 0;
    float mfRadius = 0.0f;
    float mfForce = 0.0f;
    bool mbFlags = true;
};

class LastHurrahTest : public FeatureFixture {
protected:
    void SetUp() override
    {
        FeatureFixture::SetUp();
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ENDLESS);
        mStage.SetTimer(20);
        LastHurrah::LoadStage();
        for (RecordingPlayerVehicle*& vehicle : mpVehicles) {
            vehicle = new RecordingPlayerVehicle();
            ASSERT_TRUE(vehicle->Object::Initialise(Object::E_TYPE_PLAYER_VEHICLE));
            WorldScreen::mPlayer.AdoptVehicle(vehicle);
        }
        WorldScreen::mPlayer.setSmashbreakerAvailable(true);
    }
    void TearDown() override
    {
        WorldScreen::mTrafficManager.UnloadStage();
        WorldScreen::mPlayer.Reset();
        FeatureFixture::TearDown();
    }
    static void TimeUp() { HUDOverlay::mTimerHUD.setTimeRemaining(0.0f); }

    RecordingPlayerVehicle* mpVehicles[2] = {};
};

TEST_F(LastHurrahTest, TheFinalePausesForItsMessageBlastsThenEndsAfterAQuietGracePeriod)
{
    Frames(10);
    EXPECT_FALSE(LastHurrah::getInLastHurrah()) << "time is left";
    EXPECT_FALSE(LastHurrah::IsFinished());
    TimeUp();
    Frame();
    EXPECT_TRUE(LastHurrah::getInLastHurrah());
    EXPECT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_LAST_HURRAH)) << "reason 1 during its message";
    EXPECT_EQ(SimSpeedManager::GetSimulationSpeed(), 0.0f);
    EXPECT_EQ(WorldScreen::mHUDOverlay.getCurrentHUDSet(), u"hud_message");
    EXPECT_EQ(HUDOverlay::mHUDMessageManager.getNumQueued(), 1);
    EXPECT_FLOAT_EQ(LastHurrah::mfSafetyTimeout, 40.0f - KF_STEP) << "the start frame counts its step";
    Frames(100);
    EXPECT_TRUE(LastHurrah::getInLastHurrah()) << "the grace stands still while paused";
    EXPECT_EQ(mpVehicles[0]->miBlasts, 0);

    // The message ends: every player vehicle fires the finale's blast and the simulation runs
    // (from the next frame on).
    HUDOverlay::ClearHUDMessages();
    Frame();
    EXPECT_FALSE(PausedFor(SimSpeedManager::E_SIM_SPEED_LAST_HURRAH));
    EXPECT_EQ(WorldScreen::mHUDOverlay.getCurrentHUDSet(), u"last_hurrah");
    for (RecordingPlayerVehicle* vehicle : mpVehicles) {
        EXPECT_EQ(vehicle->miBlasts, 1);
        EXPECT_FLOAT_EQ(vehicle->mfRadius, 25.0f);
        EXPECT_FLOAT_EQ(vehicle->mfForce, 13000.0f);
        EXPECT_FALSE(vehicle->mbFlags);
    }
    EXPECT_EQ(WorldScreen::mPlayer.getCurrentPlayerVehicle()->getCurrentState(),
              Vehicle::E_VEHICLE_STATE_VANISHING);
    EXPECT_FALSE(WorldScreen::mPlayer.getSmashbreakerAvailable());
    EXPECT_FALSE(WorldScreen::mPlayer.getIsAfterflickActive());
    Frames(5);
    EXPECT_EQ(mpVehicles[0]->miBlasts, 1) << "once";

    // A still junction: 0.6 s of simulated time after the message, the finale is over.
    Frames(14);
    EXPECT_TRUE(LastHurrah::getInLastHurrah());
    EXPECT_FALSE(LastHurrah::IsFinished());
    Frame();
    EXPECT_FALSE(LastHurrah::getInLastHurrah());
    EXPECT_TRUE(LastHurrah::IsFinished());

    // It starts once a stage.
    Frames(10);
    EXPECT_FALSE(LastHurrah::getInLastHurrah());
    EXPECT_EQ(mpVehicles[0]->miBlasts, 1);
}

TEST_F(LastHurrahTest, OtherModesNeverStartIt)
{
    for (Progression::EGameMode mode : {Progression::E_GAME_MODE_ARCADE, Progression::E_GAME_MODE_CLASSIC}) {
        SCOPED_TRACE(mode);
        Progression::SetCurrentGameMode(mode);
        TimeUp();
        Frames(5);
        EXPECT_FALSE(LastHurrah::getInLastHurrah());
        EXPECT_FALSE(LastHurrah::mbInLastActivatedThisStage);
        EXPECT_FALSE(PausedFor(SimSpeedManager::E_SIM_SPEED_LAST_HURRAH));
    }
}

// A burning vehicle keeps the finale going with at least 0.4 s of grace left; once nothing
// burns, that grace runs out.
TEST_F(LastHurrahTest, ABurningJunctionKeepsTheFinaleGoingUntilItIsStill)
{
    // The traffic manager owns the vehicles it is given.
    auto* car = new TrafficVehicle();
    ASSERT_TRUE(car->Object::Initialise(Object::E_TYPE_TRAFFIC_VEHICLE));
    ObjectId id;
    WorldScreen::mTrafficManager.Spawn(car, id, ArrowId(), nullptr);
    car->SetState(Vehicle::E_VEHICLE_STATE_BURNING);
    TimeUp();
    Frame();
    HUDOverlay::ClearHUDMessages();
    Frames(200);
    EXPECT_TRUE(LastHurrah::getInLastHurrah());
    EXPECT_FLOAT_EQ(LastHurrah::mfGracePeriodElapsed, 0.4f);
    car->SetState(Vehicle::E_VEHICLE_STATE_CRASHED);
    Frames(12);
    EXPECT_TRUE(LastHurrah::getInLastHurrah());
    Frame();
    EXPECT_FALSE(LastHurrah::getInLastHurrah()) << "0.4 s of quiet";
}

// A prop of the stage that can be set alight and put out.
class BurningProp : public Prop {
public:
    void SetOnFire(bool burning) { meCurrentState = burning ? E_STATE_ON_FIRE : E_STATE_DESTROYED; }
};

// A burning prop keeps the finale going as a burning vehicle does.
TEST_F(LastHurrahTest, ABurningPropKeepsTheFinaleGoingUntilItIsOut)
{
    PropManager& props = WorldScreen::mPropManager;
    props.LoadLevel();
    auto* prop = new BurningProp();
    props.GetCurrentProps().push_back(prop);
    prop->SetOnFire(true);
    TimeUp();
    Frame();
    HUDOverlay::ClearHUDMessages();
    Frames(200);
    EXPECT_TRUE(LastHurrah::getInLastHurrah());
    EXPECT_FLOAT_EQ(LastHurrah::mfGracePeriodElapsed, 0.4f);
    prop->SetOnFire(false);
    Frames(12);
    EXPECT_TRUE(LastHurrah::getInLastHurrah());
    Frame();
    EXPECT_FALSE(LastHurrah::getInLastHurrah()) << "0.4 s of quiet";
    props.UnloadLevel();
}

// However long the blasts' message lasts, the finale ends 40 s of simulated time after it started.
TEST_F(LastHurrahTest, TheSafetyTimeoutEndsItOnSimulatedTime)
{
    TimeUp();
    Frame();
    HUDOverlay::ClearHUDMessages();
    LastHurrah::mfGracePeriodElapsed = 1000.0f;
    Frame();
    Frames(40 * 32 - 2);
    EXPECT_TRUE(LastHurrah::getInLastHurrah());
    Frame();
    EXPECT_FALSE(LastHurrah::getInLastHurrah());
}

TEST_F(LastHurrahTest, RestartingOrTryingAgainDuringTheMessageResumesTheSimulation)
{
    for (void (*leave)() :
         {&LastHurrah::RestartLevel, &LastHurrah::OnStageTryAgain, &LastHurrah::UnloadStage}) {
        TimeUp();
        Frame();
        ASSERT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_LAST_HURRAH));
        leave();
        EXPECT_FALSE(PausedFor(SimSpeedManager::E_SIM_SPEED_LAST_HURRAH));
        EXPECT_FALSE(LastHurrah::getInLastHurrah());
        EXPECT_FALSE(LastHurrah::mbInLastActivatedThisStage) << "it may start again";
        EXPECT_EQ(LastHurrah::mfSafetyTimeout, -1.0f);
        HUDOverlay::ClearHUDMessages();
    }
}

TEST_F(LastHurrahTest, ItsBlastsIgniteVehiclesHalfASecondLaterWherever)
{
    using V3 = Microsoft::Xna::Framework::Vector3;
    EXPECT_EQ(LastHurrah::GetExplosionTime(V3(), V3()), 0.5f);
    EXPECT_EQ(LastHurrah::GetExplosionTime(V3(), V3(1000.0f, -500.0f, 3.0f)), 0.5f);
}

} // namespace
} // namespace FeatureTest
