// The UTF conversions against ICU on generated text.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <unicode/ustring.h>

#include "VyStdC/String.h"

using namespace Vy::StdC;

namespace {

// Random code points, weighted so that every encoded length is common.
std::u32string RandomCodePoints(std::mt19937& rng, bool bmpOnly)
{
    std::u32string text;
    // The limit of 40 matters to the round-trip test, whose fixed buffers rely on it.
    const int length = std::uniform_int_distribution<int>(0, 40)(rng);
    for (int i = 0; i < length; ++i) {
        char32_t c = 0;
        switch (std::uniform_int_distribution<int>(0, bmpOnly ? 2 : 3)(rng)) {
        case 0:
            // Ranges start at 1 because a NUL would end the source early in Strlcpy.
            c = std::uniform_int_distribution<char32_t>(1, 0x7F)(rng);
            break;
        case 1:
            c = std::uniform_int_distribution<char32_t>(0x80, 0x7FF)(rng);
            break;
        case 2:
            c = std::uniform_int_distribution<char32_t>(0x800, 0xFFFF)(rng);
            break;
        default:
            c = std::uniform_int_distribution<char32_t>(0x10000, 0x10FFFF)(rng);
            break;
        }
        // The shift moves 0xD800-0xDFFF to 0xC800-0xCFFF, so the result still takes three bytes in
        // UTF-8.
        if (c >= 0xD800 && c <= 0xDFFF)
            c -= 0x1000; // surrogates are no characters
        text.push_back(c);
    }
    return text;
}

std::string IcuToUtf8(const std::u16string& text)
{
    UErrorCode error = U_ZERO_ERROR;
    int32_t length = 0;
    // Three bytes per unit are enough: a BMP character takes at most three, and a surrogate pair
    // takes four for its two units.
    std::string out(text.size() * 3 + 1, '\0');
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                static_cast<int32_t>(text.size()), &error);
    EXPECT_TRUE(U_SUCCESS(error));
    out.resize(length);
    return out;
}

std::u16string IcuFromUtf8(const std::string& text)
{
    UErrorCode error = U_ZERO_ERROR;
    int32_t length = 0;
    // No UTF-8 sequence gives more UTF-16 units than it has bytes; four bytes give two units.
    std::u16string out(text.size() + 1, u'\0');
    u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                  static_cast<int32_t>(text.size()), &error);
    EXPECT_TRUE(U_SUCCESS(error));
    out.resize(length);
    return out;
}

std::u16string ToUtf16(const std::u32string& text)
{
    std::u16string out;
    for (char32_t c : text) {
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // For U+1F600 the offset is 0xF600: its upper bits 0x3D give 0xD83D and its low ten
            // bits 0x200 give 0xDE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

// Only BMP text can match here, since Strlcpy writes each surrogate as its own 3-byte sequence
// where ICU writes one of four bytes for the pair.
TEST(VyStdCUtfDifferential, Utf16ToUtf8MatchesIcuOnBmpText)
{
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 rng(1109);
    for (int round = 0; round < 3000; ++round) {
        const std::u16string source = ToUtf16(RandomCodePoints(rng, true));
        const std::string expected = IcuToUtf8(source);
        // The size is the exact fit with the terminator, which also exercises the careful path
        // near the end of the buffer.
        std::string dest(expected.size() + 1, '#');
        ASSERT_EQ(Strlcpy(dest.data(), source.c_str(), dest.size()), int(expected.size()));
        // Removes the terminator's place so that the lengths compare equal.
        dest.pop_back();
        ASSERT_EQ(dest, expected);
    }
}

TEST(VyStdCUtfDifferential, Utf8ToUtf16And32MatchIcu)
{
    std::mt19937 rng(1110);
    for (int round = 0; round < 3000; ++round) {
        const std::u32string points = RandomCodePoints(rng, false);
        const std::u16string utf16 = ToUtf16(points);
        const std::string utf8 = IcuToUtf8(utf16);
        // Confirms first that ToUtf16 and the two ICU helpers agree, so a later mismatch points at
        // Strlcpy.
        ASSERT_EQ(IcuFromUtf8(utf8), utf16);

        // Into 32 bits the code points come back whole.
        std::u32string dest32(points.size() + 1, U'#');
        ASSERT_EQ(Strlcpy(dest32.data(), utf8.c_str(), dest32.size()), int(points.size()));
        dest32.pop_back();
        ASSERT_EQ(dest32, points);

        // Into 16 bits a supplementary point keeps its low 16 bits instead of becoming a pair.
        std::u16string expected16;
        for (char32_t c : points)
            expected16.push_back(static_cast<char16_t>(c & 0xFFFF));
        std::u16string dest16(points.size() + 1, u'#');
        // The count is one unit for each code point, not the length of utf16, which is longer when
        // pairs occur.
        ASSERT_EQ(Strlcpy(dest16.data(), utf8.c_str(), dest16.size()), int(points.size()));
        dest16.pop_back();
        ASSERT_EQ(dest16, expected16);
    }
}

TEST(VyStdCUtfDifferential, Utf8RoundTripThroughUtf16OnBmpText)
{
    std::mt19937 rng(1111);
    for (int round = 0; round < 1000; ++round) {
        const std::u16string source = ToUtf16(RandomCodePoints(rng, true));
        // At most 40 BMP characters of three bytes make 120 bytes, and 40 units come back, so both
        // buffers have room for the terminator.
        char utf8[200];
        ASSERT_LT(Strlcpy(utf8, source.c_str(), sizeof utf8), int(sizeof utf8));
        char16_t back[64];
        ASSERT_EQ(Strlcpy(back, utf8, 64), int(source.size()));
        ASSERT_EQ(std::u16string(back), source);
    }
}

} // namespace
