// The ice cubes of frozen vehicles (melting, shattering, a vehicle that left the world) and the
// frost ring with its clouds.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibRendering/IceCubeManager.h"
#include "ZarvoLibRendering/IceRing.h"
#include "ZarvoLibResources/ModelDictionary.h"
#include "ZarvoLibView/View.h"

namespace {

using Microsoft::Xna::Framework::Vector3;
using namespace ZarvoLib;

// Steps of a binary fraction of a second, so the keys' times are met exactly.
constexpr float KF_ICE_EFFECTS_STEP = 0.25f;

// The world's objects as the cubes see them: ids by index, each present or gone.
class FakeObjects final : public IIceCubeObjectQuery {
public:
    // Looks up by index alone and ignores the serial. For an index that is not present it returns
    // false and leaves the caller's frame untouched.
    bool Find(const ObjectId& id, Frame& frame) const override
    {
        const auto found = mFrames.find(id.miIndex);
        if (found == mFrames.end())
            return false;
        frame = found->second;
        return true;
    }
    std::map<int, Frame> mFrames;
};

// Each test swaps process-wide state for its own: both timesteps, the cubes' object query and the
// loaded 3D sprite level.
class IceEffectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mfSim = View::mfSimTimestep;
        mfGame = View::mfGameTimestep;
        View::mfSimTimestep = View::mfGameTimestep = KF_ICE_EFFECTS_STEP;
        // The query handed back is the one to restore. The manager must not go on pointing at
        // mObjects, which is destroyed with the fixture.
        mpReplaced = IceCubeManager::SetObjectQuery(&mObjects);
        WorldScreen::mSpriteManager3d.LoadLevel();
    }
    void TearDown() override
    {
        WorldScreen::mSpriteManager3d.UnloadLevel();
        IceCubeManager::SetObjectQuery(mpReplaced);
        View::mfSimTimestep = mfSim;
        View::mfGameTimestep = mfGame;
    }
    // The serial follows the index, so Id(1) has 101 and Id(2) has 102, and ids made from the same
    // index are equal in both.
    static ObjectId Id(int index)
    {
        ObjectId id;
        id.miIndex = index;
        id.miSerial = 100 + index;
        return id;
    }
    // Puts the vehicle into the fake world, or moves it if that index is already there.
    void Present(int index, Vector3 position)
    {
        IIceCubeObjectQuery::Frame frame;
        frame.mPosition = position;
        frame.mDimensions = Vector3(2.0f, 1.5f, 4.0f);
        frame.mForward = Vector3(0.0f, -1.0f, 0.0f);
        frame.mRight = Vector3(1.0f, 0.0f, 0.0f);
        mObjects.mFrames[index] = frame;
    }
    // The glint quads added since the batch was last emptied.
    static int Glints()
    {
        // Tests call Clear first, so that this counts just the quads of the updates that follow.
        return WorldScreen::mSpriteManager3d.GetBatch(SpriteManager3d::E_BATCH_GLINT, 0).miQuadCount;
    }
    // Steps until the manager holds no cube; the time it took.
    static float StepUntilEmpty(IceCubeManager& manager)
    {
        // The 20 s cap ends the loop after 80 steps if a cube never goes, so the caller's time
        // check fails instead of the test hanging. Sums of 0.25 are exact in a float, which lets
        // callers compare the result with EXPECT_EQ.
        float t = 0.0f;
        while (!manager.getIceCubes().empty() && t < 20.0f) {
            manager.Update();
            t += KF_ICE_EFFECTS_STEP;
        }
        return t;
    }

    FakeObjects mObjects;
    const IIceCubeObjectQuery* mpReplaced = nullptr;
    float mfSim = 0.0f;
    float mfGame = 0.0f;
};

TEST_F(IceEffectsTest, AMeltingCubeIsDeletedAtElevenSecondsAndAShatteredOneHalfASecondAfterTheShatter)
{
    Present(1, Vector3(10.0f, 20.0f, 0.0f));
    const ObjectId id = Id(1);
    IceCubeManager manager;
    manager.AddIceCube(&id, Vector3(2.0f, 1.5f, 4.0f));
    EXPECT_EQ(StepUntilEmpty(manager), IceCubeManager::KF_MELT_END);

    manager.AddIceCube(&id, Vector3(2.0f, 1.5f, 4.0f));
    // Twelve steps are 3 s, so the shatter comes while the cube is still frozen whole.
    for (int i = 0; i < 12; ++i)
        manager.Update();
    manager.ShatterIceCube(&id);
    // The reference is good only while the manager holds the cube, so it is not read after
    // StepUntilEmpty below.
    IceCubeManager::IceCube& cube = *manager.getIceCubes()[0];
    EXPECT_TRUE(cube.mbIsShattered);
    EXPECT_EQ(cube.mpModel, ModelDictionary::GetModel(ModelDictionary::E_MODEL_ICECUBE_SMASHED));
    manager.Update();
    EXPECT_EQ(cube.GetAlpha(), 1.0f) << "whole until 0.375 s";
    // Width 2 times the 1.2 a cube is larger than its vehicle, times 1.5 at 0.25 s of the 0.5 s
    // growth from 1 to 2: 3.6.
    EXPECT_FLOAT_EQ(cube.GetScale().X, 2.0f * 1.2f * 1.5f) << "half-way to twice its size";
    // One more step makes 0.5 s since the shatter, when the cube goes.
    EXPECT_EQ(StepUntilEmpty(manager), KF_ICE_EFFECTS_STEP);
}

TEST_F(IceEffectsTest, AtElevenSecondsTheMeltingCubeIsHalfWayFlattened)
{
    IceCubeManager::IceCube cube(Id(1), Vector3(2.0f, 1.5f, 4.0f));
    EXPECT_EQ(cube.mpModel, ModelDictionary::GetModel(ModelDictionary::E_MODEL_ICECUBE));
    // The animator is driven directly, with no manager, so the cube can still be examined at the
    // moment a manager would delete it.
    cube.mAnimator.Update(IceCubeManager::KF_FROZEN_TIME);
    EXPECT_FLOAT_EQ(cube.GetScale().Y, 1.5f * 1.2f) << "whole for the freeze";
    EXPECT_EQ(cube.GetAlpha(), 1.0f);
    cube.mAnimator.Update(1.0f);
    const Vector3 s = Vector3(2.0f, 1.5f, 4.0f) * 1.2f;
    // The cube spreads as it sinks: from 2.4 by 1.8 by 4.8 it comes to 3.0 by 0.9 by 6.0, and it
    // is fully transparent by then.
    EXPECT_FLOAT_EQ(cube.GetScale().X, s.X * 1.25f);
    EXPECT_FLOAT_EQ(cube.GetScale().Y, s.Y * 0.5f);
    EXPECT_FLOAT_EQ(cube.GetScale().Z, s.Z * 1.25f);
    EXPECT_EQ(cube.GetAlpha(), 0.0f);
    EXPECT_TRUE(cube.IsDone());
}

TEST_F(IceEffectsTest, TwoCubesOfOneVehicleBothShatterAndAnotherVehiclesCubeMeltsOn)
{
    for (int index : {1, 2})
        Present(index, Vector3(static_cast<float>(index) * 10.0f, 0.0f, 0.0f));
    const ObjectId one = Id(1);
    const ObjectId two = Id(2);
    IceCubeManager manager;
    manager.AddIceCube(&one, Vector3(2.0f, 1.5f, 4.0f));
    manager.AddIceCube(&two, Vector3(2.0f, 1.5f, 4.0f));
    // The second vehicle's cube sits between the first one's two, so shattering must look past the
    // first match, and the removal must take out both ends and keep the middle.
    manager.AddIceCube(&one, Vector3(2.0f, 1.5f, 4.0f));
    manager.ShatterIceCube(&one);
    // A reference to the manager's own list, so the later checks see what the updates removed.
    const auto& cubes = manager.getIceCubes();
    EXPECT_TRUE(cubes[0]->mbIsShattered);
    EXPECT_FALSE(cubes[1]->mbIsShattered);
    EXPECT_TRUE(cubes[2]->mbIsShattered);
    manager.Update();
    manager.Update();
    ASSERT_EQ(cubes.size(), 1u) << "both shattered cubes went at 0.5 s, in one update";
    // The survivor has moved from place 1 to place 0.
    EXPECT_EQ(cubes[0]->mId.miIndex, 2);
    // The remaining cube is only 0.5 s old, so it is this call that empties the list, not the end
    // of its melting.
    manager.OnStageTryAgain();
    EXPECT_TRUE(cubes.empty());
}

TEST_F(IceEffectsTest, ACubeWhoseVehicleLeftTheWorldIsNeitherUpdatedNorDrawnButGoesOnTime)
{
    Present(1, Vector3(10.0f, 20.0f, 0.0f));
    const ObjectId id = Id(1);
    IceCubeManager manager;
    manager.AddIceCube(&id, Vector3(2.0f, 1.5f, 4.0f));
    // Belongs to the cube, so it is read only before StepUntilEmpty lets the cube go.
    const Twinkles& twinkles = *manager.getIceCubes()[0]->mpTwinkles;
    WorldScreen::mSpriteManager3d.Clear();
    manager.Update();
    EXPECT_EQ(Glints(), 1) << "the sparkle draws while the vehicle is there";
    EXPECT_EQ(twinkles.mPosition.X, 10.0f);
    EXPECT_EQ(twinkles.mPosition.Z, 0.0f) << "on the ground under the lift";

    // From here Find returns false for the vehicle, while the manager still holds its cube.
    mObjects.mFrames.clear();
    WorldScreen::mSpriteManager3d.Clear();
    manager.Update();
    EXPECT_EQ(Glints(), 0);
    EXPECT_EQ(twinkles.mPosition.X, 10.0f) << "the sparkle stays where it was";
    Camera camera;
    // Nothing is measured here: the call has to get through a cube whose vehicle cannot be found.
    manager.Draw(camera);
    // Two updates, 0.5 s, have already passed, one of them with the vehicle gone. The remaining
    // time is short by both, so the cube's clock ran on without its vehicle.
    EXPECT_EQ(StepUntilEmpty(manager), IceCubeManager::KF_MELT_END - 2.0f * KF_ICE_EFFECTS_STEP);
}

TEST_F(IceEffectsTest, TheRingThrowsTwentyFiveCloudsEvenlyFromItsCentreTheFirstAlongMinusY)
{
    IceRing ring;
    EXPECT_FALSE(ring.getIsTriggered());
    // Neither call may make clouds before the first trigger.
    ring.Update();
    ring.Draw();
    EXPECT_TRUE(ring.getClouds().empty()) << "idle until triggered";

    const Vector3 at(30.0f, 40.0f, 0.0f);
    ring.Trigger(at, 0.5f);
    const auto& clouds = ring.getClouds();
    ASSERT_EQ(clouds.size(), 25u);
    EXPECT_FLOAT_EQ(clouds[0]->mDirection.X, 0.0f);
    EXPECT_FLOAT_EQ(clouds[0]->mDirection.Y, -1.0f);
    for (size_t i = 0; i < clouds.size(); ++i) {
        // 25 clouds share 360 degrees, 14.4 each. Cloud 0 points along (0, -1), and cloud 5, at 72
        // degrees, along about (0.951, -0.309).
        const double angle = static_cast<double>(i) * 14.4 * M_PI / 180.0;
        EXPECT_NEAR(clouds[i]->mDirection.X, std::sin(angle), 1e-5) << i;
        EXPECT_NEAR(clouds[i]->mDirection.Y, -std::cos(angle), 1e-5) << i;
        EXPECT_EQ(clouds[i]->getCentre().X, at.X) << "all start on the centre";
        EXPECT_FLOAT_EQ(clouds[i]->mfDepth, 0.5f + IceRing::KF_ICE_CLOUD_DEPTH_OFFSET);
    }
    // Timelines: the ring fades out by 0.5 s; the clouds fly 22 units by 1 s.
    for (int i = 0; i < 2; ++i)
        ring.Update();
    EXPECT_EQ(ring.getAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(ring.getScale(), 2.0f);
    for (int i = 0; i < 2; ++i)
        ring.Update();
    // Four steps make 1 s. Cloud 0 flies straight along minus Y, so its centre goes from 40 to 18.
    EXPECT_NEAR(clouds[0]->getCentre().Y, at.Y - 22.0f, 1e-4f);
    EXPECT_EQ(clouds[0]->getAlpha(), 0.0f);

    ring.Trigger(at, 0.5f);
    EXPECT_EQ(clouds.size(), 25u) << "a new trigger makes the clouds anew";
    // Back at 40: cloud 5 had flown to about 33.2 before this trigger, so an old cloud left in the
    // list would show here.
    EXPECT_EQ(clouds[5]->getCentre().Y, at.Y);
}

} // namespace
