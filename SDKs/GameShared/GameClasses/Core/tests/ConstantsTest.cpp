/*
 * Checks the shared constants by bit pattern or value, sampling different lanes, and the printf
 * wrappers for truncation and returned length.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "HgxCore/Constants.h"
#include "HgxCore/Printf.h"
#include "HgxCore/StrStreamBase.h"

namespace {

TEST(HgxCoreConstants, ValuesInEveryLane)
{
    for (float lane : HgxCore::K_V3D_MIN.mafLanes)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(lane), 0x00800000u);
    for (float lane : HgxCore::KVF_MAX_FLOAT.mafLanes)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(lane), 0x7F7FFFFFu);
    EXPECT_FLOAT_EQ(HgxCore::KVF_MPS_TO_MPH.mafLanes[3], 2.2369363f);
    // Both factors are rounded floats, so their product is compared with a tolerance of a few
    // units in the last place.
    EXPECT_FLOAT_EQ(HgxCore::KVF_YARDS_TO_METRES.mafLanes[0] * HgxCore::KVF_METRES_TO_YARDS.mafLanes[0],
                    1.0f);
    // 1/65536 is a power of two and exact in a float, so plain equality holds.
    EXPECT_EQ(HgxCore::KVF_SMALL_FLOAT.mafLanes[1], 1.5258789e-05f);
    EXPECT_EQ(HgxCore::KVF_TWO_PI.mafLanes[2], 2 * HgxCore::KVF_PI.mafLanes[2]);
    EXPECT_EQ(alignof(HgxCore::FloatVector4), 16u);
    EXPECT_STREQ(HgxCore::KPC_PLATFORM_NAME, "iOS");
    EXPECT_NEAR(HgxDev::StrStreamBase::KF_DECIBELS, 8.6858896f, 1e-6f);
}

TEST(HgxCorePrintf, FormatsLikeVsnprintf)
{
    char buffer[8];
    // The fill exposes stray writes: with size 6, "abc-1" and its terminator take indexes 0 to 5,
    // and index 6 must still be '#'.
    std::memset(buffer, '#', sizeof buffer);
    // The result is the length of the uncut "abc-1234".
    EXPECT_EQ(HgxCore::SnPrintf(buffer, 6, "%s-%d", "abc", 1234), 8);
    EXPECT_STREQ(buffer, "abc-1");
    EXPECT_EQ(buffer[6], '#');
    EXPECT_EQ(HgxCore::SPrintf(buffer, sizeof buffer, "%03d", 7), 3);
    EXPECT_STREQ(buffer, "007");
    EXPECT_EQ(HgxCore::SPrintf(nullptr, 0, "%d", 12345), 5);
}

} // namespace
