/*
 * Checks that the byte writer puts out both byte orders and overwrites earlier values in place.
 */
#include <gtest/gtest.h>

#include "DataBuilder/ByteWriter.h"

TEST(ByteWriter, WritesExplicitByteOrders)
{
    DataBuilder::ByteWriter writer;
    writer.PutU32BE(0x01020304);
    writer.PutU32LE(0x01020304);
    // UTF-16 units go high byte first: U+20AC becomes 0x20, 0xAC.
    writer.PutUtf16BE(u"A\u20ac");
    writer.PutCString("x");
    const std::vector<uint8_t> expected = {1, 2, 3, 4, 4, 3, 2, 1, 0, 'A', 0x20, 0xAC, 'x', 0};
    EXPECT_EQ(writer.Bytes(), expected);
}

TEST(ByteWriter, PatchesValuesWrittenEarlier)
{
    DataBuilder::ByteWriter writer;
    writer.PutU32BE(0);
    writer.PutU32LE(0);
    writer.PatchU32BE(0, 0xAABBCCDD);
    // Patches address bytes, so the second value is at 4.
    writer.PatchU32LE(4, 0xAABBCCDD);
    const std::vector<uint8_t> expected = {0xAA, 0xBB, 0xCC, 0xDD, 0xDD, 0xCC, 0xBB, 0xAA};
    EXPECT_EQ(writer.Bytes(), expected);
}
