// The vehicle's set-up and the world effects on it: the body Load makes, the engine loop, the
// magnet, the manholes, the tornado's timer, body roll, wheels and skids, the play area, the
// footprint geometry and the blast values its type gives.
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

#include "AudioTestScope.h"
#include "VehicleTestScene.h"
#include "ZarvoLibRendering/SkidManager.h"

namespace VehicleTest {
namespace {

using EffectsTest = Scene;

// The velocity change one physics step gives the body, as the force that caused it.
Vector2 StepForce(b2World& world, Vehicle* vehicle)
{
    // The value is the net push of one step: mass times velocity change over time. Everything
    // applied to the body since the previous step counts, because Box2D gathers forces and
    // consumes them in Step. Callers must therefore apply only the effect under test before the
    // call. The whole world moves on by a step, not just this vehicle.
    const b2Vec2 before = vehicle->getBody()->GetLinearVelocity();
    world.Step(KF_STEP, 1, 1);
    const b2Vec2 after = vehicle->getBody()->GetLinearVelocity();
    return Vector2(after.x - before.x, after.y - before.y) * (vehicle->getBody()->GetMass() / KF_STEP);
}

TEST_F(EffectsTest, LoadMakesADynamicBoxOfTheTypesSizeAndTheGivenMass)
{
    // Sizes are in ground pixels, 8 to the metre, so 20, 36 and 14 become 2.5 m wide, 4.5 m long
    // and 1.75 m high. The dimensions are read back as X width, Y height, Z length, which is why
    // the length is checked on Z. Three different values would show up any swapped axes.
    TypeSettings settings;
    settings.miWidth = 20;
    settings.miLength = 36;
    settings.miHeight = 14;
    VehicleType type = MakeType(settings);
    Vehicle* car = Add(&type, Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(car->getType(), Object::E_TYPE_TRAFFIC_VEHICLE | Object::E_TYPE_VEHICLE);
    EXPECT_EQ(car->getDimensions3D().X, 2.5f);
    EXPECT_EQ(car->getDimensions3D().Y, 1.75f);
    EXPECT_EQ(car->getDimensions3D().Z, 4.5f);
    b2Body* body = car->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(body->GetMass(), 1000.0f);
    // The moment of inertia of a solid box about its centre is m(w² + l²) / 12, here 1000 x (6.25
    // + 20.25) / 12, about 2208.3. Box2D reports it about the body's origin, so a match also means
    // the box is centred there.
    EXPECT_FLOAT_EQ(body->GetInertia(), 1000.0f * (2.5f * 2.5f + 4.5f * 4.5f) / 12.0f);
    EXPECT_EQ(body->GetLinearDamping(), 0.0f);
    const b2Fixture* fixture = body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->GetNext(), nullptr);
    EXPECT_EQ(fixture->GetFriction(), 0.0f);
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF);
    const auto* box = static_cast<const b2PolygonShape*>(fixture->GetShape());
    ASSERT_EQ(box->m_count, 4);
    // The corners lie half a width and half a length from the centre. The absolute value keeps the
    // check independent of which corner Box2D stores first.
    EXPECT_FLOAT_EQ(std::fabs(box->m_vertices[0].x), 1.25f);
    EXPECT_FLOAT_EQ(std::fabs(box->m_vertices[0].y), 2.25f);
    EXPECT_EQ(Object::Find(body), car);
    // A type whose model names are empty has no model in any state.
    for (int state = 0; state < Vehicle::KI_NUM_MODELS; ++state)
        EXPECT_EQ(car->getModel(state), nullptr);
}

TEST_F(EffectsTest, TheEngineLoopPlaysFromTheTypesRangeFadesWithDistanceAndStopsOnTheCrash)
{
    // The engine rows loaded: an instance of a row not loaded is silent and never plays.
    AudioTest::AudioTestScope sounds(
        {AudioDictionary::E_AUDIO_TRAFFIC_MEDIUM, AudioDictionary::E_AUDIO_TRAFFIC_MEDIUM_2});
    TypeSettings settings;
    settings.mbEngine = true;
    VehicleType loud = MakeType(settings);
    VehicleType quiet = MakeType(TypeSettings());
    // Both vehicles are built the same way and differ only in the type's engine flag, so the null
    // engine sound of the second comes from that flag.
    Vehicle* car = Add(&loud, Vector3(0.0f, 0.0f, 0.0f));
    Vehicle* silent = Add(&quiet, Vector3(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(silent->getEngineSound(), nullptr);
    MixerInstance* engine = car->getEngineSound();
    ASSERT_NE(engine, nullptr);
    EXPECT_GE(engine->getAudio(), AudioDictionary::E_AUDIO_TRAFFIC_MEDIUM);
    EXPECT_LE(engine->getAudio(), AudioDictionary::E_AUDIO_TRAFFIC_MEDIUM_2);
    EXPECT_TRUE(engine->getIsLooped());
    EXPECT_TRUE(engine->getHasObjectId());
    EXPECT_EQ(engine->getProximity(), 4);
    EXPECT_EQ(engine->getState(), MixerInstance::E_STATE_PLAYING);
    struct Case {
        float distance;
        float volume;
    };
    // The type's volume of 0.6 holds up to 20 m and then falls in a straight line to nothing at 85
    // m. At 52.5 m, halfway through those 65 m, 0.6 x 32.5 / 65 gives 0.3. The 200 m row shows
    // that the volume stays at 0 and does not turn negative.
    const Case cases[] = {{0.0f, 0.6f}, {20.0f, 0.6f}, {52.5f, 0.3f}, {85.0f, 0.0f}, {200.0f, 0.0f}};
    for (const Case& c : cases) {
        // Height does not count.
        WorldScreen::mCamera.mPosition.mLookAtPosition = Vector3(0.0f, c.distance, 50.0f);
        car->Update(mStepTime);
        EXPECT_NEAR(engine->getVolume(), c.volume, 1e-5f) << c.distance;
    }
    // The crash makes the vehicle give up its loop, so the engine pointer taken earlier is not
    // read again after this call.
    car->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, 10, car->getPosition(), 1, 2.4f, nullptr, false,
                       false, Vector2());
    EXPECT_EQ(car->getEngineSound(), nullptr);
    // The vehicles hand their sounds back before the sounds' scope ends.
    Close();
}

// The magnet holds traffic within 5 m of the player's vehicle (vertex distance), pulls it in
// with 200000 x ((30 - d) / 25)^2 up to 30 m, and leaves it alone beyond.
TEST_F(EffectsTest, TheMagnetHoldsNearTrafficPullsTheRestInAndLeavesFarTrafficAlone)
{
    VehicleType type = MakeType(TypeSettings());
    AddPlayer(&type, Vector3(0.0f, 0.0f, 0.0f));
    FeatureManager::SetFeatureActive(u"magnet", true);
    struct Case {
        float centreDistance;
        bool held;
        float pull;
    };
    // 2 m wide cars side by side: the nearest vertices are 2 m closer than the centres.
    const Case cases[] = {
        {6.0f, true, 0.0f}, {17.0f, false, 72000.0f}, {32.0f, false, 0.0f}, {31.9f, false, 3.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centreDistance);
        Vehicle* car = Add(&type, Vector3(c.centreDistance, 0.0f, 0.0f));
        // The magnet is called directly, not through Update, so no other part of the vehicle's
        // update adds to the force measured below.
        car->UpdateMagnet();
        EXPECT_EQ(car->mfStopBrake, c.held ? 1.0f : 0.0f);
        const Vector2 force = StepForce(mWorld, car);
        // The car stands on the +x side of the player, so a pull towards the player is negative.
        // The tolerance is a thousandth of the pull plus 1 N, which leaves the rows that expect no
        // pull a margin too.
        EXPECT_NEAR(force.X, -c.pull, c.pull * 1e-3f + 1.0f);
        EXPECT_NEAR(force.Y, 0.0f, 1.0f);
        // Each car goes before the next is added: the ones at 32 m and 31.9 m would overlap, and
        // their contact would add to the measured force.
        car->Unload();
    }
}

TEST_F(EffectsTest, ManholesPushTrafficOutAndLaunchThePlayersVehicleOncePerThreeQuartersOfASecond)
{
    TypeSettings heavy;
    heavy.mfMass = 1000000.0f;
    VehicleType type = MakeType(TypeSettings());
    VehicleType playerType = MakeType(heavy);
    // A manhole whose column is up.
    auto* owned = new Manhole(Vector3(50.0f, 50.0f, 0.0f), 0, AudioDictionary::E_MANHOLE_CLANG_01, false);
    owned->mbIsActive = true;
    Manhole& manhole = *owned;
    FeatureManager::SetFeatureActive(u"manhole", true);
    // The manager holds the manhole from here on, and the test does not delete it. The reference
    // above stays usable for reading its effect counter.
    FeatureManager::mManholeManager.maManholes.push_back(owned);

    Vehicle* near = Add(&type, Vector3(50.0f, 53.0f, 0.0f));
    near->UpdateManholes(mStepTime);
    EXPECT_TRUE(near->getHitByManhole());
    Vector2 force = StepForce(mWorld, near);
    // This is about 66667 N, which changes the velocity of the 1000 kg car by roughly 2.2 m/s in
    // one step.
    EXPECT_NEAR(force.Y, 100000.0f * 6.0f / 9.0f, 10.0f);
    Vehicle* far = Add(&type, Vector3(50.0f, 60.0f, 0.0f));
    far->UpdateManholes(mStepTime);
    EXPECT_FALSE(far->getHitByManhole());
    EXPECT_NEAR(StepForce(mWorld, far).Y, 1.0f, 0.01f) << "a unit push";

    // The manhole timer runs while the feature is on; the launch is armed after 0.75 s.
    Vehicle* player = AddPlayer(&playerType, Vector3(40.0f, 50.0f, 0.0f));
    // Twenty-two steps hand the player 0.733 s, just short of the 0.75 s. The direct
    // UpdateManholes call after the move hands it one more step, 0.767 s in all. The player waits
    // 10 m from the manhole meanwhile, so no effect is counted.
    Step(22);
    EXPECT_EQ(manhole.miCollisionEffects, 0) << "beyond 5 m";
    player->setPosition(Vector3(46.0f, 50.0f, 0.0f));
    player->UpdateManholes(mStepTime);
    EXPECT_TRUE(player->getHitByManhole());
    EXPECT_EQ(player->getVerticalVelocity(), 10.0f);
    EXPECT_EQ(manhole.miCollisionEffects, 1);
    force = StepForce(mWorld, player);
    EXPECT_NEAR(force.X, -3000000.0f, 3000.0f);
    // The upward speed is cleared so that a second launch would be visible. The next call comes
    // one step later, far less than 0.75 s, and must leave it at zero.
    player->setVerticalVelocity(0.0f);
    player->UpdateManholes(mStepTime);
    EXPECT_EQ(manhole.miCollisionEffects, 2) << "the effect plays every time";
    EXPECT_EQ(player->getVerticalVelocity(), 0.0f) << "not re-armed yet";
    // The player still moves at about 0.1 m/s from the 3000000 N push on its 1000000 kg. Near that
    // speed neighbouring floats differ by about 7.5e-9 m/s, which this mass and step turn into
    // some 0.22 N. A push of 1 N therefore cannot be measured finely, hence the wide tolerance.
    EXPECT_NEAR(StepForce(mWorld, player).X, -1.0f, 0.2f) << "a unit push";
}

// The tornado hits a vehicle once, 4 to 8 s after it starts, with 110 x its power + 30 damage.
TEST_F(EffectsTest, TheTornadoHitsAVehicleOnceBetweenFourAndEightSeconds)
{
    TypeSettings settings;
    settings.miHealth = 300;
    VehicleType type = MakeType(settings);
    Vehicle* car = Add(&type, Vector3(0.0f, 0.0f, 0.0f));
    SuperFeatureManager::SetPlaying(ESuperFeature::E_TORNADO);
    SuperFeatureManager::mfSuperFeaturePower = 0.5f;
    SuperFeatureManager::mTornado->mPosition = Vector3(0.0f, 0.0f, 0.0f);
    int hitAt = -1;
    // One step beyond 8 s is allowed for rounding in the summed step times. If no hit comes, hitAt
    // stays -1 and the lower bound below fails.
    for (int step = 1; step <= 8 * 30 + 1 && hitAt < 0; ++step) {
        car->UpdateTornadoForces(mStepTime);
        if (car->getHitBySuperFeature())
            hitAt = step;
    }
    EXPECT_GE(hitAt, 4 * 30);
    EXPECT_LE(hitAt, 8 * 30 + 1);
    // Power 0.5 gives 110 x 0.5 + 30 = 85 damage, leaving 215 of the 300 health.
    EXPECT_EQ(car->getHealth(), 300 - 85);
    // Another 300 steps are 10 s, longer than the longest wait of 8 s, so a timer that started
    // again would have hit a second time.
    for (int step = 0; step < 300; ++step)
        car->UpdateTornadoForces(mStepTime);
    EXPECT_EQ(car->getHealth(), 300 - 85) << "once";
    SuperFeatureManager::mfSuperFeaturePower = 3.0f;
    // Calling the hit directly skips the timer. Power 3 gives 360 damage against the 215 health
    // left, which takes it below 1.
    car->HitBySuperFeature();
    EXPECT_EQ(car->getCurrentState(), Vehicle::E_VEHICLE_STATE_EXPLODED) << "below 1 it explodes at once";
}

TEST_F(EffectsTest, BodyRollTiltsTheModelWithinItsLimitsAndRestsWhenStill)
{
    VehicleType type = MakeType(TypeSettings());
    Vehicle* car = Add(&type, Vector3(0.0f, 100.0f, 0.0f));
    car->UpdateBodyRoll(mStepTime);
    EXPECT_EQ(car->getRollAngle(), 0.0f);
    EXPECT_EQ(car->getRollAxis().Z, 1.0f);
    car->mfThrottle = 1.0f;
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Step();
        largest = std::fmax(largest, car->getRollAngle());
        // fmax ignores a NaN, so the largest angle alone would hide one. Each step is therefore
        // checked here.
        ASSERT_FALSE(std::isnan(car->getRollAngle()));
        // The bound works out at about 14.85, with a small margin for rounding.
        ASSERT_LE(car->getRollAngle(), 0.023333333f * std::sqrt(2.0f) * 450.0f + 1e-3f);
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_NEAR(car->getRollAxis().Length(), 1.0f, 1e-5f);
    // While tilting, the axis lies flat in the ground plane and keeps unit length. At rest it is
    // the upright axis checked above.
    EXPECT_NEAR(car->getRollAxis().Z, 0.0f, 1e-6f);
    // A paused step (no time) leaves no infinite acceleration behind.
    car->UpdateBodyRoll(StepTime{0.0f, KF_STEP});
    // The second call, with normal time, is the one that matters: an infinite or NaN value kept
    // from the step without time would reach the angle here.
    car->UpdateBodyRoll(StepTime::AtFullSpeed(KF_STEP));
    EXPECT_FALSE(std::isnan(car->getRollAngle()));
}

TEST_F(EffectsTest, WheelsSitAtFourTenthsAndSkidsRunFromThemUntilStopped)
{
    VehicleType type = MakeType(TypeSettings());
    Vehicle* car = Add(&type, Vector3(10.0f, 20.0f, 0.0f));
    // Heading 0: at is (0, -1), right is (1, 0); 4 m long and 2 m wide.
    struct Case {
        Vector3 (Vehicle::*wheel)();
        Vector3 expected;
    };
    // Four tenths of the 2 m width is 0.8 m and of the 4 m length 1.6 m, measured from the centre
    // at (10, 20). Forward is -y, so the front wheels have the smaller y, 18.4, and the back ones
    // 21.6.
    const Case cases[] = {{&Vehicle::getFrontLeftWheelPosition, {9.2f, 18.4f, 0.0f}},
                          {&Vehicle::getFrontRightWheelPosition, {10.8f, 18.4f, 0.0f}},
                          {&Vehicle::getBackLeftWheelPosition, {9.2f, 21.6f, 0.0f}},
                          {&Vehicle::getBackRightWheelPosition, {10.8f, 21.6f, 0.0f}}};
    for (const Case& c : cases) {
        const Vector3 wheel = (car->*c.wheel)();
        EXPECT_NEAR(wheel.X, c.expected.X, 1e-5f);
        EXPECT_NEAR(wheel.Y, c.expected.Y, 1e-5f);
    }

    SkidManager& skids = WorldScreen::mGround.mSkidManager;
    // The skid manager belongs to the world's ground, not to this car, so the counts are compared
    // with the number found at the start.
    const int before = skids.getSkidCount();
    car->AddSkidPoints();
    car->AddSkidPoints();
    EXPECT_TRUE(car->getSkidsActive());
    // Two calls still make only four skids, one per wheel. The second call lengthens the existing
    // ones, giving each a second pair of vertices.
    EXPECT_EQ(skids.getSkidCount(), before + 4);
    Skid* frontLeft = car->getTyreSkid(0);
    ASSERT_NE(frontLeft, nullptr);
    ASSERT_EQ(frontLeft->getVertexCount(), 4) << "two cross-sections";
    const Vector3 left = frontLeft->getVertex(0).Position;
    const Vector3 right = frontLeft->getVertex(1).Position;
    // Vertices 0 and 1 are the two sides of the first cross-section. Their midpoint is the wheel's
    // position and their distance the width of the mark.
    EXPECT_NEAR((left.X + right.X) / 2.0f, 9.2f, 1e-5f);
    EXPECT_NEAR((left.Y + right.Y) / 2.0f, 18.4f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(left, right), 0.3f, 1e-5f);
    EXPECT_EQ(frontLeft->mColour.R, 0);
    EXPECT_EQ(frontLeft->mfAlpha, 0.2f);

    car->StopSkids();
    EXPECT_FALSE(car->getSkidsActive());
    // The stopped skid is still read here: the car lets go of it, but it stays in the world as a
    // finished mark. The car holds four new skids at once, which brings the count to eight more
    // than at the start.
    EXPECT_TRUE(frontLeft->mbStopped);
    EXPECT_NE(car->getTyreSkid(0), frontLeft);
    EXPECT_EQ(skids.getSkidCount(), before + 8);
    car->StopSkids();
    EXPECT_EQ(skids.getSkidCount(), before + 8) << "only while active";

    Skid* backRight = car->getTyreSkid(3);
    // This clears the car's own pointer to the skid, so that it does not go on using one that is
    // going away. The next AddSkidPoints fills the empty place.
    car->RemoveSkidReference(backRight);
    EXPECT_EQ(car->getTyreSkid(3), nullptr);
    car->AddSkidPoints();
    EXPECT_NE(car->getTyreSkid(3), nullptr) << "a dropped skid is made again";
}

TEST_F(EffectsTest, ThePlayAreaFlagsFollowTheFootprintsCorners)
{
    VehicleType type = MakeType(TypeSettings());
    // The play area spans x -10 ... 175 and y 30 ... 130; its inner 10-90 % x 8.5 ... 156.5 and
    // y 40 ... 120. The car is 2 m across and 4 m long: at x -11 its left side lies on the area's
    // left edge (inside), at x 176 its right side on the right edge (outside).
    struct Case {
        Vector3 position;
        bool inArea;
        bool nearEdge;
    };
    // One corner inside the area is enough to be in it, and one corner outside the inner part is
    // enough to be near the edge. At y 31 the car covers 29 to 33 and is in the area though partly
    // out of it. At y 41 it covers 39 to 43 and crosses the inner edge at 40. A car wholly outside
    // also counts as near the edge.
    const Case cases[] = {{{80.0f, 80.0f, 0.0f}, true, false},  {{80.0f, 41.0f, 0.0f}, true, true},
                          {{80.0f, 31.0f, 0.0f}, true, true},   {{80.0f, 20.0f, 0.0f}, false, true},
                          {{9.0f, 80.0f, 0.0f}, true, true},    {{160.0f, 80.0f, 0.0f}, true, true},
                          {{-11.0f, 80.0f, 0.0f}, true, true},  {{-20.0f, 80.0f, 0.0f}, false, true},
                          {{176.0f, 80.0f, 0.0f}, false, true}, {{30.0f, 100.0f, 0.0f}, true, false}};
    for (const Case& c : cases) {
        // Cars from earlier rows stay where they are. No physics step runs in this test, so they
        // cannot push one another.
        Vehicle* car = Add(&type, c.position);
        car->UpdateIsInPlayArea();
        EXPECT_EQ(car->getInPlayArea(), c.inArea) << c.position.Y;
        EXPECT_EQ(car->getNearPlayAreaEdge(), c.nearEdge) << c.position.Y;
    }
}

// One vehicle asked again and again: standing where it stood it keeps its flags, and once it
// turns or moves it works them out afresh.
TEST_F(EffectsTest, AStillVehicleKeepsItsPlayAreaFlagsUntilItTurnsOrMoves)
{
    VehicleType type = MakeType(TypeSettings());
    Vehicle* car = Add(&type, Vector3(80.0f, 41.5f, 0.0f));
    // A quarter turn in radians. It swaps the footprint's sides, so the car covers 2 m in y
    // instead of 4 m and the same centre gives a different answer.
    constexpr float KF_ACROSS = 1.5707964f;
    struct Case {
        const char* why;
        Vector3 position;
        float angle;
        bool inArea;
        bool nearEdge;
    };
    const Case cases[] = {
        {"lengthwise over the inner edge (y 39.5 ... 43.5)", {80.0f, 41.5f, 0.0f}, 0.0f, true, true},
        {"asked again where it stands", {80.0f, 41.5f, 0.0f}, 0.0f, true, true},
        {"turned across, inside the inner edge (y 40.5 ... 42.5)",
         {80.0f, 41.5f, 0.0f},
         KF_ACROSS,
         true,
         false},
        {"moved out of the area", {80.0f, 20.0f, 0.0f}, KF_ACROSS, false, true},
        {"back in the middle", {80.0f, 80.0f, 0.0f}, 0.0f, true, false},
        {"asked again in the middle", {80.0f, 80.0f, 0.0f}, 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        car->setPosition(c.position);
        // An angle of 0 makes no setRotation call, so it means that the heading is left alone, not
        // that it is turned back. In the middle of the area the flags are the same for either
        // heading.
        if (c.angle != 0.0f)
            car->setRotation(c.angle);
        car->UpdateIsInPlayArea();
        EXPECT_EQ(car->getInPlayArea(), c.inArea);
        EXPECT_EQ(car->getNearPlayAreaEdge(), c.nearEdge);
    }
}

TEST_F(EffectsTest, TheVectorToAVehicleEndsAtItsOutlineOrAtItsCentreFromInside)
{
    VehicleType type = MakeType(TypeSettings());
    Vehicle* car = Add(&type, Vector3(10.0f, 20.0f, 0.0f));
    struct Case {
        Vector3 point;
        Vector3 expected;
    };
    // The car covers x 9 to 11 and y 18 to 22. From (10, 30) the nearest point of the outline is
    // at y 22, giving -8. The last point lies inside, so its vector runs to the centre: 10 - 10.5
    // and 20 - 21.
    const Case cases[] = {{{10.0f, 30.0f, 0.0f}, {0.0f, -8.0f, 0.0f}},
                          {{0.0f, 20.0f, 0.0f}, {9.0f, 0.0f, 0.0f}},
                          {{10.5f, 21.0f, 0.0f}, {-0.5f, -1.0f, 0.0f}}};
    for (const Case& c : cases) {
        const Vector3 v = car->VectorToVehicle(c.point);
        EXPECT_NEAR(v.X, c.expected.X, 1e-4f);
        EXPECT_NEAR(v.Y, c.expected.Y, 1e-4f);
    }
}

TEST_F(EffectsTest, TheTypeSetsTheBlastAndTheScorchMarkWithinTheirLimits)
{
    struct Case {
        float mass;
        float radius;
        float force;
        float scorch;
        float blastRadius;
        float blastForce;
    };
    // The radius is held between 1 and 100 and the force between 100 and 50000, so 0.5 and 50 are
    // raised while 150 and 90000 are cut. The scorch mark depends on the mass: it is 10 up to at
    // least 2500 kg, 22.5 at 3750 kg, midway between its limits, and 35 at 6000 kg.
    const Case cases[] = {{1000.0f, 0.5f, 50.0f, 10.0f, 1.0f, 100.0f},
                          {2500.0f, 30.0f, 20000.0f, 10.0f, 30.0f, 20000.0f},
                          {3750.0f, 150.0f, 90000.0f, 22.5f, 100.0f, 50000.0f},
                          {6000.0f, 100.0f, 50000.0f, 35.0f, 100.0f, 50000.0f}};
    for (const Case& c : cases) {
        TypeSettings settings;
        settings.mfMass = c.mass;
        settings.mfBlastRadius = c.radius;
        settings.mfBlastForce = c.force;
        VehicleType type = MakeType(settings);
        Vehicle* car = Add(&type, Vector3());
        EXPECT_FLOAT_EQ(car->GetScorchMarkRadius(), c.scorch) << c.mass;
        EXPECT_EQ(car->GetSmashbreakerRadius(), c.blastRadius);
        EXPECT_EQ(car->GetSmashbreakerForce(), c.blastForce);
        car->Unload();
    }
}

// A vehicle pushed by the player's blast is tracked from where it starts moving until it stops.
TEST_F(EffectsTest, PuntTrackingMeasuresFromWhereThePlayersBlastSetItMoving)
{
    TypeSettings settings;
    settings.miHealth = 1000;
    VehicleType type = MakeType(settings);
    Vehicle* car = Add(&type, Vector3(0.0f, 50.0f, 0.0f));
    EXPECT_EQ(car->getDistanceMoved(), 0.0f);
    car->UpdateSmashbreakerForces(Vector3(0.0f, 60.0f, 0.0f), 0.0f, 20.0f, 20000.0f, 1, true, nullptr, true,
                                  nullptr);
    EXPECT_TRUE(car->getPreviousImpactByPlayerSmashbreaker());
    Step(10);
    const float moved = car->getDistanceMoved();
    EXPECT_GT(moved, 1.0f);
    // The blast is at y 60, so the car is driven towards smaller y and the distance is 50 minus
    // its y. Step updates the vehicle before the physics moves it, so the tracked value lags by
    // the last step's movement, which the 0.8 m tolerance covers.
    EXPECT_NEAR(moved, 50.0f - car->getPosition().Y, 0.8f);
    // The distance drops back to 0 when tracking ends, and that ends the loop. The limit of 300
    // steps, 10 s, keeps a car that never settles from hanging the test.
    for (int i = 0; i < 300 && car->getDistanceMoved() > 0.0f; ++i)
        Step();
    EXPECT_EQ(car->getDistanceMoved(), 0.0f) << "tracking ends once it is still";
}

} // namespace
} // namespace VehicleTest
