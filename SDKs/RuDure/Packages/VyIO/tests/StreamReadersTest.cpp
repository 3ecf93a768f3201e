/*
 * Checks the helpers that read lines and fixed-width integers from a stream. Each test packs its
 * input bytes into one MemoryStream and reads them in sequence, so every call starts where the
 * previous one stopped and the order of calls matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "VyIO/EndianRead.h"
#include "VyIO/MemoryStream.h"
#include "VyIO/ReadLine.h"

using namespace Vy::IO;

namespace {

// The stream copies the bytes, so it stays valid after the temporary string passed by the tests is
// gone.
MemoryStream MakeStream(const std::string& bytes)
{
    return MemoryStream(const_cast<char*>(bytes.data()), size_type(bytes.size()), false);
}

} // namespace

TEST(ReadLine, CarriageReturnLineFeedIsOneLineEnd)
{
    MemoryStream stream = MakeStream("ab\r\nc");
    char line[16];
    EXPECT_EQ(ReadLine(&stream, line, sizeof line), 2u);
    EXPECT_STREQ(line, "ab");
    EXPECT_EQ(ReadLine(&stream, line, sizeof line), 1u);
    EXPECT_STREQ(line, "c");
    // The end of the stream has its own value, because 0 already means an empty line.
    EXPECT_EQ(ReadLine(&stream, line, sizeof line), K_SIZE_TYPE_DONE);
}

TEST(ReadLine, LoneCarriageReturnGivesTheNextByteBack)
{
    // After '\r' the reader has to look at the next byte for a '\n'. Here it finds 'b', which must
    // reappear as the start of the next line. The final "last" counts as a line without a line
    // end.
    MemoryStream stream = MakeStream("a\rb\n\nlast");
    char line[16];
    EXPECT_EQ(ReadLine(&stream, line, sizeof line), 1u);
    EXPECT_STREQ(line, "a");
    EXPECT_EQ(ReadLine(&stream, line, sizeof line), 1u);
    EXPECT_STREQ(line, "b");
    EXPECT_EQ(ReadLine(&stream, line, sizeof line), 0u); // an empty line is not the end
    EXPECT_EQ(ReadLine(&stream, line, sizeof line), 4u);
    EXPECT_EQ(ReadLine(&stream, line, sizeof line), K_SIZE_TYPE_DONE);
}

TEST(ReadLine, LongLinesAreCutButMeasuredInFull)
{
    MemoryStream stream = MakeStream("abcdefgh\nz");
    // Sentinels around the buffer catch a write past its end.
    char guarded[6] = {'#', 0, 0, 0, 0, '#'};
    // Four bytes hold three characters and the terminator, yet the result is the full length of 8.
    // The rest of the line is consumed too, so the next call starts at 'z', position 8 + 1 = 9.
    EXPECT_EQ(ReadLine(&stream, guarded + 1, 4), 8u);
    EXPECT_STREQ(guarded + 1, "abc");
    EXPECT_EQ(guarded[0], '#');
    EXPECT_EQ(guarded[5], '#');

    // Measuring leaves the position where it was.
    EXPECT_EQ(ReadLine(&stream, nullptr, 0), 1u);
    EXPECT_EQ(stream.GetPosition(), 9);
    char line[4];
    EXPECT_EQ(ReadLine(&stream, line, sizeof line), 1u);
    EXPECT_STREQ(line, "z");
}

TEST(EndianRead, ReadsEitherOrderAndFailsShort)
{
    // The explicit length of 19 keeps the zero bytes, at which a plain literal would end. The
    // reads below use 2 + 2 + 2 + 4 + 4 + 4 = 18 of them and leave one.
    MemoryStream stream = MakeStream(
        std::string("\x12\x34\x12\x34\xff\xfe\x01\x02\x03\x04\x01\x02\x03\x04\x00\x01\x00\x02\x09", 19));
    uint16_t u16 = 0;
    int16_t i16 = 0;
    uint32_t u32 = 0;
    ASSERT_TRUE(ReadUint16(&stream, u16, E_ENDIAN_BIG));
    EXPECT_EQ(u16, 0x1234);
    ASSERT_TRUE(ReadUint16(&stream, u16, E_ENDIAN_LITTLE));
    EXPECT_EQ(u16, 0x3412);
    ASSERT_TRUE(ReadInt16(&stream, i16, E_ENDIAN_BIG));
    // The bytes FF FE give 0xFFFE, which is -2 as a signed 16-bit value.
    EXPECT_EQ(i16, -2);
    ASSERT_TRUE(ReadUint32(&stream, u32, E_ENDIAN_BIG));
    EXPECT_EQ(u32, 0x01020304u);
    ASSERT_TRUE(ReadUint32(&stream, u32, E_ENDIAN_LITTLE));
    EXPECT_EQ(u32, 0x04030201u);
    uint16_t values[2];
    // The count is in values, not bytes: two values take four bytes.
    ASSERT_TRUE(ReadUint16(&stream, values, 2, E_ENDIAN_BIG));
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 2);
    EXPECT_FALSE(ReadUint16(&stream, u16, E_ENDIAN_BIG)); // one byte left
}
