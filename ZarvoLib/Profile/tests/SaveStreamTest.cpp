// The save stream's primitives: the bytes the writer makes and how the reader takes them,
// fails, and says why.

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "SaveStreamTestSupport.h"
#include "DeserialisationHelper.h"
#include "SerialisationHelper.h"

namespace {

using SaveTest::AppendInt32;
using SaveTest::Bytes;
using SaveTest::Encoded;
using SaveTest::Joined;
using SaveTest::Written;
using ZarvoLib::DeserialisationHelper;
using ZarvoLib::SerialisationHelper;

// The callers hold the bytes in a named vector that outlives the reader, since the reader is built
// from a bare pointer and a size.
DeserialisationHelper Reader(const Bytes& bytes)
{
    return DeserialisationHelper(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

// The key is a string: its byte count 14 (0x0E, seven units of two bytes), then the units. The
// value 25 (0x19) follows with no type mark or padding, so the field takes 4 + 14 + 4 = 22 bytes.
TEST(SaveStream, AnInt32FieldIsItsKeyThenFourBytes)
{
    SerialisationHelper out;
    out.AddInt32(u"Version", 25);
    const Bytes expected = {0x0E, 0x00, 0x00, 0x00, 0x56, 0x00, 0x65, 0x00, 0x72, 0x00, 0x73,
                            0x00, 0x69, 0x00, 0x6F, 0x00, 0x6E, 0x00, 0x19, 0x00, 0x00, 0x00};
    EXPECT_EQ(Written(out), expected);
    EXPECT_EQ(out.GetSize(), 22);
}

TEST(SaveStream, ValuesAreLittleEndianAfterTheirKeys)
{
    struct Case {
        const char* what;
        void (*write)(SerialisationHelper&);
        Bytes value;
    };
    // The string case ends in a lone high surrogate. Its three units must come out unchanged as 6
    // bytes, with no conversion or repair. The -0 case differs from plain zero only in its top
    // bit.
    const Case cases[] = {
        {"int64 1, low half first",
         [](SerialisationHelper& o) { o.AddInt64(u"k", 1); },
         {1, 0, 0, 0, 0, 0, 0, 0}},
        {"int32 -2", [](SerialisationHelper& o) { o.AddInt32(u"k", -2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"float 1.0", [](SerialisationHelper& o) { o.AddFloat(u"k", 1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"float -0", [](SerialisationHelper& o) { o.AddFloat(u"k", -0.0f); }, {0x00, 0x00, 0x00, 0x80}},
        {"bool true", [](SerialisationHelper& o) { o.AddBool(u"k", true); }, {0x01}},
        {"bool false", [](SerialisationHelper& o) { o.AddBool(u"k", false); }, {0x00}},
        {"string: byte count, then units",
         [](SerialisationHelper& o) { o.AddString(u"k", u"A\u00E9\xD83D"); },
         {6, 0, 0, 0, 0x41, 0x00, 0xE9, 0x00, 0x3D, 0xD8}},
        {"empty string", [](SerialisationHelper& o) { o.AddString(u"k", u""); }, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SerialisationHelper out;
        c.write(out);
        EXPECT_EQ(Written(out), Joined({Encoded(u"k"), c.value})) << c.what;
    }
}

// The block has no key in front. The inner field is a key of 4 + 2 bytes and one bool byte, which
// gives the count of 7.
TEST(SaveStream, AnEmbeddedBlockIsItsByteCountThenTheBytes)
{
    SerialisationHelper inner;
    inner.AddBool(u"b", true);
    const Bytes innerBytes = Written(inner);
    SerialisationHelper out;
    out.AddBlock(innerBytes.data(), static_cast<std::int32_t>(innerBytes.size()));
    Bytes expected;
    AppendInt32(expected, 7);
    EXPECT_EQ(Written(out), Joined({expected, innerBytes}));
}

TEST(SaveStream, EveryValueReadsBackWithItsBits)
{
    // A NaN carrying extra bits. It never compares equal to itself, so the check further down
    // compares bit patterns and not floats.
    const float nan = std::bit_cast<float>(0x7FC01234u);
    SerialisationHelper out;
    out.AddInt32(u"i", INT32_MIN);
    // The two halves of this number differ (0x80000000 and 5), so a reader that swapped them would
    // be caught.
    out.AddInt64(u"l", INT64_MIN + 5);
    out.AddFloat(u"z", -0.0f);
    out.AddFloat(u"n", nan);
    out.AddBool(u"b", true);
    out.AddString(u"s", u"ab\xDBFF");
    const Bytes bytes = Written(out);
    DeserialisationHelper in = Reader(bytes);
    std::int32_t i = 0;
    std::int64_t l = 0;
    float z = 1.0f;
    float n = 0.0f;
    bool b = false;
    vystl::wstring s;
    // && runs the reads from left to right and stops at the first failure. The order matters
    // because the reader takes fields in the order in which they were written.
    ASSERT_TRUE(in.TryReadInt32(u"i", i) && in.TryReadInt64(u"l", l) && in.TryReadFloat(u"z", z) &&
                in.TryReadFloat(u"n", n) && in.TryReadBool(u"b", b) && in.TryReadString(u"s", s));
    EXPECT_EQ(i, INT32_MIN);
    EXPECT_EQ(l, INT64_MIN + 5);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(z), 0x80000000u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(n), 0x7FC01234u);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, u"ab\xDBFF");
    // The end check passes only if the six reads together took exactly the bytes written.
    EXPECT_TRUE(in.TryReadEnd());
    EXPECT_EQ(in.GetReason(), "");
}

TEST(SaveStream, AnyNonZeroBoolByteIsTrue)
{
    for (const std::uint8_t value : {0x01, 0x02, 0x80, 0xFF}) {
        const Bytes bytes = Joined({Encoded(u"b"), {value}});
        DeserialisationHelper in = Reader(bytes);
        bool read = false;
        EXPECT_TRUE(in.TryReadBool(u"b", read) && read) << int(value);
    }
}

// The view is given its length of 5, as otherwise it would end at the zero unit and "cd" would not
// be in the stream.
TEST(SaveStream, AStringEndsAtItsFirstZeroUnitAndTheNextFieldIsStillInPlace)
{
    // "ab", a 0 unit, "cd" (10 bytes), then the next field.
    const Bytes bytes =
        Joined({Encoded(u"s"), Encoded(std::u16string_view(u"ab\0cd", 5)), Encoded(u"n"), {7, 0, 0, 0}});
    DeserialisationHelper in = Reader(bytes);
    vystl::wstring text;
    std::int32_t next = 0;
    EXPECT_TRUE(in.TryReadString(u"s", text));
    EXPECT_EQ(text, u"ab");
    // The string read moved the position by the full count, from 6 over the 4 count bytes and 10
    // text bytes to 20, though it kept two units. Had it stopped at the zero unit, the key "n"
    // would be looked for in the middle of the text.
    EXPECT_TRUE(in.TryReadInt32(u"n", next));
    EXPECT_EQ(next, 7);
}

// Three bytes hold one whole unit, "A", and half of another. The half is dropped from the text but
// still passed over, so the position ends at 4 + 3 = 7 and a following field would be found.
TEST(SaveStream, AnOddByteCountDropsItsLastByte)
{
    const Bytes bytes = {3, 0, 0, 0, 0x41, 0x00, 0x42};
    DeserialisationHelper in = Reader(bytes);
    vystl::wstring text;
    EXPECT_TRUE(in.TryReadString(text));
    EXPECT_EQ(text, u"A");
    EXPECT_EQ(in.GetPosition(), 7);
}

// The read succeeds and replaces the old text; an empty string is a value, not a missing one.
TEST(SaveStream, TheEmptyStringIsFourZeroBytes)
{
    const Bytes bytes = {0, 0, 0, 0};
    DeserialisationHelper in = Reader(bytes);
    vystl::wstring text = u"old";
    EXPECT_TRUE(in.TryReadString(text));
    EXPECT_EQ(text, u"");
    EXPECT_EQ(in.GetPosition(), 4);
}

// The three streams differ from the key in case, in position (the right key stands second, at byte
// 10) and in length (16 bytes against 14). A reader that skipped ahead or compared only a prefix
// would accept one of them.
TEST(SaveStream, KeysMatchExactlyAndNothingIsSearched)
{
    const Bytes version = Joined({Encoded(u"version"), {25, 0, 0, 0}});
    const Bytes twoFields = Joined({Encoded(u"a"), {1, 0, 0, 0}, Encoded(u"Version"), {25, 0, 0, 0}});
    const Bytes longer = Joined({Encoded(u"Version2"), {25, 0, 0, 0}});
    for (const Bytes* bytes : {&version, &twoFields, &longer}) {
        DeserialisationHelper in = Reader(*bytes);
        std::int32_t value = 99;
        EXPECT_FALSE(in.TryReadInt32(u"Version", value));
        EXPECT_EQ(value, 0) << "a failed read leaves its output cleared";
        EXPECT_EQ(in.GetReason(), "at byte 0: key \"Version\" expected, another found");
    }
}

// Six bytes follow the count, so 7 is the first count too large. INT32_MAX guards the comparison
// itself: adding it to the position 4 would overflow an int32.
TEST(SaveStream, ByteCountsThatAreNegativeOrBeyondTheEndFail)
{
    struct Case {
        std::int32_t count;
        const char* reason;
    };
    const Case cases[] = {
        {-1, "at byte 0: string byte count -1 is negative"},
        {INT32_MIN, "at byte 0: string byte count -2147483648 is negative"},
        {7, "at byte 0: string of 7 bytes, only 6 left"},
        {INT32_MAX, "at byte 0: string of 2147483647 bytes, only 6 left"},
    };
    for (const Case& c : cases) {
        Bytes bytes;
        AppendInt32(bytes, c.count);
        bytes.insert(bytes.end(), {0x41, 0, 0x42, 0, 0x43, 0});
        DeserialisationHelper in = Reader(bytes);
        vystl::wstring text = u"old";
        EXPECT_FALSE(in.TryReadString(text)) << c.count;
        EXPECT_EQ(text, u"") << c.count;
        EXPECT_EQ(in.GetReason(), c.reason);
        // The reason names byte 0, where the count starts, while the position has already moved
        // over its four bytes.
        EXPECT_EQ(in.GetPosition(), 4) << "the position stays behind the count";
    }
}

// Four bytes follow the count, so 5 is one too many. The callback would return true if it were
// called, so a size let through would also show as a successful read.
TEST(SaveStream, BlockSizesThatAreNegativeOrBeyondTheEndFailWithoutCallingTheInnerReader)
{
    for (const std::int32_t size : {-4, 5, INT32_MAX}) {
        Bytes bytes;
        AppendInt32(bytes, size);
        bytes.insert(bytes.end(), {1, 2, 3, 4});
        DeserialisationHelper in = Reader(bytes);
        int calls = 0;
        EXPECT_FALSE(in.TryReadBlock([&](const std::uint8_t*, int, std::string*) { return ++calls > 0; }));
        EXPECT_EQ(calls, 0) << size;
        EXPECT_NE(in.GetReason().find("block"), std::string::npos) << in.GetReason();
    }
}

TEST(SaveStream, ABlockIsReadFromACopyOfItsOwnBytesAndItsFailureIsNamed)
{
    const Bytes bytes = {3, 0, 0, 0, 0xA, 0xB, 0xC, 0xD};
    DeserialisationHelper in = Reader(bytes);
    Bytes seen;
    EXPECT_TRUE(in.TryReadBlock([&](const std::uint8_t* block, int size, std::string*) {
        // The callback gets a buffer of its own and not a pointer into the stream at byte 4, so a
        // read past the block's end cannot quietly pick up the byte 0xD that follows it.
        EXPECT_NE(block, bytes.data() + 4);
        seen.assign(block, block + size);
        return true;
    }));
    EXPECT_EQ(seen, (Bytes{0xA, 0xB, 0xC}));
    EXPECT_EQ(in.GetPosition(), 7);
    // One byte is left after the block, too few for the next count. The read fails before the
    // callback runs, which is why "inner trouble" is missing from the reason.
    EXPECT_FALSE(in.TryReadBlock([](const std::uint8_t*, int, std::string* reason) {
        *reason = "inner trouble";
        return false;
    }));
    EXPECT_EQ(in.GetReason(), "at byte 7: block byte count cut short");

    DeserialisationHelper again = Reader(bytes);
    EXPECT_FALSE(again.TryReadBlock([](const std::uint8_t*, int, std::string* reason) {
        *reason = "at byte 1: inner trouble";
        return false;
    }));
    // The outer reason gives the place of the block's count in the stream; the inner one counts
    // from the start of the block.
    EXPECT_EQ(again.GetReason(), "at byte 0: in the block of 3 bytes, at byte 1: inner trouble");
}

// The key takes 4 + 6 = 10 bytes, so the value starts at byte 10, with 7 of its 8 bytes there. The
// output goes from 9 to 0 and is not filled with the part that was read.
TEST(SaveStream, AValueCutShortFailsAndSaysWhich)
{
    const Bytes bytes = Joined({Encoded(u"big"), {1, 2, 3, 4, 5, 6, 7}});
    DeserialisationHelper in = Reader(bytes);
    std::int64_t value = 9;
    EXPECT_FALSE(in.TryReadInt64(u"big", value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(in.GetReason(), "at byte 10: value of \"big\" cut short (8 bytes needed, 7 left)");
}

// The count says how many bytes the stream holds, the last argument how many the array can take.
// With 5, three flags are stored and two bytes skipped, so the position is 5. With 2, the third
// flag keeps its false. A negative count reads nothing and succeeds.
TEST(SaveStream, FlagBytesBeyondTheRecordsRoomArePassedOver)
{
    struct Case {
        std::int32_t count;
        std::int32_t position;
        std::array<bool, 3> flags;
    };
    // Six bytes 1, 0, 1, 1, 1, 1; room for three flags.
    const Case cases[] = {
        {2, 2, {true, false, false}},  {3, 3, {true, false, true}},    {5, 5, {true, false, true}},
        {0, 0, {false, false, false}}, {-7, 0, {false, false, false}},
    };
    const Bytes bytes = {1, 0, 1, 1, 1, 1};
    for (const Case& c : cases) {
        DeserialisationHelper in = Reader(bytes);
        bool flags[3] = {};
        EXPECT_TRUE(in.TryReadRawBools(c.count, flags, 3)) << c.count;
        EXPECT_EQ(in.GetPosition(), c.position) << c.count;
        EXPECT_EQ((std::array<bool, 3>{flags[0], flags[1], flags[2]}), c.flags) << c.count;
    }
    // Seven flags are counted and six bytes exist. The read fails even though the array needs only
    // the first three.
    DeserialisationHelper in = Reader(bytes);
    bool flags[3] = {};
    EXPECT_FALSE(in.TryReadRawBools(7, flags, 3));
}

// A null pointer is accepted when the size is zero or negative, and a negative size counts as no
// bytes. The failed read does not upset the end check, since nothing is left to read.
TEST(SaveStream, NoBytesReadAsAnEmptyStream)
{
    for (const std::int32_t size : {0, -5}) {
        DeserialisationHelper in(nullptr, size);
        std::int32_t value = 1;
        EXPECT_FALSE(in.TryReadInt32(u"Version", value));
        EXPECT_EQ(in.GetReason(), "at byte 0: key \"Version\" expected: string byte count cut short");
        EXPECT_TRUE(in.TryReadEnd());
    }
}

} // namespace
