/*
 * Checks that the fixed-capacity wide and 8-bit strings stop one unit short of their capacity and
 * end in a terminator. The capacity tests run an operation on a buffer with sentinel units at its
 * end, then compare text and sentinels, so an overrun of a single unit fails. Others cover copying
 * a string object and converting wide text to 8-bit text.
 */
#include <gtest/gtest.h>

#include <string>

#include "HgxCore/StringBase.h"
#include "HgxCore/WideStringBase.h"

using HgxCore::FixedString;
using HgxCore::FixedWideString;
using HgxCore::WideStringBase;

namespace {

// Neither zero nor a unit that the tests write, so a stray terminator shows as well as a stray
// character.
const char16_t kSentinel = 0xBEEF;

// A wide string over a caller buffer with sentinel units after its capacity.
struct GuardedWide {
    static constexpr int kCapacity = 6;
    char16_t buffer[kCapacity + 2];
    WideStringBase text;
    // The comma expression sets both sentinels and then yields buffer, so they stand before the
    // text's constructor runs and would show a write of its own past the capacity.
    GuardedWide() : text((buffer[kCapacity] = buffer[kCapacity + 1] = kSentinel, buffer), kCapacity) { }
    bool SentinelsIntact() const
    {
        return buffer[kCapacity] == kSentinel && buffer[kCapacity + 1] == kSentinel;
    }
};

TEST(HgxCoreWideString, AppendsStopAtCapacityMinusOne)
{
    GuardedWide w;
    EXPECT_EQ(w.text.getLength(), 0);
    w.text << u"abc" << "de";
    EXPECT_EQ(std::u16string(w.text.getBuffer()), u"abcde");
    w.text << u'f';
    EXPECT_EQ(std::u16string(w.text.getBuffer()), u"abcde") << "a full text is left as it was";
    w.text << u"gh" << "ij";
    EXPECT_EQ(w.text.getLength(), 5);
    EXPECT_TRUE(w.SentinelsIntact());

    GuardedWide v;
    v.text.Append("x\xE9", HgxCore::WideStringFormatOptions());
    EXPECT_EQ(v.text.getBuffer()[1], 0xE9) << "a byte becomes the unit of the same value";
    v.text.Append(u"1234567", HgxCore::WideStringFormatOptions());
    EXPECT_EQ(std::u16string(v.text.getBuffer()), u"x\u00e9"
                                                  u"123");
    EXPECT_TRUE(v.SentinelsIntact());
}

TEST(HgxCoreWideString, AppendsNeverWriteATerminatorPastTheCapacity)
{
    // A capacity of 0 leaves no room even for the terminator: nothing is written.
    char16_t none[2] = {kSentinel, kSentinel};
    WideStringBase empty(none, 0);
    empty << u"abc" << "abc" << u'x';
    EXPECT_EQ(none[0], kSentinel);
    EXPECT_EQ(empty.getLength(), 0);

    // A text that fills the whole capacity without a terminator (written through the buffer)
    // takes nothing.
    GuardedWide full;
    // Units 0 to 5 become a to f, which overwrites the terminator; the sentinels behind them are
    // not zero either, so a search for the end has to stop at the capacity.
    for (int i = 0; i < GuardedWide::kCapacity; ++i)
        full.buffer[i] = char16_t(u'a' + i);
    full.text << u"x" << "y" << u'z';
    EXPECT_TRUE(full.SentinelsIntact());
    EXPECT_EQ(full.buffer[GuardedWide::kCapacity - 1], u'f');
}

TEST(HgxCoreWideString, FixedStringsCopyTheirOwnText)
{
    FixedWideString<20> name;
    name << u"NOT_YET_SET";
    FixedWideString<20> copy = name;
    // If the copy still pointed into name's buffer, this append would show up in name.
    copy << u"!";
    EXPECT_EQ(std::u16string(name.getBuffer()), u"NOT_YET_SET");
    EXPECT_EQ(std::u16string(copy.getBuffer()), u"NOT_YET_SET!");
    EXPECT_NE(copy.getBuffer(), name.getBuffer());
}

// One CopyString call. The result length is the least of sourceLength, capacity - 1 and the
// source's own length: "hello" with capacity 4 and length 10 gives min(10, 3, 5) = 3 units, "hel".
struct CopyCase {
    const char16_t* source;
    int capacity;
    int sourceLength;
    const char16_t* expected;
};

TEST(HgxCoreWideString, CopyStringAndAsciiToWideString)
{
    const CopyCase cases[] = {
        {u"hello", 10, 3, u"hel"},
        {u"hello", 4, 10, u"hel"},
        {u"hi", 10, 10, u"hi"}, // stops at the source's terminator
        {u"hello", 1, 5, u""},
    };
    for (const auto& c : cases) {
        char16_t dest[12];
        std::fill(std::begin(dest), std::end(dest), kSentinel);
        char16_t* end = WideStringBase::CopyString(dest, c.capacity, c.source, c.sourceLength);
        EXPECT_EQ(std::u16string(dest), c.expected);
        EXPECT_EQ(end, dest + std::u16string(c.expected).size());
        EXPECT_EQ(dest[c.capacity], kSentinel);
    }
    char16_t dest[4] = {kSentinel, kSentinel, kSentinel, kSentinel};
    EXPECT_EQ(WideStringBase::CopyString(dest, 0, u"x", 1), dest);
    EXPECT_EQ(dest[0], kSentinel) << "capacity 0 writes nothing";

    char16_t wide[5];
    std::fill(std::begin(wide), std::end(wide), kSentinel);
    // Capacity 4 leaves three units, and 0xFF has to widen to 0x00FF, not to 0xFFFF as a
    // sign-extended char would.
    char16_t* end = WideStringBase::AsciiToWideString(wide, 4, "ab\xFFzz");
    EXPECT_EQ(std::u16string(wide), u"ab\u00ff");
    EXPECT_EQ(end, wide + 3);
    EXPECT_EQ(wide[4], kSentinel);
}

TEST(HgxCoreStringBase, ConvertsWideTextToAsciiWithQuestionMarks)
{
    FixedWideString<16> wide;
    // Both 0xE9, which would fit in a byte, and 0x20AC are expected to become one question mark
    // each.
    wide << u"caf\u00e9 \u20ac!";
    FixedString<32> ascii;
    ascii.ConvertWideStringToAscii(wide);
    EXPECT_STREQ(ascii.getBuffer(), "caf? ?!");

    FixedString<32> other;
    EXPECT_EQ(wide.ConvertToAscii(other), other.getBuffer());
    EXPECT_STREQ(other.getBuffer(), "caf? ?!");

    // A 300-unit source into a 256-byte string keeps 255 characters.
    FixedWideString<301> longText;
    // 300 units and a terminator fill the capacity of 301 exactly, so the cut to 255 comes from
    // the conversion alone.
    for (int i = 0; i < 300; ++i)
        longText << char16_t(u'a' + i % 26);
    FixedString<256> cut;
    cut.ConvertWideStringToAscii(longText);
    EXPECT_EQ(std::string(cut.getBuffer()).size(), 255u);
    EXPECT_EQ(cut.getCapacity(), 256);
}

TEST(HgxCoreStringBase, BufferLiesInsideTheObject)
{
    FixedString<32> s;
    const char* begin = reinterpret_cast<const char*>(&s);
    EXPECT_GE(s.getBuffer(), begin);
    EXPECT_LE(s.getBuffer() + 32, begin + sizeof s);
    EXPECT_STREQ(s.getBuffer(), "");

    FixedWideString<4> w;
    w << u"xyz";
    s.ConvertWideStringToAscii(w);
    FixedString<32> copy = s;
    EXPECT_STREQ(copy.getBuffer(), "xyz");
    EXPECT_NE(copy.getBuffer(), s.getBuffer());
}

} // namespace
