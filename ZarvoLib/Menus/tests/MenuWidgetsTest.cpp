// The tab menu, the ticker text and the more-games button on the widgets' test bench (the test
// font is 10 pixels a character at height 16), with taps through the real touch state.
#include <gtest/gtest.h>

#include "TestSupport/TestStrings.h"
#include "WidgetTestSupport.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibMenus/MoreGamesButton.h"
#include "ZarvoLibMenus/TabMenu.h"
#include "ZarvoLibMenus/TickerText.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using Color = Microsoft::Xna::Framework::Graphics::Color;
using namespace ZarvoLib;

class MenuWidgetsTest : public WidgetTest::WidgetFixture {
protected:
    void TearDown() override
    {
        // Texts and language are shared by all tests, so both go back to their defaults before the
        // next one.
        mStrings.Restore();
        LanguageManager::ChangeLanguage(LANGUAGE_ENGLISH_US);
        WidgetFixture::TearDown();
    }
    void SetString(StringId::EStringId id, const vystl::wstring& text) { mStrings.Put(id, text); }
    // Reads the world bounds, so the frame's tree must have been synced after its last move.
    static Xna::Vector2 Centre(const CGt2dFrame& frame)
    {
        return frame.getWorldBoundingBoxPosition() + frame.getWorldBoundingBoxSize() * 0.5f;
    }

    TestSupport::TestStrings mStrings;
    CGt2dFrame mParent;
};

TEST_F(MenuWidgetsTest, TabsAreAsWideAsTheWidestCaptionAndATouchHighlightsOne)
{
    // Captions of one, six and three characters: the middle tab sets the width for all, and
    // neither the first nor the last does.
    SetString(StringId::MENU_YES, u"A");
    SetString(StringId::MENU_NO, u"ABCDEF");
    SetString(StringId::MENU_OK, u"ABC");
    TabMenu tabs;
    tabs.Construct({StringId::MENU_YES, StringId::MENU_NO, StringId::MENU_OK});
    // Construct leaves every tab gray, so the colours checked below need this call.
    tabs.Highlight(0);
    ASSERT_EQ(tabs.getNumTabs(), 3);
    const float widest = tabs.getTab(1)->getInnerSize().X;
    EXPECT_GT(widest, tabs.getTab(0)->mText.getInnerSize().X * 2.0f) << "the widest caption sets the width";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs.getTab(i)->getInnerSize().X, widest) << i;
        EXPECT_EQ(tabs.getTab(i)->getScale().X, 0.5f) << i;
    }
    EXPECT_EQ(tabs.getInnerSize().X, 3.0f * widest);
    EXPECT_EQ(tabs.getTab(0)->getColour(), Color::getWhite());
    EXPECT_EQ(tabs.getTab(0)->mText.getColour(), Color::getBlack());
    EXPECT_EQ(tabs.getTab(2)->getColour(), Color::getGray());

    mParent.AddChild(&tabs, 0);
    // Places the tabs even though input is off. It has to come before Sync, or the centre taken
    // below would belong to tabs not yet laid out.
    tabs.Update(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tabs.getTab(i)->getPosition().X, widest * static_cast<float>(i)) << "laid out side by side";
    mParent.Sync();
    const Xna::Vector2 third = Centre(*tabs.getTab(2));
    Tap({third});
    // One touch is tried with input off and then on: the highlight moves only in the second case,
    // while IsTouching reports it in both.
    tabs.Update(false);
    EXPECT_EQ(tabs.getCurrentHighlightIndex(), 0) << "input not allowed";
    EXPECT_TRUE(tabs.IsTouching());
    tabs.Update(true);
    EXPECT_EQ(tabs.getCurrentHighlightIndex(), 2);
    EXPECT_EQ(tabs.getTab(2)->getColour(), Color::getWhite());
    EXPECT_EQ(tabs.getTab(0)->getColour(), Color::getGray());
    // A touch that hits no tab leaves the last highlight in place.
    Tap({Xna::Vector2(1200.0f, 700.0f)});
    tabs.Update(true);
    EXPECT_EQ(tabs.getCurrentHighlightIndex(), 2) << "a touch outside every tab";
    EXPECT_FALSE(tabs.IsTouching());
    // The fixture's parent outlives the local menu, so the menu is detached before it goes out of
    // scope.
    mParent.RemoveChild(&tabs);
}

TEST_F(MenuWidgetsTest, ATabMenuWithoutCaptionsHasNoSize)
{
    TabMenu tabs;
    tabs.Construct({});
    // Index 0 is already out of range here, so the call returns without reading a tab.
    tabs.Highlight(0);
    tabs.Update(true);
    EXPECT_EQ(tabs.getNumTabs(), 0);
    EXPECT_EQ(tabs.getInnerSize().X, 0.0f);
}

// Ten characters: 100 pixels wide at height 16.
const char16_t* const K_TEN = u"ABCDEFGHIJ";

TEST_F(MenuWidgetsTest, ATickerTextThatFitsTheBoxStandsStill)
{
    struct Row {
        float boxWidth;
        float marginX;
        bool scrolls;
    };
    // The text is 100 wide and is compared with box plus margin: 70 + 30 just fits, 99 does not.
    const Row rows[] = {
        {100.0f, 0.0f, false}, // exactly as wide: still
        {70.0f, 30.0f, false}, // the margin counts
        {99.0f, 0.0f, true},
    };
    for (const Row& row : rows) {
        TickerText ticker;
        ticker.Construct(K_TEN, mFont.Get(), 16.0f, 60.0f, 40.0f, 0.0f, row.boxWidth, 0, Xna::Vector2(),
                         Xna::Vector2(row.marginX, 0.0f), false);
        ASSERT_EQ(ticker.getFirstCopy().getInnerSize().X, 100.0f);
        // Read from the ticker and not assumed to be 0, because a scrolling text starts in the
        // middle of its box, at 49.5 for the 99-pixel one.
        const float start = ticker.getFirstCopy().getPosition().X;
        for (int i = 0; i < 5; ++i)
            ticker.Update();
        EXPECT_EQ(ticker.getFirstCopy().getPosition().X != start, row.scrolls) << row.boxWidth;
        EXPECT_EQ(ticker.getSecondCopy().getVisible(), row.scrolls) << row.boxWidth;
        ticker.Destruct();
    }
}

TEST_F(MenuWidgetsTest, AScrollingTickerMovesWholePixelsAndKeepsItsCopiesAGapApart)
{
    TickerText ticker;
    ticker.Construct(K_TEN, mFont.Get(), 16.0f, 60.0f, 40.0f, 0.0f, 60.0f, 0, Xna::Vector2(), Xna::Vector2(),
                     false);
    EXPECT_EQ(ticker.getFirstCopy().getPosition().X, 30.0f) << "starts in the middle of the box";
    // 30 for the start, 100 for the text and 40 for the gap.
    EXPECT_EQ(ticker.getSecondCopy().getPosition().X, 170.0f);
    ticker.Update();
    EXPECT_EQ(ticker.getFirstCopy().getPosition().X, 28.0f)
        << "no delay: moves in the first update, 2 a frame";
    int wraps = 0;
    bool firstLeads = true;
    for (int frame = 0; frame < 2000; ++frame) {
        ticker.Update();
        const float first = ticker.getFirstCopy().getPosition().X;
        const float second = ticker.getSecondCopy().getPosition().X;
        // A change in which copy is further left means that one has just been moved behind the
        // other.
        if ((first < second) != firstLeads) {
            firstLeads = !firstLeads;
            ++wraps;
        }
        const float apart = firstLeads ? second - first : first - second;
        // The lower limit is the text width plus the gap, 100 + 40; the upper one allows for the
        // 2-pixel step.
        ASSERT_GE(apart, 140.0f) << "frame " << frame;
        ASSERT_LE(apart, 142.0f) << "a text width and the gap, plus at most one step; frame " << frame;
    }
    // The first wrap comes after 85 updates (170 pixels at 2 each) and the later ones every 70,
    // which makes about 28 in this loop.
    EXPECT_GT(wraps, 20);

    // The same text does not restart the band; a shorter one that fits stands still alone.
    const float before = ticker.getFirstCopy().getPosition().X;
    ticker.setText(K_TEN);
    EXPECT_EQ(ticker.getFirstCopy().getPosition().X, before);
    // Three characters are 30 pixels wide and fit the box of 60, so the text goes to 0 and the
    // second copy is hidden.
    ticker.setText(u"ABC");
    EXPECT_EQ(ticker.getFirstCopy().getPosition().X, 0.0f);
    EXPECT_FALSE(ticker.getSecondCopy().getVisible());
    ticker.Destruct();
}

TEST_F(MenuWidgetsTest, ATickerWaitsItsStartDelayAndCentresAFittingText)
{
    TickerText ticker;
    ticker.Construct(K_TEN, mFont.Get(), 16.0f, 60.0f, 40.0f, 5.0f, 60.0f, 0, Xna::Vector2(), Xna::Vector2(),
                     false);
    // At 1/30 s a frame, 145 frames are 4.83 s of the 5 s delay; the ten frames after them reach
    // 5.17 s, enough for a few steps.
    for (int frame = 0; frame < 145; ++frame)
        ticker.Update();
    EXPECT_EQ(ticker.getFirstCopy().getPosition().X, 30.0f) << "still waiting after 4.8 s";
    for (int frame = 0; frame < 10; ++frame)
        ticker.Update();
    EXPECT_LT(ticker.getFirstCopy().getPosition().X, 30.0f);
    ticker.Destruct();

    TickerText centred;
    // The text of 100 fits the box of 200, so its middle goes to 20 + 200 / 2 = 120.
    centred.Construct(K_TEN, mFont.Get(), 16.0f, 60.0f, 40.0f, 0.0f, 200.0f, 0, Xna::Vector2(20.0f, 0.0f),
                      Xna::Vector2(), true);
    EXPECT_EQ(centred.getFirstCopy().getHandle().X, 0.5f);
    EXPECT_EQ(centred.getFirstCopy().getPosition().X, 120.0f) << "centred on the box including its x";
    EXPECT_TRUE(centred.getBox().getIsClipFrame());
    EXPECT_EQ(centred.getBox().getInnerSize().X, 200.0f);
    centred.Destruct();
}

TEST_F(MenuWidgetsTest, TheMoreGamesCaptionIsSmallerInFrench)
{
    SetString(StringId::E_MORE_GAMES, u"MORE GAMES");
    const std::pair<Language, float> rows[] = {
        {LANGUAGE_ENGLISH_US, 32.0f}, {LANGUAGE_FRENCH, 28.0f},  {LANGUAGE_ITALIAN, 32.0f},
        {LANGUAGE_GERMAN, 32.0f},     {LANGUAGE_SPANISH, 32.0f},
    };
    for (const auto& [language, height] : rows) {
        // Changed before the button is built, and each row builds a new one, so the height read is
        // the one for that language.
        LanguageManager::ChangeLanguage(language);
        MoreGamesButton button;
        button.Construct();
        EXPECT_EQ(button.getCaption().getTextHeight(), height) << language;
        button.Destruct();
    }
}

TEST_F(MenuWidgetsTest, AMoreGamesTapCountsOnlyInsideThePicture)
{
    // Registered before Construct, so the button can take its size of 120 x 100 from this picture.
    TextureSheetManager::AddTexture(
        MoreGamesButton::K_IMAGE,
        new CGtTexture(&mSheet, Microsoft::Xna::Framework::Graphics::Rectangle(0, 0, 120, 100),
                       Xna::Vector2(120.0f, 100.0f)));
    SetString(StringId::E_MORE_GAMES, u"MORE GAMES EVERY DAY");
    MoreGamesButton button;
    // Set before Construct to show that building the button does not move it.
    button.setPosition(Xna::Vector2(200.0f, 100.0f));
    button.Construct();
    EXPECT_EQ(button.getPosition().X, 200.0f) << "the owner's position stays";
    EXPECT_EQ(button.getInnerSize().X, 120.0f);
    EXPECT_EQ(button.getInnerSize().Y, 100.0f);
    EXPECT_EQ(button.getCaption().getPosition().X, 90.0f);
    EXPECT_EQ(button.getCaption().getPosition().Y, 100.0f);
    mParent.AddChild(&button, 0);
    mParent.Sync();
    struct Row {
        Xna::Vector2 tap;
        bool touched;
    };
    // The picture covers x 200 to 320 and y 100 to 200. Two taps lie inside, one of them a pixel
    // from the corner; the others miss to the right, below and above.
    const Row rows[] = {
        {{260.0f, 150.0f}, true},  {{201.0f, 101.0f}, true}, {{325.0f, 150.0f}, false},
        {{260.0f, 205.0f}, false}, {{260.0f, 95.0f}, false},
    };
    for (const Row& row : rows) {
        Tap({row.tap});
        EXPECT_EQ(button.HasTouched(), row.touched) << row.tap.X << "," << row.tap.Y;
    }
    Tap({});
    EXPECT_FALSE(button.HasTouched()) << "no tap";
    // The same point as the first row, which counted, so only the hidden parent can make it fail
    // now.
    Tap({Xna::Vector2(260.0f, 150.0f)});
    mParent.setVisible(false);
    EXPECT_FALSE(button.HasTouched()) << "a hidden parent";
    EXPECT_EQ(LastMenuSound(), AudioDictionary::E_AUDIO_COUNT) << "the button plays no sound";
    mParent.RemoveChild(&button);
    button.Destruct();
}

} // namespace
