/*
 * Tests the UTF-8 decoder in four ways: a table of good and malformed sequences, small destination
 * counts, input placed against an inaccessible page, and random damaged text compared with ICU.
 * For the last, RandomUtf8ish makes the input and IcuWithReplacement the expected units, folded to
 * match the decoder's handling of supplementary points.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <unicode/ustring.h>

#include "GuardedBuffer.h"
#include "HgxCore/HgxUnicode.h"

using HgxUnicode::ConvertUtf8ToUtf16N;

namespace {

struct DecodeCase {
    std::string utf8;
    std::u16string utf16;
};

TEST(HgxUnicode, DecodesAndReplacesMalformedSequences)
{
    // The number of replacements follows from which second bytes are allowed. E0 needs A0 or more,
    // so in E0 80 AF it is replaced alone, and then 80 and AF are replaced one by one. F4 allows
    // at most 8F, so F4 90 80 80 gives four. E2 82 is a valid beginning, so it is replaced as a
    // whole.
    const DecodeCase cases[] = {
        {"\xC3\xA9", u"\u00e9"},
        {"\xE2\x82\xAC", u"\u20ac"},
        {"a\xF0\x9F\x98\x80z", u"a\xF600z"}, // a supplementary point keeps its low 16 bits
        {"\x80", u"\xFFFD"}, // a byte that cannot begin a sequence
        {"\xFF\xFE", u"\xFFFD\xFFFD"},
        {"\xC3(", u"\xFFFD("}, // a missing continuation byte
        {"\xE2\x82(", u"\xFFFD("}, // the cut sequence is one replacement
        {"\xC0\xAF", u"\xFFFD\xFFFD"}, // overlong "/" does not become "/"
        {"\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"}, // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"\xF0\x9F\x98", u"\xFFFD"}, // cut by the terminator
    };
    for (const auto& c : cases) {
        char16_t dest[16];
        const std::int32_t n = ConvertUtf8ToUtf16N(c.utf8.c_str(), dest, 16);
        EXPECT_EQ(std::u16string(dest), c.utf16);
        EXPECT_EQ(n, std::int32_t(c.utf16.size()));
    }
}

TEST(HgxUnicode, StaysWithinTheDestinationCount)
{
    // The '#' units show which slots the decoder has left untouched.
    char16_t dest[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(ConvertUtf8ToUtf16N("abc", dest, 1), 0);
    EXPECT_EQ(dest[0], 0) << "a count of 1 gives only the terminator";
    EXPECT_EQ(dest[1], u'#');

    dest[0] = u'#';
    EXPECT_EQ(ConvertUtf8ToUtf16N("abc", dest, 0), 0);
    EXPECT_EQ(dest[0], u'#') << "a count of 0 writes nothing";

    // A count of 3 leaves two units for text: the four bytes of the two accented letters fill
    // them, and "xyz" is dropped.
    EXPECT_EQ(ConvertUtf8ToUtf16N("\xC3\xA9\xC3\xA9xyz", dest, 3), 2);
    EXPECT_EQ(std::u16string(dest), u"\u00e9\u00e9");
    EXPECT_EQ(dest[3], u'#');
}

// Every prefix of a malformed or cut sequence placed against an inaccessible page: the decoder
// must stop at the terminator and never touch the byte after it.
TEST(HgxUnicode, NeverReadsPastTheTerminator)
{
    const char* const texts[] = {"\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xF4", "\xE0",
                                 "\xED", "a\xF0",    "\xC3\xA9",     "\xFF", "\x80"};
    for (const char* text : texts) {
        const std::string bytes(text);
        // The terminator is added as a real character so that size() counts it; it then becomes
        // the last readable byte before the inaccessible page.
        const std::string terminated = bytes + '\0';
        GuardedBuffer guarded(terminated.data(), terminated.size());
        ASSERT_NE(guarded.getData(), nullptr);
        char16_t dest[8];
        const std::int32_t n = ConvertUtf8ToUtf16N(guarded.getData(), dest, 8);
        // A unit uses up at least one byte, so the count cannot exceed the number of bytes.
        EXPECT_LE(n, std::int32_t(bytes.size()));
        EXPECT_EQ(dest[n], 0);
    }
}

std::u16string IcuWithReplacement(const std::string& utf8)
{
    // UTF-8 never yields more UTF-16 units than it has bytes, so this leaves ample room, also for
    // the terminator and for empty input.
    std::vector<char16_t> out(utf8.size() * 2 + 2);
    int32_t length = 0;
    UErrorCode error = U_ZERO_ERROR;
    // The length of -1 tells ICU to stop at the terminator, as the decoder does.
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, utf8.c_str(), -1, 0xFFFD,
                         nullptr, &error);
    EXPECT_TRUE(U_SUCCESS(error)) << u_errorName(error);
    // The decoder keeps the low 16 bits of a supplementary point instead of a surrogate pair.
    std::u16string folded;
    for (int32_t i = 0; i < length; ++i) {
        const char16_t unit = out[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && out[i + 1] >= 0xDC00 &&
            out[i + 1] <= 0xDFFF) {
            // For U+1F600 ICU gives D83D DE00: 0x10000 + (0x3D << 10) + 0x200 is 0x1F600, which
            // folds to the single unit 0xF600.
            const char32_t point = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (out[i + 1] - 0xDC00);
            folded.push_back(static_cast<char16_t>(point & 0xFFFF));
            // Skips the low surrogate, which is already part of the point.
            ++i;
        } else {
            folded.push_back(unit);
        }
    }
    return folded;
}

// Bytes that are mostly valid UTF-8 with damage mixed in: cut sequences, stray continuation
// bytes, overlong and out-of-range leads.
std::string RandomUtf8ish(std::mt19937& rng)
{
    std::string text;
    const int count = std::uniform_int_distribution<int>(0, 24)(rng);
    for (int i = 0; i < count; ++i) {
        // Kinds 0 and 1 give short code points, 2 and 3 points from the full range, 4 the same but
        // often cut, and 5 to 9 a single high byte.
        const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
        if (kind < 5) {
            // Starts at 1 because a zero byte would end the text for both decoders.
            char32_t c = std::uniform_int_distribution<char32_t>(1, kind < 2 ? 0x7FF : 0x10FFFF)(rng);
            // Surrogates have no valid UTF-8 form, so a plain letter takes their place.
            if (c >= 0xD800 && c <= 0xDFFF)
                c = 'S';
            unsigned char b[4];
            int n;
            if (c < 0x80) {
                b[0] = c;
                n = 1;
            } else if (c < 0x800) {
                b[0] = 0xC0 | (c >> 6);
                b[1] = 0x80 | (c & 0x3F);
                n = 2;
            } else if (c < 0x10000) {
                // U+20AC, for example, becomes E2 82 AC: the top 4 bits, then two groups of 6.
                b[0] = 0xE0 | (c >> 12);
                b[1] = 0x80 | ((c >> 6) & 0x3F);
                b[2] = 0x80 | (c & 0x3F);
                n = 3;
            } else {
                b[0] = 0xF0 | (c >> 18);
                b[1] = 0x80 | ((c >> 12) & 0x3F);
                b[2] = 0x80 | ((c >> 6) & 0x3F);
                b[3] = 0x80 | (c & 0x3F);
                n = 4;
            }
            // Keeps at least the lead byte and drops at least one continuation byte; single-byte
            // characters cannot be cut.
            if (kind == 4 && n > 1)
                n = std::uniform_int_distribution<int>(1, n - 1)(rng); // cut short
            text.append(reinterpret_cast<const char*>(b), n);
        } else {
            // Any byte from 0x80 to 0xFF may come up: a continuation byte, a lead without its
            // followers, or one that is never valid.
            text.push_back(static_cast<char>(std::uniform_int_distribution<int>(0x80, 0xFF)(rng)));
        }
    }
    return text;
}

TEST(HgxUnicode, MatchesIcuReplacementOnDamagedText)
{
    std::mt19937 rng(18);
    for (int round = 0; round < 20000; ++round) {
        const std::string utf8 = RandomUtf8ish(rng);
        const std::u16string expected = IcuWithReplacement(utf8);
        // The size is exactly the expected units plus the terminator, so the decoder must finish
        // with its destination full.
        std::vector<char16_t> dest(expected.size() + 1, u'#');
        const std::int32_t n =
            ConvertUtf8ToUtf16N(utf8.c_str(), dest.data(), static_cast<std::int32_t>(dest.size()));
        // Building the string from n units makes a result that is too short fail as well.
        ASSERT_EQ(std::u16string(dest.data(), n), expected) << "round " << round;
        ASSERT_EQ(dest[n], 0);
    }
}

} // namespace
