// Fire groups: a vehicle's one centred fire, a prop's one to five fires scattered over its shape.

#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibRendering/FireGroup.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibPulse/ObjectId.h"

namespace {

using ZarvoLib::FireGroup;

class FireGroupTest : public testing::Test {
protected:
    void SetUp() override { ZarvoLib::View::mRNG = System::Random(7); }
    void TearDown() override
    {
        ZarvoLib::View::mRNG = System::Random();
        ZarvoLib::AudioMixer::UpdateRemoveOldInstances();
    }
    // A static box of the half extents at the position.
    b2Body* Box(float x, float y, float halfWidth, float halfHeight)
    {
        b2BodyDef definition;
        definition.position.Set(x, y);
        b2Body* body = mWorld.CreateBody(&definition);
        b2PolygonShape shape;
        shape.SetAsBox(halfWidth, halfHeight);
        body->CreateFixture(&shape, 1.0f);
        return body;
    }

    b2World mWorld{b2Vec2(0.0f, 0.0f)};
    ZarvoLib::ObjectId mId;
};

TEST_F(FireGroupTest, APropGetsMoreFiresTheLargerItIs)
{
    struct Case {
        float size;
        int fires;
    };
    const Case cases[] = {{1.0f, 1},  {5.0f, 1},  {5.01f, 2}, {10.0f, 2},  {10.5f, 3},
                          {15.0f, 3}, {16.0f, 4}, {30.0f, 4}, {30.01f, 5}, {100.0f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(FireGroup::GetNumPropFires(c.size), c.fires);
    }
}

// A vehicle's fire is centred on it at scale 0.6, 0.005 nearer than the depth given.
TEST_F(FireGroupTest, AVehicleFireIsCentredOnTheVehicle)
{
    FireGroup group;
    group.AddVehicleFire(0.5f, &mId);
    ASSERT_EQ(group.maFires.size(), 1u);
    const ZarvoLib::Fire& fire = *group.maFires[0];
    EXPECT_EQ(fire.getPosition().X, 0.0f);
    EXPECT_EQ(fire.getPosition().Y, 0.0f);
    EXPECT_FLOAT_EQ(fire.getScale(), 0.6f);
    EXPECT_FLOAT_EQ(fire.getDepth(), 0.495f);
    EXPECT_EQ(fire.getFrameOffset(), 0);
}

// Each fire lies inside the shape, pulled towards the centre by 0.7 and lifted by 1 m; one fire per
// column, left to right; frame offsets count on over every fire of the group, a second ignition
// included.
TEST_F(FireGroupTest, PropFiresLieInsideTheShapeColumnByColumn)
{
    b2Body* body = Box(100.0f, 50.0f, 12.0f, 3.0f);
    FireGroup group;
    group.AddPropFire(body, 0.8f, &mId, 12.0f);
    ASSERT_EQ(group.maFires.size(), 3u);
    EXPECT_EQ(group.mpBody, nullptr) << "only during the call";
    for (size_t k = 0; k < group.maFires.size(); ++k) {
        SCOPED_TRACE(k);
        const ZarvoLib::Fire& fire = *group.maFires[k];
        const float x = fire.getPosition().X / 0.7f;
        const float y = (fire.getPosition().Y + 1.0f) / 0.7f;
        EXPECT_GE(x, -12.0f + 8.0f * static_cast<float>(k) - 1e-3f);
        EXPECT_LE(x, -12.0f + 8.0f * static_cast<float>(k + 1) + 1e-3f);
        EXPECT_LE(std::fabs(y), 3.0f + 1e-3f) << "inside the box";
        const float d = std::sqrt(x * x + y * y) * 0.7f;
        EXPECT_GE(fire.getScale(), 0.7f - 0.3f * d / 12.0f - 1e-4f);
        EXPECT_LE(fire.getScale(), 1.0f - 0.3f * d / 12.0f + 1e-4f);
        EXPECT_FLOAT_EQ(fire.getDepth(), 0.795f);
        EXPECT_EQ(fire.getFrameOffset(), 10 * static_cast<int>(k));
    }
    group.AddPropFire(body, 0.8f, &mId, 2.0f);
    ASSERT_EQ(group.maFires.size(), 4u);
    EXPECT_EQ(group.maFires[3]->getFrameOffset(), 30) << "the count goes on";
}

// When no try of the twenty falls inside the shape, the fire sits at the centre, lifted by 1 m,
// at scale 0.7 + 0.3 r.
TEST_F(FireGroupTest, AColumnWithoutAHitPutsItsFireAtTheCentre)
{
    // A sliver far thinner than the square the points are drawn from.
    b2Body* body = Box(0.0f, 0.0f, 0.01f, 0.01f);
    FireGroup group;
    group.AddPropFire(body, 0.8f, &mId, 20.0f);
    ASSERT_EQ(group.maFires.size(), 4u);
    for (const ZarvoLib::Fire* fire : group.maFires) {
        EXPECT_EQ(fire->getPosition().X, 0.0f);
        EXPECT_EQ(fire->getPosition().Y, -1.0f);
        EXPECT_GE(fire->getScale(), 0.7f);
        EXPECT_LT(fire->getScale(), 1.0f);
    }
}

} // namespace
