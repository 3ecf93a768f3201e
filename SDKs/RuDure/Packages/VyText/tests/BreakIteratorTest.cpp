// Line and character break iterators on small texts, and the class tables behind them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "VyText/BreakIterator.h"

using namespace Vy::Text;

namespace {

using Breaks = std::vector<std::pair<uint32_t, int>>; // (position, type)

// Collects each stop the iterator makes as a (position, type) pair, through to the end of the
// text. Empty text yields an empty list, because the start position already equals the end. The
// mask selects which break types make the iterator stop, so the same text can give different
// lists.
Breaks LineBreaks(const std::u16string& text, int mask, bool korean = true)
{
    const CharRun run{text.data(), uint32_t(text.size())};
    LineBreakIterator it(&run, &run + 1);
    // Set before the first break is asked for, so the whole scan runs under one setting. The
    // default of true matches the iterator's own initial state, which TheEndIsSticky checks.
    it.SetKoreanAsAlphabetic(korean);
    Breaks breaks;
    // The loop ends only because each call moves the position forward; an iterator that stayed put
    // before the end would hang the test rather than fail it.
    while (it.GetPosition() < it.GetEndPosition()) {
        const uint32_t position = it.GetNextLineBreak(mask);
        // The type belongs to the latest call, so it has to be read before the next one replaces
        // it.
        breaks.emplace_back(position, it.GetBreakType());
    }
    return breaks;
}

// Returns the end position of each character cluster, so the last entry equals the text length and
// a cluster of two characters shows up as a skipped number.
std::vector<uint32_t> CharBreaks(const std::u16string& text)
{
    const CharRun run{text.data(), uint32_t(text.size())};
    CharacterBreakIterator it(&run, &run + 1);
    std::vector<uint32_t> breaks;
    while (it.GetPosition() < it.GetEndPosition()) {
        breaks.push_back(it.GetNextCharBreak());
    }
    return breaks;
}

TEST(LineBreakCategoryTest, ClassesFollowTheFixedRulesInOrder)
{
    struct Case {
        char16_t c;
        LineBreakCategory expected;
    };
    // Many entries are neighbours that sit on either side of a class boundary, such as U+3041 (NS)
    // and U+3042 (ID). For Hangul syllables the class repeats every 28 code points: U+AC00 and
    // U+AC1C, 28 apart, have no trailing consonant and are H2, while U+AC01 has one and is H3.
    const Case cases[] = {
        {0x0000, K_LB_CM}, {0x0009, K_LB_BA}, {0x000A, K_LB_LF}, {0x000B, K_LB_CM}, {0x000C, K_LB_BK},
        {0x000D, K_LB_CR}, {0x0020, K_LB_SP}, {u'!', K_LB_EX},   {u'"', K_LB_QU},   {u'#', K_LB_AL},
        {u'$', K_LB_PR},   {u'%', K_LB_PO},   {u'(', K_LB_OP},   {u')', K_LB_CL},   {u',', K_LB_IS},
        {u'-', K_LB_HY},   {u'/', K_LB_SY},   {u'7', K_LB_NU},   {u':', K_LB_IS},   {u'a', K_LB_AL},
        {u'|', K_LB_BA},   {0x0085, K_LB_NL}, {0x00A0, K_LB_GL}, {0x00A1, K_LB_AI}, {0x00AB, K_LB_QU},
        {0x00AD, K_LB_BA}, {0x00B4, K_LB_BB}, {0x00D7, K_LB_AI}, {0x00E9, K_LB_AL}, {0x3001, K_LB_CL},
        {0x3005, K_LB_NS}, {0x3008, K_LB_OP}, {0x3041, K_LB_NS}, {0x3042, K_LB_ID}, {0x3099, K_LB_CM},
        {0x30FB, K_LB_NS}, {0x30FF, K_LB_ID}, {0xFF01, K_LB_EX}, {0xFF08, K_LB_OP}, {0xFF21, K_LB_ID},
        {0xFF71, K_LB_AL}, {0xFFFC, K_LB_CB}, {0xFFFD, K_LB_AI}, {0xFFFF, K_LB_ZW}, {0x4E2D, K_LB_ID},
        {0x0301, K_LB_CM}, {0x2007, K_LB_GL}, {0x200B, K_LB_ZW}, {0x200D, K_LB_CM}, {0x2014, K_LB_B2},
        {0x2018, K_LB_QU}, {0x201A, K_LB_OP}, {0x2026, K_LB_IN}, {0x2028, K_LB_BK}, {0x2030, K_LB_PO},
        {0x2044, K_LB_IS}, {0x2060, K_LB_WJ}, {0x2061, K_LB_AL}, {0xAC00, K_LB_H2}, {0xAC01, K_LB_H3},
        {0xAC1C, K_LB_H2}, {0x1100, K_LB_JL}, {0x1160, K_LB_JV}, {0x11A8, K_LB_JT}, {0x3131, K_LB_ID},
        {0x037E, K_LB_IS}, {0x03B1, K_LB_AL}, {0x0483, K_LB_CM}, {0x0430, K_LB_AL}, {0x05D0, K_LB_AL},
        {0x0627, K_LB_AL}, {0x064B, K_LB_CM}, {0x0661, K_LB_NU}, {0x06D4, K_LB_EX}, {0x06F1, K_LB_CM},
        {0x0E01, K_LB_SA}, {0x0E31, K_LB_CM}, {0x0E3F, K_LB_PR}, {0x0E51, K_LB_NU}, {0x0E5A, K_LB_BA},
        {0x0E5C, K_LB_AL}, {0x05B0, K_LB_CM}, {0x094D, K_LB_CM}, {0x0964, K_LB_BA}, {0x0966, K_LB_NU},
    };
    for (const Case& c : cases) {
        // The cast makes the failing character print as a hexadecimal number.
        EXPECT_EQ(GetLineBreakCategory(c.c), c.expected) << std::hex << int(c.c);
    }
}

TEST(LineBreakIteratorTest, BreaksOfSmallTexts)
{
    // K_LINE_BREAK_NONE is left out of the mask, so positions where no break is allowed are passed
    // over silently and the expected lists hold only O and M.
    constexpr int kMask = K_LINE_BREAK_OPPORTUNITY | K_LINE_BREAK_MANDATORY | K_LINE_BREAK_UNUSED;
    constexpr int O = K_LINE_BREAK_OPPORTUNITY;
    constexpr int M = K_LINE_BREAK_MANDATORY;
    struct Case {
        const char* name;
        std::u16string text;
        Breaks expected;
    };
    // A position is the index of the first character after the break, and the end of the text is
    // always reported as mandatory. In "1,000.5 $3" the space is at index 7, so the opportunity is
    // at 8, before the dollar sign; the comma, the full stop and the currency sign open no others,
    // and the text ends at 10.
    const Case cases[] = {
        {"a space gives an opportunity before the next word", u"a b", {{2, O}, {3, M}}},
        {"a line feed ends the line after it", u"a\r\nb", {{3, M}, {4, M}}},
        {"a lone carriage return ends a line", u"a\rb", {{2, M}, {3, M}}},
        {"a first line feed ends at once", u"\nab", {{1, M}, {3, M}}},
        {"line separator is a hard break", std::u16string{u'a', 0x2028, u'b'}, {{2, M}, {3, M}}},
        {"next line becomes a hard break", std::u16string{u'a', 0x0085, u'b'}, {{2, M}, {3, M}}},
        {"hyphen allows a break after it", u"well-known", {{5, O}, {10, M}}},
        {"no break before closing punctuation", u"(a) b!", {{4, O}, {6, M}}},
        {"numbers with separators hold together", u"1,000.5 $3", {{8, O}, {10, M}}},
        {"ideographs break between each other", std::u16string{0x4E2D, 0x6587, 0x3002}, {{1, O}, {3, M}}},
        {"no-break space glues", std::u16string{u'a', 0x00A0, u'b'}, {{3, M}}},
        {"zero-width space allows a break", std::u16string{u'a', 0x200B, u'b'}, {{2, O}, {3, M}}},
        {"word joiner prevents one", std::u16string{u'a', 0x2060, u'b'}, {{3, M}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LineBreaks(c.text, kMask), c.expected);
    }
}

TEST(LineBreakIteratorTest, SouthEastAsianTextBreaksAfterEveryLetter)
{
    // Thai: ko kai, sara a (a vowel mark, CM), ko kai: opportunities after every SA letter, even
    // before the vowel mark.
    const std::u16string thai{0x0E01, 0x0E34, 0x0E01, 0x0E01};
    // Mask 14 is 2 + 4 + 8; type 4 is an opportunity and 8 a mandatory break. Position 2 is absent
    // because the character before it is the vowel mark and not an SA letter; the next check shows
    // it as a non-break.
    EXPECT_EQ(LineBreaks(thai, 14), (Breaks{{1, 4}, {3, 4}, {4, 8}}));
    // Without opportunities in the mask, boundaries around SA are reported as non-breaks.
    EXPECT_EQ(LineBreaks(thai, K_LINE_BREAK_NONE | K_LINE_BREAK_MANDATORY),
              (Breaks{{1, 1}, {2, 1}, {3, 1}, {4, 8}}));
}

TEST(LineBreakIteratorTest, KoreanBreaksBetweenWordsOnlyWhenAlphabetic)
{
    const std::u16string text{0xAC00, 0xAC00};
    // With the setting on, the two syllables hold together like the letters of a word, so only the
    // end at 2 is reported.
    EXPECT_EQ(LineBreaks(text, 14, true), (Breaks{{2, 8}}));
    EXPECT_EQ(LineBreaks(text, 14, false), (Breaks{{1, 4}, {2, 8}})) << "H2 before H2 is a direct break";
}

TEST(LineBreakIteratorTest, CombiningMarksAfterSpacesAndBrackets)
{
    // "(", a space and a combining mark: no opportunity before the mark with mask 14; with a
    // mask holding 1, a non-break is reported before it.
    const std::u16string text{u'(', u' ', 0x0301};
    // Position 1, before the space, is missing from both lists: bit 1 in the mask does not make
    // the iterator stop ahead of a space.
    EXPECT_EQ(LineBreaks(text, 14), (Breaks{{3, 8}}));
    EXPECT_EQ(LineBreaks(text, 1 | 14), (Breaks{{2, 1}, {3, 8}}));
    // "(" directly followed by a mark: never a break there.
    EXPECT_EQ(LineBreaks(std::u16string{u'(', 0x0301, u'a'}, 1 | 14), (Breaks{{2, 1}, {3, 8}}));
    // Every other non-opportunity is reported with 1, except before spaces and line ends.
    EXPECT_EQ(LineBreaks(u"ab cd", 1 | 14), (Breaks{{1, 1}, {3, 4}, {4, 1}, {5, 8}}));
}

TEST(LineBreakIteratorTest, TheEndIsSticky)
{
    const std::u16string text = u"ab";
    const CharRun run{text.data(), 2};
    LineBreakIterator it(&run, &run + 1);
    EXPECT_EQ(it.GetBreakType(), 12) << "the constructor's break type";
    EXPECT_TRUE(it.GetKoreanAsAlphabetic());
    EXPECT_EQ(it.GetNextLineBreak(14), 2u);
    EXPECT_EQ(it.GetBreakType(), K_LINE_BREAK_MANDATORY);
    // 99 is a marker that no scan in these tests produces, so a call at the end that stored a type
    // would overwrite it and be noticed.
    it.SetBreakType(99);
    EXPECT_EQ(it.GetNextLineBreak(14), 2u);
    EXPECT_EQ(it.GetBreakType(), 99) << "nothing changes at the end";
    EXPECT_EQ(it.GetNextBreak(), 2u);
}

TEST(LineBreakIteratorTest, PreviousBreaksRescanFromTheStart)
{
    // The line breaks of this text fall at 3, 6 and 8, and the expected values below follow from
    // those.
    const std::u16string text = u"ab cd ef";
    const CharRun run{text.data(), uint32_t(text.size())};
    LineBreakIterator it(&run, &run + 1);
    it.SetPosition(7);
    EXPECT_EQ(it.GetPrevLineBreak(14), 6u);
    EXPECT_EQ(it.GetPosition(), 6u);
    // The search is strictly backwards: standing on the break at 6, it returns 3 and not 6 again.
    EXPECT_EQ(it.GetPrevLineBreak(14), 3u);
    it.SetPosition(2);
    EXPECT_EQ(it.GetPrevLineBreak(14), 0u) << "up to the first break the previous break is 0";
    it.SetPosition(0);
    EXPECT_EQ(it.GetPrevBreak(), 0u);
    // A position past the end is clamped to the text length, 8.
    it.SetPosition(100);
    EXPECT_EQ(it.GetPosition(), 8u);

    // An empty range of runs, with equal begin and end pointers, is a valid text of length 0, and
    // both directions answer 0.
    LineBreakIterator empty(&run, &run);
    EXPECT_EQ(empty.GetEndPosition(), 0u);
    EXPECT_EQ(empty.GetNextLineBreak(14), 0u);
    EXPECT_EQ(empty.GetPrevLineBreak(14), 0u);
}

TEST(BreakIteratorTest, RunsReadAsOneTextAndEmptyRunsAreSkipped)
{
    const std::u16string a = u"ab ", b, c = u"cd", d;
    // Positions count across the runs: 3 + 0 + 2 + 0 gives a text of 5, with "cd" starting at 3.
    // The empty runs, one in the middle and one last, test stepping over a run at a join and at
    // the end.
    const CharRun runs[] = {{a.data(), 3}, {b.data(), 0}, {c.data(), 2}, {d.data(), 0}};
    LineBreakIterator lines(runs, runs + 4);
    EXPECT_EQ(lines.GetEndPosition(), 5u);
    EXPECT_EQ(lines.GetNextLineBreak(14), 3u);
    EXPECT_EQ(lines.GetNextLineBreak(14), 5u);
    CharacterBreakIterator chars(runs, runs + 4);
    // 3 is the join itself, so the next cluster has to be read from the third run, beyond the
    // empty one.
    chars.SetPosition(3);
    EXPECT_EQ(chars.GetNextCharBreak(), 4u);
    EXPECT_EQ(chars.GetNextCharBreak(), 5u);
    // Repeating the call at the end returns 5 again; the trailing empty run adds no further
    // cluster.
    EXPECT_EQ(chars.GetNextCharBreak(), 5u);
    EXPECT_EQ(chars.GetPrevCharBreak(), 4u);
}

TEST(CharacterBreakIteratorTest, ClustersOfSmallTexts)
{
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<uint32_t> expected;
    };
    // Expected values are cluster ends. The Hangul cases depend on order: LV followed by T joins
    // into {2}, but LVT followed by V splits into {1, 2}, as only a further T may extend a
    // syllable that already has one.
    const Case cases[] = {
        {"a mark extends its base", std::u16string{u'e', 0x0301}, {2}},
        {"the Devanagari virama does not extend", std::u16string{u'a', 0x094D}, {1, 2}},
        {"CR LF is one cluster", u"\r\n", {2}},
        {"LF CR is two", u"\n\r", {1, 2}},
        {"a mark after a control stands alone", std::u16string{u'\t', 0x0301}, {1, 2}},
        {"jamo L V T are one syllable", std::u16string{0x1100, 0x1161, 0x11A8}, {3}},
        {"LV before T is one syllable", std::u16string{0xAC00, 0x11A8}, {2}},
        {"LVT before V breaks", std::u16string{0xAC01, 0x1161}, {1, 2}},
        {"two syllables are two clusters", std::u16string{0xAC00, 0xAC00}, {1, 2}},
        {"joiners are not controls", std::u16string{u'a', 0x200D, u'b'}, {1, 2, 3}},
        {"a format character breaks on both sides", std::u16string{u'a', 0x00AD, 0x0301}, {1, 2, 3}},
        {"the grapheme joiner does not extend", std::u16string{u'a', 0x034F}, {1, 2}},
        {"the Thai virama-like mark does not extend", std::u16string{0x0E01, 0x0E3A}, {1, 2}},
        {"Thai vowel marks extend", std::u16string{0x0E01, 0x0E34}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CharBreaks(c.text), c.expected);
    }
}

TEST(CharacterBreakIteratorTest, PreviousClusterBoundaries)
{
    const std::u16string text{u'e', 0x0301, u'x'};
    const CharRun run{text.data(), 3};
    CharacterBreakIterator it(&run, &run + 1);
    it.SetPosition(2);
    EXPECT_EQ(it.GetPrevCharBreak(), 0u);
    it.SetPosition(3);
    EXPECT_EQ(it.GetPrevCharBreak(), 2u) << "from the end: the start of the last cluster";
    // Starts from 2, where the previous call left the position, so this result and the next depend
    // on the order of the calls. The general GetPrevBreak and GetNextBreak step by clusters here.
    EXPECT_EQ(it.GetPrevBreak(), 0u);
    EXPECT_EQ(it.GetNextBreak(), 2u);
}

TEST(CharCategoryTest, CategoriesAreThoseOfUnicodeFour)
{
    struct Case {
        char16_t c;
        CharCategory expected;
    };
    // These values cannot be checked against current Unicode data, which differs for several
    // entries: U+180E and U+200B are format characters (Cf) there, and U+0237 is an assigned
    // letter. Surrogates are classified as single code units, so U+D800 is CS by itself.
    const Case cases[] = {
        {0x0000, K_CHAR_CATEGORY_CC}, {u'A', K_CHAR_CATEGORY_LU},   {u'a', K_CHAR_CATEGORY_LL},
        {u' ', K_CHAR_CATEGORY_ZS},   {0x00AD, K_CHAR_CATEGORY_CF}, {0x0301, K_CHAR_CATEGORY_MN},
        {0x06DE, K_CHAR_CATEGORY_ME}, {0x17B4, K_CHAR_CATEGORY_CF}, {0x17B5, K_CHAR_CATEGORY_CF},
        {0x180E, K_CHAR_CATEGORY_ZS}, {0x200B, K_CHAR_CATEGORY_ZS}, {0x1885, K_CHAR_CATEGORY_LO},
        {0x1886, K_CHAR_CATEGORY_LO}, {0x2028, K_CHAR_CATEGORY_ZL}, {0x2029, K_CHAR_CATEGORY_ZP},
        {0x4E00, K_CHAR_CATEGORY_LO}, {0xD800, K_CHAR_CATEGORY_CS}, {0xE000, K_CHAR_CATEGORY_CO},
        {0x0237, K_CHAR_CATEGORY_CN}, {0xFFFE, K_CHAR_CATEGORY_CN}, {0xFFFF, K_CHAR_CATEGORY_CN},
        {0xFFFD, K_CHAR_CATEGORY_SO}, {0x0903, K_CHAR_CATEGORY_MC}, {0x20DD, K_CHAR_CATEGORY_ME},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetCharCategory(c.c), c.expected) << std::hex << int(c.c);
    }
}

} // namespace
