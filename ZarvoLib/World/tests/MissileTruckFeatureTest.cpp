// The missile truck feature on the generated junction: the called truck's explosion (and no
// other) launches the missile at the average position of the traffic on screen; the missile's
// height over its flight, its blast on what lies where it strikes, its static body made in its
// update and never inside the physics step, and its end exactly 5 s of simulated time after the
// impact. Also the flight path's edge cases: a truck that has gone, and a target straight ahead.
#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_world_callbacks.h>

#include <cmath>

#include "SingleVehicleScene.h"
#include "ZarvoLibFeatures/MissileTruckManager.h"
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"

namespace {

using namespace SingleVehicleTest;

constexpr float KF_MISSILE_TRUCK_FEATURE_TOLERANCE = 1e-4f;

class MissileTruckFeature : public SingleVehicleScene {
protected:
    void TearDown() override
    {
        MissileTruckManager::mMissileId = ObjectId();
        SingleVehicleScene::TearDown();
    }

    MissileTruckManager& Truck() { return *FeatureManager::mMissileTruckManager; }
    Missile& TheMissile() { return Truck().getMissile(); }

    // The called truck on the road, well inside the junction.
    TrafficVehicle* CallTruck()
    {
        FeatureManager::TriggerFeature(u"missile");
        TrafficVehicle* truck = RunUntilSpawned(MissileTruckManager::mTruckInfo);
        Frames(40);
        return truck;
    }

    // Frames until the missile strikes (at most 20 s of game time); the simulated time flown.
    float FlyUntilImpact()
    {
        float simulated = 0.0f;
        for (int i = 0; i < 20 * 32 && !TheMissile().getHasImpacted(); ++i) {
            Frame();
            simulated += mStepTime.mfSimTimestep;
        }
        return simulated;
    }

    static int VoiceOvers(AudioDictionary::EAudio line)
    {
        int count = 0;
        for (const VoiceOverRequest& request : VoiceOverQueue::getRequested())
            count += request.mRange.mFirst == line ? 1 : 0;
        return count;
    }
};

// The registry holds the feature itself under its key.
TEST_F(MissileTruckFeature, TheKeyNamesTheMissileTruck)
{
    ASSERT_NE(FeatureManager::mMissileTruckManager, nullptr);
    EXPECT_EQ(FeatureManager::GetFeature(u"missile"), FeatureManager::mMissileTruckManager);
}

// The truck comes 2.2 s of simulated time after the call with its health bubble; its looping
// music, silent at the call, fades in while the feature is active.
TEST_F(MissileTruckFeature, TheTruckComesWithItsMusicFadingIn)
{
    FeatureManager::TriggerFeature(u"missile");
    const SpecialVehicleInfo& record = MissileTruckManager::mTruckInfo;
    ASSERT_NE(record.mpCallAudio, nullptr);
    EXPECT_EQ(record.mpCallAudio->getAudio(), AudioDictionary::E_MISSILE_TRUCK_MUSIC);
    EXPECT_EQ(record.mpCallAudio->getProximity(), MixerInstance::E_PROXIMITY_VEHICLES);
    EXPECT_TRUE(record.mpCallAudio->getIsLooped());
    float simulated = 0.0f;
    while (!record.getHasSpawned() && simulated < 5.0f) {
        Frame();
        simulated += mStepTime.mfSimTimestep;
    }
    EXPECT_NEAR(simulated, MissileTruckManager::KF_SPAWN_DELAY, KF_STEP + KF_MISSILE_TRUCK_FEATURE_TOLERANCE);
    TrafficVehicle* truck = Traffic().FindVehicle(&record.mId);
    ASSERT_NE(truck, nullptr);
    EXPECT_NE(dynamic_cast<TrafficMissileTruck*>(truck), nullptr);
    EXPECT_TRUE(HasBubble(&record.mId));
    Frames(2 * 32);
    EXPECT_TRUE(Playing(record.mpCallAudio, AudioDictionary::E_MISSILE_TRUCK_MUSIC));
    EXPECT_FLOAT_EQ(record.mpCallAudio->getVolume(), 1.0f) << "faded in";
    EXPECT_EQ(MissileTruckManager::GetMissileID(), nullptr) << "no missile before the blast";
}

// The called truck's explosion launches the missile from the truck, along its heading, at the
// average position of the traffic on screen, with the lock's voice-over; the missile flies at
// height 1 at launch, 20 at half the flight and 1 at the arrival, then strikes: its blast sets off
// the traffic there as the missile's, it leaves a static body that touches nothing, and it is
// finished exactly 5 s of simulated time after the impact, when the feature unloads it.
TEST_F(MissileTruckFeature, TheTrucksExplosionLaunchesTheMissileAtTheTrafficOnScreen)
{
    TrafficVehicle* truck = CallTruck();
    ASSERT_NE(truck, nullptr);
    const Vector3 target = Traffic().GetAverageOnScreenTrafficPosition();
    const Vector3 launch = truck->getPosition();
    const float heading = truck->getBody()->GetAngle();
    Explode(truck);

    Missile& missile = TheMissile();
    ASSERT_TRUE(missile.getIsLoaded());
    ASSERT_TRUE(missile.getIsFlying());
    ASSERT_NE(MissileTruckManager::GetMissileID(), nullptr);
    EXPECT_EQ(MissileTruckManager::GetMissileID()->miSerial, missile.getId()->miSerial);
    EXPECT_EQ(missile.getType(), Object::E_TYPE_MISSILE);
    EXPECT_EQ((missile.getTarget() - target).Length(), 0.0f) << "the traffic on screen";
    EXPECT_EQ((missile.getPosition() - launch).Length(), 0.0f) << "from the truck";
    EXPECT_NEAR(missile.getDirection().X, std::sin(heading), KF_MISSILE_TRUCK_FEATURE_TOLERANCE)
        << "the truck's heading";
    EXPECT_NEAR(missile.getDirection().Y, -std::cos(heading), KF_MISSILE_TRUCK_FEATURE_TOLERANCE);
    EXPECT_FALSE(HasBubble(&MissileTruckManager::mTruckInfo.mId));
    EXPECT_EQ(VoiceOvers(AudioDictionary::E_VO_MISSILE_LOCK), 1);
    EXPECT_FLOAT_EQ(missile.getHeight(), Missile::KF_END_HEIGHT) << "at launch";
    EXPECT_TRUE(Truck().getIsActive());

    // The flight: the height follows its timeline over L / 150 s, peaking at half the time.
    const float flight = missile.getFlightLength() / Missile::KF_SPEED;
    ASSERT_GT(flight, 1.0f);
    const float slope = (Missile::KF_PEAK_HEIGHT - Missile::KF_END_HEIGHT) / (flight * 0.5f);
    float simulated = 0.0f;
    float peak = 0.0f;
    float peakAt = -1.0f;
    while (!missile.getHasImpacted() && simulated < 20.0f) {
        Frame();
        simulated += mStepTime.mfSimTimestep;
        if (!missile.getHasImpacted()) {
            const float height = missile.getHeight();
            if (height > peak) {
                peak = height;
                peakAt = simulated;
            }
        }
    }
    ASSERT_TRUE(missile.getHasImpacted());
    EXPECT_NEAR(peakAt, flight * 0.5f, KF_STEP + KF_MISSILE_TRUCK_FEATURE_TOLERANCE);
    EXPECT_NEAR(peak, Missile::KF_PEAK_HEIGHT, slope * KF_STEP);
    EXPECT_NEAR(simulated, flight, KF_STEP + KF_MISSILE_TRUCK_FEATURE_TOLERANCE) << "the flight's time";
    EXPECT_FLOAT_EQ(missile.getHeight(), Missile::KF_END_HEIGHT) << "at the arrival";

    // The impact: the flight sound gone, the blast of radius 25 running from the missile, a static
    // body that touches nothing.
    EXPECT_EQ(missile.getFlightSound(), nullptr);
    EXPECT_TRUE(missile.getBlast().getSmashbreakerTriggered());
    EXPECT_FLOAT_EQ(missile.getBlast().getMaximumRadius(), Missile::KF_BLAST_RADIUS);
    ASSERT_NE(missile.getBody(), nullptr);
    EXPECT_EQ(missile.getBody()->GetType(), b2_staticBody);
    EXPECT_FALSE(missile.CanCollide(truck->getBody()));
    EXPECT_NE(missile.getExplosionEffect(), nullptr);
    EXPECT_NE(missile.getDebrisEffect(), nullptr);
    const Vector3 struck = missile.getPosition();
    EXPECT_LT(Vector3::Distance(Vector3(struck.X, struck.Y, 0.0f), Vector3(target.X, target.Y, 0.0f)),
              Missile::KF_LOOP_RADIUS)
        << "it strikes at the target";

    // A vehicle of the traffic standing where it struck is set off by the missile's blast.
    Vehicle* victim = AddTraffic(TypeA(), Vector3(struck.X + 5.0f, struck.Y, 0.0f));
    float since = mStepTime.mfSimTimestep;
    Frame();
    since += mStepTime.mfSimTimestep;
    for (int i = 0; i < 20 && !victim->getDestroyedByMissile(); ++i) {
        Frame();
        since += mStepTime.mfSimTimestep;
    }
    EXPECT_TRUE(victim->getDestroyedByMissile());
    EXPECT_EQ((missile.getPosition() - struck).Length(), 0.0f) << "it stays where it struck";

    // Finished exactly 5 s after the impact (counting the impact's own step): the feature unloads
    // it in the update in which it finishes.
    float before = since;
    while (missile.getIsLoaded() && since < 10.0f) {
        EXPECT_FALSE(missile.getIsFinished());
        before = since;
        Frame();
        since += mStepTime.mfSimTimestep;
    }
    EXPECT_FALSE(missile.getIsLoaded());
    EXPECT_NEAR(since, Missile::KF_FINISH_TIME, 2.0f * Missile::KF_FINISH_ROUNDING);
    EXPECT_LT(before, Missile::KF_FINISH_TIME - Missile::KF_FINISH_ROUNDING);
    EXPECT_EQ(MissileTruckManager::GetMissileID(), nullptr);
}

// An explosion whose id is not the called truck's launches nothing.
TEST_F(MissileTruckFeature, AnotherVehiclesExplosionLaunchesNothing)
{
    TrafficVehicle* truck = CallTruck();
    ASSERT_NE(truck, nullptr);
    ObjectId other(truck->getId()->miSerial + 1000);
    WorldScreen::OnVehicleExploded(truck->getVehicleType(), &other, 1000, 1, truck->getPosition(),
                                   E_BONUS_NONE);
    EXPECT_FALSE(TheMissile().getIsLoaded());
    EXPECT_EQ(MissileTruckManager::GetMissileID(), nullptr);
    EXPECT_EQ(VoiceOvers(AudioDictionary::E_VO_MISSILE_LOCK), 0);
    EXPECT_TRUE(HasBubble(&MissileTruckManager::mTruckInfo.mId));
}

// The missile's body is made in its own update, after the physics step; making it from inside the
// step (a contact callback) is caught.
class BodyInsideTheStep : public b2ContactListener {
public:
    explicit BodyInsideTheStep(Missile& missile) : mMissile(missile) { }
    void BeginContact(b2Contact* /*contact*/) override { mMissile.SetupPhysicsBody(); }

private:
    Missile& mMissile;
};

TEST_F(MissileTruckFeature, TheBodyIsNeverMadeInsideThePhysicsStep)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TrafficVehicle* truck = CallTruck();
    ASSERT_NE(truck, nullptr);
    Explode(truck);
    Missile& missile = TheMissile();
    ASSERT_TRUE(missile.getIsFlying());
    EXPECT_EQ(missile.getBody(), nullptr) << "no body in flight";
    FlyUntilImpact();
    ASSERT_TRUE(missile.getHasImpacted());
    EXPECT_NE(missile.getBody(), nullptr) << "made in the update of the impact";

    missile.RemovePhysics();
    ASSERT_EQ(missile.getBody(), nullptr);
    BodyInsideTheStep listener(missile);
    mWorld.SetContactListener(&listener);
    Add(TypeA(), Vector3(300.0f, 300.0f, 0.0f));
    Add(TypeA(), Vector3(300.0f, 301.0f, 0.0f));
    EXPECT_DEATH(mWorld.Step(KF_STEP, 1, 1), "body changed inside b2World::Step");
    mWorld.SetContactListener(&mHandler);
}

// The path's edge cases: a truck no longer in the object table leaves the start and the direction
// at zero and the path is still built (finite everywhere); a target straight ahead of the truck
// gives no turn, so the five loop points all lie 52.5 m beyond the target.
TEST_F(MissileTruckFeature, ThePathFromAGoneTruckAndToATargetStraightAhead)
{
    Missile missile;
    const ObjectId gone;
    ASSERT_TRUE(missile.Construct(&gone));
    missile.FlyTowardsTarget(Vector3(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(missile.getPosition().Length(), 0.0f);
    EXPECT_EQ(missile.getDirection().Length(), 0.0f);
    const SplineHelper& spline = missile.getSpline();
    ASSERT_EQ(spline.maControlPoints.size(), 8u);
    for (const SplineHelper::SplineHelperPoint& sample : spline.maSamples)
        ASSERT_TRUE(std::isfinite(sample.mPosition.X) && std::isfinite(sample.mPosition.Y))
            << "a finite path";
    EXPECT_GT(missile.getFlightLength(), 0.0f);
    // No direction: no turn either, so the loop points coincide beyond the target.
    for (int k = 2; k <= 6; ++k)
        EXPECT_LT((spline.maControlPoints[k] - Vector3(152.5f, 0.0f, 0.0f)).Length(), 1e-3f) << k;
    missile.Unload();

    // A truck heading straight down the screen, the target 120 m ahead of it.
    TrafficVehicle* truck = CallTruck();
    ASSERT_NE(truck, nullptr);
    truck->getBody()->SetTransform(truck->getBody()->GetPosition(), 0.0f);
    ASSERT_TRUE(missile.Construct(truck->getId()));
    EXPECT_EQ((missile.getDirection() - Vector3(0.0f, -1.0f, 0.0f)).Length(), 0.0f);
    const Vector3 ahead = missile.getPosition() + Vector3(0.0f, -120.0f, 0.0f);
    missile.FlyTowardsTarget(ahead);
    const Vector3 loop = ahead + Vector3(0.0f, -Missile::KF_LOOP_RADIUS, 0.0f);
    ASSERT_EQ(missile.getSpline().maControlPoints.size(), 8u);
    for (int k = 2; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const Vector3 point = missile.getSpline().maControlPoints[k];
        EXPECT_NEAR(point.X, loop.X, 1e-3f);
        EXPECT_NEAR(point.Y, loop.Y, 1e-3f);
    }
    missile.Unload();
    EXPECT_FALSE(missile.getIsLoaded());
}

// Heights at exact times: 1 at launch, 20 at half the flight, 1 at its end; the missile's z is the
// path's plus the height.
TEST_F(MissileTruckFeature, TheHeightIsOneAtLaunchAndArrivalAndTwentyAtHalfTheFlight)
{
    TrafficVehicle* truck = CallTruck();
    ASSERT_NE(truck, nullptr);
    Missile missile;
    ASSERT_TRUE(missile.Construct(truck->getId()));
    missile.FlyTowardsTarget(truck->getPosition() + Vector3(-60.0f, 80.0f, 0.0f));
    EXPECT_FLOAT_EQ(missile.getHeight(), 1.0f);
    const float half = missile.getFlightLength() / Missile::KF_SPEED * 0.5f;
    const float startZ = missile.getSpline().maSamples.front().mPosition.Z;
    missile.Update(StepTime{half, half});
    EXPECT_FLOAT_EQ(missile.getHeight(), 20.0f);
    EXPECT_FLOAT_EQ(missile.getPosition().Z, startZ + 20.0f);
    missile.Update(StepTime{half, half});
    EXPECT_FLOAT_EQ(missile.getHeight(), 1.0f);
    missile.Unload();
}

} // namespace
