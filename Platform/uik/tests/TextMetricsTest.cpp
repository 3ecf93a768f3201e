#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uik/Label.h"
#include "uik/TextMetrics.h"

namespace uik {
namespace {

using Lines = std::vector<std::string>;

TEST(TextMetricsTest, ALineIsElevenTwentiethsOfTheSizeACharacterAndSixFifthsHigh)
{
    EXPECT_EQ(TextMetrics::sizeOfLine("Hello", 10), (Size{27.5, 12}));
    EXPECT_EQ(TextMetrics::sizeOfLine("", 10), (Size{0, 0}));
    // "é" and "€" are one character each, a stray continuation byte counts as one.
    EXPECT_EQ(TextMetrics::characterCount("caf\xC3\xA9 \xE2\x82\xAC"), 6u);
    EXPECT_EQ(TextMetrics::characterCount("\x80\x80"), 2u);
    EXPECT_EQ(TextMetrics::characterCount("\xE2\x82"), 2u) << "a cut sequence is two stray bytes";
}

TEST(TextMetricsTest, WrappingBreaksAtSpacesAndInsideWordsTooLongForALine)
{
    // Font size 20: 11 points a character, so 55 points hold 5 characters.
    struct Case {
        const char* why;
        const char* text;
        double width;
        LineBreakMode mode;
        Lines expected;
    };
    const Case cases[] = {
        {"fits", "abc de", 66, LineBreakMode::WordWrap, {"abc de"}},
        {"breaks after the last space that fits",
         "abc de fgh",
         66,
         LineBreakMode::WordWrap,
         {"abc de", "fgh"}},
        {"a space just past the line also breaks",
         "abcde fgh",
         55,
         LineBreakMode::WordWrap,
         {"abcde", "fgh"}},
        {"runs of spaces at a break are dropped", "ab   cdefg", 55, LineBreakMode::WordWrap, {"ab", "cdefg"}},
        {"a long word breaks by character",
         "abcdefghijkl",
         55,
         LineBreakMode::WordWrap,
         {"abcde", "fghij", "kl"}},
        {"character wrap ignores spaces", "abc defgh", 55, LineBreakMode::CharacterWrap, {"abc d", "efgh"}},
        {"newlines always break", "ab\n\ncd", 55, LineBreakMode::WordWrap, {"ab", "", "cd"}},
        {"truncation wraps like word wrap", "abc de fgh", 66, LineBreakMode::TruncateTail, {"abc de", "fgh"}},
        {"no width: only newlines", "abc de fgh\nx", 0, LineBreakMode::WordWrap, {"abc de fgh", "x"}},
        {"narrower than a character: one a line", "abc", 3, LineBreakMode::CharacterWrap, {"a", "b", "c"}},
        {"leading spaces stay", "  abcdefg", 55, LineBreakMode::WordWrap, {"  abc", "defg"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextMetrics::wrapLines(c.text, 20, c.width, c.mode), c.expected) << c.why;
}

TEST(TextMetricsTest, TheSizeInABoxCountsTheLinesThatFit)
{
    struct Case {
        const char* why;
        Size box;
        int maxLines;
        Size expected;
    };
    // "abc de fgh" at 20: lines "abc de" (66 wide) and "fgh" in a 70-point box; 24 a line.
    const Case cases[] = {
        {"all lines", {70, 1000}, 0, {66, 48}},
        {"one line allowed", {70, 1000}, 1, {66, 24}},
        {"room for one line and a half", {70, 36}, 0, {66, 24}},
        {"less than a line still gives one", {70, 5}, 0, {66, 24}},
        {"no box: one long line", {0, 0}, 0, {110, 24}},
        {"narrow: three lines, the widest 33", {50, 1000}, 0, {33, 72}},
    };
    for (const Case& c : cases) {
        const Size size =
            TextMetrics::sizeWithFont("abc de fgh", 20, c.box, LineBreakMode::WordWrap, c.maxLines);
        EXPECT_NEAR(size.width, c.expected.width, 1e-9) << c.why;
        EXPECT_NEAR(size.height, c.expected.height, 1e-9) << c.why;
    }
    EXPECT_EQ(TextMetrics::sizeWithFont("", 20, {70, 100}, LineBreakMode::WordWrap), (Size{0, 0}));
}

TEST(TextMetricsTest, ALabelFitsItsLinesAndKeepsItsCorner)
{
    Label label(Rect(10, 20, 70, 5));
    label.setFontSize(20);
    label.setText("abc de fgh");
    label.setNumberOfLines(0);
    label.setLineBreakMode(LineBreakMode::WordWrap);
    label.sizeToFit();
    EXPECT_EQ(label.frame(), Rect(10, 20, 66, 48));
    label.setNumberOfLines(1);
    EXPECT_EQ(label.sizeThatFits(Size{}), (Size{110, 24})) << "one line, not wrapped";
    EXPECT_FALSE(label.isUserInteractionEnabled());
}

} // namespace
} // namespace uik
