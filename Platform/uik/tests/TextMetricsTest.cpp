/*
 * Checks how text is measured, wrapped, cut to a box and fitted by a label, against the real
 * system font. FreeType serves as an independent reference for the advances. Most other
 * expectations avoid fixed pixel numbers: a box is given as the width of some text at 20 points,
 * through widthOf(), so the tables speak of characters that fit. The tables must therefore measure
 * at 20 as well. The last test covers font data that cannot be opened.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "uik/Label.h"
#include "uik/TextMetrics.h"
#include "uik/Typeface.h"

namespace uik {
namespace {

using Lines = std::vector<std::string>;

// The width of one line at 20 points, for boxes given as "as wide as this text".
double widthOf(const char* text)
{
    return TextMetrics::sizeOfLine(text, 20).width;
}

// The font's own advances for the text, by FreeType from the same file, in pixels at the size.
double freeTypeWidth(const char* text, int size)
{
    // Null handles let the cleanup below see how far the setup got, and a width of -1 tells the
    // caller it failed.
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    double width = -1.0;
    // The order matters: each call needs the one before it, and && stops at the first failure.
    if (FT_Init_FreeType(&library) == 0 &&
        FT_New_Face(library, Typeface::K_SYSTEM_FONT_PATH, 0, &face) == 0 &&
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) == 0) {
        width = 0.0;
        // Goes byte by byte, so the reference holds for ASCII text only, which is all the caller
        // passes.
        for (const char* c = text; *c != '\0'; ++c) {
            // linearHoriAdvance is a 16.16 fixed-point number: 753664 / 65536 is 11.5 pixels. The
            // cast to unsigned char keeps a high byte from turning into a huge character code.
            if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(*c)), FT_LOAD_NO_HINTING) == 0)
                width += double(face->glyph->linearHoriAdvance) / 65536.0;
        }
    }
    // The face goes first, because closing the library also destroys the faces that belong to it.
    if (face != nullptr)
        FT_Done_Face(face);
    if (library != nullptr)
        FT_Done_FreeType(library);
    return width;
}

TEST(TextMetricsTest, ALineTakesTheFontsOwnAdvancesAndLineHeight)
{
    // The system font's glyphs, not one width for every character: FreeType's unhinted reading
    // of the same file gives the same advances.
    for (const char* text : {"Hello", "iiii", "WWWW", "Sign In"}) {
        const double reference = freeTypeWidth(text, 20);
        // Catches the -1 of a failed FreeType setup before it is compared as a width.
        ASSERT_GT(reference, 0.0) << text;
        EXPECT_NEAR(TextMetrics::sizeOfLine(text, 20).width, reference, 0.05) << text;
    }
    // With one width for every character the two lines would be equal, and the doubled one would
    // be larger.
    EXPECT_LT(widthOf("iiii") * 2.0, widthOf("WWWW")) << "a proportional font";
    const double height = TextMetrics::lineHeight(20);
    EXPECT_GT(height, 20.0);
    EXPECT_LT(height, 26.0);
    EXPECT_EQ(TextMetrics::sizeOfLine("Hello", 20).height, height);
    // Empty text has no height either, not the height of one line.
    EXPECT_EQ(TextMetrics::sizeOfLine("", 10), (Size{0, 0}));
    EXPECT_GT(TextMetrics::sizeOfLine("Hello", 40).width, 1.8 * widthOf("Hello"))
        << "widths grow with the size";
    // Accented letters, the euro sign and a stray byte all take room; a line end takes none.
    EXPECT_GT(widthOf("caf\xC3\xA9 \xE2\x82\xAC"), widthOf("caf "));
    EXPECT_GT(widthOf("\x80"), 0.0);
    // Exact equality: the newline adds nothing at all to the width.
    EXPECT_EQ(widthOf("ab\n"), widthOf("ab"));
    // "é" and "€" are one character each, a stray continuation byte counts as one.
    EXPECT_EQ(TextMetrics::characterCount("caf\xC3\xA9 \xE2\x82\xAC"), 6u);
    EXPECT_EQ(TextMetrics::characterCount("\x80\x80"), 2u);
    EXPECT_EQ(TextMetrics::characterCount("\xE2\x82"), 2u) << "a cut sequence is two stray bytes";
}

TEST(TextMetricsTest, WrappingBreaksAtSpacesAndInsideWordsTooLongForALine)
{
    // Boxes are as wide as a text at 20 points.
    struct Case {
        const char* why;
        const char* text;
        // The box is as wide as this text at 20 points. An empty string measures 0, which means no
        // width limit.
        const char* boxAsWideAs;
        LineBreakMode mode;
        Lines expected;
    };
    // "abc de fgh" in a box for "abc de f" breaks at its second space, which is dropped.
    // "abcdeabcdeab" has no space, so it is cut after each five characters that fit. In "
    // abcdefg" the leading spaces offer no break, so the word itself is cut after "c". A box
    // narrower than one character still takes one a line, so wrapping always moves on.
    const Case cases[] = {
        {"fits exactly", "abc de", "abc de", LineBreakMode::WordWrap, {"abc de"}},
        {"breaks after the last space that fits",
         "abc de fgh",
         "abc de f",
         LineBreakMode::WordWrap,
         {"abc de", "fgh"}},
        {"a space just past the line also breaks",
         "abcde fgh",
         "abcde",
         LineBreakMode::WordWrap,
         {"abcde", "fgh"}},
        {"runs of spaces at a break are dropped",
         "ab   cdefg",
         "cdefg",
         LineBreakMode::WordWrap,
         {"ab", "cdefg"}},
        {"a long word breaks by character",
         "abcdeabcdeab",
         "abcde",
         LineBreakMode::WordWrap,
         {"abcde", "abcde", "ab"}},
        {"character wrap ignores spaces",
         "abc defgh",
         "abc d",
         LineBreakMode::CharacterWrap,
         {"abc d", "efgh"}},
        {"newlines always break", "ab\n\ncd", "abcde", LineBreakMode::WordWrap, {"ab", "", "cd"}},
        {"truncation wraps like word wrap",
         "abc de fgh",
         "abc de f",
         LineBreakMode::TruncateTail,
         {"abc de", "fgh"}},
        {"no width: only newlines", "abc de fgh\nx", "", LineBreakMode::WordWrap, {"abc de fgh", "x"}},
        {"narrower than a character: one a line", "abc", ".", LineBreakMode::CharacterWrap, {"a", "b", "c"}},
        {"leading spaces stay", "  abcdefg", "  abc", LineBreakMode::WordWrap, {"  abc", "defg"}},
        {"narrow letters pack more a line than wide ones",
         "iiiiiiii WWWW",
         "iiiiiiii",
         LineBreakMode::WordWrap,
         {"iiiiiiii", "WW", "WW"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextMetrics::wrapLines(c.text, 20, widthOf(c.boxAsWideAs), c.mode), c.expected) << c.why;
}

TEST(TextMetricsTest, TheSizeInABoxCountsTheLinesThatFit)
{
    const double line = TextMetrics::lineHeight(20);
    // The expected width is that of the widest line, not of the box: "abc de" is wider than "fgh".
    const double first = widthOf("abc de");
    const double box = widthOf("abc de f");
    struct Case {
        const char* why;
        Size box;
        // 0 sets no limit on the lines; the box height can still reduce them.
        int maxLines;
        Size expected;
    };
    // "abc de fgh" at 20: lines "abc de" and "fgh" in a box as wide as "abc de f".
    const Case cases[] = {
        {"all lines", {box, 1000}, 0, {first, 2 * line}},
        {"one line allowed", {box, 1000}, 1, {first, line}},
        {"room for one line and a half", {box, 1.5 * line}, 0, {first, line}},
        {"less than a line still gives one", {box, 5}, 0, {first, line}},
        {"no box: one long line", {0, 0}, 0, {widthOf("abc de fgh"), line}},
        {"narrow: three lines, the widest first", {widthOf("abc d"), 1000}, 0, {widthOf("abc"), 3 * line}},
    };
    for (const Case& c : cases) {
        // A height of 1.5 lines has room for one whole line, and a height of 5 still gives one. A
        // box of {0, 0} limits neither direction. In the width of "abc d" the text becomes "abc",
        // "de" and "fgh".
        const Size size =
            TextMetrics::sizeWithFont("abc de fgh", 20, c.box, LineBreakMode::WordWrap, c.maxLines);
        EXPECT_NEAR(size.width, c.expected.width, 1e-9) << c.why;
        EXPECT_NEAR(size.height, c.expected.height, 1e-9) << c.why;
    }
    EXPECT_EQ(TextMetrics::sizeWithFont("", 20, {70, 100}, LineBreakMode::WordWrap), (Size{0, 0}));
}

TEST(TextMetricsTest, TheLastLineShownIsCutWithAnEllipsisWhereTheModeSays)
{
    const std::string ellipsis = "\xE2\x80\xA6";
    struct Case {
        const char* why;
        const char* text;
        const char* boxAsWideAs;
        // The most lines shown; text left over after them is cut into the last one.
        int lines;
        LineBreakMode mode;
        Lines expected;
    };
    // No space is left beside the ellipsis: the tail case gives "Password" and the mark directly.
    // With one line, "one two three" becomes "one t" and the mark, not the wrapped "one two",
    // because the last line takes all the remaining text before it is cut. With two lines, "one
    // two" stays whole and "three four" is what gets shortened.
    const Case cases[] = {
        {"fits: untouched", "Sign In", "Sign In", 1, LineBreakMode::TruncateTail, {"Sign In"}},
        {"tail", "Password recovery", "Password re", 1, LineBreakMode::TruncateTail, {"Password" + ellipsis}},
        {"head", "Password recovery", "Password re", 1, LineBreakMode::TruncateHead, {ellipsis + "recovery"}},
        {"middle",
         "Password recovery",
         "Password re",
         1,
         LineBreakMode::TruncateMiddle,
         {"Pass" + ellipsis + "very"}},
        {"the last line shown carries the rest",
         "one two three",
         "one two",
         1,
         LineBreakMode::TruncateTail,
         {"one t" + ellipsis}},
        {"clipping breaks as word wrap and cuts nothing",
         "Password recovery",
         "Password re",
         1,
         LineBreakMode::Clip,
         {"Password"}},
        {"earlier lines stay whole",
         "one two three four",
         "one two",
         2,
         LineBreakMode::TruncateTail,
         {"one two", "three" + ellipsis}},
    };
    for (const Case& c : cases) {
        // A box height of 0 leaves the line count to c.lines alone.
        const Lines lines =
            TextMetrics::linesInBox(c.text, 20, Size{widthOf(c.boxAsWideAs), 0}, c.mode, c.lines);
        EXPECT_EQ(lines, c.expected) << c.why;
        if (c.mode != LineBreakMode::Clip) {
            // Measures each line with its ellipsis included, since the mark has to fit in the box
            // too. The small margin absorbs rounding.
            for (const std::string& line : lines)
                EXPECT_LE(widthOf(line.c_str()), widthOf(c.boxAsWideAs) + 1e-6) << c.why << ": " << line;
        }
    }
}

TEST(TextMetricsTest, ALabelFitsItsLinesAndKeepsItsCorner)
{
    // The height of 5 is less than one line; sizeToFit() must grow past it, so the old height does
    // not limit the lines.
    Label label(Rect(10, 20, widthOf("abc de f"), 5));
    label.setFontSize(20);
    label.setText("abc de fgh");
    label.setNumberOfLines(0);
    label.setLineBreakMode(LineBreakMode::WordWrap);
    label.sizeToFit();
    // The corner stays at (10, 20), while the width shrinks from the box to the widest line, "abc
    // de".
    EXPECT_EQ(label.frame(), Rect(10, 20, widthOf("abc de"), 2 * TextMetrics::lineHeight(20)));
    label.setNumberOfLines(1);
    // An empty Size sets no width limit, so the whole text is measured as a single line.
    EXPECT_EQ(label.sizeThatFits(Size{}), (Size{widthOf("abc de fgh"), TextMetrics::lineHeight(20)}))
        << "one line, not wrapped";
    EXPECT_FALSE(label.isUserInteractionEnabled());
}

TEST(TextMetricsTest, AFileThatIsNoFontIsRefusedWithItsReason)
{
    std::string error;
    EXPECT_EQ(Typeface::fromFile("/nonexistent/font.ttf", &error), nullptr);
    // The reason has to name the path, so that a caller can tell which file failed.
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
    // Emptied so that the check after the next call cannot pass on the earlier message.
    error.clear();
    EXPECT_EQ(Typeface::fromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, &error), nullptr);
    EXPECT_FALSE(error.empty());
    // The built-in face still measures printable ASCII.
    std::shared_ptr<Typeface> builtIn = Typeface::builtIn();
    // Needs no file from the test, and works after both refusals above.
    EXPECT_GT(builtIn->width("Sign In", 20), 0.0);
    EXPECT_GT(builtIn->lineHeight(20), 0.0);
}

} // namespace
} // namespace uik
