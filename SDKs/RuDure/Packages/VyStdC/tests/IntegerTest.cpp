/*
 * Checks the conversions between integers and text in both directions: I32toa and I64toa writing
 * UTF-16, StrtoI64 reading narrow and wide text, and StrtoI32 reading wide text. Tables fix the
 * edge cases, then the reader is compared with strtoll and the decimal writer with std::to_chars.
 * A final round trip feeds the writer's output to the reader. The random generators have fixed
 * seeds.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "VyStdC/Integer.h"

using namespace Vy::StdC;

namespace {

// Going through unsigned char turns the byte 0xA0 into U+00A0; a signed char would give 0xFFA0
// instead.
std::u16string Widen(const std::string& text)
{
    std::u16string out;
    for (unsigned char c : text)
        out.push_back(c);
    return out;
}

// One value serves both widths; text32 is what its low 32 bits give. For -5 in base 8 that is 2^32
// - 5, or 37777777773.
struct ToTextCase {
    std::int64_t value;
    int base;
    const char* text32;
    const char* text64;
};

// Only base 10 writes a minus sign; in other bases a negative number appears as its unsigned bit
// pattern. A rejected base still leaves an empty, terminated string and returns the buffer.
TEST(VyStdCIntegerToText, WritesSignedDecimalAndUnsignedOtherBases)
{
    const ToTextCase cases[] = {
        {0, 10, "0", "0"},
        {-2147483648LL, 10, "-2147483648", "-2147483648"},
        {2147483647, 10, "2147483647", "2147483647"},
        {-1, 16, "ffffffff", "ffffffffffffffff"},
        {-1, 10, "-1", "-1"},
        {255, 2, "11111111", "11111111"},
        {1295, 36, "zz", "zz"},
        {-5, 8, "37777777773", "1777777777777777777773"},
        {12, 1, "", ""}, // bases outside 2..36 write nothing
        {12, 37, "", ""},
        {12, 0, "", ""},
    };
    for (const auto& c : cases) {
        // The longest text is 64 binary digits and a terminator.
        char16_t buffer[70];
        EXPECT_EQ(I32toa(static_cast<std::int32_t>(c.value), buffer, c.base), buffer);
        EXPECT_EQ(std::u16string(buffer), Widen(c.text32)) << c.value << " base " << c.base;
        EXPECT_EQ(I64toa(c.value, buffer, c.base), buffer);
        EXPECT_EQ(std::u16string(buffer), Widen(c.text64)) << c.value << " base " << c.base;
    }
    char16_t buffer[70];
    // The magnitude of the minimum does not fit in a signed 64-bit integer, so a writer that
    // simply negates the value would fail here.
    EXPECT_EQ(std::u16string(I64toa(std::numeric_limits<std::int64_t>::min(), buffer, 10)),
              u"-9223372036854775808");
}

// The end field is the number of characters consumed, counting leading space, sign and prefix; 0
// means that no number was found.
struct FromTextCase {
    const char* text;
    int base;
    std::int64_t value;
    std::size_t end;
};

// Base 0 takes the base from the prefix. " -0x1A" passes a space and a sign, reads 0x as base 16
// and gives -26 after 6 characters; "019" is octal, so it stops at the 9 with value 1.
TEST(VyStdCTextToInteger, EdgeCases)
{
    const FromTextCase cases[] = {
        {" -0x1A", 0, -26, 6},
        {"zz", 36, 1295, 2},
        {"ZZ", 36, 1295, 2},
        {"12", 1, 0, 0}, // invalid base: end at the start
        {"12", -1, 0, 0},
        {"12", 37, 0, 0},
        {"\xA0\t42", 10, 42, 4}, // 0xA0 is in the space class
        {"   ", 10, 0, 0}, // no digit: end at the start
        {"-", 10, 0, 0},
        {"0x", 16, 0, 1}, // "0" read, the "x" not taken
        {"0xg", 0, 0, 1},
        {"0X1f", 16, 31, 4},
        {"017", 0, 15, 3},
        {"019", 0, 1, 2},
        {"+9", 10, 9, 2},
        {"9223372036854775807", 10, std::numeric_limits<std::int64_t>::max(), 19},
        {"-9223372036854775808", 10, std::numeric_limits<std::int64_t>::min(), 20},
    };
    for (const auto& c : cases) {
        char* end8 = nullptr;
        // Cleared first because the check below expects errno to stay untouched, even for a
        // rejected base.
        errno = 0;
        EXPECT_EQ(StrtoI64(c.text, &end8, c.base), c.value) << c.text;
        EXPECT_EQ(std::size_t(end8 - c.text), c.end) << c.text;
        EXPECT_EQ(errno, 0) << c.text;

        const std::u16string wide = Widen(c.text);
        char16_t* end16 = nullptr;
        EXPECT_EQ(StrtoI64(wide.c_str(), &end16, c.base), c.value) << c.text;
        // Widen maps one byte to one unit, so the same offset holds for both forms.
        EXPECT_EQ(std::size_t(end16 - wide.c_str()), c.end) << c.text;
    }
}

// An out-of-range number still consumes its remaining digits, so the end pointer lands on the "x"
// and not in the middle of the number.
TEST(VyStdCTextToInteger, OverflowClampsAndSetsRangeError)
{
    char* end = nullptr;
    errno = 0;
    EXPECT_EQ(StrtoI64("99999999999999999999999x", &end, 10), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(errno, ERANGE);
    EXPECT_EQ(*end, 'x') << "every digit is taken";
    errno = 0;
    // This is one below the minimum; the null end pointer must be accepted too.
    EXPECT_EQ(StrtoI64("-9223372036854775809", nullptr, 10), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(errno, ERANGE);
}

// The 32-bit form wraps where the 64-bit one clamps: 4294967297 is 2^32 + 1 and gives 1, and
// 2147483648 has only bit 31 set and gives the minimum.
TEST(VyStdCTextToInteger, Int32FormKeepsTheLow32Bits)
{
    EXPECT_EQ(StrtoI32(u"4294967297", nullptr, 10), 1);
    EXPECT_EQ(StrtoI32(u"2147483648", nullptr, 10), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(StrtoI32(u"-1", nullptr, 10), -1);
    char16_t* end = nullptr;
    const char16_t* text = u"  77 rest";
    EXPECT_EQ(StrtoI32(text, &end, 10), 77);
    EXPECT_EQ(end, text + 4);
}

TEST(VyStdCTextToInteger, WideCharactersAboveLatin1AreNotDigitsOrSpace)
{
    char16_t* end = nullptr;
    const char16_t* text = u"\u3000"
                           u"12"; // ideographic space: not in the class
    EXPECT_EQ(StrtoI64(text, &end, 10), 0);
    EXPECT_EQ(end, text);
    // Reading stops after the "1", leaving the end pointer on the fullwidth character.
    const char16_t* fullwidth = u"1\uFF12"; // a fullwidth digit ends the number
    EXPECT_EQ(StrtoI64(fullwidth, &end, 10), 1);
    EXPECT_EQ(end, fullwidth + 1);
}

// Text that exercises the reader: spaces, signs, prefixes, digits of every base, letters,
// long runs that overflow, junk.
std::string RandomNumberText(std::mt19937& rng)
{
    // The long decimals sit at the limits: 9223372036854775808 overflows by one on its own but is
    // exactly the minimum after a "-".
    static const char* const pieces[] = {" ",
                                         "\t",
                                         "\n",
                                         "-",
                                         "+",
                                         "0",
                                         "0x",
                                         "0X",
                                         "x",
                                         "7",
                                         "9",
                                         "1",
                                         "a",
                                         "F",
                                         "z",
                                         "Z",
                                         "g",
                                         "9223372036854775807",
                                         "9223372036854775808",
                                         "18446744073709551616",
                                         "ffff",
                                         "777777777777777777777",
                                         ".",
                                         "_"};
    std::string text;
    // A count of 0 yields the empty string, which the reader must handle as well.
    const int count = std::uniform_int_distribution<int>(0, 6)(rng);
    for (int i = 0; i < count; ++i)
        text += pieces[std::uniform_int_distribution<int>(0, std::size(pieces) - 1)(rng)];
    return text;
}

TEST(VyStdCTextToInteger, MatchesGlibcStrtoll)
{
    std::mt19937 rng(64);
    for (int round = 0; round < 200000; ++round) {
        const std::string text = RandomNumberText(rng);
        // glibc leaves the end unset for a bad base; those bases are covered above.
        const int base = std::uniform_int_distribution<int>(0, 37)(rng);
        if (base == 1 || base > 36)
            continue;

        errno = 0;
        char* glibcEnd = nullptr;
        const long long expected = std::strtoll(text.c_str(), &glibcEnd, base);
        // Saved right away, because errno is cleared again for the second reader.
        const int glibcErrno = errno;

        errno = 0;
        char* end = nullptr;
        ASSERT_EQ(StrtoI64(text.c_str(), &end, base), expected) << '"' << text << "\" base " << base;
        ASSERT_EQ(end, glibcEnd) << '"' << text << "\" base " << base;
        ASSERT_EQ(errno, glibcErrno) << '"' << text << "\" base " << base;

        const std::u16string wide = Widen(text);
        char16_t* wideEnd = nullptr;
        ASSERT_EQ(StrtoI64(wide.c_str(), &wideEnd, base), expected);
        // The two end pointers belong to different buffers, so their offsets are compared.
        ASSERT_EQ(wideEnd - wide.c_str(), glibcEnd - text.c_str());
    }
}

// Decimal text is written two digits at a time from a length worked out beforehand, and in 32-bit
// steps below 2^32: every digit count and the values on either side of each power of ten and of
// 2^32 read as the standard conversion writes them.
TEST(VyStdCIntegerToText, DecimalMatchesTheStandardConversionAtEveryLength)
{
    std::vector<std::int64_t> values = {0,
                                        std::numeric_limits<std::int64_t>::max(),
                                        std::numeric_limits<std::int64_t>::min(),
                                        4294967295LL,
                                        4294967296LL,
                                        99999999LL,
                                        100000000LL,
                                        100000001LL};
    std::int64_t power = 1;
    // Stops at 10^18, the largest power of ten that fits in 64 signed bits.
    for (int digits = 1; digits <= 18; ++digits) {
        power *= 10;
        for (std::int64_t v : {power - 1, power, power + 1})
            values.insert(values.end(), {v, -v});
    }
    // Bit 63 is left out because 2^63 is not representable in the signed type.
    for (int bit = 0; bit < 63; ++bit) {
        const std::int64_t v = std::int64_t(1) << bit;
        values.insert(values.end(), {v, v - 1, -v});
    }
    for (std::int64_t v : values) {
        char expected[24];
        // std::to_chars writes no terminator, so the expected text is built from the range up to
        // the returned pointer.
        const auto end = std::to_chars(expected, expected + sizeof expected, v).ptr;
        char16_t buffer[70];
        I64toa(v, buffer, 10);
        EXPECT_EQ(std::u16string(buffer), Widen(std::string(expected, end))) << v;
    }
}

TEST(VyStdCIntegerToText, RoundTripsThroughTheReader)
{
    std::mt19937_64 rng(10);
    for (int round = 0; round < 20000; ++round) {
        // The random shift spreads the values over different bit lengths, so short numbers occur
        // as well as long ones. The mask clears the sign bit, which keeps the negation below from
        // overflowing.
        const auto value = static_cast<std::int64_t>((rng() >> (rng() % 64)) & INT64_MAX);
        const std::int64_t signedValue = (round & 1) ? -value : value;
        char16_t buffer[70];
        I64toa(signedValue, buffer, 10);
        ASSERT_EQ(StrtoI64(buffer, nullptr, 10), signedValue);
        const int base = 2 + int(rng() % 35);
        // Uses the non-negative value: a negative one is written as its unsigned pattern in these
        // bases, such as sixteen f digits for -1 in base 16, and the reader would clamp that.
        I64toa(static_cast<std::int64_t>(value), buffer, base);
        ASSERT_EQ(StrtoI64(buffer, nullptr, base), value) << "base " << base;
    }
}

} // namespace
