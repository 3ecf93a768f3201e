/*
 * Checks CRC32 against known check values and checks that a checksum can be carried from one chunk
 * to the next. The last argument selects the final complement: 0x0376E6E7 and 0xFC891918 are
 * complements of each other.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "VyStdC/CRC32.h"

using namespace Vy::StdC;

namespace {

TEST(VyStdCCRC32, CheckValues)
{
    EXPECT_EQ(CRC32("123456789", 9, 0xFFFFFFFFu, true), 0xFC891918u); // CRC-32/BZIP2
    EXPECT_EQ(CRC32("123456789", 9, 0, false), 0x89A1897Fu); // CRC-32/POSIX before its final complement
    EXPECT_EQ(CRC32("123456789", 9, 0xFFFFFFFFu, false), 0x0376E6E7u); // CRC-32/MPEG-2
    EXPECT_EQ(CRC32("", 0, 0xFFFFFFFFu, true), 0u);
    const unsigned char one = 1;
    // A lone 1 bit reaches the top on the eighth shift, leaving the polynomial itself.
    EXPECT_EQ(CRC32(&one, 1, 0, false), 0x04C11DB7u);
}

// (The checksum is compared with Boost.CRC on random buffers in HgxCore's tests.)
TEST(VyStdCCRC32, ContinuesAcrossChunks)
{
    std::mt19937 rng(32);
    for (int round = 0; round < 200; ++round) {
        std::vector<unsigned char> data(rng() % 3000);
        for (auto& b : data)
            b = static_cast<unsigned char>(rng());
        const std::uint32_t whole = CRC32(data.data(), data.size(), 0xFFFFFFFFu, true);
        // An empty buffer would make the modulo divide by zero.
        const std::size_t split = data.empty() ? 0 : rng() % data.size();
        // The first part must stay uncomplemented, because its result is the starting register of
        // the second.
        const std::uint32_t first = CRC32(data.data(), split, 0xFFFFFFFFu, false);
        ASSERT_EQ(CRC32(data.data() + split, data.size() - split, first, true), whole);
    }
}

} // namespace
