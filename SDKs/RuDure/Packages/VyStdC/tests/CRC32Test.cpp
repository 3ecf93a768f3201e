#include <gtest/gtest.h>

#include <boost/crc.hpp>

#include <random>
#include <vector>

#include "VyStdC/CRC32.h"

using namespace Vy::StdC;

namespace {

TEST(VyStdCCRC32, CheckValues)
{
    EXPECT_EQ(CRC32("123456789", 9, 0xFFFFFFFFu, true), 0xFC891918u);  // CRC-32/BZIP2
    EXPECT_EQ(CRC32("123456789", 9, 0, false), 0x89A1897Fu);           // CRC-32/MPEG-2's poly, no xor: CRC-32/POSIX core
    EXPECT_EQ(CRC32("123456789", 9, 0xFFFFFFFFu, false), 0x0376E6E7u); // CRC-32/MPEG-2
    EXPECT_EQ(CRC32("", 0, 0xFFFFFFFFu, true), 0u);
    const unsigned char one = 1;
    EXPECT_EQ(CRC32(&one, 1, 0, false), 0x04C11DB7u);
}

TEST(VyStdCCRC32, MatchesBoostCrcAndContinuesAcrossChunks)
{
    std::mt19937 rng(32);
    for (int round = 0; round < 500; ++round) {
        std::vector<unsigned char> data(rng() % 3000);
        for (auto& b : data)
            b = static_cast<unsigned char>(rng());
        boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0xFFFFFFFF, false, false> reference;
        reference.process_bytes(data.data(), data.size());
        ASSERT_EQ(CRC32(data.data(), data.size(), 0xFFFFFFFFu, true), reference.checksum());

        const std::size_t split = data.empty() ? 0 : rng() % data.size();
        const std::uint32_t first = CRC32(data.data(), split, 0xFFFFFFFFu, false);
        ASSERT_EQ(CRC32(data.data() + split, data.size() - split, first, true), reference.checksum());
    }
}

} // namespace
