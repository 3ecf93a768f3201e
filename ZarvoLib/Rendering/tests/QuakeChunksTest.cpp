// The quake's chunks: laid around the sinkhole, each falls after its delay, the fall follows the
// simulation step, and the collapse ends 10 s after it was played.

#include <gtest/gtest.h>

#include "QuakeChunks.h"

namespace {

using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::QuakeChunks;

// Exact in binary, so the clock adds up without rounding.
constexpr float K_QUAKE_CHUNKS_STEP = 1.0f / 64.0f;

class QuakeChunksTest : public ::testing::Test {
protected:
    void SetUp() override { mChunks.LoadStage(Vector3(80.0f, 100.0f, 0.0f)); }
    QuakeChunks mChunks;
};

TEST_F(QuakeChunksTest, TheChunksLieAroundTheSinkholeAndNothingMovesWhileIdle)
{
    EXPECT_EQ(mChunks.getChunk(0).getPosition().X, 72.5f);
    EXPECT_EQ(mChunks.getChunk(0).getPosition().Y, 108.0f);
    EXPECT_EQ(mChunks.getChunk(7).getPosition().X, 85.5f);
    EXPECT_EQ(mChunks.getChunk(7).getPosition().Y, 92.5f);
    mChunks.Reset();
    for (int i = 0; i < 200; ++i)
        mChunks.Update(K_QUAKE_CHUNKS_STEP);
    EXPECT_FALSE(mChunks.getIsPlaying());
    for (int i = 0; i < QuakeChunks::KI_NUM_CHUNKS; ++i)
        EXPECT_EQ(mChunks.getChunk(i).getDrop(), 0.0f);
}

TEST_F(QuakeChunksTest, EachChunkStartsToFallAtItsOwnTimeAndTheCollapseEndsAfterTenSeconds)
{
    const float starts[QuakeChunks::KI_NUM_CHUNKS] = {0.9f, 0.4f, 0.8f, 1.0f, 0.4f, 0.6f, 0.9f, 0.6f};
    float firstFall[QuakeChunks::KI_NUM_CHUNKS] = {};
    mChunks.PlayQuakeChunks();
    ASSERT_TRUE(mChunks.getIsPlaying());
    for (int step = 1; step <= 80; ++step) {
        mChunks.Update(K_QUAKE_CHUNKS_STEP);
        for (int i = 0; i < QuakeChunks::KI_NUM_CHUNKS; ++i)
            if (firstFall[i] == 0.0f && mChunks.getChunk(i).getDrop() > 0.0f)
                firstFall[i] = static_cast<float>(step) * K_QUAKE_CHUNKS_STEP;
    }
    for (int i = 0; i < QuakeChunks::KI_NUM_CHUNKS; ++i) {
        EXPECT_GE(firstFall[i], starts[i] - 1e-4f) << "chunk " << i;
        EXPECT_LT(firstFall[i], starts[i] + K_QUAKE_CHUNKS_STEP) << "chunk " << i;
    }
    // 10 s in all: still drawn at 10 s, not after.
    while (mChunks.getTime() < QuakeChunks::KF_PLAY_TIME)
        mChunks.Update(K_QUAKE_CHUNKS_STEP);
    EXPECT_TRUE(mChunks.getIsPlaying());
    mChunks.Update(K_QUAKE_CHUNKS_STEP);
    EXPECT_FALSE(mChunks.getIsPlaying());
}

// The fall is v dt 30 with v growing by 9.81 dt: the same distance at 30 or 60 updates a second,
// and none while the game is paused.
TEST_F(QuakeChunksTest, TheFallFollowsTheSimulationStepAndAPausedGameFreezesIt)
{
    QuakeChunks other;
    other.LoadStage(Vector3());
    mChunks.PlayQuakeChunks();
    other.PlayQuakeChunks();
    for (int i = 0; i < 30; ++i)
        mChunks.Update(1.0f / 30.0f);
    for (int i = 0; i < 60; ++i)
        other.Update(1.0f / 60.0f);
    // Chunk 1 falls from 0.4 s: 0.6 s of fall by 1 s.
    const float atThirty = mChunks.getChunk(1).getDrop();
    const float continuous = 9.81f * 30.0f * 0.6f * 0.6f / 2.0f;
    EXPECT_NEAR(atThirty, continuous, 0.1f * continuous) << "about g t squared over 2, times 30";
    EXPECT_NEAR(other.getChunk(1).getDrop(), atThirty, 0.06f * atThirty);

    const float velocity = mChunks.getChunk(1).getVerticalVelocity();
    for (int i = 0; i < 30; ++i)
        mChunks.Update(0.0f);
    EXPECT_EQ(mChunks.getChunk(1).getDrop(), atThirty) << "paused";
    EXPECT_EQ(mChunks.getChunk(1).getVerticalVelocity(), velocity);
    EXPECT_FLOAT_EQ(mChunks.getTime(), 1.0f);

    // Reset ends the collapse where the chunks are; only a stage load puts them back.
    mChunks.Reset();
    EXPECT_FALSE(mChunks.getIsPlaying());
    EXPECT_EQ(mChunks.getChunk(1).getDrop(), atThirty);
    mChunks.LoadStage(Vector3());
    EXPECT_EQ(mChunks.getChunk(1).getDrop(), 0.0f);
}

} // namespace
