/*
 * Checks the string helpers that the language code formats with, mostly as tables of input and
 * expected text run through one call. The helpers are static and keep no state between rows, so a
 * row can be added or moved freely, except where a test reuses one text on purpose to watch its
 * storage. Several rows pin down results that a usual library would give differently, and callers
 * may rely on them.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Z4Language/StringUtils.h"

using System::StringUtils;

TEST(StringUtils, WritesIntegersInDecimal)
{
    // INT_MIN has no positive counterpart in 32 bits, so a conversion that negates the value first
    // would overflow on it.
    const struct {
        int32_t value;
        const char16_t* text;
    } cases[] = {
        {0, u"0"}, {-45, u"-45"}, {7, u"7"}, {INT_MAX, u"2147483647"}, {INT_MIN, u"-2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::wToString(c.value), c.text) << c.value;
}

TEST(StringUtils, PadsIntegersWithZerosUpToTheWidth)
{
    // The width counts characters, sign included: "-5" has two, so width 3 adds one zero in front
    // and gives "0-5". LanguageManager::FormatNumber differs, keeping the sign first and padding
    // only the digits.
    const struct {
        int32_t value;
        unsigned width;
        const char16_t* text;
    } cases[] = {
        {7, 3, u"007"},  {1234, 2, u"1234"}, // already wider: nothing added
        {5, 0, u"5"},    {42, 2, u"42"}, // exactly the width
        {-5, 3, u"0-5"}, // the sign counts and the zeros go in front of it
        {0, 4, u"0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::wToString(c.value, c.width), c.text) << c.value << " width " << c.width;
}

TEST(StringUtils, WritesFloatsWithAtMostTheGivenDecimals)
{
    // The second argument is a number of decimals here but a width for integers; the type of the
    // first argument picks the overload. -0.75 is exact in binary and rounds to -0.8 instead of
    // being cut to -0.7. When no decimals remain the point goes too, so 12.0 gives "12".
    const struct {
        float value;
        unsigned decimals;
        const char16_t* text;
    } cases[] = {
        {3.14159f, 2, u"3.14"}, {2.5f, 2, u"2.5"}, // trailing zeros dropped
        {-0.75f, 1, u"-0.8"},   {12.0f, 2, u"12"}, {1.0e8f, 2, u"100000000"}, // never the exponent form
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::wToString(c.value, c.decimals), c.text) << c.value;
}

TEST(StringUtils, TrimRemovesWhiteSpaceAtBothEndsOnly)
{
    // White space includes the wide and no-break spaces of Unicode, not just ASCII blanks. Runs
    // inside the text stay as they are.
    const struct {
        const char16_t* text;
        const char16_t* trimmed;
    } cases[] = {
        {u"  colour red>", u"colour red>"},
        {u"colour   orange \t", u"colour   orange"},
        {u"\u3000\u00A0x\u2003", u"x"},
        {u"   ", u""},
        {u"", u""},
    };
    for (const auto& c : cases) {
        vystl::wstring text(c.text);
        StringUtils::Trim(&text);
        EXPECT_EQ(text, c.trimmed);
    }
}

TEST(StringUtils, FormatReplacesEveryOccurrenceOfItsOwnPlaceholder)
{
    // The search goes on behind the inserted argument. If it started over, "<{0}>" would supply a
    // new match each time and the call would not end.
    const struct {
        const char16_t* format;
        const char16_t* argument;
        int32_t index;
        const char16_t* result;
    } cases[] = {
        {u"{0} and {0}", u"x", 0, u"x and x"},
        {u"{0} {1}", u"x", 0, u"x {1}"},
        {u"{0} {1}", u"y", 1, u"{0} y"},
        {u"a{12}b", u"-", 12, u"a-b"},
        {u"no placeholder", u"x", 0, u"no placeholder"},
        // An argument holding the placeholder is inserted as given, and the call returns.
        {u"{0}|{0}", u"<{0}>", 0, u"<{0}>|<{0}>"},
        {u"{0}", u"", 0, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::Format(c.format, c.argument, c.index), c.result) << c.index;
}

TEST(StringUtils, FormatWithArgumentsFillsEachIndexInTurn)
{
    // The third argument looks like its own placeholder, to show that a pass does not read what it
    // has just inserted.
    const vystl::wstring arguments[3] = {u"WINDRUSH", u"1", u"{2}"};
    const struct {
        const char16_t* format;
        int32_t count;
        const char16_t* result;
    } cases[] = {
        {u"{1}: {0} & {1}", 2, u"1: WINDRUSH & 1"},
        // Placeholders at or past the count stay.
        {u"{0} {1} {2}", 2, u"WINDRUSH 1 {2}"},
        {u"{0}", 0, u"{0}"},
        {u"{0}", -1, u"{0}"},
        // Argument 2 holds its own placeholder: inserted as given.
        {u"{2}", 3, u"{2}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::Format(c.format, arguments, c.count), c.result) << c.count;
    // An earlier argument that holds a later placeholder is filled in by the later pass.
    const vystl::wstring nested[2] = {u"<{1}>", u"x"};
    // Indices are filled in rising order: pass 0 gives "<{1}>" and pass 1 turns that into "<x>".
    EXPECT_EQ(StringUtils::Format(u"{0}", nested, 2), u"<x>");
}

TEST(StringUtils, FormatIntoWritesWhatFormatReturnsIntoTheTextsOwnStorage)
{
    // Twelve arguments bring in two-digit indices: {1} must not match the start of {11} or {10},
    // so "{11}{10}{1}" gives "eleventenx".
    vystl::wstring arguments[12] = {u"<{1}>", u"x", u"{2}", u"3", u"4",   u"5",
                                    u"6",     u"7", u"8",   u"9", u"ten", u"eleven"};
    const struct {
        const char16_t* format;
        int32_t count;
    } cases[] = {
        {u"{0}", 2},  {u"{1}: {0} & {1}", 2}, {u"{0} {1} {2}", 2},           {u"{2}", 3}, {u"{0}", 0},
        {u"{0}", -1}, {u"{11}{10}{1}", 12},   {u"no placeholder at all", 3}, {u"", 2},
    };
    vystl::wstring text;
    text.reserve(64);
    const char16_t* storage = text.data();
    // The same text serves all rows, so each call must also clear away the result before it.
    for (const auto& c : cases) {
        StringUtils::FormatInto(text, c.format, arguments, c.count);
        EXPECT_EQ(text, StringUtils::Format(c.format, arguments, c.count)) << c.count;
        EXPECT_EQ(text.data(), storage) << "a text with room keeps its storage";
    }
    // A result longer than the room grows the text.
    StringUtils::FormatInto(text, u"{0}{0}{0}{0}{0}{0}{0}{0}{0}{0}{0}{0}{0}{0}{0}{0}{0}{0}{0}{0}{0}{0}",
                            arguments, 1);
    // With a count of 1 only {0} is filled and the {1} inside the argument stays, so each of the
    // 22 copies is 5 units long: 110, beyond the 64 reserved.
    EXPECT_EQ(text.size(), 22u * 5u);
}

TEST(StringUtils, ReplaceSwapsEveryOccurrenceAndAlwaysReturns)
{
    // Each search resumes behind the replacement: "xx" with x replaced by "xyx" gives two copies
    // and stops. An empty searched text would match at every position, so it is treated as no
    // match.
    const struct {
        const char16_t* source;
        const char16_t* find;
        const char16_t* replacement;
        const char16_t* result;
    } cases[] = {
        {u"a;b;c", u";", u"-", u"a-b-c"},
        {u"no match", u";", u"-", u"no match"},
        {u"car_sink_sink", u"_sink", u"_sunk", u"car_sunk_sunk"},
        {u"10", u"0", u"1", u"11"},
        {u"a/b/c", u"/", u"\\", u"a\\b\\c"},
        // Replacements that hold the searched text are inserted as given: the call returns.
        {u"a;b", u";", u";;", u"a;;b"},
        {u"xx", u"x", u"xyx", u"xyxxyx"},
        // Replacing with nothing, at the ends, and a searched text longer than the source.
        {u";a;", u";", u"", u"a"},
        {u"ab", u"abc", u"-", u"ab"},
        // An empty searched text changes nothing.
        {u"abc", u"", u"-", u"abc"},
    };
    // The source is narrowed to plain characters for the failure message, which loses nothing as
    // these sources are all ASCII.
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::Replace(c.source, c.find, c.replacement), c.result)
            << vystl::string(c.source, c.source + std::char_traits<char16_t>::length(c.source));
}

TEST(StringUtils, SplitKeepsInnerEmptyPiecesButNoTrailingOne)
{
    using Pieces = vystl::vector<vystl::wstring>;
    // Any one of the separators matches, but the skip is as long as the whole set. In "ab;cd" with
    // two separators the match at 2 resumes at 4, so "c" is lost. In "a;b,c" it resumes at 3, on
    // the comma, which yields an empty piece and then the end. Only with a single separator does
    // no text go missing.
    const struct {
        const char16_t* text;
        const char16_t* separators;
        Pieces pieces;
    } cases[] = {
        {u"a,,b", u",", {u"a", u"", u"b"}},
        {u"a,b,", u",", {u"a", u"b"}},
        {u"", u",", {}},
        {u",a", u",", {u"", u"a"}},
        {u"abc", u",", {u"abc"}},
        // Each match skips as many characters as there are separators.
        {u"ab;cd", u",;", {u"ab", u"d"}},
        {u"a;b,c", u",;", {u"a", u""}},
        {u"a,b", u"", {u"a,b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::Split(c.text, c.separators), c.pieces);
}

TEST(StringUtils, PadLeftFillsUpToTheWidthAndLeavesLongerTextAlone)
{
    // The width is a minimum and never cuts: "1234" at width 3 is returned whole, and an empty
    // text becomes all padding.
    const struct {
        const char16_t* text;
        unsigned width;
        const char16_t* result;
    } cases[] = {
        {u"45", 3, u"045"}, {u"315", 3, u"315"}, {u"", 2, u"00"}, {u"1234", 3, u"1234"}, {u"7", 0, u"7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::PadLeft(c.text, c.width, u'0'), c.result) << c.width;
}
