/*
 * Pins the exact results of the string functions and their lookup tables with hand-written cases:
 * character classes and case maps, bounded copies within and between UTF-8, UTF-16 and UTF-32,
 * appending, searching and caseless comparison. Conversion tests check the returned count apart
 * from the written text, because the count covers the whole conversion even when the capacity cuts
 * the output. Several destinations are filled with '#' first, so that a stray write or a missing
 * terminator shows. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "VyStdC/CType.h"
#include "VyStdC/String.h"
#include "Utf8Tables.h"

using namespace Vy::StdC;

namespace {

TEST(VyStdCTables, ClassesAndCaseMaps)
{
    for (unsigned c : {0x09u, 0x0Au, 0x0Bu, 0x0Cu, 0x0Du, 0x20u, 0xA0u})
        EXPECT_TRUE(VYSTDC_WCTYPE_MAP[c] & VYSTDC_CT_SPACE) << c;
    // 0x85 is no space in this table, although IsSpaceUnicode accepts U+0085 in the next test.
    for (unsigned c : {0x00u, 0x08u, 0x0Eu, 0x1Cu, 0x85u, unsigned('a')})
        EXPECT_FALSE(VYSTDC_WCTYPE_MAP[c] & VYSTDC_CT_SPACE) << c;
    for (unsigned c : {unsigned('A'), unsigned('z'), 0xC0u, 0xE9u, 0xFFu, 0xAAu})
        EXPECT_TRUE(VYSTDC_WCTYPE_MAP[c] & VYSTDC_CT_ALPHA) << c;
    // 0xD7 and 0xF7, the multiplication and division signs, lie among the Latin-1 letters and must
    // be left out of the range.
    for (unsigned c : {unsigned('0'), unsigned('@'), unsigned('['), 0xD7u, 0xF7u, 0xA0u})
        EXPECT_FALSE(VYSTDC_WCTYPE_MAP[c] & VYSTDC_CT_ALPHA) << c;

    EXPECT_EQ(VYSTDC_WLOWER_MAP['Q'], 'q');
    EXPECT_EQ(VYSTDC_WUPPER_MAP['q'], 'Q');
    EXPECT_EQ(VYSTDC_WLOWER_MAP[0xC9], 0xC9) << "only ASCII letters change case";
    EXPECT_EQ(VYSTDC_WUPPER_MAP[0xE9], 0xE9);
    EXPECT_TRUE(IsSpace(char16_t(0xA0)));
    // The low byte of 0x1A0 is 0xA0, so a lookup that cut the character to 8 bits would wrongly
    // find a space.
    EXPECT_FALSE(IsSpace(char16_t(0x1A0)));
    // Where char is signed this value is negative; it must be made unsigned before it indexes the
    // table.
    EXPECT_TRUE(IsSpace(char(0xA0)));

    // The table gives a sequence's length from its first byte, and 0 for a byte that cannot begin
    // one: 0x80 is a following byte, 0xC1 could only start an overlong form and 0xF5 would lie
    // past U+10FFFF.
    EXPECT_EQ(utf8lengthTable[0x7F], 1);
    EXPECT_EQ(utf8lengthTable[0x80], 0);
    EXPECT_EQ(utf8lengthTable[0xC1], 0);
    EXPECT_EQ(utf8lengthTable[0xC2], 2);
    EXPECT_EQ(utf8lengthTable[0xEF], 3);
    EXPECT_EQ(utf8lengthTable[0xF4], 4);
    EXPECT_EQ(utf8lengthTable[0xF5], 0);
}

TEST(VyStdCTables, UnicodeCaseAndSpaceBeyondLatin1)
{
    struct Case {
        char16_t upper;
        char16_t lower;
        const char* why;
    };
    // Rows with the same character twice check that it passes through unchanged. In the run at
    // U+0100 an even code is upper case and the next odd one its lower case; at U+0139 the parity
    // is reversed, so one rule cannot serve both runs.
    const Case cases[] = {
        {u'A', u'a', "ASCII"},
        {u'\u00C9', u'\u00E9', "Latin-1 E acute"},
        {u'\u00D7', u'\u00D7', "the multiplication sign has no case"},
        {u'\u00DF', u'\u00DF', "sharp s is lower case already"},
        {u'\u0100', u'\u0101', "Latin Extended-A, upper even"},
        {u'\u0139', u'\u013A', "the run where upper is odd"},
        {u'\u0130', u'i', "dotted capital I"},
        {u'\u0178', u'\u00FF', "Y diaeresis pairs with Latin-1"},
        {u'\u017D', u'\u017E', "Z caron"},
        {u'\u0391', u'\u03B1', "Greek alpha"},
        {u'\u0386', u'\u03AC', "Greek alpha with tonos"},
        {u'\u03A3', u'\u03C3', "Greek sigma"},
        {u'\u0410', u'\u0430', "Cyrillic A"},
        {u'\u0401', u'\u0451', "Cyrillic IO"},
        {u'\u0462', u'\u0463', "Cyrillic yat"},
        {u'\u4E2D', u'\u4E2D', "no case"},
        {u'z', u'z', "lower stays"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToLowerUnicode(c.upper), c.lower) << c.why;

    for (char16_t c : {u' ', u'\t', u'\u00A0', u'\u0085', u'\u2003', u'\u2028', u'\u3000'})
        EXPECT_TRUE(IsSpaceUnicode(c)) << int(c);
    // U+3001 directly follows the ideographic space U+3000 and guards the end of that match.
    for (char16_t c : {u'a', u'\u200B', u'\u00AD', u'\u3001'})
        EXPECT_FALSE(IsSpaceUnicode(c)) << int(c);
}

TEST(VyStdCStrlcpy, SameWidthCopiesAreBoundedAndReturnTheSourceLength)
{
    char narrow[6] = "#####";
    // Five characters and the terminator fill the 6 bytes; a result of 8, not below the capacity,
    // tells the caller that the text was cut.
    EXPECT_EQ(Strlcpy(narrow, "abcdefgh", sizeof narrow), 8u);
    EXPECT_STREQ(narrow, "abcde");
    EXPECT_EQ(Strlcpy(narrow, "xy", sizeof narrow), 2u);
    EXPECT_STREQ(narrow, "xy");
    narrow[0] = '#';
    EXPECT_EQ(Strlcpy(narrow, "xy", 0), 2u);
    EXPECT_EQ(narrow[0], '#') << "capacity 0 writes nothing";
    // With capacity 0 the destination may be null, which gives a way to measure before allocating.
    EXPECT_EQ(Strlcpy(static_cast<char*>(nullptr), "xyz", 0), 3u);

    char16_t wide[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(Strlcpy(wide, u"hello", 4), 5u);
    EXPECT_EQ(std::u16string(wide), u"hel");
    // Capacity 1 has room for the terminator alone, and it must still be written.
    EXPECT_EQ(Strlcpy(wide, u"", 1), 0u);
    EXPECT_EQ(wide[0], 0);
}

// One conversion: result is the byte count of the whole text without the terminator, written is
// the part that fits in capacity with its terminator.
struct Utf16ToUtf8Case {
    std::u16string source;
    std::size_t capacity;
    int result;
    std::string written;
};

TEST(VyStdCStrlcpy, Utf16ToUtf8WritesWholeCharactersOnly)
{
    const Utf16ToUtf8Case cases[] = {
        {u"A\u00e9\u20ac", 100, 6, "A\xC3\xA9\xE2\x82\xAC"},
        {u"\u00e9", 2, 2, ""}, // the two bytes do not fit below the capacity
        {u"\u00e9", 3, 2, "\xC3\xA9"},
        {u"a\u20acb", 4, 5, "a"}, // the euro sign needs 3 more: nothing after "a"
        {u"a\u20acb", 5, 5, "a\xE2\x82\xAC"},
        {u"\xD83D\xDE00", 100, 6, "\xED\xA0\xBD\xED\xB8\x80"}, // each surrogate on its own
        {u"\u07FF\u0800\u007F", 100, 6, "\xDF\xBF\xE0\xA0\x80\x7F"},
        {u"", 1, 0, ""},
        {u"abc", 1, 3, ""},
    };
    for (const auto& c : cases) {
        // The four spare bytes keep an overrun inside the vector, where the check at
        // dest[capacity] can see it.
        std::vector<char> dest(c.capacity + 4, '#');
        EXPECT_EQ(Strlcpy(dest.data(), c.source.c_str(), c.capacity), c.result);
        EXPECT_EQ(std::string(dest.data()), c.written);
        EXPECT_EQ(dest[c.capacity], '#') << "nothing past the capacity";
        // Measuring without a destination must give the same count as the bounded copy.
        EXPECT_EQ(Strlcpy(static_cast<char*>(nullptr), c.source.c_str(), 0), c.result);
    }
    // The source length ends the source as the terminator would; an inner NUL ends it too.
    char out[16];
    EXPECT_EQ(Strlcpy(out, u"abcdef", sizeof out, 3), 3);
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(Strlcpy(out, u"ab\0cd", sizeof out, 5), 2);
}

// Long texts are written in runs while the longest sequence surely fits and character by
// character near the end: at every capacity and source length the output is the longest run of
// whole characters that fits, and the result counts the whole conversion.
TEST(VyStdCStrlcpy, Utf16ToUtf8CutsAtWholeCharactersAtEveryCapacityAndLength)
{
    const std::u16string text = u"Zarvo \u00e9\u20ac1\u07ff\u0800x\u00df\u20ac\u20ac ab\u00fc\u20acZ\u00e8";
    // ends[i] is the size of the first i characters: the text begins with six 1-byte characters,
    // then 2 and 3 bytes, so ends runs 0 to 6, then 8, 11. Capacity 10 leaves 9 bytes, so seven
    // characters fit in 8 bytes and one byte stays unused.
    std::vector<std::size_t> ends = {0}; // byte offset after each character
    for (char16_t c : text)
        ends.push_back(ends.back() + (c < 0x80 ? 1 : c < 0x800 ? 2 : 3));
    std::vector<char> full(ends.back() + 1);
    // This full conversion is the reference from which every shorter expected output is cut, so it
    // must succeed before the loops run.
    ASSERT_EQ(Strlcpy(full.data(), text.c_str(), full.size()), int(ends.back()));
    // The extra step past the text's size stands for kLengthNull, where only the terminator ends
    // the source.
    for (std::size_t length = 0; length <= text.size() + 1; ++length) {
        const std::size_t units = std::min(length, text.size());
        // Capacity starts at 1 because capacity - 1 below would wrap at 0; it ends one byte beyond
        // the exact fit.
        for (std::size_t capacity = 1; capacity <= ends[units] + 2; ++capacity) {
            std::size_t fits = 0;
            while (fits < units && ends[fits + 1] <= capacity - 1)
                ++fits;
            std::vector<char> dest(capacity + 4, '#');
            const std::size_t sourceLength = length > text.size() ? kLengthNull : length;
            EXPECT_EQ(Strlcpy(dest.data(), text.c_str(), capacity, sourceLength), int(ends[units]));
            EXPECT_EQ(std::string(dest.data()), std::string(full.data(), ends[fits]))
                << "capacity " << capacity << " length " << length;
            EXPECT_EQ(dest[capacity], '#');
        }
    }
}

TEST(VyStdCStrlcpy, Utf32ToUtf8)
{
    char out[32];
    // 0x1FFFFF is past U+10FFFF but still fits the 21 bits of a 4-byte sequence and is written as
    // one; 0x200000 does not fit and becomes U+FFFD, three bytes.
    const char32_t source[] = {U'A', 0xE9, 0x20AC, 0x1F600, 0x10FFFF, 0x1FFFFF, 0x200000, 0};
    EXPECT_EQ(Strlcpy(out, source, sizeof out), 1 + 2 + 3 + 4 + 4 + 4 + 3);
    EXPECT_EQ(std::string(out), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"
                                "\xF7\xBF\xBF\xBF\xEF\xBF\xBD");
}

struct Utf8ToUtf16Case {
    std::string source;
    int result;
    std::u16string written;
};

TEST(VyStdCStrlcpy, Utf8ToUtf16Decoding)
{
    // Two kinds of bad input differ in their result. A wrong first byte, a wrong following byte or
    // a cut sequence gives -1; an overlong form or a value past U+10FFFF gives the count reached
    // before it. In both, the units decoded earlier stay in the destination, terminated.
    const Utf8ToUtf16Case cases[] = {
        {"A\xC3\xA9\xE2\x82\xAC", 3, u"A\u00e9\u20ac"},
        {"a\xE0\x80\x80z", 1, u"a"}, // an overlong form ends the text before it
        {"a\xC0", -1, u"a"}, // a byte that cannot begin a sequence
        {"\xC0", -1, u""},
        {"a\x80z", -1, u"a"},
        {"a\xC3(z", -1, u"a"}, // a following byte outside 0x80-0xBF
        {"a\xC3", -1, u"a"}, // cut short by the terminator
        {"\xF0\x9F\x98\x80!", 2, u"\xF600!"}, // U+1F600 keeps its low 16 bits
        {"\xF4\x90\x80\x80z", 0, u""}, // past U+10FFFF ends the text
        {"\xED\xA0\x80", 1, u"\xD800"}, // a surrogate unit, as Strlcpy writes it
        {"", 0, u""},
    };
    for (const auto& c : cases) {
        // An exact-size copy lets ASan see any read past the terminator.
        std::unique_ptr<char[]> source(new char[c.source.size() + 1]);
        std::memcpy(source.get(), c.source.c_str(), c.source.size() + 1);
        char16_t dest[16];
        std::fill(std::begin(dest), std::end(dest), u'#');
        EXPECT_EQ(Strlcpy(dest, source.get(), 16), c.result) << c.source;
        EXPECT_EQ(std::u16string(dest), c.written) << c.source;
        // The -1 must also come back when only measuring, so the source is checked even without a
        // destination.
        EXPECT_EQ(Strlcpy(static_cast<char16_t*>(nullptr), source.get(), 0), c.result);
    }
}

TEST(VyStdCStrlcpy, Utf8DecodingRespectsCapacityAndSourceLength)
{
    char16_t dest[3] = {u'#', u'#', u'#'};
    EXPECT_EQ(Strlcpy(dest, "abcd", 3), 4) << "the count of the whole conversion";
    EXPECT_EQ(std::u16string(dest), u"ab");

    // Source length 1 leaves only the first byte of a 2-byte sequence; the second is present in
    // memory but must not be used.
    EXPECT_EQ(Strlcpy(dest, "\xC3\xA9", 3, 1), -1) << "a sequence cut by the source length";
    EXPECT_EQ(dest[0], 0);
    EXPECT_EQ(Strlcpy(dest, "abcd", 3, 1), 1);
    EXPECT_EQ(std::u16string(dest), u"a");

    // 32-bit units hold U+1F600 whole, where the 16-bit destination above kept only 0xF600.
    char32_t wide[4];
    EXPECT_EQ(Strlcpy(wide, "\xF0\x9F\x98\x80", 4), 1);
    EXPECT_EQ(wide[0], 0x1F600u);
    EXPECT_EQ(wide[1], 0u);
}

TEST(VyStdCStrlcat, AppendsWhatFits)
{
    char16_t dest[8] = u"abc";
    // The result is the length both texts need, 3 + 5 = 8; seven characters fit, so "h" is
    // dropped.
    EXPECT_EQ(Strlcat(dest, u"defgh", 8), 8u);
    EXPECT_EQ(std::u16string(dest), u"abcdefg");
    // The destination is already full: nothing is added, yet the result is 7 + 2 = 9.
    EXPECT_EQ(Strlcat(dest, u"xy", 8), 9u);
    EXPECT_EQ(std::u16string(dest), u"abcdefg");

    // A destination without a terminator inside the capacity is left unchanged.
    char16_t full[3] = {u'a', u'b', u'c'};
    // Without a terminator the destination's length counts as the capacity, giving 3 + 1 = 4.
    EXPECT_EQ(Strlcat(full, u"d", 3), 4u);
    EXPECT_EQ(full[2], u'c');
}

TEST(VyStdCStrings, LengthSearchAndCaselessCompare)
{
    EXPECT_EQ(Strlen(""), 0u);
    EXPECT_EQ(Strlen(u"abc"), 3u);

    const char* text = "null:dev";
    EXPECT_EQ(Strchr(text, ':'), text + 4);
    EXPECT_EQ(Strchr(text, '\0'), text + 8) << "the terminator can be found";
    EXPECT_EQ(Strchr(text, 'x'), nullptr);
    const char16_t* wide = u"a/b";
    EXPECT_EQ(Strchr(wide, u'/'), wide + 1);
    EXPECT_EQ(Strchr(wide, u'\0'), wide + 3);

    EXPECT_EQ(Stricmp("Null:", "nULL:"), 0);
    EXPECT_LT(Stricmp("abc", "abd"), 0);
    // The result is the difference at the first mismatch, here the terminator 0 minus 'c'.
    EXPECT_EQ(Stricmp("ab", "abc"), -'c');
    EXPECT_EQ(Stricmp("\xC9", "\xE9"), 0xC9 - 0xE9) << "Latin-1 letters do not fold";
    // 0xE9 is 233 and 'z' is 122; compared as signed char the order would turn around.
    EXPECT_GT(Stricmp("\xE9", "z"), 0) << "bytes compare as 0-255";
}

} // namespace
