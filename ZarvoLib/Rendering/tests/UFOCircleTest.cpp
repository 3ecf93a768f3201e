// The UFO's scorched ring (its far point, its segments, game time) and the sparkles that glint on
// objects (simulation time, none for a default set).
#include <gtest/gtest.h>

#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibRendering/Twinkles.h"
#include "ZarvoLibRendering/UFOCircle.h"
#include "ZarvoLibView/View.h"

namespace {

using Microsoft::Xna::Framework::Vector3;
using namespace ZarvoLib;

constexpr float KF_UFO_CIRCLE_STEP = 1.0f / 32.0f;

class UFOCircleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mfSim = View::mfSimTimestep;
        mfGame = View::mfGameTimestep;
        View::mfSimTimestep = View::mfGameTimestep = KF_UFO_CIRCLE_STEP;
        WorldScreen::mSpriteManager3d.LoadLevel();
    }
    void TearDown() override
    {
        WorldScreen::mSpriteManager3d.UnloadLevel();
        View::mfSimTimestep = mfSim;
        View::mfGameTimestep = mfGame;
    }
    static SpriteManager3d::Batch& Batch(SpriteManager3d::EBatch batch)
    {
        return WorldScreen::mSpriteManager3d.GetBatch(batch, 0);
    }
    float mfSim = 0.0f;
    float mfGame = 0.0f;
};

TEST_F(UFOCircleTest, TheFarPointStartsStraightUpTheScreenAndIsBackThereAfterOneTurn)
{
    UFOCircle circle;
    const Vector3 start = circle.getCurrentFarVertex();
    EXPECT_FLOAT_EQ(start.X, 80.0f);
    EXPECT_FLOAT_EQ(start.Y, 25.0f);
    EXPECT_FLOAT_EQ(start.Z, 0.0145f);
    circle.Update(true);
    EXPECT_EQ(Batch(SpriteManager3d::E_BATCH_UFO_SCORCH).miQuadCount, 0) << "nothing until played";

    circle.Play();
    // Half a turn in 2 s: the far side of the ellipse.
    for (int i = 0; i < 64; ++i)
        circle.Update(false);
    EXPECT_EQ(Batch(SpriteManager3d::E_BATCH_UFO_SCORCH).miQuadCount, 0) << "advanced without drawing";
    EXPECT_NEAR(circle.getCurrentFarVertex().X, 80.0f, 1e-3f);
    EXPECT_NEAR(circle.getCurrentFarVertex().Y, 135.0f, 1e-3f);
    for (int i = 0; i < 64; ++i)
        circle.Update(false);
    EXPECT_NEAR(circle.getCurrentFarVertex().X, 80.0f, 1e-3f);
    EXPECT_NEAR(circle.getCurrentFarVertex().Y, 25.0f, 1e-3f);
    circle.Update(true);
    // The whole ring: 24 segments of 15 degrees (the segment angle's rounding may leave out the
    // empty 25th).
    EXPECT_GE(Batch(SpriteManager3d::E_BATCH_UFO_SCORCH).miQuadCount, 24);
    EXPECT_LE(Batch(SpriteManager3d::E_BATCH_UFO_SCORCH).miQuadCount, 25);

    circle.Reset();
    EXPECT_FALSE(circle.getIsPlaying());
    EXPECT_FLOAT_EQ(circle.getCurrentFarVertex().Y, 25.0f);
}

TEST_F(UFOCircleTest, AtAngleZeroOnlyOneEmptySegmentIsAdded)
{
    View::mfGameTimestep = 0.0f;
    UFOCircle circle;
    circle.Play();
    circle.Update(true);
    const SpriteManager3d::Batch& batch = Batch(SpriteManager3d::E_BATCH_UFO_SCORCH);
    ASSERT_EQ(batch.miQuadCount, 1);
    // Its outer corners coincide: the segment has no width.
    EXPECT_EQ(batch.mpVertices[1].Position.X, batch.mpVertices[3].Position.X);
    EXPECT_EQ(batch.mpVertices[1].Position.Y, batch.mpVertices[3].Position.Y);
}

TEST_F(UFOCircleTest, InSlowMotionTheSparklesSlowDownWhileTheCircleKeepsTheGameStep)
{
    View::mfSimTimestep = KF_UFO_CIRCLE_STEP * 0.5f;
    UFOCircle circle;
    circle.Play();
    // A sparkle of 1 s starting at once, on an object at (10, 20).
    Twinkles twinkles(1.0f, 1, 0.0f, 0.0f);
    const Twinkles::Twinkle& sparkle = *twinkles.getTwinkles()[0];
    for (int i = 0; i < 32; ++i) {
        circle.Update(false);
        twinkles.Update(Vector3(10.0f, 20.0f, 5.0f), Vector3(2.0f, 1.5f, 4.0f), Vector3(0.0f, -1.0f, 0.0f),
                        Vector3(1.0f, 0.0f, 0.0f), 0.0f);
    }
    // 1 s of game time: a quarter turn; 0.5 s of simulation: the sparkle at its full size.
    EXPECT_NEAR(circle.getCurrentFarVertex().X, 150.0f, 1e-3f);
    EXPECT_EQ(sparkle.mAnimator.GetTime(sparkle.miScaleTimeline), 0.5f);
    EXPECT_EQ(twinkles.mPosition.Z, 0.0f) << "the height given replaces the object's";
    EXPECT_GE(sparkle.mPosition.X, 9.0f);
    EXPECT_LE(sparkle.mPosition.X, 11.0f) << "within the object's width";
    EXPECT_GE(sparkle.mPosition.Y, 18.0f);
    EXPECT_LE(sparkle.mPosition.Y, 22.0f) << "within its length";
}

TEST_F(UFOCircleTest, ASparkleGlintsAtItsPlaceThenMovesAndADefaultSetDrawsNothing)
{
    const SpriteManager3d::Batch& glints = Batch(SpriteManager3d::E_BATCH_GLINT);
    const auto update = [](Twinkles& twinkles) {
        twinkles.Update(Vector3(0.0f, 0.0f, 0.0f), Vector3(40.0f, 1.0f, 40.0f), Vector3(0.0f, -1.0f, 0.0f),
                        Vector3(1.0f, 0.0f, 0.0f), 0.0f);
    };
    Twinkles none;
    for (int i = 0; i < 40; ++i)
        update(none);
    EXPECT_EQ(glints.miQuadCount, 0);
    EXPECT_TRUE(none.getTwinkles().empty());

    // Two sparkles of 0.5 s, the second starting 0.25 s after the first.
    Twinkles two(0.5f, 2, 0.0f, 0.25f);
    ASSERT_EQ(two.getTwinkles().size(), 2u);
    const Twinkles::Twinkle& first = *two.getTwinkles()[0];
    update(two);
    EXPECT_EQ(glints.miQuadCount, 2) << "one quad each per update";
    const Vector3 place = first.mPosition;
    for (int i = 1; i < 15; ++i)
        update(two);
    EXPECT_EQ(first.mPosition.X, place.X) << "still glinting where it was placed";
    update(two);
    EXPECT_NE(first.mPosition.X, place.X) << "placed anew once its glint ended";
    EXPECT_EQ(first.mAnimator.GetTime(first.miAlphaTimeline), 0.0f) << "and waiting its start again";
}

} // namespace
