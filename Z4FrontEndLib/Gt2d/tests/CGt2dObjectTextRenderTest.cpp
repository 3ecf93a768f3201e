/*
 * Lays out strings in a test font, draws them into a recording sprite batch and checks which words
 * arrived, where, and in which colours and effects. The tests build a text with Lay, change its
 * properties, then call Draw, which syncs, renders and hands back the recorded strings. Tag
 * callbacks go to a second log, gCalls, which Draw empties as well. The expected positions rest on
 * 10 pixels per character, spaces included, and 16 pixels per line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport/Gt2dTestHooks.h"
#include "TestSupport/TextTestFont.h"
#include "Z4Gt2d/CGt2dObjectText.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;
using TestSupport::Narrow;
using TestSupport::Recorded;
using TestSupport::StringCall;
using ZarvoLib::CGt2dFrame;
using ZarvoLib::CGt2dObjectText;
using ZarvoLib::CGt2dRenderer;
using Text = ZarvoLib::CGt2dObjectText;

// Global because the tag callback is a plain function that gets no pointer to the running test.
std::vector<std::string> gCalls;

// "<red>" turns the text red, "</red>" back to its own colour; "<img>" is 12 x 12.
void ColourCallback(const vystl::wstring& tag, bool draw, CGt2dObjectText::State* state, Vector2& position,
                    Vector2& size, float, float alpha, bool, Vector2, Color, bool, Vector2, Color)
{
    std::string call = std::string(draw ? "draw " : "measure ") + Narrow(tag);
    if (draw)
        call.append(" ").append(std::to_string(static_cast<int>(position.X)));
    // Rounded to whole percent, so an alpha held as 128 of 255 (50.2 percent) still logs as 50.
    call.append(" a=").append(std::to_string(static_cast<int>(alpha * 100.0f + 0.5f)));
    gCalls.push_back(call);
    // The colour is set on the measuring call and again on the drawing call, and the state carries
    // it to the words that follow. The size is filled in only while measuring.
    if (tag == u"<red>")
        state->setFontColor(Color(255, 0, 0, 255));
    else if (tag == u"</red>")
        state->setFontColor(state->getOriginalFontColor());
    else if (tag == u"<img>" && !draw)
        size = Vector2(12.0f, 12.0f);
}

class TextRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCalls.clear();
        CGt2dObjectText::SetTagCallback(ColourCallback);
    }
    // The callback is static, so without this it would stay installed for whichever test runs
    // next.
    void TearDown() override { CGt2dObjectText::SetTagCallback(nullptr); }

    void Lay(CGt2dObjectText& text, const char16_t* s)
    {
        text.Construct(mFont.Get(), vystl::wstring(s), 16.0f, Text::E_TEXT_EFFECT_NONE);
    }
    // Syncs from root and draws the frame in one batch; returns the strings drawn.
    const std::vector<StringCall>& Draw(CGt2dFrame& root, CGt2dFrame& text)
    {
        // The returned reference points at this shared recording: the next Draw empties what an
        // earlier one returned.
        Recorded().strings.clear();
        gCalls.clear();
        // Must come before Render: positions, rotation and alpha set on the frame or its parent
        // reach the text's world values here.
        root.Sync();
        CGt2dRenderer::Begin();
        text.Render();
        CGt2dRenderer::End();
        return Recorded().strings;
    }
    // For a text without a parent, which is then its own root.
    const std::vector<StringCall>& Draw(CGt2dFrame& text) { return Draw(text, text); }

    // Declared before the font, so the hooks are in place when the font is built and outlive it.
    TestSupport::Gt2dTestHooks mHooks;
    TestSupport::TextTestFont mFont;
};

TEST_F(TextRenderTest, TheCallbackSeesEveryDrawnTagTwice)
{
    CGt2dObjectText text;
    Lay(text, u"ab <img> <red>cd</red> ef");
    text.setPosition({100.0f, 0.0f});
    text.setAlpha(0.5f);
    const auto& strings = Draw(text);
    // From x 100: "ab " takes 30, so the image is at 130. Its 12 pixels and a space put "<red>" at
    // 152, and "cd" puts "</red>" at 172. The colour tags take no width.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"measure <img> a=50", "draw <img> 130 a=50",
                                                "measure <red> a=50", "draw <red> 152 a=50",
                                                "measure </red> a=50", "draw </red> 172 a=50"}));
    // Words after "<red>" are red until "</red>" (the batch drops single spaces).
    std::vector<std::string> words;
    // Green tells the two colours apart: it is 255 in the white default and 0 in the callback's
    // red.
    for (const StringCall& s : strings)
        words.push_back(Narrow(s.text) + (s.colour.G == 0 ? " red" : ""));
    EXPECT_EQ(words, (std::vector<std::string>{"ab", "cd red", "ef"}));
}

TEST_F(TextRenderTest, ScrollingHidesLinesAndTheirTags)
{
    CGt2dObjectText text;
    Lay(text, u"<red>one\ntwo\nthree");
    // Exactly one line height: "one" leaves at the top and "two" moves up to y 0.
    text.setScrollY(16.0f);
    const auto& strings = Draw(text);
    ASSERT_GE(strings.size(), 1u);
    EXPECT_EQ(Narrow(strings[0].text), "two");
    EXPECT_EQ(strings[0].position.Y, 0.0f);
    // The hidden first line's tag was not applied.
    EXPECT_EQ(strings[0].colour, Color(255, 255, 255, 255));
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(TextRenderTest, ScrolledOutCutLinesAreCutAgain)
{
    CGt2dObjectText text;
    Lay(text, u"abcdefgh ij");
    text.setWordWrap(true);
    // Three characters (30) fit and four (40) do not, so the eight-letter word is cut inside; "gh
    // ij" would need 50, so "ij" gets its own line.
    text.setBoxWidth(35.0f);
    // Lines: abc, def, gh, ij.
    ASSERT_EQ(text.getLines().size(), 4u);
    // Skips two lines of 16. Both are pieces of the cut word, so drawing has to resume inside that
    // word at "gh".
    text.setScrollY(32.0f);
    const auto& strings = Draw(text);
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(Narrow(strings[0].text), "gh");
    EXPECT_EQ(Narrow(strings[1].text), "ij");
    EXPECT_EQ(strings[1].position.Y, 16.0f);
}

TEST_F(TextRenderTest, OnlyLinesStartingAboveTheBoxBottomAreDrawn)
{
    CGt2dObjectText text;
    Lay(text, u"a\nb\nc\nd");
    // The third line would span 32 to 48 and cross the bottom edge at 40; it is left out whole,
    // not clipped.
    text.setBoxHeight(40.0f);
    // Tops 0, 16, 32, 48: only those below 40 - 16 = 24.
    EXPECT_EQ(Draw(text).size(), 2u);
}

TEST_F(TextRenderTest, IndentSlantsLinesByTheirDepthInTheBox)
{
    CGt2dObjectText text;
    Lay(text, u"a\n\nb\n\nc\n\nd\n\ne");
    // Tops 0, 21, 42, ... with paragraph spacing 5; make the fifth line 100 below the scroll.
    text.setBoxHeight(200.0f);
    text.setIndent(100.0f);
    text.setScrollY(-16.0f);
    const auto& strings = Draw(text);
    // The shift is indent * depth / box height: 100 * 100 / 200 = 50 for the last line. The first
    // line is 16 below the scroll position, which gives 8.
    ASSERT_EQ(strings.size(), 5u);
    // Line 4 (top 84) is 100 below the scroll position: shifted by 50.
    EXPECT_FLOAT_EQ(strings[4].position.X, 50.0f);
    EXPECT_FLOAT_EQ(strings[0].position.X, 8.0f);
}

TEST_F(TextRenderTest, EffectsTakeTheirOffsetsAndTheWorldAlpha)
{
    CGt2dFrame parent;
    parent.setColour(Color(255, 255, 255, 128));
    CGt2dObjectText text;
    Lay(text, u"ab");
    parent.AddChild(&text, 0);
    // Alpha 10 here and 255 for the outline differ on purpose from the parent's 128: both effects
    // must come out with the world alpha in place of their own.
    text.setDropShadowColour(Color(0, 0, 255, 10));
    text.setOutlineColour(Color(0, 255, 0, 255));
    struct Case {
        Text::ETextEffect effect;
        bool outline, shadow;
        Vector2 outlineOffset, shadowOffset;
    } const cases[] = {
        {Text::E_TEXT_EFFECT_NONE, false, false, {0, 0}, {0, 0}},
        {Text::E_TEXT_EFFECT_DROP_SHADOW, false, true, {0, 0}, {2, 2}},
        {Text::E_TEXT_EFFECT_OUTLINE, true, false, {2, 2}, {0, 0}},
        {Text::E_TEXT_EFFECT_OUTLINE_AND_DROP_SHADOW, true, true, {2, 2}, {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        text.setTextEffect(c.effect);
        // Taken anew for each case, since Draw refills the recording. Syncing from the parent is
        // what brings its alpha to the text.
        const auto& strings = Draw(parent, text);
        ASSERT_EQ(strings.size(), 1u);
        const StringCall& s = strings[0];
        EXPECT_EQ(s.outline, c.outline);
        EXPECT_EQ(s.shadow, c.shadow);
        EXPECT_EQ(s.outlineOffset.X, c.outlineOffset.X);
        EXPECT_EQ(s.shadowOffset.Y, c.shadowOffset.Y);
        // Words: the font colour with its alpha times the world alpha.
        EXPECT_NEAR(s.colour.A, 128, 1);
        EXPECT_EQ(s.colour.R, 255);
        if (c.shadow) {
            EXPECT_EQ(s.shadowColour.A, text.getWorldSpace().mColour.A);
            EXPECT_EQ(s.shadowColour.B, 255);
        }
        if (c.outline) {
            EXPECT_EQ(s.outlineColour.A, text.getWorldSpace().mColour.A);
        }
    }
}

TEST_F(TextRenderTest, WordsFollowTheRotatedAxis)
{
    // Turned clockwise by 90 degrees: the text's x axis points down the screen.
    CGt2dFrame parent;
    parent.setPosition({200.0f, 100.0f});
    // Frame rotation is in degrees and counter-clockwise; the batch gets radians and clockwise,
    // hence plus half pi below.
    parent.setRotation(-90.0f);
    CGt2dObjectText text;
    Lay(text, u"ab cd\nef");
    parent.AddChild(&text, 0);
    const auto& strings = Draw(parent, text);
    ASSERT_EQ(strings.size(), 3u);
    for (const StringCall& s : strings)
        EXPECT_NEAR(s.rotation, 1.5707963f, 1e-5f);
    // "cd" starts 30 pixels down the axis from "ab"; the next line 16 pixels to the left.
    EXPECT_NEAR(strings[1].position.X, strings[0].position.X, 1e-3f);
    // "ab " is three characters of 10 pixels, now measured along y.
    EXPECT_NEAR(strings[1].position.Y - strings[0].position.Y, 30.0f, 1e-3f);
    EXPECT_NEAR(strings[2].position.X - strings[0].position.X, -16.0f, 1e-3f);
    EXPECT_NEAR(strings[2].position.Y, strings[0].position.Y, 1e-3f);
}

TEST_F(TextRenderTest, JustifiedLinesEndAtTheBoxWidth)
{
    CGt2dObjectText text;
    Lay(text, u"aa bb cc dd ee");
    text.setLineJustification(Text::E_JUSTIFY_FULL);
    text.setWordWrap(true);
    text.setBoxWidth(100.0f);
    // First line "aa bb cc " (width 80, two separators counted): each gap gets 10 more, so "cc"
    // ends at 100. (The batch drops the single spaces.)
    const auto& strings = Draw(text);
    std::vector<std::pair<std::string, float>> placed;
    for (const StringCall& s : strings)
        placed.push_back({Narrow(s.text), s.position.X});
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(placed[0], (std::pair<std::string, float>{"aa", 0.0f}));
    // "aa" and its space end at 30, plus 10 of spread makes 40. "cc" then starts at 40 + 20 + 20 =
    // 80 and ends at 100.
    EXPECT_EQ(placed[1], (std::pair<std::string, float>{"bb", 40.0f}));
    EXPECT_EQ(placed[2], (std::pair<std::string, float>{"cc", 80.0f}));
    // The last line ends the text: it is not spread.
    EXPECT_EQ(placed.back().first, "ee");
    // "dd " at its natural width of 30; a spread line would have pushed "ee" to 80.
    EXPECT_EQ(placed.back().second, 30.0f);
}

TEST_F(TextRenderTest, ZeroSizedFramesDrawAtSizeZero)
{
    CGt2dObjectText text;
    Lay(text, u"");
    text.setText(u"ab");
    // Only the width is zero, yet both scale factors must come out as zero. The string still
    // reaches the batch.
    text.setOriginalSize({0.0f, 16.0f});
    const auto& strings = Draw(text);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].scale.X, 0.0f);
    EXPECT_EQ(strings[0].scale.Y, 0.0f);
}

} // namespace
