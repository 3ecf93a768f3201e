/*
 * Checks FtoaEnglish, which writes a double as UTF-16 text in fixed or exponent form, and FcvtBuf,
 * which delivers bare digits with the point position and sign kept apart. Fixed tables cover
 * rounding, special values and small buffers, and a randomised run bounds the error of the fixed
 * form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>

#include "VyStdC/Float.h"

using namespace Vy::StdC;

namespace {

// Keeps only the low byte of each unit, which is enough for the ASCII text expected here.
std::string Narrow(const char16_t* text)
{
    std::string out;
    for (; *text; ++text)
        out.push_back(static_cast<char>(*text));
    return out;
}

struct FtoaCase {
    double value;
    int precision;
    bool exponent;
    const char* text;
};

// The precision is a maximum: trailing zeros are dropped, so 1.5 at precision 3 stays "1.5".
// Exponent form appears only for large or small enough values, which is why 12.0 with the flag set
// is still "12".
TEST(VyStdCFtoaEnglish, Table)
{
    const FtoaCase cases[] = {
        {3.14159, 2, false, "3.14"},    {2.5, 0, false, "3"},
        {0.96, 1, false, "1"},          {1.5, 3, false, "1.5"},
        {1234567, 3, true, "1.235e+6"}, {0.000012345, 2, true, "1.23e-5"},
        {0.00012345, 2, true, "0"}, // E = -4 is not below -4: fixed notation
        {0.0012345, 3, true, "0.001"}, // E = -3 is not below -4: fixed notation
        {12.0, 3, true, "12"},          {9.96, 1, false, "10"},
        {-0.004, 2, false, "0"}, // rounds to zero: no "-0"
        {-0.006, 2, false, "-0.01"},    {-3.5, 0, false, "-4"},
        {0.0, 3, false, "0"},           {-0.0, 3, false, "0"},
        {0.5, 0, false, "1"},           {0.25, 5, false, "0.25"},
        {100.0, 2, false, "100"},       {1e20, 0, false, "100000000000000000000"},
        {123.456, -3, false, "123"}, // a negative precision counts as 0
        {NAN, 2, false, "NAN"},         {INFINITY, 2, true, "INF"},
        {-INFINITY, 2, false, "-INF"},  {5e-324, 3, true, "4.941e-324"},
    };
    for (const auto& c : cases) {
        char16_t buffer[64];
        EXPECT_EQ(FtoaEnglish(c.value, buffer, 64, c.precision, c.exponent), buffer) << c.text;
        EXPECT_EQ(Narrow(buffer), c.text);
    }
}

TEST(VyStdCFtoaEnglish, TooSmallACapacityCutsTheTextAndReturnsNull)
{
    char16_t buffer[16];
    // The filler makes a write past the given capacity visible.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(FtoaEnglish(123.25, buffer, 4, 2, false), nullptr);
    EXPECT_EQ(Narrow(buffer), "123");
    EXPECT_EQ(buffer[4], u'#') << "nothing past the capacity";
    // "123.25" has 6 characters and needs a seventh place for the terminator.
    EXPECT_NE(FtoaEnglish(123.25, buffer, 7, 2, false), nullptr);
    EXPECT_EQ(Narrow(buffer), "123.25");

    buffer[0] = u'#';
    EXPECT_EQ(FtoaEnglish(1.0, buffer, 0, 2, false), nullptr);
    EXPECT_EQ(buffer[0], u'#') << "capacity 0 writes nothing";
    EXPECT_EQ(FtoaEnglish(1.0, buffer, 1, 2, false), nullptr);
    EXPECT_EQ(buffer[0], 0);

    // The exponent form keeps room for "e", its sign and digits.
    EXPECT_EQ(FtoaEnglish(1234567, buffer, 8, 3, true), nullptr);
    // Capacity 8 leaves 7 characters; "e+6" would take 3 of them, so the mantissa is cut to 4.
    EXPECT_EQ(Narrow(buffer), "1.23");
    EXPECT_NE(FtoaEnglish(1234567, buffer, 9, 3, true), nullptr);
    EXPECT_EQ(Narrow(buffer), "1.235e+6");
}

TEST(VyStdCFtoaEnglish, StaysWithinHalfAStepOfTheValue)
{
    std::mt19937_64 rng(2124);
    std::uniform_real_distribution<double> magnitude(-6.0, 9.0);
    for (int round = 0; round < 50000; ++round) {
        const double value = std::pow(10.0, magnitude(rng)) * ((rng() & 1) ? -1 : 1);
        const int precision = int(rng() % 7);
        char16_t buffer[64];
        ASSERT_NE(FtoaEnglish(value, buffer, 64, precision, false), nullptr);
        const std::string text = Narrow(buffer);
        ASSERT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
        // Where there is a decimal point, the last digit may not be a zero.
        ASSERT_TRUE(text.find('.') == std::string::npos || text.back() != '0') << text;
        const double back = std::strtod(text.c_str(), nullptr);
        const double step = std::pow(10.0, -precision);
        // Correct rounding is off by at most half a step, 0.005 at precision 2; the relative term
        // allows for floating-point error in the conversion and in reading back.
        ASSERT_LE(std::fabs(back - value), step / 2 + std::fabs(value) * 1e-14 + 1e-300)
            << value << " precision " << precision << " -> " << text;
    }
}

TEST(VyStdCFcvtBuf, DigitsPositionAndSign)
{
    // The 20 is the largest precision requested below.
    char buffer[kFcvtMaxIntegerDigits + 2 + 20];
    // Both outputs start at -1, a value no check below expects, so one left unset is noticed.
    int position = -1;
    int negative = -1;
    // The digits carry neither sign nor point: "1235" with position 2 stands for 12.35.
    EXPECT_STREQ(FcvtBuf(-12.345, 2, &position, &negative, buffer), "1235");
    EXPECT_EQ(position, 2);
    EXPECT_EQ(negative, 1);

    // Position 0 puts the point before the first digit, and the zero after it is kept: .050.
    EXPECT_STREQ(FcvtBuf(0.05, 3, &position, &negative, buffer), "050");
    EXPECT_EQ(position, 0);

    EXPECT_STREQ(FcvtBuf(99.99, 1, &position, &negative, buffer), "1000");
    EXPECT_EQ(position, 3) << "a carry out of the first digit";

    EXPECT_STREQ(FcvtBuf(1.5, 20, &position, &negative, buffer), "150000000000000000000");
    EXPECT_EQ(position, 1);

    // A value that rounds to zero loses its sign.
    EXPECT_STREQ(FcvtBuf(-0.0001, 2, &position, &negative, buffer), "00");
    EXPECT_EQ(negative, 0);

    EXPECT_STREQ(FcvtBuf(NAN, 2, &position, &negative, buffer), "NAN");
    EXPECT_EQ(position, 0);
    EXPECT_STREQ(FcvtBuf(-INFINITY, 2, &position, &negative, buffer), "INF");
    EXPECT_EQ(negative, 1);

    // The largest double has 309 digits before the point, and precision 0 adds none after it.
    FcvtBuf(1.7976931348623157e308, 0, &position, &negative, buffer);
    EXPECT_EQ(position, 309);
    EXPECT_EQ(std::string(buffer).size(), 309u);
}

} // namespace
