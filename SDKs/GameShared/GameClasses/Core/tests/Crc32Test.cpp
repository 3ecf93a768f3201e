/*
 * Compares the checksum with a known check value, with Boost's implementation on random data, and
 * with a byte-by-byte expansion of wide strings.
 */
#include <gtest/gtest.h>

#include <boost/crc.hpp>

#include <random>
#include <vector>

#include "HgxCore/Crc32.h"
#include "HgxCore/WideStringBase.h"

namespace {

TEST(HgxCoreCrc32, CheckValue)
{
    EXPECT_EQ(HgxCore::CalculateCrc32("123456789", 9), 0xFC891918u);
    EXPECT_EQ(HgxCore::CalculateCrc32("", 0), 0u);
}

TEST(HgxCoreCrc32, MatchesBoostCrcOnRandomBuffers)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(0xB21B2);
    for (int round = 0; round < 300; ++round) {
        std::vector<unsigned char> data(rng() % 5000);
        for (auto& b : data)
            b = static_cast<unsigned char>(rng());
        // The two false arguments turn off bit reflection of input and result, which matches most
        // significant bit first.
        boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0xFFFFFFFF, false, false> reference;
        reference.process_bytes(data.data(), data.size());
        ASSERT_EQ(HgxCore::CalculateCrc32(data.data(), data.size()), reference.checksum());
    }
}

TEST(HgxCoreCrc32, WideStringIsItsUnitsLowByteFirst)
{
    HgxCore::FixedWideString<8> ab;
    ab << u"AB";
    const unsigned char bytes[] = {0x41, 0x00, 0x42, 0x00};
    EXPECT_EQ(HgxCore::CalculateCrc32(ab), HgxCore::CalculateCrc32(bytes, sizeof bytes));

    HgxCore::FixedWideString<4> empty;
    EXPECT_EQ(HgxCore::CalculateCrc32(empty), 0u);

    // Longer than the chunk the checksum works in, with units above 0xFF.
    std::mt19937 rng(7);
    // Room for 699 units and the terminator. They make 1398 bytes, which is five full chunks of
    // 256 and a last one of 118, so the running value is carried across chunks.
    HgxCore::FixedWideString<700> text;
    std::vector<unsigned char> expected;
    for (int i = 0; i < 699; ++i) {
        // Gives 1 to 0xFFFE; a zero unit would end the text early and break the match with the
        // expected bytes.
        const char16_t unit = static_cast<char16_t>(1 + rng() % 0xFFFE);
        text << unit;
        expected.push_back(static_cast<unsigned char>(unit & 0xFF));
        expected.push_back(static_cast<unsigned char>(unit >> 8));
    }
    EXPECT_EQ(HgxCore::CalculateCrc32(text), HgxCore::CalculateCrc32(expected.data(), expected.size()));
}

} // namespace
