// The prop manager over a stage built in the test: its model lists, the stage's prop load over
// frames, the props' update and removal, the blasts that reach them, unloading and making again.
#include <gtest/gtest.h>

#include <box2d/b2_body.h>

#include "PropScene.h"
#include "ZarvoLibTypes/PropManager.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibTypes/PropTypes.h"

namespace {

using PropScene::MakeType;
using PropScene::Vector2;
using PropScene::Vector3;
using ZarvoLib::Prop;
using ZarvoLib::PropManager;
using ZarvoLib::PropType;
using ZarvoLib::PropTypes;

// A scene with a stage of its own made current, test prop types in the catalogue, and a manager;
// all put back afterwards.
class PropManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stage is still empty here. A test adds its placements to mStage before LoadLevel,
        // which builds the model lists from them.
        ZarvoLib::Progression::setCurrentStage(&mStage);
        AddType(MakeType(u"wall", 10, 0, 0, false, false));
        AddType(MakeType(u"lamp", 10, 0, 0, true, false));
        PropType shared = MakeType(u"shared", 10, 0, 0, false, false, false, false, false, false);
        AddType(shared);
        // Smashable but fixed, so a blast can cost it health without giving it any speed.
        PropType fixed = MakeType(u"post", 10, 0, 0, true, false);
        fixed.SetMoveable(false);
        AddType(fixed);
    }
    void TearDown() override
    {
        // The props go first, while the catalogue still holds their types. The current stage is
        // cleared last, before the fixture destroys mStage.
        mManager.UnloadStage(false);
        mManager.UnloadLevel();
        for (const vystl::wstring& name : maAdded)
            PropTypes::maTypes.erase(name);
        ZarvoLib::Progression::setCurrentStage(nullptr);
    }

    void AddType(PropType type)
    {
        maAdded.push_back(type.mName);
        PropTypes::maTypes[type.mName] = type;
    }
    // Loads the stage's props, counting the calls.
    int Load(bool skipModels = false)
    {
        // Counts the call that succeeds too: false then true gives 2. A load that never finishes
        // stops at 10, so the test fails instead of hanging.
        int calls = 1;
        while (!mManager.LoadStage(skipModels) && calls < 10)
            ++calls;
        return calls;
    }
    Prop* At(size_t index) { return mManager.GetCurrentProps()[index]; }

    PropScene::Scene mScene;
    ZarvoLib::Stage mStage;
    PropManager mManager;
    vystl::vector<vystl::wstring> maAdded;
};

TEST_F(PropManagerTest, AnEmptyStageLoadsOnItsSecondCallWithNoProps)
{
    mManager.LoadLevel();
    EXPECT_FALSE(mManager.LoadStage(false));
    EXPECT_EQ(mManager.getLoadState(), PropManager::E_LOAD_RESIDENT) << "an empty list counts as loaded";
    EXPECT_TRUE(mManager.LoadStage(false));
    EXPECT_EQ(mManager.getLoadState(), PropManager::E_LOAD_CREATED);
    EXPECT_TRUE(mManager.GetCurrentProps().empty());
    EXPECT_FALSE(mManager.AreAnyPropsOnFire());
}

TEST_F(PropManagerTest, EachModelPathIsListedOnceAndRequestedOnceAndThePropsFollowThePlacements)
{
    mStage.AddProp(u"wall_000", 80, 80, true);
    mStage.AddProp(u"lamp_000", 160, 80, true);
    mStage.AddProp(u"wall_000", 240, 80, false);
    mStage.AddProp(u"nothing_like_it", 320, 80, true);
    mManager.LoadLevel();
    const PropManager::StageProps* lists = mManager.getStageProps(0);
    ASSERT_NE(lists, nullptr);
    // Three known placements of two types name the same five paths, so five entries remain rather
    // than fifteen.
    ASSERT_EQ(lists->maModelFilepaths.size(), 5u);
    EXPECT_EQ(lists->maModelFilepaths[0], PropScene::kModelPaths[0]);
    EXPECT_EQ(lists->maModelsToLoad, lists->maModelFilepaths);
    EXPECT_TRUE(lists->maModelsToUnload.empty());

    EXPECT_EQ(Load(), 2);
    EXPECT_EQ(mManager.getResourceList().maResourceHandles.size(), 5u);
    // The skipped placement leaves no gap: four placements give three props, with At(2) the second
    // wall.
    ASSERT_EQ(mManager.GetCurrentProps().size(), 3u) << "an unknown type places nothing";
    EXPECT_EQ(At(0)->getStateModel(0), mScene.Model(0));
    EXPECT_NE(At(0)->getBody(), nullptr);
    EXPECT_EQ(At(2)->getBody(), nullptr) << "placed without collision";
    // Each later placement draws a little in front.
    EXPECT_GT(At(0)->getLayerDepth(), At(1)->getLayerDepth());
    // The offset is negative, so depth falls with each placement and the difference equals the
    // offset with its sign turned.
    EXPECT_NEAR(At(0)->getLayerDepth() - At(1)->getLayerDepth(), -Prop::KF_LAYER_DEPTH_OFFSET, 1e-6f);
}

TEST_F(PropManagerTest, UnloadingWithModelsKeptMakesThePropsAgainWithoutRequestingAndAFullUnloadReleasesThem)
{
    mStage.AddProp(u"wall_000", 80, 80, true);
    mManager.LoadLevel();
    Load();
    auto* row = mScene.maRows[0];
    // The scene holds a use of this row as well as the manager, so the count is compared with this
    // value and not with zero.
    const int uses = row->miUseCount;
    // Damaged on purpose: a health of 10 after the reload then shows that the prop was made
    // afresh.
    At(0)->ImpactProp(3, false, false);

    mManager.UnloadStage(true);
    EXPECT_TRUE(mManager.GetCurrentProps().empty());
    EXPECT_EQ(row->miUseCount, uses);
    EXPECT_EQ(Load(true), 2) << "the models are resident: the props come with the second call";
    ASSERT_EQ(mManager.GetCurrentProps().size(), 1u);
    EXPECT_EQ(At(0)->getHealth(), 10) << "a new prop";
    EXPECT_EQ(row->miUseCount, uses);

    At(0)->ImpactProp(3, false, false);
    mManager.RemovePhysics();
    EXPECT_EQ(At(0)->getBody(), nullptr);
    mManager.OnStageTryAgain();
    EXPECT_EQ(At(0)->getHealth(), 10);
    EXPECT_NE(At(0)->getBody(), nullptr);
    mManager.RestartLevel();
    EXPECT_EQ(mManager.getLoadState(), PropManager::E_LOAD_CREATED);
    EXPECT_EQ(mManager.GetCurrentProps().size(), 1u);

    // Without keeping the models, the manager gives back its one use of the row; the scene's own
    // use stays until its destructor.
    mManager.UnloadStage(false);
    EXPECT_EQ(row->miUseCount, uses - 1);
    EXPECT_TRUE(mManager.getResourceList().maResourceHandles.empty());
}

TEST_F(PropManagerTest, APropThatUnloadsItselfIsDeletedInTheSameUpdateAndTheNextIsStillUpdated)
{
    mStage.AddProp(u"wall_000", 80, 80, true);
    mStage.AddProp(u"wall_000", 400, 80, true);
    mManager.LoadLevel();
    Load();
    // Kept as a pointer because the index changes: once the first prop is deleted, this one moves
    // from 1 to 0.
    Prop* second = At(1);
    At(0)->Sink(u"hole_sunk");
    int updates = 0;
    float before = 0.0f;
    while (mManager.GetCurrentProps().size() == 2u && updates < 70) {
        // Taken before every update, so after the loop it holds the time from just before the
        // deleting update. A larger time afterwards proves the survivor was updated in that same
        // pass.
        before = second->getTimeSinceSpawned();
        mManager.Update(PropScene::K_FRAME);
        ++updates;
    }
    ASSERT_EQ(mManager.GetCurrentProps().size(), 1u);
    // At 1/30 s a frame, 2 s is 60 updates; one either way allows for rounding in the summed time.
    // The loop's limit of 70 ends a prop that never falls.
    EXPECT_NEAR(updates, 60, 1) << "fallen out after 2 s";
    EXPECT_EQ(At(0), second);
    EXPECT_GT(second->getTimeSinceSpawned(), before);
}

TEST_F(PropManagerTest,
       ABlastReachesThePropsStrictlyInsideItsRingPushesOnlyMovableSmashablesAndCountsOncePerSource)
{
    // From the blast at (20, 20) m: walls 5 m east, 7.5 m north and 10 m west, a lamp 7.5 m
    // south, a post 7.5 m south-east (all apart, so that no two touch).
    mStage.AddProp(u"wall_000", 200, 160, true);
    mStage.AddProp(u"wall_000", 160, 100, true);
    mStage.AddProp(u"wall_000", 80, 160, true);
    mStage.AddProp(u"lamp_000", 160, 220, true);
    // At 8 pixels to the metre, 42.4264 pixels on each axis is 5.3033 m, which makes 7.5 m along
    // the diagonal.
    mStage.AddProp(u"post_000", 202.4264, 202.4264, true);
    mManager.LoadLevel();
    Load();
    const ZarvoLib::ObjectId source(987654);
    const Vector3 centre(20.0f, 20.0f, 0.0f);
    mManager.UpdateSmashbreaker(&source, centre, 5.0f, 10.0f, 8000.0f, false);
    // Both edges are exclusive: with radii of 5 m and 10 m, the walls at exactly those distances
    // keep their health, while those at 7.5 m lose 1.
    EXPECT_EQ(At(0)->getHealth(), 10) << "on the inner edge";
    EXPECT_EQ(At(1)->getHealth(), 9);
    EXPECT_EQ(At(2)->getHealth(), 10) << "on the outer edge";
    EXPECT_EQ(At(3)->getHealth(), 9);
    EXPECT_EQ(At(4)->getHealth(), 9) << "a smashable that cannot move still takes the hit";
    // The scene has placed no props of its own, so this runs the physics without updating the
    // manager's props.
    mScene.Step();
    EXPECT_GT(At(3)->getBody()->GetLinearVelocity().y, 0.0f) << "pushed away from the blast";
    EXPECT_EQ(At(4)->getBody()->GetLinearVelocity().Length(), 0.0f);
    // The y axis points down the screen: the wall is at 12.5 m and the blast at 20 m, which gives
    // -7.5. The offset is kept in metres, not normalised.
    EXPECT_FLOAT_EQ(At(1)->getImpactVelocity().Y, -7.5f) << "from the blast to the prop";

    // The same source again within the interval: the wall is spared, the smashables are not.
    mManager.UpdateSmashbreaker(&source, centre, 5.0f, 10.0f, 8000.0f, false);
    EXPECT_EQ(At(1)->getHealth(), 9);
    EXPECT_EQ(At(3)->getHealth(), 8);
    const ZarvoLib::ObjectId other(987655);
    // A new source is not held back by the first one's interval, so the wall drops from 9 to 8 at
    // once.
    mManager.UpdateSmashbreaker(&other, centre, 5.0f, 10.0f, 8000.0f, false);
    EXPECT_EQ(At(1)->getHealth(), 8);
}

} // namespace
