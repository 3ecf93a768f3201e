// The world's objects answer the drawing layer's up-calls that programs without the level answer
// too and bind them when the program starts; binding others gives each one and hands back the ones
// they replace, and binding none leaves each answering as without a handler.
#include <gtest/gtest.h>

#include "WorldScene.h"
#include "ZarvoLibRendering/EffectUpCalls.h"

namespace {

using WorldScene::BoxObject;
using ZarvoLib::EffectUpCalls;
using ZarvoLib::IceCubeManager;
using ZarvoLib::Object;
using Frame = ZarvoLib::IIceCubeObjectQuery::Frame;

class ObjectEffectUpCalls : public testing::Test {
protected:
    ObjectEffectUpCalls() { WorldScene::ResetTable(); }
    ~ObjectEffectUpCalls() override
    {
        mFrozen.Unload();
        mBodiless.Unload();
    }

    TestSupport::DefaultHooks mHooks;
    WorldScene::World mWorld;
    BoxObject mFrozen;
    BoxObject mBodiless;
};

TEST_F(ObjectEffectUpCalls, TheIceCubesFindAnObjectOnlyWhileItHasABody)
{
    const ZarvoLib::IIceCubeObjectQuery* query = Object::EffectAnswers().mpIceCubeObjectQuery;
    ASSERT_NE(query, nullptr);

    ASSERT_TRUE(mFrozen.Create(mWorld.mWorld, Object::E_TYPE_VEHICLE, 3.0f, 4.0f, 2.0f, 5.0f));
    mFrozen.setRotation(0.75f);
    Frame frame;
    ASSERT_TRUE(query->Find(*mFrozen.getId(), frame));
    // The cube stands where the object is now, sized and turned as it is.
    EXPECT_FLOAT_EQ(frame.mPosition.X, 3.0f);
    EXPECT_FLOAT_EQ(frame.mPosition.Y, 4.0f);
    EXPECT_EQ(frame.mDimensions.X, 2.0f);
    EXPECT_EQ(frame.mDimensions.Z, 5.0f);
    EXPECT_FLOAT_EQ(frame.mfRotation, mFrozen.getRotation());
    EXPECT_FLOAT_EQ(frame.mForward.X, mFrozen.getAt().X);
    EXPECT_FLOAT_EQ(frame.mRight.Y, mFrozen.getRight().Y);

    // An object in the table without a body, and one that has left it, are not found.
    ASSERT_TRUE(mBodiless.Initialise(Object::E_TYPE_PROP));
    EXPECT_FALSE(query->Find(*mBodiless.getId(), frame));
    const ZarvoLib::ObjectId gone = *mFrozen.getId();
    mFrozen.Unload();
    EXPECT_FALSE(query->Find(gone, frame));
}

TEST_F(ObjectEffectUpCalls, BoundFromTheStartAndRebindingHandsBackWhatItReplaces)
{
    const EffectUpCalls answers = Object::EffectAnswers();
    ASSERT_TRUE(mFrozen.Create(mWorld.mWorld, Object::E_TYPE_VEHICLE, 3.0f, 4.0f, 2.0f, 5.0f));
    Frame frame;
    EXPECT_TRUE(IceCubeManager::FindObject(*mFrozen.getId(), frame));

    // What was bound before this test is the objects' own: nothing else binds it. Whatever a failed
    // expectation leaves bound, what was bound before is put back for later tests.
    struct PutBack {
        EffectUpCalls mCalls;
        ~PutBack() { EffectUpCalls::Bind(mCalls); }
    } before{EffectUpCalls::Bind(EffectUpCalls{})};
    EXPECT_EQ(before.mCalls.mpIceCubeObjectQuery, answers.mpIceCubeObjectQuery);

    // With none bound, a cube finds no object, not even one in the world with a body.
    EXPECT_FALSE(IceCubeManager::FindObject(*mFrozen.getId(), frame));

    // Binding back hands back none; binding again hands back exactly what the first binding gave.
    EXPECT_EQ(EffectUpCalls::Bind(answers).mpIceCubeObjectQuery, nullptr);
    EXPECT_TRUE(IceCubeManager::FindObject(*mFrozen.getId(), frame));
    EXPECT_EQ(EffectUpCalls::Bind(answers).mpIceCubeObjectQuery, answers.mpIceCubeObjectQuery);
}

} // namespace
