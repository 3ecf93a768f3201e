/*
 * Checks a linear allocator over a deliberately misaligned 64-byte block. The fixture sets it up
 * anew for each test, and expected addresses are written as offsets into the buffer. Together the
 * tests pin down rounding, the exact end of the block, failed requests and what survives a reset.
 */
#include "HgxMemory/LinearMalloc.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

using HgxMemory::LinearMalloc;

class LinearMallocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mLinear.Construct();
        // Begins one byte past an aligned address so rounding shows.
        mLinear.Create(mBuffer + 1, 64);
    }
    char* At(size_t offset) { return mBuffer + offset; }

    // Aligned to 16 so that an offset's alignment is also the address's, which the expected
    // offsets rely on.
    alignas(16) char mBuffer[128];
    LinearMalloc mLinear;
};

TEST_F(LinearMallocTest, ZeroBytesReturnsTheAlignedCurrentAddressAndMovesThere)
{
    EXPECT_EQ(mLinear.Malloc(0), At(8));
    EXPECT_EQ(mLinear.Malloc(3), At(8));
    // The 3 bytes end at 11, which rounds up to 16.
    EXPECT_EQ(mLinear.Malloc(1), At(16));
}

TEST_F(LinearMallocTest, RequestReachingTheEndExactlySucceeds)
{
    // The block is [1, 65): from the aligned start 8 there are 57 bytes.
    EXPECT_EQ(mLinear.Malloc(57), At(8));
    EXPECT_EQ(mLinear.getLowestFreeSize(), 0.0f);
    EXPECT_EQ(mLinear.Malloc(0), nullptr) << "rounding the end up passes it";
}

TEST_F(LinearMallocTest, RequestPastTheEndFailsWithoutMoving)
{
    EXPECT_EQ(mLinear.Malloc(16), At(8));
    EXPECT_EQ(mLinear.Malloc(42), nullptr);
    EXPECT_EQ(mLinear.getLastAllocation(), nullptr);
    // 8 + 16 = 24 leaves 65 - 24 = 41 bytes, so 42 is one too many and the refusal leaves this
    // figure alone.
    EXPECT_EQ(mLinear.getLowestFreeSize(), 41.0f);
    EXPECT_EQ(mLinear.Malloc(41), At(24));
    EXPECT_EQ(mLinear.getLastAllocation(), At(24));
    EXPECT_EQ(mLinear.Malloc(~size_t(0)), nullptr) << "no wrap-around";
}

TEST_F(LinearMallocTest, FreeAllStartsAgainAndKeepsTheLowestFreeSize)
{
    EXPECT_EQ(mLinear.getLowestFreeSize(), FLT_MAX);
    mLinear.Malloc(50);
    const float lowest = mLinear.getLowestFreeSize();
    // The 50 bytes end at 58, and 65 - 58 = 7.
    EXPECT_EQ(lowest, 7.0f);
    mLinear.FreeAll();
    EXPECT_EQ(mLinear.Malloc(1), At(8));
    EXPECT_EQ(mLinear.getLowestFreeSize(), lowest);
    mLinear.Create(mBuffer, 128);
    EXPECT_EQ(mLinear.getLowestFreeSize(), lowest) << "Create keeps it too";
}

TEST_F(LinearMallocTest, AlignmentAppliesToLaterAllocations)
{
    EXPECT_EQ(mLinear.Malloc(1), At(8));
    mLinear.SetAlignment(16);
    EXPECT_EQ(mLinear.Malloc(1), At(16));
    mLinear.SetAlignment(1);
    // The previous byte ended at 17, and an alignment of 1 adds no padding.
    EXPECT_EQ(mLinear.Malloc(1), At(17));
}

} // namespace
