/*
 * Checks the archive layout by reading big-endian numbers at fixed offsets of a small two-entry
 * archive, then the empty archive and refused names. The expected offsets follow from the lengths
 * of the names and data, so changing an entry shifts the numbers after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataBuilder/BigFileWriter.h"

using DataBuilder::BigFileWriter;

namespace {

uint32_t U32BE(const std::vector<uint8_t>& bytes, size_t offset)
{
    return uint32_t(bytes[offset]) << 24 | uint32_t(bytes[offset + 1]) << 16 |
           uint32_t(bytes[offset + 2]) << 8 | uint32_t(bytes[offset + 3]);
}

} // namespace

TEST(BigFileWriter, LaysOutHeaderTableNamesThenData)
{
    BigFileWriter writer;
    std::string error;
    ASSERT_TRUE(writer.AddEntry("A.TXT", "hello", &error));
    ASSERT_TRUE(writer.AddEntry("DIR/B", std::vector<uint8_t>{1, 2, 3}, &error));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(writer.Build(&bytes, &error)) << error;

    // 12-byte header, two 12-byte entries, "A.TXT\0DIR/B\0" = 48 bytes of header block.
    EXPECT_EQ(writer.GetHeaderSize(), 48u);
    EXPECT_EQ(U32BE(bytes, 0), 48u);
    EXPECT_EQ(U32BE(bytes, 4), 12u);
    EXPECT_EQ(U32BE(bytes, 8), 2u);
    // Name offsets count from each entry record.
    EXPECT_EQ(U32BE(bytes, 12), 36u - 12u);
    EXPECT_EQ(U32BE(bytes, 16), 48u);
    EXPECT_EQ(U32BE(bytes, 20), 5u);
    // The second name starts after the six bytes of "A.TXT" and its zero, at 36 + 6 = 42; its
    // record is at 24.
    EXPECT_EQ(U32BE(bytes, 24), 42u - 24u);
    // Data is packed without padding: 48 + 5 = 53.
    EXPECT_EQ(U32BE(bytes, 28), 53u);
    EXPECT_EQ(U32BE(bytes, 32), 3u);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 48), std::string("A.TXT\0DIR/B\0", 12));
    EXPECT_EQ(std::string(bytes.begin() + 48, bytes.begin() + 53), "hello");
    EXPECT_EQ(bytes.size(), 56u);
}

TEST(BigFileWriter, EmptyArchiveAndBadNames)
{
    BigFileWriter writer;
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(writer.Build(&bytes, &error));
    // With no entries, the header block is the 12-byte header alone.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0, 12, 0, 0, 0, 12, 0, 0, 0, 0}));
    EXPECT_FALSE(writer.AddEntry("", "x", &error));
    EXPECT_FALSE(writer.AddEntry(std::string("A\0B", 3), "x", &error));
    EXPECT_FALSE(error.empty());
    // A refused name must leave no entry behind.
    EXPECT_EQ(writer.GetEntryCount(), 0u);
}
