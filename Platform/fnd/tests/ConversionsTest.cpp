/*
 * Checks the conversions between values, numbers and text against inputs with known results. Text
 * is read leniently: leading white space and a sign are accepted, reading stops at the first
 * character that does not fit, and text without a number gives zero. Integers past the range stop
 * at its limits. The last two tests go the other way, from values to text and through format
 * patterns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fnd/Conversions.h"

namespace {

using fnd::Value;

TEST(Conversions, TextToIntegerFollowsFoundationsRule)
{
    const struct {
        const char* text;
        int32_t expected;
        const char* why;
    } cases[] = {
        {" -70002", -70002, "leading space, then a sign: result codes travel as text"},
        {"x", 0, "no digits"},
        {"", 0, "empty"},
        {"+42abc", 42, "the digits before the first other character"},
        {"\t\n 7", 7, "tabs and line breaks are white space too"},
        {"- 5", 0, "white space after the sign ends the number"},
        {"12.9", 12, "a fraction is cut, not rounded"},
        {"99999999999", std::numeric_limits<int32_t>::max(), "past the range: the nearest limit"},
        {"-99999999999", std::numeric_limits<int32_t>::min(), "below the range: the nearest limit"},
        {"0x10", 0, "no hexadecimal"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fnd::intValue(c.text), c.expected) << c.why;
    // The 64-bit reading clamps in the same way, and both of its limits must themselves be read
    // exactly.
    EXPECT_EQ(fnd::longLongValue("99999999999999999999"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(fnd::longLongValue("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(fnd::longLongValue("9223372036854775807"), std::numeric_limits<int64_t>::max());
}

TEST(Conversions, TextToBoolFollowsFoundationsRule)
{
    // After white space, a sign and zeros, the next character decides: Y or T in either case, or a
    // digit from 1 to 9, gives true and anything else false. So " +0Yes" passes the space, the
    // plus and the zero and is decided by the Y, while " 0 1" is decided by the space after its
    // zero.
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {" +0Yes", true}, {"0", false},    {"", false},      {"yes", true}, {"true", true},
        {"T", true},      {"no", false},   {"false", false}, {"-1", true},  {"000", false},
        {"0009", true},   {" 0 1", false}, {"  y", true},    {"1", true},   {"x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fnd::boolValue(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Conversions, ValuesConvertByTheirType)
{
    EXPECT_EQ(fnd::intValue(Value(3.99)), 3);
    EXPECT_EQ(fnd::intValue(Value(-3.99)), -3);
    // A plain C++ cast of not-a-number or of 1e30 to an integer is undefined, so both need a rule
    // of their own: zero for the first, the nearest limit for the second.
    EXPECT_EQ(fnd::intValue(Value(std::nan(""))), 0);
    EXPECT_EQ(fnd::intValue(Value(1e30)), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(fnd::intValue(Value(true)), 1);
    EXPECT_EQ(fnd::intValue(Value("-12")), -12);
    EXPECT_EQ(fnd::intValue(Value()), 0);
    EXPECT_EQ(fnd::intValue(Value(fnd::Array{Value(5)})), 0);
    EXPECT_FALSE(fnd::boolValue(Value()));
    EXPECT_TRUE(fnd::boolValue(Value(0.5)));
    EXPECT_FALSE(fnd::boolValue(Value(int64_t(0))));
    EXPECT_DOUBLE_EQ(fnd::doubleValue(Value(" 2.5e1x")), 25.0);
    EXPECT_DOUBLE_EQ(fnd::doubleValue(Value("+1.5")), 1.5);
    // strtod would accept these words as numbers; here they count as text without digits.
    EXPECT_EQ(fnd::doubleValue(Value("nan")), 0.0);
    EXPECT_EQ(fnd::doubleValue(Value("-inf")), 0.0);
    EXPECT_DOUBLE_EQ(fnd::doubleValue(Value("-.5")), -0.5);
    EXPECT_EQ(fnd::doubleValue(Value("abc")), 0.0);
}

TEST(Conversions, TextFormsOfValues)
{
    EXPECT_EQ(fnd::stringValue(Value(true)), "1");
    EXPECT_EQ(fnd::stringValue(Value(-7)), "-7");
    // 0.1 prints without the further digits of its binary form, and 3.0 without a fraction.
    EXPECT_EQ(fnd::stringValue(Value(0.1)), "0.1");
    EXPECT_EQ(fnd::stringValue(Value(3.0)), "3");
    EXPECT_EQ(fnd::describe(Value()), "(null)");
    EXPECT_EQ(fnd::describe(Value(fnd::Date{1797269244.0})), "2026-12-14 17:27:24 +0000");
    // Bytes print as hex in groups of four, so the fifth stands apart.
    EXPECT_EQ(fnd::describe(Value(fnd::Bytes{0x0a, 0x1b, 0x2c, 0x3d, 0xff})), "<0a1b2c3d ff>");
    EXPECT_EQ(fnd::describe(Value(fnd::Array{})), "()");
    // Keys print in the order they were given, b before a, and each level indents by four more
    // spaces.
    const Value nested(fnd::Dictionary{{"b", Value(fnd::Array{Value(1), Value("x")})}, {"a", Value()}});
    EXPECT_EQ(fnd::describe(nested), "{\n    b = (\n        1,\n        x\n    );\n    a = (null);\n}");
}

TEST(Conversions, FormatWritesNullAsFoundationDoes)
{
    // A missing argument prints like a null one. The letter decides how an argument is read: %d
    // takes the text -8888 as a number and %c takes the first character of yes. An unknown letter
    // such as q, or a percent sign at the end, stays in the text as it is.
    const struct {
        const char* pattern;
        std::vector<Value> arguments;
        const char* expected;
    } cases[] = {
        {"uid=%@", {Value()}, "uid=(null)"},
        {"uid=%@", {}, "uid=(null)"},
        {"vy%d://%@&%@", {Value(45), Value("pelmar"), Value("a=1")}, "vy45://pelmar&a=1"},
        {"%d%%", {Value("-8888")}, "-8888%"},
        {"%05d|%-3d|%x", {Value(42), Value(7), Value(255)}, "00042|7  |ff"},
        {"%.2f", {Value("3.14159")}, "3.14"},
        {"%s and %c", {Value("text"), Value("yes")}, "text and y"},
        {"%lld %ld %u", {Value(int64_t(1) << 40), Value(-1), Value(9)}, "1099511627776 -1 9"},
        {"%q%", {}, "%q%"},
        {"end %", {}, "end %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fnd::format(c.pattern, c.arguments), c.expected) << c.pattern;
}

} // namespace
