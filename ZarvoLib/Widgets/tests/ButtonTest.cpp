// The caption button's layout, looks and tap test, and the sheen's layout.
#include <gtest/gtest.h>

#include <string>

#include "VySTL/allocator.h"
#include "WidgetTestSupport.h"
#include "ZarvoLibWidgets/Button.h"

namespace {

using namespace WidgetTest;
using ZarvoLib::Button;
using ZarvoLib::ButtonSheen;
using ZarvoLib::CGt2dFrame;
using Audio = ZarvoLib::AudioDictionary;

// A caption of the width at height 80: 50 pixels a character.
vystl::wstring Caption(int pixels)
{
    return vystl::wstring(static_cast<size_t>(pixels / 50), u'W');
}

class ButtonTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        mButton.Construct(1.0f);
    }
    void TearDown() override
    {
        mButton.Destruct();
        WidgetFixture::TearDown();
    }
    float Width() const { return mButton.getInnerSize().X; }

    Button mButton;
};

TEST_F(ButtonTest, TheButtonIsItsCaptionPlusSixtyAndSmallTextStylesScaleTheCaptionAfterTheFit)
{
    struct Case {
        Button::EStyle style;
        float captionHeight;
    };
    const Case cases[] = {{Button::E_STYLE_WHITE, 80.0f},
                          {Button::E_STYLE_GREEN, 60.0f},
                          {Button::E_STYLE_RED, 60.0f},
                          {Button::E_STYLE_BLACK, 60.0f},
                          {Button::E_STYLE_WHITE_SMALL_TEXT, 60.0f},
                          {Button::E_STYLE_TITLE_NAME, 80.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Button button;
        button.Construct(1.0f);
        button.SetText(Caption(300), c.style, true);
        EXPECT_FLOAT_EQ(button.getInnerSize().X, 360.0f);
        EXPECT_FLOAT_EQ(button.getInnerSize().Y, 64.0f);
        EXPECT_FLOAT_EQ(button.mText.getTextHeight(), c.captionHeight);
        // Pieces: left end at 0, middle after it, right end at the middle's right edge.
        EXPECT_FLOAT_EQ(button.mMidImage.getPosition().X, 20.0f);
        EXPECT_FLOAT_EQ(button.mMidImage.getInnerSize().X, 320.0f);
        EXPECT_FLOAT_EQ(button.mEndImageMirrored.getPosition().X, 340.0f);
        EXPECT_EQ(button.mEndImageMirrored.getSpriteEffect(),
                  Microsoft::Xna::Framework::Graphics::SpriteEffects::FlipHorizontally);
        // Caption centred 2 low; sheen 8 smaller, centred.
        EXPECT_FLOAT_EQ(button.mText.getPosition().X, 180.0f);
        EXPECT_FLOAT_EQ(button.mText.getPosition().Y, 34.0f);
        EXPECT_FLOAT_EQ(button.mSheen.getPosition().X, 180.0f);
        EXPECT_TRUE(button.mSheen.getVisible());
        button.Destruct();
    }
}

TEST_F(ButtonTest, MinimumAndMaximumWidthsGrowTheButtonOrShrinkItsCaptionStepByStep)
{
    struct Case {
        int caption;
        float width;
        float height;
    };
    // Minimum 700 and maximum 701, as the about screen sets them. A wider caption shrinks one
    // step at a time until caption + 60 fits: 650 pixels at 80 fit at 78 (633.75), 1000 at 51.
    const Case cases[] = {
        {100, 700.0f, 80.0f},
        {600, 700.0f, 80.0f},
        {650, 700.0f, 78.0f},
        {1000, 700.0f, 51.0f},
        // Even height 8 is too wide: the caption stops there and the button stays wider.
        {20000, 20000.0f * 8.0f / 80.0f + 60.0f, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        mButton.SetText(Caption(c.caption), Button::E_STYLE_WHITE, false);
        mButton.SetMinWidth(700.0f);
        mButton.SetMaxWidth(701.0f);
        EXPECT_FLOAT_EQ(Width(), c.width);
        EXPECT_FLOAT_EQ(mButton.mText.getTextHeight(), c.height);
        mButton.SetMinWidth(0.0f);
        mButton.SetMaxWidth(Button::KF_NO_MAX_WIDTH);
    }
    // Without a maximum a long caption is never shrunk.
    mButton.SetText(Caption(5000), Button::E_STYLE_WHITE, false);
    EXPECT_FLOAT_EQ(Width(), 5060.0f);
    EXPECT_FLOAT_EQ(mButton.mText.getTextHeight(), 80.0f);
}

TEST_F(ButtonTest, ShadingStaysAfterALaterStyleAndShrinkTextLastsUntilTheNextLayout)
{
    mButton.SetText(Caption(100), Button::E_STYLE_TITLE_NAME, false);
    EXPECT_TRUE(mButton.mEndShadingImage.getVisible());
    EXPECT_EQ(mButton.mMidShadingImage.getImageTexture(), Cell(u"UI/ios_style/TITLE_NAME_MID_SHADING"));
    mButton.SetStyle(Button::E_STYLE_WHITE, false);
    EXPECT_TRUE(mButton.mEndShadingImageMirrored.getVisible()) << "no style hides the shading";
    EXPECT_EQ(mButton.mMidImage.getImageTexture(), Cell(u"UI/ios_style/WHITE_BUTTON_MID"));
    EXPECT_FLOAT_EQ(mButton.mMidShadingImage.getInnerSize().X, mButton.mMidImage.getInnerSize().X);
    EXPECT_FALSE(mButton.mSheen.getVisible());

    mButton.ShrinkTextHeight(16.0f);
    EXPECT_FLOAT_EQ(mButton.mText.getTextHeight(), 64.0f);
    mButton.SetMinWidth(0.0f);
    EXPECT_FLOAT_EQ(mButton.mText.getTextHeight(), 80.0f);

    // A style outside the seven: no pictures and a transparent caption, laid out as usual.
    mButton.SetStyle(static_cast<Button::EStyle>(9), true);
    EXPECT_EQ(mButton.mEndImage.getImageTexture(), nullptr);
    EXPECT_EQ(mButton.mText.getColour().A, 0);
    EXPECT_TRUE(mButton.mSheen.getVisible());
}

// A style's pictures are looked up by their names as the looks write them: a style set as a
// message's buttons are made in play makes no heap call, whatever the names' lengths.
TEST_F(ButtonTest, SettingAStyleMakesNoHeapCall)
{
    mButton.SetText(Caption(100), Button::E_STYLE_GREEN, true);
    for (const Button::EStyle style :
         {Button::E_STYLE_RED, Button::E_STYLE_GREEN, Button::E_STYLE_TITLE_NAME, Button::E_STYLE_WHITE}) {
        SCOPED_TRACE(style);
        const size_t before = vystl::AllocationCount();
        mButton.SetStyle(style, true);
        EXPECT_EQ(vystl::AllocationCount(), before);
        EXPECT_NE(mButton.mEndImage.getImageTexture(), nullptr);
    }
    EXPECT_EQ(mButton.mMidImage.getImageTexture(), Cell(u"UI/ios_style/WHITE_BUTTON_MID"));
}

TEST_F(ButtonTest, OnlyTheFirstTapOfAFrameInsideAVisibleButtonCountsAndPlaysTheSelectSound)
{
    CGt2dFrame parent;
    mButton.SetText(Caption(300), Button::E_STYLE_GREEN, true);
    parent.AddChild(&mButton, 0);
    mButton.setPosition({100.0f, 200.0f});
    parent.Sync();
    struct Case {
        std::vector<Xna::Vector2> taps;
        bool parentVisible;
        bool touched;
    };
    // The button spans x 100 to 460 and y 200 to 264; edges are outside.
    const Case cases[] = {
        {{}, true, false},
        {{{101, 201}}, true, true},
        {{{459, 263}}, true, true},
        {{{99, 230}}, true, false},
        {{{300, 265}}, true, false},
        {{{300, 230}}, false, false},
        {{{10, 10}, {300, 230}}, true, false},
        {{{300, 230}, {10, 10}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taps.size() << " taps, touched " << c.touched);
        ZarvoLib::AudioMixer::DestroyInstance(ZarvoLib::View::mMenuNavigate);
        parent.setVisible(c.parentVisible);
        Tap(c.taps);
        EXPECT_EQ(mButton.HasTouched(), c.touched);
        EXPECT_EQ(LastMenuSound(), c.touched ? Audio::E_AUDIO_BUTTON_PRESS_ACCEPT : Audio::E_AUDIO_COUNT);
    }
    // Hidden input (a pop-up up) reports no tap at all.
    ZarvoLib::InputManager::setShowRealInput(false);
    parent.setVisible(true);
    Tap({{300, 230}});
    EXPECT_FALSE(mButton.HasTouched());
    parent.RemoveChild(&mButton);
}

TEST_F(ButtonTest, ThePiecesJoinTheTreeInDrawOrderAndLeaveIt)
{
    CGt2dFrame parent;
    parent.AddChild(&mButton, 0);
    ASSERT_EQ(mButton.getChildren().size(), 8u);
    EXPECT_EQ(mButton.getChildren()[3], &mButton.mText);
    EXPECT_EQ(mButton.getChildren()[7], &mButton.mSheen);
    EXPECT_EQ(mButton.mSheen.getChildren().size(), 3u);
    parent.RemoveChild(&mButton);
    EXPECT_TRUE(mButton.getChildren().empty());
    EXPECT_FALSE(mButton.mText.IsInTree());
}

TEST_F(ButtonTest, TheSheenScalesItsPiecesByHeightOver168AndStretchesOnlyTheMiddle)
{
    ButtonSheen sheen;
    sheen.Construct(Xna::Vector2(300.0f, 84.0f));
    EXPECT_FLOAT_EQ(sheen.getLeft().getScale().X, 0.5f);
    EXPECT_FLOAT_EQ(sheen.getRight().getScale().Y, 0.5f);
    EXPECT_FLOAT_EQ(sheen.getLeft().getPosition().X, 0.0f);
    EXPECT_FLOAT_EQ(sheen.getMid().getPosition().X, 30.0f);
    EXPECT_FLOAT_EQ(sheen.getMid().getInnerSize().X, 240.0f);
    EXPECT_FLOAT_EQ(sheen.getMid().getInnerSize().Y, 84.0f);
    EXPECT_FLOAT_EQ(sheen.getRight().getPosition().X, 270.0f);
    for (const auto* piece : {&sheen.getLeft(), &sheen.getMid(), &sheen.getRight()})
        EXPECT_FLOAT_EQ(piece->getPosition().Y, 5.0f);
    EXPECT_FLOAT_EQ(sheen.getInnerSize().X, 300.0f);
    EXPECT_FLOAT_EQ(sheen.getInnerSize().Y, 89.0f);
    EXPECT_TRUE(sheen.getPressFeedback());

    // Built before its button has a size, then repaired by the next real size.
    sheen.SetSize(Xna::Vector2(-8.0f, -8.0f));
    sheen.SetSize(Xna::Vector2(168.0f, 168.0f));
    EXPECT_FLOAT_EQ(sheen.getMid().getInnerSize().X, 48.0f);
    EXPECT_FLOAT_EQ(sheen.getRight().getPosition().X, 108.0f);
}

} // namespace
