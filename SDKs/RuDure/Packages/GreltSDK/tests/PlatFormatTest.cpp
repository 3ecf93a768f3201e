// The formatter's conversions, field layout and behaviour at the buffer's end, written into
// buffers with sentinel bytes behind them.
#include "GreltSDK/PlatStr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr char K_SENTINEL = 0x5A;

template <class... Args>
std::string Format(const char* format, Args... args)
{
    char buffer[160];
    std::memset(buffer, K_SENTINEL, sizeof(buffer));
    const int32_t length = gs_snzprintf(buffer, 128, format, args...);
    for (size_t i = 128; i < sizeof(buffer); ++i)
        EXPECT_EQ(buffer[i], K_SENTINEL) << "write past the buffer for " << format;
    EXPECT_EQ(length, static_cast<int32_t>(std::strlen(buffer))) << format;
    return buffer;
}

TEST(PlatFormat, IntegerFields)
{
    EXPECT_EQ(Format("%08x", 255), "000000ff");
    EXPECT_EQ(Format("%X", 0xBEEFu), "BEEF");
    EXPECT_EQ(Format("%-8d|", -42), "-42     |");
    EXPECT_EQ(Format("%+d", 5), "+5");
    EXPECT_EQ(Format("%+d", -5), "-5");
    EXPECT_EQ(Format("%05d", -42), "-0042");
    EXPECT_EQ(Format("%-05d", 42), "42000");
    EXPECT_EQ(Format("%5d", -42), "  -42");
    EXPECT_EQ(Format("%*d", 4, 7), "   7");
    EXPECT_EQ(Format("%o", 8u), "10");
    EXPECT_EQ(Format("%u", 4294967295u), "4294967295");
    EXPECT_EQ(Format("%d", static_cast<int32_t>(-2147483647 - 1)), "-2147483648");
    EXPECT_EQ(Format("%lld", static_cast<long long>(-1)), "-1");
    EXPECT_EQ(Format("%llx", 0x123456789ABCDEFull), "123456789abcdef");
    EXPECT_EQ(Format("%I64d", static_cast<long long>(-9223372036854775807ll - 1)), "-9223372036854775808");
    EXPECT_EQ(Format("%qu", 18446744073709551615ull), "18446744073709551615");
    // Narrow modifiers do not narrow.
    EXPECT_EQ(Format("%hd", 70000), "70000");
    EXPECT_EQ(Format("%hhd", 300), "300");
}

TEST(PlatFormat, TextPointerAddressAndCodeFields)
{
    EXPECT_EQ(Format("%s", "abc"), "abc");
    EXPECT_EQ(Format("%5s|%-5s|", "ab", "cd"), "   ab|cd   |");
    EXPECT_EQ(Format("%2s", "abcdef"), "abcdef"); // never truncated
    EXPECT_EQ(Format("%s", static_cast<const char*>(nullptr)), "(null)");
    EXPECT_EQ(Format("%p", reinterpret_cast<void*>(0x1234)), "$00001234");
    EXPECT_EQ(Format("%20p", reinterpret_cast<void*>(0x1234)), "$00001234");
    EXPECT_EQ(Format("%p", static_cast<void*>(nullptr)), "(null)");
    EXPECT_EQ(Format("%a", 0x7F000001u), "127.0.0.1");
    EXPECT_EQ(Format("%a", 0xC0A80001u), "192.168.0.1");
    EXPECT_EQ(Format("%C", 0x636F6E6Eu), "conn");
    EXPECT_EQ(Format("%C", 0x41004243u), "A*BC");
    EXPECT_EQ(Format("%c%c", 'x', 'y'), "xy");
    EXPECT_EQ(Format("[%c]", 0), "[]");
}

TEST(PlatFormat, PercentSignsUnknownConversionsAndCount)
{
    EXPECT_EQ(Format("50%%"), "50%");
    EXPECT_EQ(Format("50%"), "50");
    EXPECT_EQ(Format("a%yb%d", 3), "ab3"); // %y prints nothing and takes no argument
    int32_t count = -1;
    EXPECT_EQ(Format("abc%nd", &count), "abcd");
    EXPECT_EQ(count, 3);
}

TEST(PlatFormat, FixedPointDoubles)
{
    struct Case {
        const char* format;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"%.2f", 1.005, "1.00"}, // the stored value is just below 1.005
        {"%.1f", 0.25, "0.3"},       {"%.0f", 2.5, "3"},
        {"%.1f", 9.96, "10.0"}, // the carry reaches the integer part
        {"%.1f", 0.5, "0.5"},        {"%f", 1.0, "1.000000"},
        {"%f", -0.0, "-0.000000"},   {"%+.2f", 3.25, "+3.25"},
        {"%g", 0.125, "0.125000"},   {"%E", 12345.5, "12345.500000"},
        {"%8.2f", -1.5, "   -1.50"}, {"%f", 1e20, "(BIG)"},
        {"%f", 1.0 / 0.0, "(BIG)"},  {"%.3f", 1e-30, "0.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.format, c.value), c.text) << c.format << " of " << c.value;
    // A precision beyond the field prints as many digits as fit, never past the field.
    EXPECT_EQ(Format("%.500f", 0.5).size(), 2u + 104u);
}

TEST(PlatFormat, AllOrNothingAndCutAtTheBufferEnd)
{
    char buffer[12];
    std::memset(buffer, K_SENTINEL, sizeof(buffer));
    EXPECT_EQ(gs_snzprintf(buffer, 8, "%s", "abcdefghij"), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(buffer[8], K_SENTINEL);

    std::memset(buffer, K_SENTINEL, sizeof(buffer));
    EXPECT_EQ(gs_snzprintf2(buffer, 8, "%s", "abcdefghij"), 10);
    EXPECT_STREQ(buffer, "abcdefg");
    EXPECT_EQ(buffer[8], K_SENTINEL);

    // A text of exactly size characters does not fit: the terminator needs room.
    EXPECT_EQ(gs_snzprintf(buffer, 4, "abcd"), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(gs_snzprintf(buffer, 5, "abcd"), 4);
    EXPECT_STREQ(buffer, "abcd");

    std::memset(buffer, K_SENTINEL, sizeof(buffer));
    EXPECT_EQ(gs_snzprintf(buffer, 0, "abc"), 0);
    EXPECT_EQ(gs_snzprintf(buffer, -3, "abc"), 0);
    EXPECT_EQ(gs_snzprintf2(buffer, 0, "abc"), 3);
    EXPECT_EQ(buffer[0], K_SENTINEL);
}

} // namespace
