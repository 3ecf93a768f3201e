/*
 * Checks how CollisionHandler decides whether two things in a Box2D world touch. Three tests step
 * a small world and judge from the final positions whether the bodies blocked or passed through
 * each other; the last calls the filter directly and steps nothing. The fixture's two boxes are
 * created anew in a world local to each test or case, and are unloaded before that world goes.
 */
#include <gtest/gtest.h>

#include "WorldScene.h"

namespace {

using WorldScene::BoxObject;
using ZarvoLib::Object;

constexpr int K_STEPS = 60;

class CollisionHandlerTest : public testing::Test {
protected:
    void SetUp() override { WorldScene::ResetTable(); }
    void TearDown() override
    {
        // Runs after a test that stopped early at an ASSERT as well as after one that has already
        // unloaded its boxes.
        for (BoxObject* object : {&mA, &mB})
            object->Unload();
    }

    BoxObject mA;
    BoxObject mB;
};

// Two boxes driven head-on at each other for 60 steps: they pass through each other unless one
// of them answers yes; both are asked on every touching step, whatever the first answered.
TEST_F(CollisionHandlerTest, ContactActsWhenEitherObjectAsksForIt)
{
    struct Case {
        BoxObject::EAnswer a;
        BoxObject::EAnswer b;
        bool collide;
    };
    // Covers the four pairs of answers, so a handler that listened to one side only would fail
    // either the second or the third.
    const Case cases[] = {
        {BoxObject::E_NO, BoxObject::E_NO, false},
        {BoxObject::E_YES, BoxObject::E_NO, true},
        {BoxObject::E_NO, BoxObject::E_YES, true},
        {BoxObject::E_YES, BoxObject::E_YES, true},
    };
    for (const Case& c : cases) {
        WorldScene::World world;
        ASSERT_TRUE(mA.Create(world.mWorld, Object::E_TYPE_PROP, -5.0f, 0.0f, 2.0f, 2.0f));
        ASSERT_TRUE(mB.Create(world.mWorld, Object::E_TYPE_PROP, 5.0f, 0.0f, 2.0f, 2.0f));
        mA.setVelocity({5.0f, 0.0f, 0.0f});
        mB.setVelocity({-5.0f, 0.0f, 0.0f});
        mA.meAnswer = c.a;
        mB.meAnswer = c.b;
        // The boxes outlive a case, so their counts would otherwise carry over from the one
        // before.
        mA.miContacts = mB.miContacts = 0;
        for (int i = 0; i < K_STEPS; ++i)
            world.Step({&mA, &mB});
        const float a = mA.getPosition().X;
        const float b = mB.getPosition().X;
        // Blocked boxes keep their order, mA on the left. Unblocked, mA must get from -5 to beyond
        // 4, well past where the two met.
        if (c.collide)
            EXPECT_LT(a, b) << "answers " << c.a << ", " << c.b;
        else
            EXPECT_GT(a, 4.0f) << "answers " << c.a << ", " << c.b;
        // Both counts must be above zero even when the boxes pass through, because asking is
        // separate from acting. Equal counts show that a yes from one does not spare the other the
        // question.
        EXPECT_GT(mA.miContacts, 0);
        EXPECT_EQ(mA.miContacts, mB.miContacts);
        // Frees the boxes for the next Create while this case's world still exists.
        mA.Unload();
        mB.Unload();
    }
}

// Only mA is driven; mB starts at rest in its path. Ending with mA still on the left shows that
// the contact acted.
TEST_F(CollisionHandlerTest, ObjectsAnswerTrueToEachOtherAndRecordTheImpact)
{
    WorldScene::World world;
    ASSERT_TRUE(mA.Create(world.mWorld, Object::E_TYPE_VEHICLE, -3.0f, 0.0f, 2.0f, 2.0f));
    ASSERT_TRUE(mB.Create(world.mWorld, Object::E_TYPE_VEHICLE, 3.0f, 0.0f, 2.0f, 2.0f));
    mA.setVelocity({5.0f, 0.0f, 0.0f});
    for (int i = 0; i < K_STEPS; ++i)
        world.Step({&mA, &mB});
    EXPECT_LT(mA.getPosition().X, mB.getPosition().X);
    EXPECT_TRUE(mB.getContactPolygonName().empty());
    // The bodies go with their objects, before the world does.
    mA.Unload();
    mB.Unload();
}

// Uses bare Box2D bodies that are never tied to an Object, so there is nobody to answer yes.
TEST_F(CollisionHandlerTest, NoObjectOnEitherSideDisablesTheContact)
{
    WorldScene::World world;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(-3.0f, 0.0f);
    b2Body* plain = world.mWorld.CreateBody(&def);
    b2PolygonShape box;
    // SetAsBox takes half sizes, so this box is 2 by 2.
    box.SetAsBox(1.0f, 1.0f);
    plain->CreateFixture(&box, 1.0f);
    plain->SetLinearVelocity(b2Vec2(5.0f, 0.0f));
    def.position.Set(3.0f, 0.0f);
    b2Body* other = world.mWorld.CreateBody(&def);
    other->CreateFixture(&box, 1.0f);
    for (int i = 0; i < K_STEPS; ++i)
        world.Step({});
    // Going from -3 to beyond 5 takes the body through the one placed at 3.
    EXPECT_GT(plain->GetPosition().x, 5.0f);
}

TEST_F(CollisionHandlerTest, FilterFollowsGroupsThenMasksAndRefusesEverythingInTheEditor)
{
    WorldScene::World world;
    b2BodyDef def;
    // One body can carry both fixtures because only their filter data matters here and the world
    // is never stepped.
    b2Body* body = world.mWorld.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(1.0f, 1.0f);
    b2Fixture* a = body->CreateFixture(&box, 1.0f);
    b2Fixture* b = body->CreateFixture(&box, 1.0f);
    struct Case {
        int16 groupA, groupB;
        uint16 categoryA, maskA, categoryB, maskB;
        bool collide;
        const char* why;
    };
    // Equal non-zero groups decide alone: the first row collides though both masks are 0.
    // Otherwise each mask must share a bit with the other's category. In the fourth row a's mask 2
    // and b's category 1 share none, so the answer is no; in the last, 4 meets 4 and 2 meets 2.
    const Case cases[] = {
        {2, 2, 1, 0, 1, 0, true, "same positive group, masks refuse"},
        {-2, -2, 1, 0xFFFF, 1, 0xFFFF, false, "same negative group, masks accept"},
        {1, 2, 1, 0xFFFF, 1, 0xFFFF, true, "different groups: masks accept"},
        {0, 0, 1, 2, 1, 0xFFFF, false, "a's mask misses b's category"},
        {0, 0, 1, 0xFFFF, 4, 2, false, "b's mask misses a's category"},
        {0, 0, 2, 4, 4, 2, true, "each mask holds the other's category"},
    };
    ZarvoLib::CollisionHandler& handler = world.mHandler;
    for (const Case& c : cases) {
        b2Filter fa, fb;
        fa.groupIndex = c.groupA;
        fa.categoryBits = c.categoryA;
        fa.maskBits = c.maskA;
        fb.groupIndex = c.groupB;
        fb.categoryBits = c.categoryB;
        fb.maskBits = c.maskB;
        a->SetFilterData(fa);
        b->SetFilterData(fb);
        EXPECT_EQ(handler.ShouldCollide(a, b), c.collide) << c.why;
        // The flag is static, so it is put back below for the next case and later tests. A failed
        // EXPECT does not leave the function, so the reset is still reached.
        ZarvoLib::WorldScreen::mbEDITORInEditor = true;
        EXPECT_FALSE(handler.ShouldCollide(a, b)) << c.why;
        ZarvoLib::WorldScreen::mbEDITORInEditor = false;
    }
}

} // namespace
