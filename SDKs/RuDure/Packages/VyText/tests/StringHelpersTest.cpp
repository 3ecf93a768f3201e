#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "VyText/StringHelpers.h"

using namespace Vy::Text;

namespace {

struct AtofCase {
    const char16_t* text;
    double value;
    size_t endOffset;
};

TEST(VyTextStrtod, ReadsTheDecimalForms)
{
    const AtofCase cases[] = {
        {u" -12.5e1", -125.0, 8},
        {u"1.", 1.0, 2}, // a point that no digit follows is taken
        {u"e5", 0.0, 0}, // no digits at all: 0, nothing taken
        {u".5", 0.5, 2},
        {u"+7", 7.0, 2},
        {u"-", 0.0, 1}, // the sign alone: end after it
        {u".", 0.0, 0},
        {u"12abc", 12.0, 2},
        {u"2E3", 2000.0, 3},
        {u"2e+2", 200.0, 4},
        {u"25e-1", 2.5, 5},
        {u"3e", 3.0, 2}, // an exponent mark without digits is taken and scales by 1
        {u"3e-", 3.0, 3},
        {u"\t\n\v\f\r 4", 4.0, 7},
        {u"0e999", 0.0, 5}, // zero stays zero under a huge exponent
        {u"1e999", HUGE_VAL, 5},
        {u"1e-999", 0.0, 6},
        {u"1e99999999999999", HUGE_VAL, 16},
        {u"\u00a05", 0.0, 0}, // U+00A0 is not white space
        {u"\uff15", 0.0, 0}, // a full-width digit is not a digit
    };
    for (const AtofCase& c : cases) {
        char16_t* end = nullptr;
        const double value = Strtod(c.text, &end);
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(static_cast<size_t>(end - c.text), c.endOffset);
        EXPECT_DOUBLE_EQ(Atof(c.text), c.value);
    }
}

TEST(VyTextStrtod, FractionDigitsAccumulateByScale)
{
    // Each fraction digit is added as digit x 0.1^k, so results may differ from correctly rounded
    // conversions in the last bit; they stay within a few units in the last place.
    EXPECT_NEAR(Atof(u"3.14159"), 3.14159, 1e-14);
    EXPECT_NEAR(Atof(u"-0.001"), -0.001, 1e-17);
}

TEST(VyTextStrtoU32, ReadsBasesSignsAndOverflow)
{
    struct Case {
        const char16_t* text;
        int base;
        uint32_t value;
        size_t endOffset;
    };
    const Case cases[] = {
        {u"4294967295", 10, 0xFFFFFFFFu, 10},
        {u"4294967296", 10, 0u, 10}, // the low 32 bits
        {u"-1", 10, 0xFFFFFFFFu, 2},
        {u"0x1F", 0, 31u, 4},
        {u"0X1f", 16, 31u, 4},
        {u"08", 0, 0u, 1}, // base 8: the '8' ends the number
        {u"  +12z", 10, 12u, 5},
        {u"zz", 36, 1295u, 2},
        {u"12", 1, 0u, 0},
        {u"12", 37, 0u, 0},
        {u"12", -1, 0u, 0},
        {u"x", 10, 0u, 0},
        {u"0x", 0, 0u, 0}, // "0x" without a hex digit: no number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        char16_t* end = nullptr;
        EXPECT_EQ(StrtoU32(c.text, &end, c.base), c.value);
        EXPECT_EQ(static_cast<size_t>(end - c.text), c.endOffset);
    }
    EXPECT_EQ(AtoU32(u"4294967296"), 0u);
}

TEST(VyTextStrtoU32, PastSixtyFourBitsGivesAllOnesAndRangeError)
{
    errno = 0;
    const char16_t* text = u"99999999999999999999999 rest";
    char16_t* end = nullptr;
    EXPECT_EQ(StrtoU32(text, &end, 10), 0xFFFFFFFFu);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_EQ(end - text, 23);
    // 2^64 - 1 still fits the accumulator and gives its low 32 bits.
    errno = 0;
    EXPECT_EQ(AtoU32(u"18446744073709551615"), 0xFFFFFFFFu);
    EXPECT_EQ(errno, 0);
}

TEST(VyTextAtoI32, ReadsLikeStrtolOnTheFirst31Units)
{
    struct Case {
        const char16_t* text;
        int32_t value;
    };
    const Case cases[] = {
        {u"42", 42},
        {u"  -17x", -17},
        {u"+5", 5},
        {u"", 0},
        {u"abc", 0},
        {u"2147483648", 2147483647},
        {u"-2147483649", -2147483647 - 1},
        {u"115", 115},
        // 31 units are read: the 32nd digit is not part of the number.
        {u"                             12345", 12},
        {u"\u0131", 1}, // narrowing keeps the low byte, 0x31
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(AtoI32(c.text), c.value);
    }
}

TEST(VyTextStrlcpy, NarrowingTruncatesAndNeverWritesPastCapacity)
{
    struct Case {
        const char16_t* src;
        size_t capacity;
        size_t srcLength;
        const char* written;
        size_t result;
    };
    const Case cases[] = {
        {u"hello", 0, kLengthUnknown, nullptr, 5}, // capacity 0: nothing written
        {u"hello", 1, kLengthUnknown, "", 5},
        {u"hello", 3, kLengthUnknown, "he", 5},
        {u"hello", 6, kLengthUnknown, "hello", 5},
        {u"hello", 16, 3, "hel", 3},
        {u"hi", 16, 10, "hi", 2}, // ends before the given length
        {u"\u00e9\u4e2d", 8, kLengthUnknown, "\xe9\x2d", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        char buffer[20];
        std::memset(buffer, 0x5A, sizeof(buffer));
        char* const dst = buffer + 2; // sentinels on both sides
        EXPECT_EQ(Strlcpy(dst, c.src, c.capacity, c.srcLength), c.result);
        if (c.written != nullptr) {
            EXPECT_STREQ(dst, c.written);
        }
        EXPECT_EQ(buffer[0], 0x5A);
        EXPECT_EQ(buffer[1], 0x5A);
        for (size_t i = c.capacity; i < 18; ++i) {
            EXPECT_EQ(dst[i], 0x5A) << "byte " << i << " past the capacity was written";
        }
    }
    EXPECT_EQ(Strlcpy(static_cast<char*>(nullptr), u"count me", 4), 8u);
}

TEST(VyTextStrlcpy, WideningZeroExtendsBytes)
{
    char16_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), char16_t(0x5A5A));
    EXPECT_EQ(Strlcpy(buffer,
                      "\xe9"
                      "abcdef",
                      4),
              7u);
    EXPECT_EQ(buffer[0], 0x00E9);
    EXPECT_EQ(std::u16string(buffer), u"\u00e9ab");
    EXPECT_EQ(buffer[4], 0x5A5A);
    EXPECT_EQ(Strlcpy(static_cast<char16_t*>(nullptr), "abc", 0), 3u);
}

TEST(VyTextStricmp, FoldsOnlyAsciiLetters)
{
    EXPECT_EQ(Stricmp("Font", "FONT"), 0);
    EXPECT_LT(Stricmp("a", "B"), 0);
    EXPECT_GT(Stricmp("b", "A"), 0);
    EXPECT_LT(Stricmp("ab", "abc"), 0);
    EXPECT_NE(Stricmp("\xc9", "\xe9"), 0); // Latin-1 letters are not folded
    EXPECT_EQ(Stricmp("\xe9", "a"), 0xE9 - 'a'); // bytes count as 0-255
    EXPECT_EQ(Stricmp("", ""), 0);
}

TEST(VyTextStristr, FindsTheFirstCaseInsensitiveMatch)
{
    const char16_t* text = u"Sprite FONT font";
    struct Case {
        const char16_t* pattern;
        long offset; // -1: no match
    };
    const Case cases[] = {
        {u"font", 7}, {u"FoNt", 7}, {u"", 0}, {u"sprite", 0}, {u"font!", -1}, {u"fonts", -1}, {u"t font", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        const char16_t* match = Stristr(text, c.pattern);
        if (c.offset < 0) {
            EXPECT_EQ(match, nullptr);
        } else {
            ASSERT_NE(match, nullptr);
            EXPECT_EQ(match - text, c.offset);
        }
    }
    EXPECT_EQ(Stristr(u"x\u00c9", u"\u00e9"), nullptr); // only A-Z fold
    EXPECT_EQ(Stristr(u"", u"a"), nullptr);
}

} // namespace
