// The runtime prop in a physics world: damage by contacts and hits, the ways a prop ends, its
// body from the outline, its fade and body removal, and what it tells the world screen.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

#include "PropScene.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFeatures/SuperFeature.h"
#include "ZarvoLibRendering/FireGroup.h"

namespace {

using PropScene::MakeType;
using PropScene::Scene;
using PropScene::Vector2;
using PropScene::Vector3;
using WorldScene::BoxObject;
using ZarvoLib::Object;
using ZarvoLib::Prop;
using ZarvoLib::PropType;

// The building the tests hit: healths (1, 2, 2), explosive, not smashable, all damage models,
// standing still at (40, 40) m.
PropType Building()
{
    // The three numbers are the undamaged, slight-damage and full-damage healths, so the building
    // holds 1 + 2 + 2 = 5 points and lasts five hits of one point.
    PropType type = MakeType(u"building_test", 1, 2, 2, false, true);
    type.SetMoveable(false);
    return type;
}

// Drives the box into the prop from 4 m to its left at 10 m/s until the prop takes the hit, then
// takes it away and waits long enough (0.5 s) for the next approach to count again.
void Ram(Scene& scene, BoxObject& box, Prop& prop)
{
    // The target and health are read before the approach. The loop compares against this health to
    // notice the hit, and both placements of the box are measured from this one point.
    const Vector3 target = prop.getPosition();
    const int health = prop.getHealth();
    box.setPosition(target - Vector3(4.0f, 0.0f, 0.0f));
    // A step is a thirtieth of a second, so 30 steps are one second, in which 10 m/s covers 10 m,
    // well over the 4 m to the prop. The limit ends the loop when no hit is counted, and the
    // caller's health check then reports it.
    for (int i = 0; i < 30 && prop.getHealth() == health; ++i) {
        // The speed is set again before each step because the physics step may change it, for
        // instance when the box strikes the wall.
        box.setVelocity(Vector3(10.0f, 0.0f, 0.0f));
        scene.Step({&box});
    }
    box.setPosition(target - Vector3(30.0f, 0.0f, 0.0f));
    box.setVelocity(Vector3::mZero);
    scene.Run(0.5f, {&box});
}

// Follows one building from its first hit to the removal of its body. Damage comes from real
// contacts through Ram, while burning, exploding and body removal come from the passing of time in
// Run. The phases build on each other, so the times and scores below are running totals.
TEST(Prop, ABuildingRammedFiveTimesStepsThroughItsDamageIgnitesAndExplodesTwoSecondsLater)
{
    Scene scene;
    PropType type = Building();
    Prop* prop = scene.Place(type, Vector2(320.0f, 320.0f));
    ASSERT_NE(prop, nullptr);
    ASSERT_NE(prop->getBody(), nullptr);
    EXPECT_EQ(prop->getBody()->GetType(), b2_staticBody) << "a building that cannot be moved stands still";
    EXPECT_TRUE(prop->getHasBuildingHealthBar());
    EXPECT_EQ(prop->getHealth(), 5);
    BoxObject box;
    ASSERT_TRUE(box.Create(scene.mWorld.mWorld, Object::E_TYPE_NONE, 0.0f, 0.0f, 2.0f, 2.0f));

    struct Hit {
        int health;
        Prop::EPropState state;
        int score;
    };
    // Each row is the state after one hit of one point. The score is a running total: the step to
    // slight damage adds 10, the step to full damage adds 20, and hits that change no damage state
    // add nothing. The second hit leaves 3 points, more than the 2 of the full-damage health, yet
    // the state already moves on to full damage, because each hit within the bands takes one step.
    const Hit hits[] = {
        {4, Prop::E_STATE_SLIGHTLY_DAMAGED, 10}, {3, Prop::E_STATE_FULLY_DAMAGED, 30},
        {2, Prop::E_STATE_FULLY_DAMAGED, 30},    {1, Prop::E_STATE_FULLY_DAMAGED, 30},
        {0, Prop::E_STATE_ON_FIRE, 30},
    };
    int number = 0;
    for (const Hit& hit : hits) {
        ++number;
        Ram(scene, box, *prop);
        EXPECT_EQ(prop->getHealth(), hit.health) << "hit " << number;
        EXPECT_EQ(prop->getCurrentState(), hit.state) << "hit " << number;
        EXPECT_EQ(ZarvoLib::Results::miPropDamageScore, hit.score) << "hit " << number;
        // Hits 3 and 4 change neither state nor score, since the building is already fully
        // damaged. These checks show that such a hit still has its visible effects.
        if (number == 3 || number == 4) {
            EXPECT_NE(prop->getDebrisEffect(), nullptr) << "a hit in a band raises debris";
            EXPECT_NE(prop->getBuildingDebris(), nullptr) << "and the building's smoke";
        }
    }
    // An explosive prop that does not smash goes to burning at health 0 instead of ending there.
    // The flames must exist by now, and the destruction score is still outstanding.
    ASSERT_NE(prop->getFireGroup(), nullptr);
    EXPECT_FALSE(prop->getFireGroup()->maFires.empty());
    EXPECT_EQ(prop->getCurrentState(), Prop::E_STATE_ON_FIRE)
        << "the 0.5 s after the fifth hit were not enough";

    // It burnt 0.5 s already; just past 2 s of burning it explodes and scores its destruction.
    scene.Run(1.4f);
    // About 0.5 + 1.4 = 1.9 s of burning have passed, just short of the limit. The next 0.2 s
    // bring it to about 2.1 s and over the limit, so the two checks enclose the moment of the
    // explosion.
    EXPECT_EQ(prop->getCurrentState(), Prop::E_STATE_ON_FIRE);
    EXPECT_EQ(ZarvoLib::Results::miPropDamageScore, 30);
    scene.Run(0.2f);
    EXPECT_EQ(prop->getCurrentState(), Prop::E_STATE_EXPLODED);
    // The 30 points of the two damage steps plus 300 for the destruction, which is scored at the
    // explosion and not when the fire starts.
    EXPECT_EQ(ZarvoLib::Results::miPropDamageScore, 330);
    EXPECT_NE(prop->getExplosionEffect(), nullptr);
    EXPECT_TRUE(prop->getSmashbreaker().getSmashbreakerTriggered()) << "its own blast starts";
    EXPECT_TRUE(ZarvoLib::HUDOverlay::mBuildingHealthBars.getBars().empty())
        << "the exploded building's bar is gone";
    // The newest request is at the back of the list, so this must be read before anything else can
    // ask for speech.
    EXPECT_EQ(ZarvoLib::VoiceOverQueue::getRequested().back().mRange.getFirst(),
              ZarvoLib::AudioDictionary::E_VO_DEMOLITION_1);
    // Demolition speech keeps 10 s from the last time a line of its range played.
    EXPECT_FLOAT_EQ(ZarvoLib::VoiceOverQueue::getRequested().back().mfMinInterval, 10.0f);
    EXPECT_EQ(ZarvoLib::VoiceOverQueue::getRequested().back().miPriority, 7);
    // The body goes 1 s after the explosion; the base model is what is left to draw.
    EXPECT_NE(prop->getBody(), nullptr);
    // The explosion came at most about 0.1 s before the previous check, so the body is still there
    // then. Another 1.05 s passes the one-second mark whichever step the explosion fell on.
    scene.Run(1.05f);
    EXPECT_EQ(prop->getBody(), nullptr);
    EXPECT_EQ(prop->GetModel(), nullptr);
    EXPECT_EQ(prop->getBaseModel(), scene.Model(4));
    box.Unload();
}

// Impacts are counted per separate contact and not per step, or a vehicle leaning on a wall would
// wear it down at the step rate. The test first holds one long contact, then breaks it for a time
// below and a time above the 0.4 s limit.
TEST(Prop, AVehicleRestingAgainstABuildingCountsOneImpactUntilTheyHaveBeenApartFor0Point4Seconds)
{
    Scene scene;
    PropType type = Building();
    // All ten points are undamaged health and both bands are empty, so the few hits here lower the
    // number without changing the state or its models.
    type.SetHealth(10, 0, 0);
    Prop* prop = scene.Place(type, Vector2(320.0f, 320.0f));
    BoxObject box;
    ASSERT_TRUE(box.Create(scene.mWorld.mWorld, Object::E_TYPE_NONE, 37.0f, 40.0f, 2.0f, 2.0f));
    // Pushed against the wall for two seconds.
    for (int i = 0; i < 60; ++i) {
        box.setVelocity(Vector3(3.0f, 0.0f, 0.0f));
        scene.Step({&box});
    }
    // Sixty steps of pushing cost a single point, 10 - 1 = 9.
    EXPECT_EQ(prop->getHealth(), 9);
    // Apart for 0.3 s is not enough; apart for 0.5 s is.
    const Vector3 resting = box.getPosition();
    struct Gap {
        float seconds;
        int health;
    };
    // Both gaps run on the same prop in this order, so the health carries over: it stays at 9
    // after 0.3 s and drops to 8 after 0.5 s. The second gap is timed from the contact that ended
    // the first one.
    for (const Gap gap : {Gap{0.3f, 9}, Gap{0.5f, 8}}) {
        box.setPosition(resting - Vector3(5.0f, 0.0f, 0.0f));
        box.setVelocity(Vector3::mZero);
        scene.Run(gap.seconds, {&box});
        // Starting 0.05 m short keeps the box from being placed inside the wall. At 3 m/s a step
        // covers 0.1 m, so contact comes in the first step or so and the ten steps leave ample
        // time for it to count.
        box.setPosition(resting - Vector3(0.05f, 0.0f, 0.0f));
        for (int i = 0; i < 10; ++i) {
            box.setVelocity(Vector3(3.0f, 0.0f, 0.0f));
            scene.Step({&box});
        }
        EXPECT_EQ(prop->getHealth(), gap.health) << gap.seconds << " s apart";
    }
    box.Unload();
}

// A prop that smashes stops colliding at once but keeps its body while it fades. Box2D does not
// allow a body to be destroyed during its step, so the removal has to wait for an update outside
// it.
TEST(Prop, ASmashedLamppostFadesBetween0Point3And0Point5SecondsAndLosesItsBodyThenInsideNoStep)
{
    Scene scene;
    PropType type = MakeType(u"Lamppost", 0, 0, 1, true, false);
    Prop* prop = scene.Place(type, Vector2(80.0f, 80.0f));
    ASSERT_NE(prop->getBody(), nullptr);
    EXPECT_EQ(prop->getBody()->GetType(), b2_dynamicBody);
    EXPECT_FALSE(prop->getCrashesPlayer()) << "vehicles drive through what smashes and does not explode";
    BoxObject box;
    ASSERT_TRUE(box.Create(scene.mWorld.mWorld, Object::E_TYPE_NONE, 6.0f, 10.0f, 2.0f, 2.0f));
    // The smash happens inside the physics step; the world keeps its bodies until the update.
    const int bodies = scene.mWorld.mWorld.GetBodyCount();
    // The loop ends with the step that smashes the prop, and the body count is checked after that
    // step too. It would drop by one if the contact itself destroyed the body.
    for (int i = 0; i < 30 && prop->getCurrentState() != Prop::E_STATE_SMASHED; ++i) {
        box.setVelocity(Vector3(10.0f, 0.0f, 0.0f));
        scene.Step({&box});
        EXPECT_EQ(scene.mWorld.mWorld.GetBodyCount(), bodies);
    }
    ASSERT_EQ(prop->getCurrentState(), Prop::E_STATE_SMASHED);
    EXPECT_EQ(ZarvoLib::Results::miPropDamageScore, 300);
    // The two conditions are tested together: a prop that can still collide is accepted as long as
    // no time has been counted since its destruction. Once that time is above zero it must no
    // longer collide.
    EXPECT_FALSE(prop->CanCollide(nullptr) && prop->getTimeSinceDestroyed() > 0.0f);

    // The start value of -1 is no alpha the fade should give, so a run in which no sample was
    // taken fails the check after the loop.
    float alphaAt03 = -1.0f;
    while (prop->getBody() != nullptr) {
        scene.Step();
        // Overwritten on each update up to 0.3 s, so it ends up holding the last alpha before the
        // fade begins. The small allowance covers rounding from adding up step times.
        if (prop->getTimeSinceDestroyed() <= 0.3f + 1e-4f)
            alphaAt03 = prop->getAlphaMultiplier();
        if (prop->getBody() != nullptr) {
            EXPECT_LE(prop->getTimeSinceDestroyed(), 0.5f + 1e-4f)
                << "the body goes with the first update past 0.5 s";
        }
    }
    EXPECT_FLOAT_EQ(alphaAt03, 1.0f);
    EXPECT_GT(prop->getTimeSinceDestroyed(), 0.5f);
    EXPECT_FLOAT_EQ(prop->getAlphaMultiplier(), 0.0f);
    // One body fewer than before the smash: the prop's has gone and the box still has its own.
    EXPECT_EQ(scene.mWorld.mWorld.GetBodyCount(), bodies - 1);
    box.Unload();
}

// Positions and outlines are given in pixels at 8 to the metre, while the body and its measures
// are in metres. The cases go from a centred square to an off-centre L, a line without area and an
// empty outline.
TEST(Prop, AnOutlineGivesItsCentroidDimensionsAndInertiaAndTheBodyCoversTheOutlineWhereItIsPlaced)
{
    Scene scene;
    PropType square = MakeType(u"crate", 0, 0, 1, false, false);
    PropScene::SetSquare(square, 8);
    square.mfMass = 100.0f;
    Prop* prop = scene.Place(square, Vector2(160.0f, 240.0f));
    ASSERT_NE(prop->getBody(), nullptr);
    EXPECT_FLOAT_EQ(prop->getCentreOffset().X, 0.0f);
    EXPECT_FLOAT_EQ(prop->getCentreOffset().Y, 0.0f);
    EXPECT_FLOAT_EQ(prop->getDimensions2D().X, 1.0f);
    EXPECT_FLOAT_EQ(prop->getDimensions2D().Y, 1.0f);
    EXPECT_FLOAT_EQ(prop->getBody()->GetMass(), 100.0f);
    // The inertia of a solid rectangle, mass x (width² + height²) / 12. With 100 kg and dimensions
    // of 1 by 1 m that is 100 x 2 / 12, about 16.67.
    EXPECT_NEAR(prop->getBody()->GetInertia(), 100.0f * 2.0f / 12.0f, 1e-3f);

    // An L-shaped outline off its centre, all at negative x: the body's corners are the outline's
    // corners where it stands, and the width stays 0.
    PropType offset = MakeType(u"bench", 0, 0, 1, false, false);
    offset.ClearCollisionPoints();
    const Vector2 corners[] = {{-48, 0}, {-16, 0}, {-16, 16}, {-32, 16}, {-32, 48}, {-48, 48}};
    for (const Vector2& corner : corners)
        offset.AddCollisionPoint(static_cast<int>(corner.X), static_cast<int>(corner.Y));
    Prop* bench = scene.Place(offset, Vector2(400.0f, 400.0f));
    ASSERT_NE(bench->getBody(), nullptr);
    EXPECT_FLOAT_EQ(bench->getDimensions2D().X, 0.0f);
    // The outline reaches y = 48 pixels, and 48 / 8 = 6 m.
    EXPECT_FLOAT_EQ(bench->getDimensions2D().Y, 6.0f);
    // The L is made of a 16 by 48 bar centred at x = -40 and a 16 by 16 square centred at x = -24.
    // Weighted by area, the centroid lies at x = -36 pixels, or -4.5 m, well left of the outline's
    // origin.
    EXPECT_LT(bench->getCentreOffset().X, -2.0f);
    EXPECT_NEAR(bench->getPosition().X, 50.0f, 1e-4f) << "the object stands at its placement";
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    const b2Body* body = bench->getBody();
    // Box2D polygons are convex, so an L takes more than one fixture. Taking the extremes over the
    // vertices of each fixture, turned into world coordinates, gives the covered area however the
    // outline was split.
    for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        const auto* shape = static_cast<const b2PolygonShape*>(f->GetShape());
        for (int i = 0; i < shape->m_count; ++i) {
            const b2Vec2 v = body->GetWorldPoint(shape->m_vertices[i]);
            minX = std::fmin(minX, v.x);
            maxX = std::fmax(maxX, v.x);
            minY = std::fmin(minY, v.y);
            maxY = std::fmax(maxY, v.y);
        }
    }
    // The placement is 400 / 8 = 50 m. The outline runs from x = -48 to -16 pixels, that is -6 to
    // -2 m, and from y = 0 to 6 m, so the body must span 44 to 48 and 50 to 56. A centroid offset
    // applied twice or left out would shift these numbers.
    EXPECT_NEAR(minX, 50.0f - 6.0f, 1e-3f);
    EXPECT_NEAR(maxX, 50.0f - 2.0f, 1e-3f);
    EXPECT_NEAR(minY, 50.0f, 1e-3f);
    EXPECT_NEAR(maxY, 50.0f + 6.0f, 1e-3f);

    // An outline without area has no centroid to divide out: it stands where it is placed.
    PropType flat = MakeType(u"rail", 0, 0, 1, false, false);
    flat.ClearCollisionPoints();
    for (int x : {-16, 0, 16})
        flat.AddCollisionPoint(x, 0);
    Prop* rail = scene.Place(flat, Vector2(240.0f, 240.0f));
    EXPECT_FLOAT_EQ(rail->getCentreOffset().X, 0.0f);
    EXPECT_FLOAT_EQ(rail->getCentreOffset().Y, 0.0f);
    EXPECT_NEAR(rail->getPosition().X, 30.0f, 1e-4f);

    // Without an outline there is no body, and a placement without collision gets none either.
    PropType bare = MakeType(u"sign", 0, 0, 1, false, false);
    bare.ClearCollisionPoints();
    EXPECT_EQ(scene.Place(bare, Vector2(8.0f, 8.0f))->getBody(), nullptr);
    EXPECT_EQ(scene.Place(square, Vector2(8.0f, 8.0f), false)->getBody(), nullptr);
}

// Calls ImpactProp directly, without contacts, so that each row can choose its damage freely. The
// outcome depends on the health that is left, on which damage models exist and on the smashable
// and explosive flags.
TEST(Prop, EachHitStepsByTheBandsOfItsTypesHealthsAndModels)
{
    struct Case {
        const char* what;
        int h0, h1, h2;
        bool smashable, explosive, slight, full;
        int damage;
        Prop::EPropState state;
        bool debris;
        int score;
    };
    // In the rows with healths 0, 1 and 3, a damage of 2 leaves 4 - 2 = 2 points, which lies
    // within the 3 of the full-damage health. These rows differ only in their models, so they show
    // how a missing model changes the step that is taken.
    const Case cases[] = {
        {"the default healths end on the first hit", 0, 0, 1, false, false, true, true, 1,
         Prop::E_STATE_DESTROYED, true, 300},
        {"above both bands nothing happens", 2, 1, 1, false, false, true, true, 1, Prop::E_STATE_UNDAMAGED,
         false, 0},
        {"band 2 without a full-damage model takes no step", 0, 1, 3, false, false, true, false, 2,
         Prop::E_STATE_UNDAMAGED, true, 0},
        {"band 2 without a slight-damage model steps to full damage", 0, 1, 3, false, false, false, true, 2,
         Prop::E_STATE_FULLY_DAMAGED, true, 20},
        {"band 2 with both models steps only to slight damage", 0, 1, 3, false, false, true, true, 2,
         Prop::E_STATE_SLIGHTLY_DAMAGED, true, 10},
        {"more damage than health ends the prop", 1, 1, 1, false, false, true, true, 9,
         Prop::E_STATE_DESTROYED, true, 300},
        {"what smashes is smashed", 0, 0, 1, true, false, true, true, 1, Prop::E_STATE_SMASHED, true, 300},
        {"what smashes and explodes goes at once", 0, 1, 0, true, true, true, true, 1,
         Prop::E_STATE_DESTROYED, true, 300},
        {"what explodes only catches fire, silently", 0, 0, 1, false, true, true, true, 1,
         Prop::E_STATE_ON_FIRE, true, 0},
    };
    for (const Case& c : cases) {
        // The second row expects a score of 0 right after the first ended at 300, so each case
        // needs a scene of its own to count from zero.
        Scene scene;
        PropType type = MakeType(u"thing", c.h0, c.h1, c.h2, c.smashable, c.explosive, c.slight, c.full);
        Prop* prop = scene.Place(type, Vector2(80.0f, 80.0f), false);
        prop->ImpactProp(c.damage, false, false);
        EXPECT_EQ(prop->getCurrentState(), c.state) << c.what;
        // Compares presence with expectation, so debris that appears where none is due fails as
        // well.
        EXPECT_EQ(prop->getDebrisEffect() != nullptr, c.debris) << c.what;
        EXPECT_EQ(ZarvoLib::Results::miPropDamageScore, c.score) << c.what;
        // Matters most for the row with 9 damage on 3 points: the health must stop at zero and not
        // go to -6.
        EXPECT_GE(prop->getHealth(), 0) << c.what;
    }
}

// Compares three causes: an ordinary hit on a smashable explosive prop, a blast on one that does
// not smash, and a super feature. The first destroys with its own blast at once, the second starts
// a fire, and the third skips what is left of the burning time.
TEST(Prop, TheEndOfAnExplosivePropDependsOnWhatDealtTheLastHit)
{
    Scene scene;
    PropType pump = MakeType(u"gas_pumps", 0, 1, 0, true, true);
    Prop* barrel = scene.Place(pump, Vector2(80.0f, 80.0f));
    barrel->ImpactProp(1, false, false);
    EXPECT_EQ(barrel->getCurrentState(), Prop::E_STATE_DESTROYED);
    EXPECT_NE(barrel->getExplosionEffect(), nullptr);
    EXPECT_TRUE(barrel->getSmashbreaker().getSmashbreakerTriggered());
    EXPECT_FLOAT_EQ(barrel->getSmashbreaker().getMaximumRadius(), pump.mfSmashbreakerRadius);

    PropType tank = MakeType(u"tank", 0, 0, 1, false, true);
    Prop* blasted = scene.Place(tank, Vector2(800.0f, 80.0f));
    blasted->ImpactProp(1, true, false);
    EXPECT_EQ(blasted->getCurrentState(), Prop::E_STATE_ON_FIRE) << "a blast sets it alight";
    blasted->ImpactProp(1, true, false);
    EXPECT_EQ(blasted->getCurrentState(), Prop::E_STATE_ON_FIRE)
        << "a further hit while burning changes nothing";
    blasted->HitBySuperFeature();
    EXPECT_EQ(blasted->getCurrentState(), Prop::E_STATE_EXPLODED) << "a super feature explodes it at once";

    // A super feature deals 1 + 4 x its power.
    PropType sturdy = MakeType(u"wall", 10, 0, 0, false, false);
    struct Power {
        float power;
        int health;
    };
    // The damage drops its fraction: a power of 0.99 gives 1 + 3.96 = 4.96, which counts as 4 and
    // leaves 10 - 4 = 6, where rounding would leave 5. Each power gets a new wall, so the losses
    // do not add up.
    for (const Power p : {Power{0.0f, 9}, Power{1.0f, 5}, Power{0.99f, 6}}) {
        ZarvoLib::SuperFeatureManager::SetSuperFeaturePower(p.power);
        Prop* wall = scene.Place(sturdy, Vector2(400.0f, 400.0f), false);
        wall->HitBySuperFeature();
        EXPECT_EQ(wall->getHealth(), p.health) << "power " << p.power;
        EXPECT_TRUE(wall->getHitBySuperFeature());
    }
}

TEST(Prop, DuringTheTornadoContactsDealNothingAndTheTornadoHitsEachPropOnce)
{
    Scene scene;
    PropType type = MakeType(u"wall", 10, 0, 0, false, false);
    Prop* prop = scene.Place(type, Vector2(640.0f, 680.0f));
    BoxObject box;
    ASSERT_TRUE(box.Create(scene.mWorld.mWorld, Object::E_TYPE_NONE, 77.0f, 85.0f, 2.0f, 2.0f));
    // The feature has to be playing before the box first touches the prop, or that contact would
    // cost a point of its own.
    ZarvoLib::SuperFeatureManager::SetPlaying(ZarvoLib::ESuperFeature::E_TORNADO);
    ZarvoLib::UnbuiltSuperFeature::mbHitsEverywhere = true;
    for (int i = 0; i < 30; ++i) {
        box.setVelocity(Vector3(3.0f, 0.0f, 0.0f));
        scene.Step({&box});
    }
    // The switch is static and outlives the scene, so it is put back before the checks to keep
    // later tests from being hit.
    ZarvoLib::UnbuiltSuperFeature::mbHitsEverywhere = false;
    EXPECT_EQ(prop->getHealth(), 9) << "one tornado hit, no contact";
    EXPECT_TRUE(prop->getHitBySuperFeature());
    box.Unload();
}

// Covers the four combinations of the two flags. An explosive prop stops the player even if it
// smashes.
TEST(Prop, OnlySmashableHarmlessPropsLetThePlayerDriveThrough)
{
    struct Case {
        bool smashable, explosive, crashes;
    };
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, true},
                         Case{true, true, true}}) {
        Scene scene;
        PropType type = MakeType(u"thing", 0, 0, 1, c.smashable, c.explosive);
        EXPECT_EQ(scene.Place(type, Vector2(8.0f, 8.0f), false)->getCrashesPlayer(), c.crashes)
            << c.smashable << c.explosive;
    }
}

TEST(Prop, TheModelTurnsByTheAngleAtTheEndOfTheTypesName)
{
    struct Case {
        const char16_t* name;
        const char16_t* version;
        float degrees;
    };
    for (const Case c : {Case{u"tree", u"_000", 0.0f}, Case{u"tree", u"_090", 90.0f},
                         Case{u"tree", u"", 0.0f}, Case{u"bus_stop", u"_315", 315.0f}}) {
        Scene scene;
        PropType type = MakeType(u"x", 0, 0, 1, false, false);
        // The angle is taken from the joined name, so tree with _090 turns by 90 degrees and a
        // name without digits at its end stays unturned.
        type.SetName(c.name, c.version);
        Prop* prop = scene.Place(type, Vector2(8.0f, 8.0f), false);
        const auto expected = ZarvoLib::Model3D::CreateRotationRadians(c.degrees * 3.14159265f / 180.0f);
        const auto rotation = prop->getModelRotation();
        EXPECT_NEAR(rotation.M11, expected.M11, 1e-5f) << c.degrees;
        EXPECT_NEAR(rotation.M12, expected.M12, 1e-5f) << c.degrees;
    }
}

// The test takes a centre, an inner and an outer radius in metres, and looks at the distance of
// the corners alone. A ring that passes between the near and the far corners therefore misses,
// even though the walls run through it.
TEST(Prop, ABlastRingHitsABuildingOnlyWhenACornerOfItsOutlineLiesInsideTheRing)
{
    Scene scene;
    PropType type = Building();
    Prop* prop = scene.Place(type, Vector2(320.0f, 320.0f));
    // Corners at 38 and 42 m about (40, 40); from (40, 30) the near ones are 8.25 m away, the far
    // ones 12.2 m.
    const Vector2 centre(40.0f, 30.0f);
    // The near corners are sqrt(2² + 8²) = 8.25 m away, inside the band from 8 to 10.5 m.
    EXPECT_TRUE(prop->SphereBodyIntersection(centre, 8.0f, 10.5f));
    EXPECT_FALSE(prop->SphereBodyIntersection(centre, 8.5f, 12.0f))
        << "edges cross the ring, no corner is in it";
    // Seen from the middle of the building the corners are sqrt(2² + 2²) = 2.83 m away, within the
    // inner radius of 5 m, so the ring has already passed them.
    EXPECT_FALSE(prop->SphereBodyIntersection(Vector2(40.0f, 40.0f), 5.0f, 10.0f))
        << "all corners inside the ring";
}

} // namespace
