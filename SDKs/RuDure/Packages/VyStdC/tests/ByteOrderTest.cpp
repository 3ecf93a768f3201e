/*
 * Checks the 16-bit and 32-bit readers of both byte orders against fixed byte patterns, at the
 * start of an array and at an odd offset inside one.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "VyStdC/ByteOrder.h"

namespace {

using namespace Vy::StdC;

TEST(ByteOrder, ReadsEachOrderWhateverTheTopBits)
{
    // The 16-bit readers take only the first two bytes, hence their zeros in the third row. In the
    // second row, a byte widened as signed would turn 0xFE into 0xFFFFFFFE and overwrite its
    // neighbours.
    struct Case {
        std::uint8_t bytes[4];
        std::uint16_t little16;
        std::uint16_t big16;
        std::uint32_t little32;
        std::uint32_t big32;
        const char* why;
    } const cases[] = {
        {{0x01, 0x02, 0x03, 0x04}, 0x0201, 0x0102, 0x04030201u, 0x01020304u, "each byte in its place"},
        {{0xFF, 0xFE, 0xFD, 0xFC}, 0xFEFF, 0xFFFE, 0xFCFDFEFFu, 0xFFFEFDFCu, "top bits set: no sign spread"},
        {{0x00, 0x00, 0x00, 0x80}, 0x0000, 0x0000, 0x80000000u, 0x00000080u, "the top bit of 32"},
        {{0x00, 0x00, 0x00, 0x00}, 0, 0, 0, 0, "zero"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadLittleEndian16(c.bytes), c.little16) << c.why;
        EXPECT_EQ(ReadBigEndian16(c.bytes), c.big16) << c.why;
        EXPECT_EQ(ReadLittleEndian32(c.bytes), c.little32) << c.why;
        EXPECT_EQ(ReadBigEndian32(c.bytes), c.big32) << c.why;
    }
}

TEST(ByteOrder, ReadsAtAnyAlignment)
{
    // 0xAA and 0xBB fence the four bytes, so a read shifted by one shows up in the result.
    static constexpr std::uint8_t bytes[] = {0xAA, 0x78, 0x56, 0x34, 0x12, 0xBB};
    EXPECT_EQ(ReadLittleEndian32(bytes + 1), 0x12345678u);
    EXPECT_EQ(ReadBigEndian32(bytes + 1), 0x78563412u);
    static_assert(ReadBigEndian16(bytes + 1) == 0x7856, "usable in constant expressions");
}

} // namespace
