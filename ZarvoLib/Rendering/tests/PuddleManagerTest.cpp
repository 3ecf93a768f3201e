// Puddles: grown in 0.6 s, half transparent until 2.8 s, gone at 4.0 s of simulation time, frozen
// while paused, and at most 20.

#include <gtest/gtest.h>

#include "ZarvoLibRendering/PuddleManager.h"
#include "ZarvoLibRendering/SpriteManager3d.h"

namespace {

using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::PuddleManager;
using ZarvoLib::SpriteManager3d;

// Exact in binary, so times add up without rounding.
constexpr float K_PUDDLE_MANAGER_STEP = 0.25f;

// The fixture pairs the puddles with the sprites they are drawn into, so a test can check a
// puddle's own state and the quads its last update left behind.
class PuddleTest : public ::testing::Test {
protected:
    void SetUp() override { mSprites.LoadLevel(); }
    // Steps of K_PUDDLE_MANAGER_STEP until seconds have passed, the sprites emptied before each as in play.
    void Run(float seconds, float step = K_PUDDLE_MANAGER_STEP)
    {
        // The count comes from the constant, not from step, so Run(1.0f, 0.0f) makes four updates
        // in which no time passes. Adding 0.5 rounds to the nearest whole step.
        const int steps = static_cast<int>(seconds / K_PUDDLE_MANAGER_STEP + 0.5f);
        for (int i = 0; i < steps; ++i) {
            mSprites.Clear();
            mPuddles.Update(step, mSprites);
        }
    }
    int Quads() { return mSprites.GetBatch(SpriteManager3d::E_BATCH_PUDDLE, 0).miQuadCount; }

    SpriteManager3d mSprites;
    PuddleManager mPuddles;
};

TEST_F(PuddleTest, APuddleGrowsHoldsAndFadesOverFourSecondsOfSimulationTime)
{
    mPuddles.AddPuddle(Vector3(3.0f, 4.0f, 0.0f));
    PuddleManager::Puddle& puddle = mPuddles.getPuddle(0);
    EXPECT_GE(puddle.getAngle(), 0);
    EXPECT_LT(puddle.getAngle(), 360);
    struct Case {
        float until;
        float scale, alpha;
    };
    // The fade lasts from 2.8 s to 4.0 s, which is 1.2 s. At 3.5 s there are 0.5 s left, so the
    // alpha is 0.5 * 0.5 / 1.2, about 0.208.
    const Case cases[] = {{0.0f, 0.0f, 0.5f},
                          {0.25f, 0.25f / 0.6f, 0.5f},
                          {0.75f, 1.0f, 0.5f},
                          {2.75f, 1.0f, 0.5f},
                          {3.5f, 1.0f, 0.5f * 0.5f / 1.2f}};
    float now = 0.0f;
    for (const Case& c : cases) {
        // The cases hold times since the start, so they must stay in rising order. The first runs
        // no update and checks the puddle as it was added.
        Run(c.until - now);
        now = c.until;
        EXPECT_NEAR(puddle.GetScale(), c.scale, 1e-4f) << "at " << c.until << " s";
        EXPECT_NEAR(puddle.GetAlpha(), c.alpha, 1e-4f) << "at " << c.until << " s";
    }
    EXPECT_EQ(Quads(), 1);

    Run(1.0f, 0.0f);
    EXPECT_NEAR(puddle.GetAlpha(), 0.5f * 0.5f / 1.2f, 1e-4f) << "a paused game does not age it";
    ASSERT_EQ(mPuddles.getPuddleCount(), 1);
    // The pause added nothing, so the age goes on from 3.5 s. The puddle reference is not used
    // from here on, since the puddle is about to go.
    Run(0.25f);
    EXPECT_EQ(mPuddles.getPuddleCount(), 1) << "3.75 s";
    Run(0.25f);
    EXPECT_EQ(mPuddles.getPuddleCount(), 0) << "gone at 4.0 s";
}

TEST_F(PuddleTest, AtMostTwentyPuddlesAreKeptTheOldestGoingFirst)
{
    // The X positions run from 0 to 24. Dropping the five oldest leaves 5 to 24, so X tells which
    // puddle is now first.
    for (int i = 0; i < 25; ++i)
        mPuddles.AddPuddle(Vector3(static_cast<float>(i), 0.0f, 0.0f));
    ASSERT_EQ(mPuddles.getPuddleCount(), PuddleManager::KI_MAX_PUDDLES);
    EXPECT_EQ(mPuddles.getPuddle(0).getPosition().X, 5.0f);
    Run(K_PUDDLE_MANAGER_STEP);
    EXPECT_EQ(Quads(), 20) << "every kept puddle is drawn";
}

} // namespace
