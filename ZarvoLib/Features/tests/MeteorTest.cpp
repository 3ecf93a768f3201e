// The meteor shower: its schedule of nine meteors and their targets (the choice bounded), each
// meteor's fall, blast, crater body and fade, and what a crater destroys in the physics step after
// the impact.

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <memory>

#include "FeatureFixture.h"
#include "ZarvoLibFeatures/MeteorManager.h"

namespace FeatureTest {
namespace {

using Microsoft::Xna::Framework::Vector3;

// A crate in the physics world that counts how often it is destroyed (as a vehicle would queue
// its explosion: nothing that touches a body).
class Crate : public Object {
public:
    Crate(float x, float y)
    {
        Initialise(E_TYPE_PROP);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(x, y);
        // Awake, as a moving vehicle is: a body asleep takes part in no contact.
        def.allowSleep = false;
        b2Body* body = WorldScreen::mPhysicsWorld->CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(1.0f, 1.0f);
        body->CreateFixture(&shape, 1.0f);
        SetBody(body);
    }
    ~Crate() override { Unload(); }
    void Destroy() override { ++miDestroyed; }

    int miDestroyed = 0;
};

class MeteorTest : public FeatureFixture {
protected:
    void SetUp() override
    {
        FeatureFixture::SetUp();
        WorldScreen::CreatePhysicsWorld();
    }
    void TearDown() override
    {
        // Objects are unloaded (body and its user data freed) before they are deleted.
        if (mMeteor)
            mMeteor->Unload();
        mMeteor.reset();
        mShower.Reset();
        maCrates.clear();
        delete WorldScreen::mPhysicsWorld;
        WorldScreen::mPhysicsWorld = nullptr;
        mStage.maMeteorPositions.clear();
        FeatureFixture::TearDown();
    }
    // One frame as the world screen runs it: the physics step, then the features.
    void WorldFrame()
    {
        const StepTime step = StepTime::AtFullSpeed(KF_STEP);
        WorldScreen::mPhysicsWorld->Step(step.mfSimTimestep, 1, 1);
        if (mMeteor)
            mMeteor->Update(step);
        mShower.Update(step);
    }
    Crate& AddCrate(float x, float y)
    {
        maCrates.push_back(std::make_unique<Crate>(x, y));
        return *maCrates.back();
    }

    MeteorManager mShower;
    std::unique_ptr<Meteor> mMeteor;
    vystl::vector<std::unique_ptr<Crate>> maCrates;
};

// Without a player's vehicle every meteor falls on a stage position, never within 10 m of the
// previous target, 0.83 to 1.83 s after the previous one; nine in all.
TEST_F(MeteorTest, TheShowerDropsNineMeteorsOnStagePositionsApartFromTheLastTarget)
{
    mStage.maMeteorPositions = {Vector3(0.0f, 0.0f, 0.0f), Vector3(5.0f, 0.0f, 0.0f),
                                Vector3(30.0f, 0.0f, 0.0f), Vector3(60.0f, 0.0f, 0.0f)};
    mShower.Trigger();
    ASSERT_TRUE(mShower.getIsShowerActive());
    vystl::vector<int> frames;
    vystl::vector<Vector3> targets;
    int seen = 0;
    for (int frame = 0; frame < 25 * 32; ++frame) {
        WorldFrame();
        if (mShower.getMeteorsSpawned() > seen) {
            seen = mShower.getMeteorsSpawned();
            frames.push_back(frame);
            targets.push_back(mShower.getMeteors().back()->getTarget());
        }
    }
    ASSERT_EQ(frames.size(), 9u);
    EXPECT_FALSE(mShower.getIsShowerActive());
    EXPECT_LE(frames[0] * KF_STEP, 0.5f + KF_STEP) << "the first at once or within 0.5 s";
    for (size_t i = 1; i < frames.size(); ++i) {
        const float interval = (frames[i] - frames[i - 1]) * KF_STEP;
        EXPECT_GE(interval, 0.83f - KF_STEP) << i;
        EXPECT_LE(interval, 1.83f + KF_STEP) << i;
        EXPECT_GE(Vector3::Distance(targets[i], targets[i - 1]), 10.0f) << i;
    }
    EXPECT_TRUE(mShower.getMeteors().empty()) << "every meteor finished and was removed";
}

// The choice of a stage position is bounded: a list with no position far enough gives its
// farthest one; an empty list makes no meteor, and the shower still ends after nine turns.
TEST_F(MeteorTest, TargetChoiceIsBoundedAndAnEmptyListMakesNoMeteor)
{
    struct Case {
        const char* why;
        vystl::vector<Vector3> positions;
        bool chosen;
        Vector3 target;
    };
    const Case cases[] = {
        {"none far enough: the farthest",
         {Vector3(1.0f, 0.0f, 0.0f), Vector3(4.0f, 3.0f, 0.0f)},
         true,
         Vector3(4.0f, 3.0f, 0.0f)},
        {"only the last target itself", {Vector3(0.0f, 0.0f, 0.0f)}, true, Vector3(0.0f, 0.0f, 0.0f)},
        {"one far enough",
         {Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 10.0f, 0.0f)},
         true,
         Vector3(0.0f, 10.0f, 0.0f)},
        {"an empty list", {}, false, Vector3()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        mShower.maTargetPositions = c.positions;
        mShower.mLastTarget = Vector3();
        Vector3 target(-1.0f, -1.0f, -1.0f);
        ASSERT_EQ(mShower.ChooseTarget(target), c.chosen);
        if (c.chosen) {
            EXPECT_EQ(target.X, c.target.X);
            EXPECT_EQ(target.Y, c.target.Y);
        }
    }
    mShower.Trigger();
    for (int frame = 0; frame < 20 * 32; ++frame)
        WorldFrame();
    EXPECT_EQ(mShower.getMeteorsSpawned(), 9);
    EXPECT_FALSE(mShower.getIsShowerActive());
    EXPECT_TRUE(mShower.getMeteors().empty());
}

// A meteor falls for 2 s; at the impact it leaves a static crater body of the eight-point outline
// beside the target, which stops colliding at 4.5 s; the meteor is finished at 5 s.
TEST_F(MeteorTest, AMeteorLeavesAStaticCraterBodyUntilFourAndAHalfSeconds)
{
    mMeteor = std::make_unique<Meteor>();
    mMeteor->Construct(Vector3(40.0f, 50.0f, 0.0f), 0.25f, 0.5f, 0.5f, 0.75f, 0.1f);
    EXPECT_TRUE(mMeteor->getIsOnFire());
    for (int frame = 0; frame < 63; ++frame) {
        WorldFrame();
        ASSERT_EQ(mMeteor->getBody(), nullptr) << "falling: no body at frame " << frame;
    }
    EXPECT_GT(Vector3::Distance(mMeteor->getFallingPosition(), mMeteor->getTarget()), 1.0f);
    WorldFrame();
    ASSERT_NE(mMeteor->getBody(), nullptr) << "the impact at 2 s";
    EXPECT_TRUE(mMeteor->getIsSmoking());
    EXPECT_FALSE(mMeteor->getIsOnFire());
    const b2Body* body = mMeteor->getBody();
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_NEAR(body->GetPosition().x, 35.0f, 1e-4f);
    EXPECT_NEAR(body->GetPosition().y, 46.0f, 1e-4f);
    const b2Fixture* fixture = body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_FALSE(fixture->IsSensor());
    EXPECT_EQ(static_cast<const b2PolygonShape*>(fixture->GetShape())->m_count, 8);
    EXPECT_EQ(Object::Find(body), mMeteor.get());
    EXPECT_TRUE(mMeteor->mBlast.getSmashbreakerTriggered());
    EXPECT_NEAR(mMeteor->mBlast.getCentre().X, 40.0f, 1e-3f) << "the blast 5 m off the body";

    // 64 updates so far (2 s); the 144th is at 4.5 s and the 160th at 5 s.
    int updates = 64;
    for (; updates < 143; ++updates) {
        WorldFrame();
        ASSERT_TRUE(body->IsEnabled()) << updates;
    }
    WorldFrame();
    ++updates;
    EXPECT_FALSE(body->IsEnabled()) << "at 4.5 s the crater no longer collides";
    for (; updates < 159; ++updates)
        WorldFrame();
    EXPECT_FALSE(mMeteor->IsFinished());
    WorldFrame();
    EXPECT_TRUE(mMeteor->IsFinished());
    EXPECT_FALSE(mMeteor->getIsSmoking());
}

// What lies on the crater in the first physics step after the impact is destroyed (flagged as a
// meteor's and through its own Destroy, nothing more inside the step); what comes later only bumps.
TEST_F(MeteorTest, TheCraterDestroysWhatItLandsOnOnlyInTheFirstStepAfterTheImpact)
{
    mMeteor = std::make_unique<Meteor>();
    mMeteor->Construct(Vector3(20.0f, 20.0f, 0.0f), 0.25f, 0.5f, 0.5f, 0.75f, 0.1f);
    Crate& under = AddCrate(19.0f, 20.0f);
    Crate& away = AddCrate(60.0f, 60.0f);
    for (int frame = 0; frame < 64; ++frame)
        WorldFrame();
    ASSERT_NE(mMeteor->getBody(), nullptr);
    EXPECT_EQ(under.miDestroyed, 0) << "nothing before the step after the impact";
    WorldFrame();
    EXPECT_EQ(under.miDestroyed, 1);
    EXPECT_TRUE(under.getDestroyedByMeteor());
    Crate& later = AddCrate(19.5f, 20.5f);
    for (int frame = 0; frame < 10; ++frame)
        WorldFrame();
    EXPECT_EQ(under.miDestroyed, 1) << "once";
    EXPECT_EQ(later.miDestroyed, 0) << "a later contact only bumps";
    EXPECT_FALSE(later.getDestroyedByMeteor());
    EXPECT_EQ(away.miDestroyed, 0);
}

TEST_F(MeteorTest, AResetRemovesTheMeteorsAtOnceWithoutImpact)
{
    mStage.maMeteorPositions = {Vector3(0.0f, 0.0f, 0.0f), Vector3(30.0f, 0.0f, 0.0f)};
    mShower.Trigger();
    Crate& crate = AddCrate(0.0f, 0.0f);
    for (int frame = 0; frame < 48; ++frame)
        WorldFrame();
    ASSERT_FALSE(mShower.getMeteors().empty());
    EXPECT_EQ(mShower.getMeteors().front()->getBody(), nullptr) << "still falling";
    mShower.Reset();
    EXPECT_TRUE(mShower.getMeteors().empty());
    EXPECT_FALSE(mShower.getIsShowerActive());
    for (int frame = 0; frame < 5 * 32; ++frame)
        WorldFrame();
    EXPECT_EQ(crate.miDestroyed, 0);
    EXPECT_EQ(mShower.getMeteorsSpawned(), 0);
    EXPECT_EQ(WorldScreen::mPhysicsWorld->GetBodyCount(), 1) << "only the crate";
}

} // namespace
} // namespace FeatureTest
