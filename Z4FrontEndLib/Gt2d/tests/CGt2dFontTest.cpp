/*
 * Checks how fonts measure and scale text, using hooks that replace the platform's measuring
 * functions and record each string drawn. The cases cover normal scaling, fonts without a usable
 * line height, fonts not yet loaded, and separate loads.
 */
#include <gtest/gtest.h>

#include "TestSupport/Gt2dTestHooks.h"
#include "TestSupport/TextTestFont.h"
#include "XnaHardware/HardwareInterface.h"

namespace {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;
using TestSupport::Recorded;
using ZarvoLib::CGt2dRenderer;

TEST(CGt2dFont, WidthsAndScalesFollowTheLineSpacing)
{
    TestSupport::Gt2dTestHooks hooks;
    HardwareInterface::MeasureLineSpacingFunction = [](int) { return 32; };
    HardwareInterface::MeasureStringXFunction = [](int, const vystl::wstring&) { return 320.0f; };
    TestSupport::TextTestFont font;
    // The measured width is scaled by text height over line spacing: 320 * 16 / 32 = 160.
    EXPECT_EQ(font.Get()->GetStringWidth(u"anything", 16.0f), 160.0f);

    CGt2dRenderer::Begin();
    // The drawn width is twice the reference width, which doubles the horizontal scale on top of
    // the 16 / 32 that both axes get from the height.
    font.Get()->RenderString(u"hi", {10.0f, 20.0f}, Color(1, 2, 3, 4), 0.5f, {64.0f, 16.0f}, {32.0f, 16.0f},
                             true, {2.0f, 2.0f}, Color(5, 6, 7, 8), false, {}, Color(), true);
    // Same call with a reference width of zero, which would otherwise be a divisor.
    font.Get()->RenderString(u"no", {0.0f, 0.0f}, Color(1, 2, 3, 4), 0.0f, {64.0f, 16.0f}, {0.0f, 16.0f},
                             false, {}, Color(), false, {}, Color(), false);
    CGt2dRenderer::End();
    ASSERT_EQ(Recorded().strings.size(), 2u);
    const TestSupport::StringCall& s = Recorded().strings[0];
    EXPECT_EQ(s.font, TestSupport::Gt2dTestHooks::K_FONT);
    EXPECT_EQ(s.scale.X, 1.0f); // 64 / 32 * 16 / 32
    EXPECT_EQ(s.scale.Y, 0.5f); // 16 / 32
    // The rotation reaches the platform with its sign reversed.
    EXPECT_EQ(s.rotation, -0.5f);
    EXPECT_TRUE(s.outline);
    EXPECT_EQ(s.outlineColour, Color(5, 6, 7, 8));
    EXPECT_TRUE(s.applyGlobalScale);
    // A zero reference component gives a zero scale.
    EXPECT_EQ(Recorded().strings[1].scale.X, 0.0f);
    EXPECT_EQ(Recorded().strings[1].scale.Y, 0.0f);
}

TEST(CGt2dFont, AFontWithoutLineSpacingMeasuresAndScalesToZero)
{
    TestSupport::Gt2dTestHooks hooks;
    // A font with no glyphs has no line height, and a text no width: 0 / 0 must not become NaN.
    static int sSpacing = 0;
    // A negative spacing is tried too, since a test for zero alone would let it through and give
    // negative widths.
    for (const int spacing : {0, -4}) {
        sSpacing = spacing;
        // The lambda captures nothing, so the spacing reaches it through the static variable.
        HardwareInterface::MeasureLineSpacingFunction = [](int) { return sSpacing; };
        HardwareInterface::MeasureStringXFunction = [](int, const vystl::wstring& text) {
            return text.empty() ? 0.0f : 40.0f;
        };
        // Created inside the loop, after the hooks are set, so each font is made under the spacing
        // being tested.
        TestSupport::TextTestFont font;
        EXPECT_EQ(font.Get()->GetStringWidth(u"", 16.0f), 0.0f) << spacing;
        // Here the text does have a width, so dividing by a spacing of 0 would give infinity, and
        // by -4 would give -160.
        EXPECT_EQ(font.Get()->GetStringWidth(u"abc", 16.0f), 0.0f) << spacing;

        // Without this the second round would still hold the first round's string and fail the
        // count below.
        Recorded().strings.clear();
        CGt2dRenderer::Begin();
        font.Get()->RenderString(u"abc", {0.0f, 0.0f}, Color(1, 2, 3, 4), 0.0f, {64.0f, 16.0f},
                                 {32.0f, 16.0f}, false, {}, Color(), false, {}, Color(), false);
        CGt2dRenderer::End();
        // The string is still sent to the platform, only with a zero scale, unlike the font that
        // is not loaded.
        ASSERT_EQ(Recorded().strings.size(), 1u);
        EXPECT_EQ(Recorded().strings[0].scale.X, 0.0f);
        EXPECT_EQ(Recorded().strings[0].scale.Y, 0.0f);
    }
}

TEST(CGt2dFont, AFontNotLoadedYetMeasuresZeroAndDrawsNothing)
{
    TestSupport::Gt2dTestHooks hooks;
    // The game makes its font objects before their load steps run; a text built meanwhile must
    // not reach for a sprite font that is not there.
    ZarvoLib::CGt2dFont font;
    // This text is not empty, so the zero comes from the missing sprite font.
    EXPECT_EQ(font.GetStringWidth(u"BUSTED", 28.0f), 0.0f);
    CGt2dRenderer::Begin();
    font.RenderString(u"BUSTED", {0.0f, 0.0f}, Color(1, 2, 3, 4), 0.0f, {64.0f, 16.0f}, {32.0f, 16.0f}, false,
                      {}, Color(), false, {}, Color(), false);
    CGt2dRenderer::End();
    // Nothing at all may reach the platform, not even a call with zero scale.
    EXPECT_TRUE(Recorded().strings.empty());
}

// Both loads get the same handle from the platform, yet each font must hold a sprite font object
// of its own. Comparing handles alone would not show whether the object was shared.
TEST(CGt2dFont, EveryLoadMakesANewFont)
{
    TestSupport::Gt2dTestHooks hooks;
    TestSupport::TextTestFont a, b;
    EXPECT_NE(a.Get()->getSpriteFont(), b.Get()->getSpriteFont());
    EXPECT_EQ(a.Get()->getSpriteFont()->getHandle(), b.Get()->getSpriteFont()->getHandle());
}

} // namespace
