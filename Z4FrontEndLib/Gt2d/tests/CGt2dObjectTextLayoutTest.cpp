/*
 * Checks how a text frame breaks its string into lines and what it reports about them: widths,
 * offsets, item counts and the flags for how a line ended. Lay builds a frame with the test font,
 * whose characters are all 10 pixels wide at height 16, so most expected widths are a character
 * count times 10. Setters called after Lay change the layout, and the getters must show the new
 * result. Tags in angle brackets are measured by a static callback, and localised strings come
 * from a shared table, so tests reset whichever of the two they set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport/Gt2dTestHooks.h"
#include "TestSupport/TextTestFont.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Language/LanguageManager.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;
using ZarvoLib::CGt2dObjectText;
using Line = ZarvoLib::CGt2dObjectText::Line;
using Text = ZarvoLib::CGt2dObjectText;

// The tag callback belongs to the class and not to one frame. It is removed after each test
// because other tests count on tags taking no room when no callback is set.
class TextLayoutTest : public ::testing::Test {
protected:
    void TearDown() override { CGt2dObjectText::SetTagCallback(nullptr); }

    // A frame laid out with the test font at text height 16 (10 pixels a character).
    void Lay(CGt2dObjectText& text, const char16_t* s, float box, bool wrap)
    {
        // Construct goes first because it switches ignoring tags off again. Tests that want tags
        // ignored therefore set that after Lay.
        text.Construct(mFont.Get(), vystl::wstring(s), 16.0f, Text::E_TEXT_EFFECT_NONE);
        text.setBoxWidth(box);
        text.setWordWrap(wrap);
    }

    TestSupport::Gt2dTestHooks mHooks;
    TestSupport::TextTestFont mFont;
};

TEST_F(TextLayoutTest, WrappedSpaceStaysOnTheFirstLineUncountedOrMovesAndIsSwallowed)
{
    struct Case {
        float box;
        int firstItems, secondItems;
    } const cases[] = {
        {65.0f, 2, 1}, // "aaa " fits, "bbb" does not: the space ends the first line
        {35.0f, 1, 2}, // "aaa " does not fit: the space opens the second line and is swallowed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        CGt2dObjectText text;
        Lay(text, u"aaa bbb", c.box, true);
        const std::vector<Line> lines(text.getLines().begin(), text.getLines().end());
        ASSERT_EQ(lines.size(), 2u);
        // A space at the break is still an item of the line it lands on, but adds neither width
        // nor a separator. Both lines therefore measure 30 in both cases, and only the item counts
        // differ.
        EXPECT_EQ(lines[0].mfWidth, 30.0f);
        EXPECT_EQ(lines[0].miSeparatorCount, 0);
        EXPECT_EQ(lines[0].miItemCount, c.firstItems);
        EXPECT_EQ(lines[1].mfWidth, 30.0f);
        EXPECT_EQ(lines[1].miSeparatorCount, 0);
        EXPECT_EQ(lines[1].miItemCount, c.secondItems);
        EXPECT_EQ(lines[1].mOffset.Y, 16.0f);
        EXPECT_FALSE(lines[0].mbEndsParagraph);
        EXPECT_TRUE(lines[1].mbEndsParagraph);
        EXPECT_EQ(text.getContentWidth(), 30.0f);
        EXPECT_EQ(text.getContentHeight(), 32.0f);
        // The frame's own height follows the content, two lines of 16.
        EXPECT_EQ(text.getInnerSize().Y, 32.0f);
    }
}

TEST_F(TextLayoutTest, LineBreaksAndParagraphSpacing)
{
    // Two or more line breaks in a row make one paragraph break and no empty line: 16 + 5 = 21
    // with either two or three. A single break adds the line spacing instead, 16 + 3 = 19. A line
    // ends either a paragraph or just a line, so the two flags never hold together here.
    struct Case {
        const char16_t* text;
        float lineSpacing;
        float secondTop;
        bool endsParagraph, endsLine;
    } const cases[] = {
        {u"aa\n\nbb", 0.0f, 21.0f, true, false}, // default paragraph spacing 5
        {u"aa\n\n\nbb", 0.0f, 21.0f, true, false},
        {u"aa\nbb", 0.0f, 16.0f, false, true},
        {u"aa\nbb", 3.0f, 19.0f, false, true},
    };
    for (const Case& c : cases) {
        CGt2dObjectText text;
        Lay(text, c.text, 1280.0f, false);
        text.setLineSpacing(c.lineSpacing);
        const auto& lines = text.getLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].mOffset.Y, c.secondTop);
        EXPECT_EQ(lines[0].mbEndsParagraph, c.endsParagraph);
        EXPECT_EQ(lines[0].mbEndsLine, c.endsLine);
        EXPECT_EQ(text.getContentHeight(), c.secondTop + 16.0f);
    }
}

TEST_F(TextLayoutTest, WordsWiderThanTheBoxAreCut)
{
    // A box of 35 holds three characters, so ten letters give 30, 30, 30 and a rest of 10 that
    // fits and is not marked as cut. When even one character is too wide, each line still takes
    // one, which lets the layout move on, and the last line is marked as cut too.
    struct Case {
        float box;
        std::vector<float> widths;
        std::vector<bool> cut;
    } const cases[] = {
        {35.0f, {30, 30, 30, 10}, {true, true, true, false}},
        {100.0f, {100}, {false}},
        // One character is wider than the box: one character a line, and the layout ends.
        {5.0f,
         {10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
         {true, true, true, true, true, true, true, true, true, true}},
        {0.0f,
         {10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
         {true, true, true, true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        CGt2dObjectText text;
        Lay(text, u"abcdefghij", c.box, true);
        const auto& lines = text.getLines();
        ASSERT_EQ(lines.size(), c.widths.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].mfWidth, c.widths[i]) << i;
            EXPECT_EQ(lines[i].mbCut, c.cut[i]) << i;
            EXPECT_EQ(lines[i].miItemCount, 1) << i;
        }
    }
}

TEST_F(TextLayoutTest, OnlyPlainOneLineTextTakesTheSingleItemPath)
{
    // The single item path needs text without wrapping, line breaks or a "<". Empty text qualifies
    // and still yields one line, so reading the first line is valid for each of these cases.
    struct Case {
        const char16_t* text;
        bool wrap;
        bool single;
    } const cases[] = {
        {u"plain text here", false, true}, {u"plain <text", false, false}, // any "<" tokenises, even with no callback
        {u"two\nlines", false, false},     {u"plain text", true, false},   {u"", false, true},
    };
    for (const Case& c : cases) {
        CGt2dObjectText text;
        Lay(text, c.text, 1280.0f, c.wrap);
        ASSERT_FALSE(text.getLines().empty());
        EXPECT_EQ(text.getLines()[0].mbSingleItem, c.single) << std::string(c.text, c.text + 3);
    }
    // Without a callback a tag takes no room; an unclosed one swallows the rest.
    CGt2dObjectText text;
    Lay(text, u"ab<tag>cd <open ended", 1280.0f, false);
    // The two letters before the tag and "cd " after it are left, five characters. Without
    // wrapping, the space at the end counts.
    EXPECT_EQ(text.getContentWidth(), 50.0f);
}

TEST_F(TextLayoutTest, JustificationIsTheValueModuloFour)
{
    // The free room is 100 - 30 = 70. Value 1 puts all of it in front of the line, 2 puts half
    // there, and 0 and 3 put none. Larger values wrap round: 5 acts as 1, and 6 and 10 act as 2.
    struct Case {
        int justification;
        float offset;
    } const cases[] = {{0, 0.0f},  {1, 70.0f}, {2, 35.0f}, {3, 0.0f},
                       {5, 70.0f}, {6, 35.0f}, {7, 0.0f},  {10, 35.0f}};
    for (const Case& c : cases) {
        CGt2dObjectText text;
        Lay(text, u"abc", 100.0f, false);
        text.setLineJustification(static_cast<Text::ELineJustification>(c.justification));
        EXPECT_EQ(text.getLines()[0].mOffset.X, c.offset) << c.justification;
    }
}

TEST_F(TextLayoutTest, AutoResizeShrinksInQuarterStepsAndMovesTheFrameDown)
{
    // 23 characters: 230 pixels at height 16.
    CGt2dObjectText text;
    Lay(text, u"abcdefghijklmnopqrstuvw", 1280.0f, false);
    text.setPosition({100.0f, 50.0f});
    text.SetAutoResizable(200.0f);
    // The width shrinks in proportion to the height. At 14 the text is still 230 * 14 / 16 =
    // 201.25 wide, and the next step, 13.75, brings it to 197.66 and under 200.
    EXPECT_EQ(text.getTextHeight(), 13.75f);
    EXPECT_NEAR(text.getContentWidth(), 197.66f, 0.01f);
    EXPECT_EQ(text.getInnerSize().Y, 13.75f);
    EXPECT_EQ(text.getPosition().X, 100.0f);
    // The frame moves down by half the height it lost, (16 - 13.75) / 2 = 1.125, which keeps the
    // text centred on its old middle.
    EXPECT_EQ(text.getPosition().Y, 51.125f);
}

TEST_F(TextLayoutTest, AutoResizeWithANegativeMaximumEnds)
{
    // One step of 0.25 is the smallest height. Without that floor, a maximum of zero or less could
    // not be met and the shrinking would not end. Text that already fits, 30 against 31, keeps its
    // height.
    struct Case {
        const char16_t* text;
        float max;
        float height;
    } const cases[] = {
        {u"", -5.0f, 16.0f}, // nothing to shrink
        {u"abc", -5.0f, 0.25f}, // no height meets it: shrinking stops at one step
        {u"abc", 0.0f, 0.25f},
        {u"abc", 31.0f, 16.0f},
    };
    for (const Case& c : cases) {
        CGt2dObjectText text;
        Lay(text, c.text, 1280.0f, false);
        text.SetAutoResizable(c.max);
        EXPECT_EQ(text.getTextHeight(), c.height) << c.max;
    }
}

TEST_F(TextLayoutTest, SameTextKeepsTheLayoutAndTheStringId)
{
    const auto id = static_cast<ZarvoLib::StringId::EStringId>(5);
    ZarvoLib::LanguageManager::Strings[id].mText = u"Score {0} of {1}, {0}!";
    CGt2dObjectText text;
    text.Construct(mFont.Get(), id, 16.0f, Text::E_TEXT_EFFECT_NONE);
    EXPECT_TRUE(text.getIsLocalised());
    // Parameters not set yet are empty.
    EXPECT_EQ(text.getText(), u"Score  of , !");
    // Each parameter fills all of its places in the string, so {0} appears twice in the result.
    // The frame is laid out again: 19 characters, 190 pixels.
    text.SetStringParam(0, u"12");
    text.SetStringParam(1, u"40");
    EXPECT_EQ(text.getText(), u"Score 12 of 40, 12!");
    EXPECT_EQ(text.getContentWidth(), 190.0f);
    // The comparison is with the text as shown, parameters filled in. An equal string changes
    // nothing and the frame stays tied to its string id; a different one below cuts that tie.
    text.setText(u"Score 12 of 40, 12!");
    EXPECT_EQ(text.getStringID(), id);
    text.setText(u"Other");
    EXPECT_EQ(text.getStringID(), ZarvoLib::StringId::K_NONE);
    EXPECT_EQ(text.getContentWidth(), 50.0f);
    // The string table is shared by the whole process, so the entry is emptied for later tests.
    ZarvoLib::LanguageManager::Strings[id].mText.clear();
}

TEST_F(TextLayoutTest, ALanguageChangeTakesTheNewStringThroughTheTree)
{
    const auto id = static_cast<ZarvoLib::StringId::EStringId>(6);
    ZarvoLib::LanguageManager::Strings[id].mText = u"Hello";
    ZarvoLib::CGt2dFrame parent;
    CGt2dObjectText text;
    text.Construct(mFont.Get(), id, 16.0f, Text::E_TEXT_EFFECT_NONE);
    parent.AddChild(&text, 0);
    ZarvoLib::LanguageManager::Strings[id].mText = u"Bonjour!";
    // The notice is given to the parent only and has to reach the text below it, which then reads
    // its string again by id and measures it: 8 characters, 80 pixels.
    parent.DEBUG_NotifyLanguageChanged();
    EXPECT_EQ(text.getText(), u"Bonjour!");
    EXPECT_EQ(text.getContentWidth(), 80.0f);
    ZarvoLib::LanguageManager::Strings[id].mText.clear();
}

TEST_F(TextLayoutTest, ScaleIsKeptWhileTheContentChanges)
{
    CGt2dObjectText text;
    Lay(text, u"abcd", 1280.0f, false);
    text.setScale({2.0f, 2.0f});
    // New text changes the original size, from 40 to 80, and the inner size is worked out again
    // with the scale of 2: 160 wide and 16 * 2 = 32 high.
    text.setText(u"abcdefgh");
    EXPECT_EQ(text.getOriginalSize().X, 80.0f);
    EXPECT_EQ(text.getInnerSize().X, 160.0f);
    EXPECT_EQ(text.getInnerSize().Y, 32.0f);
}

// Tags: measured by the callback, which may change the working state.
std::vector<std::string> gTagLog;
// Stands in for the game's tag handler and logs each call with the pen's position, so tests can
// see when and where it was asked. While measuring it must fill in size, here 25 x 20 for each
// tag, which is the room the layout leaves.
void SizingCallback(const vystl::wstring& tag, bool draw, CGt2dObjectText::State* state, Vector2& position,
                    Vector2& size, float, float, bool, Vector2, Color, bool, Vector2, Color)
{
    gTagLog.push_back(std::string(draw ? "draw " : "measure ") + TestSupport::Narrow(tag) + " at " +
                      std::to_string(static_cast<int>(state->mPenPosition.X)));
    // Changes the working state of the pass, so the text after the tag is measured at twice the
    // usual height and width.
    if (tag == u"<big>")
        state->mfTextHeight = 32.0f;
    if (!draw) {
        EXPECT_EQ(position.X, 0.0f);
        size = Vector2(25.0f, 20.0f);
    }
}

TEST_F(TextLayoutTest, TagsAreSizedByTheCallback)
{
    CGt2dObjectText::SetTagCallback(SizingCallback);
    CGt2dObjectText text;
    Lay(text, u"", 1280.0f, false);
    // Empties the log after the first layout, so that it holds only the calls made by the setText
    // below.
    gTagLog.clear();
    text.setText(u"ab<img>cd<big>ef");
    // 20 + 25 + 20 + 25 + "ef" at height 32 (40); the line is as tall as its tallest item.
    EXPECT_EQ(text.getContentWidth(), 130.0f);
    EXPECT_EQ(text.getLines()[0].mfHeight, 32.0f);
    // Each tag is asked for once, with the pen behind everything before it: "ab" gives 20, and 20
    // + 25 + 20 = 65.
    EXPECT_EQ(gTagLog, (std::vector<std::string>{"measure <img> at 20", "measure <big> at 65"}));
    // The base state is untouched by the tag.
    EXPECT_EQ(text.getTextHeight(), 16.0f);
}

TEST_F(TextLayoutTest, IgnoringTagsShowsMarkupAsTyped)
{
    CGt2dObjectText::SetTagCallback(SizingCallback);
    struct Case {
        const char16_t* text;
        bool wrap;
        float width;
    } const cases[] = {
        {u"<colour orange>Zoe", false, 180.0f}, // every character measured, the callback never asked
        {u"a <b> c", true, 70.0f}, // wrapped: "<b>" is a word of its own
        {u"open <ended", false, 110.0f}, // an unclosed "<" swallows nothing
    };
    for (const Case& c : cases) {
        CGt2dObjectText text;
        Lay(text, u"", 1280.0f, c.wrap);
        // Set while the text is still empty, so the string given below is never laid out with its
        // tags read.
        text.setIgnoreTags(true);
        gTagLog.clear();
        text.setText(c.text);
        EXPECT_EQ(text.getContentWidth(), c.width) << std::string(c.text, c.text + 4);
        EXPECT_TRUE(gTagLog.empty());
    }
    // Set after the text: laid out again at once; a new Construct switches it off.
    CGt2dObjectText text;
    Lay(text, u"ab<tag>cd", 1280.0f, false);
    // "ab" and "cd" make 40 and the tag adds the callback's 25. Shown as typed, the same string is
    // nine characters, 90 pixels.
    EXPECT_EQ(text.getContentWidth(), 65.0f);
    text.setIgnoreTags(true);
    EXPECT_EQ(text.getContentWidth(), 90.0f);
    text.Construct(mFont.Get(), vystl::wstring(u"ab<tag>cd"), 16.0f, Text::E_TEXT_EFFECT_NONE);
    EXPECT_FALSE(text.getIgnoreTags());
}

TEST_F(TextLayoutTest, WithoutAFontNothingIsLaidOut)
{
    CGt2dObjectText text;
    text.Construct(nullptr, vystl::wstring(u"abc"), 16.0f, Text::E_TEXT_EFFECT_NONE);
    // Without a font there is not even the one line that empty text gets with a font.
    EXPECT_TRUE(text.getLines().empty());
    EXPECT_EQ(text.getContentWidth(), 0.0f);
    // No width can be measured, so there is nothing to shrink and the height keeps the value given
    // to Construct.
    text.SetAutoResizable(10.0f);
    EXPECT_EQ(text.getTextHeight(), 16.0f);
}

} // namespace
