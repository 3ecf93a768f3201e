// The star-threshold panel over the headless game's data: the current level's award texts with
// the stars already won, the wrap rule of a long description, the event colour of the card and
// the intersection's sign.
#include "MenuFlowFixture.h"

#include <cmath>
#include <map>
#include <memory>

#include "XnaDevice/SpriteFont.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibScreens/LoadingStarThresholds.h"

namespace {

using namespace MenuFlowTest;
using Microsoft::Xna::Framework::Vector2;
using Color = Microsoft::Xna::Framework::Graphics::Color;

// Texts the measuring hook answers with a chosen single-line width at the descriptions' height.
std::map<vystl::wstring, float> gWidths;
// The measuring hook that was in place before UseChosenWidths; MeasureChosen passes on to it, and
// TearDown puts it back.
float (*gMeasure)(int, const vystl::wstring&) = nullptr;

// Compares exactly, without tolerance, so expected values must be ones that float arithmetic
// reaches without a rounding difference.
void ExpectAt(Vector2 actual, Vector2 expected)
{
    EXPECT_EQ(actual.X, expected.X);
    EXPECT_EQ(actual.Y, expected.Y);
}

// Returns the raw width registered for the text, whatever the font; other texts go to the saved
// hook, or measure 0 if there was none.
float MeasureChosen(int font, const vystl::wstring& text)
{
    const auto found = gWidths.find(text);
    if (found != gWidths.end())
        return found->second;
    return gMeasure ? gMeasure(font, text) : 0.0f;
}

class LoadingStarThresholdsTest : public MenuFlowFixture {
protected:
    void SetUp() override
    {
        MenuFlowFixture::SetUp();
        StartGame();
        ASSERT_TRUE(RunToMainMenu());
    }
    void TearDown() override
    {
        // The flag decides, not gMeasure, since the saved hook may itself have been null. The hook
        // goes back before gMeasure is cleared below.
        if (mbMeasureSwapped)
            SaveFlowTest::HI::MeasureStringXFunction = gMeasure;
        // The shared font pointer must let go of mpFont here, because the fixture's members are
        // destroyed after TearDown.
        if (mpFont)
            Fonts::m2dHelveticaStdMedCn = mpFontBefore;
        gMeasure = nullptr;
        gWidths.clear();
        // The panel is a member and outlives this function, so it is detached and destructed while
        // the base fixture's game is still up.
        mPanel.RemoveFromTree();
        mPanel.Destruct();
        MenuFlowFixture::TearDown();
    }
    // Makes the level (and its intersection) current, in its own mode.
    static void Choose(const char16_t* level, int intersection, Progression::EGameMode mode)
    {
        Progression::SetCurrentIntersection(intersection);
        Progression::SetCurrentLevel(level);
        Progression::SetCurrentGameMode(mode);
    }
    // The raw width the font must report for text so that the panel measures exactly width.
    static float RawWidthFor(float width)
    {
        // Reads whichever font is current, so UseChosenWidths has to run first. With its spacing
        // of 36, a width of 501 gives raw 501 * 36 / 36 = 501 and the loop below takes no step.
        const CGt2dFont* font = Fonts::m2dHelveticaStdMedCn;
        const float spacing = static_cast<float>(font->getSpriteFont()->getLineSpacing());
        float raw = width * spacing / 36.0f;
        // Step to the float that scales back to exactly width.
        for (int i = 0; i < 64 && raw / spacing * 36.0f != width; ++i)
            raw = std::nextafter(raw, raw / spacing * 36.0f < width ? 1e9f : -1e9f);
        // After 64 steps without an exact match the last value tried is returned; the caller's own
        // check of GetStringWidth would then fail.
        return raw;
    }

    // The descriptions' font becomes one whose widths the test chooses (line spacing 36, so a
    // width at the descriptions' height is the raw width).
    void UseChosenWidths()
    {
        using HI = SaveFlowTest::HI;
        // Both hooks are replaced only while the SpriteFont is constructed, then restored, so no
        // font loaded later gets handle 7 or the spacing of 36.
        auto* load = HI::FontLoadFunction;
        auto* spacing = HI::MeasureLineSpacingFunction;
        HI::FontLoadFunction = [](const vystl::wstring&) { return 7; };
        HI::MeasureLineSpacingFunction = [](int) { return 36; };
        mpSpriteFont = std::make_unique<Microsoft::Xna::Framework::Graphics::SpriteFont>(u"CHOSEN");
        HI::FontLoadFunction = load;
        HI::MeasureLineSpacingFunction = spacing;
        mpFont = std::make_unique<CGt2dFont>();
        mpFont->setSpriteFont(mpSpriteFont.get());
        // Saved before the swap on the next line; TearDown relies on it.
        mpFontBefore = Fonts::m2dHelveticaStdMedCn;
        Fonts::m2dHelveticaStdMedCn = mpFont.get();
        // Must be saved before the hook is replaced. A second call in the same test would save
        // MeasureChosen itself, which would then call itself without end for any unregistered
        // text.
        gMeasure = HI::MeasureStringXFunction;
        HI::MeasureStringXFunction = &MeasureChosen;
        mbMeasureSwapped = true;
    }

    LoadingStarThresholds mPanel;
    // Declared before mpFont, which holds a raw pointer to it, so the wrapper is destroyed first.
    std::unique_ptr<Microsoft::Xna::Framework::Graphics::SpriteFont> mpSpriteFont;
    std::unique_ptr<CGt2dFont> mpFont;
    CGt2dFont* mpFontBefore = nullptr;
    bool mbMeasureSwapped = false;
};

// Checks the panel's texts, stars and positions against the level's own award list, then the order
// of its children once it has a parent.
TEST_F(LoadingStarThresholdsTest, TheRowsListTheLevelsAwardsWithTheStarsAlreadyWon)
{
    Choose(u"classic10", 9, Progression::E_GAME_MODE_CLASSIC);
    PlayerLevelData* record = Profile::GetCurrentProfilePlayerLevelData(u"classic10");
    ASSERT_NE(record, nullptr);
    // Set before Construct so that the panel finds them won. Rows 1 and 3 are apart, so a shift by
    // one row would show.
    record->maStarsWon[1] = true;
    record->maStarsWon[3] = true;

    mPanel.Construct();
    const Level* level = Progression::getCurrentLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->maStarAwards.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        const StarAward& award = *level->maStarAwards[static_cast<size_t>(k)];
        // The expected text comes from the same formatter, so this proves the right award reaches
        // each row, not the wording; the check for empty text rules out two blanks agreeing.
        EXPECT_EQ(mPanel.getDescription(k).getText(), StarDescription::FormatStarDescriptionString(
                                                          award.meStringId, award.meType, award.maParams));
        EXPECT_FALSE(mPanel.getDescription(k).getText().empty()) << k;
        // Rows are 97 pixels apart: star 0 is at y 94 and star 4 at 94 + 4 * 97 = 482.
        ExpectAt(mPanel.getStar(k).getPosition(), Vector2(673.0f, 94.0f + 97.0f * static_cast<float>(k)));
        EXPECT_EQ(mPanel.getStar(k).getVisible(), k == 1 || k == 3) << k;
        // Unwon stars have their picture too; only visibility tells them from won ones.
        EXPECT_NE(mPanel.getStar(k).getImageTexture(), nullptr);
    }
    ExpectAt(mPanel.getTitle().getPosition(), Vector2(38.0f, 10.0f));
    ExpectAt(mPanel.getInnerSize(), mPanel.getBacking().getInnerSize());
    EXPECT_GT(mPanel.getBacking().getInnerSize().X, 0.0f);

    // The backing, the tint, the sign, the title, then each star before its description.
    CGt2dFrame parent;
    parent.AddChild(&mPanel, 0);
    const auto& children = mPanel.getChildren();
    // Four fixed children plus five pairs make 14. Star k is at 4 + 2k and its description at 5 +
    // 2k, so description 4 is at 13.
    ASSERT_EQ(children.size(), 14u);
    EXPECT_EQ(children[0], &mPanel.getBacking());
    EXPECT_EQ(children[2], &mPanel.getSign());
    EXPECT_EQ(children[3], &mPanel.getTitle());
    EXPECT_EQ(children[4], &mPanel.getStar(0));
    EXPECT_EQ(children[13], &mPanel.getDescription(4));
    // Done while parent, a local, still exists; the panel outlives it.
    mPanel.RemoveFromTree();
    EXPECT_TRUE(mPanel.getChildren().empty());
}

// Pins the boundary: exactly 500 stays on the normal line, 501 is moved up.
TEST_F(LoadingStarThresholdsTest, ADescriptionWiderThanFiveHundredMovesThirteenPixelsUp)
{
    Choose(u"arcade4", 3, Progression::E_GAME_MODE_ARCADE);
    const Level* level = Progression::getCurrentLevel();
    ASSERT_NE(level, nullptr);
    UseChosenWidths();
    const float widths[] = {500.0f, 501.0f, 0.0f, 499.5f, 900.0f};
    for (size_t k = 0; k < 5; ++k) {
        const StarAward& award = *level->maStarAwards[k];
        const vystl::wstring text =
            StarDescription::FormatStarDescriptionString(award.meStringId, award.meType, award.maParams);
        // Widths are keyed by text, so two rows with equal text would share one entry and the
        // later width would win.
        ASSERT_EQ(gWidths.count(text), 0u) << "each row's text is its own";
        gWidths[text] = RawWidthFor(widths[k]);
    }
    // Confirms the chosen widths come through the font exactly, so a wrong position below can be
    // laid to the panel and not to the set-up.
    for (size_t k = 0; k < 5; ++k) {
        const StarAward& award = *level->maStarAwards[k];
        ASSERT_EQ(
            Fonts::m2dHelveticaStdMedCn->GetStringWidth(
                StarDescription::FormatStarDescriptionString(award.meStringId, award.meType, award.maParams),
                36.0f),
            widths[k]);
    }

    // Built only after the widths are registered, as the layout depends on them.
    mPanel.Construct();
    // The normal line is 116 + 97k. Rows 1 and 4 are wider than 500 and lose 13: 213 - 13 = 200
    // and 504 - 13 = 491.
    const float expectedY[] = {116.0f, 200.0f, 310.0f, 407.0f, 491.0f};
    for (int k = 0; k < 5; ++k) {
        const CGt2dObjectText& description = mPanel.getDescription(k);
        SCOPED_TRACE(k);
        ExpectAt(description.getPosition(), Vector2(36.0f, expectedY[k]));
        EXPECT_EQ(description.getBoxWidth(), 520.0f);
        EXPECT_TRUE(description.getWordWrap());
        EXPECT_EQ(description.getColour(), Color::getCharcoal());
    }
}

// Builds the same panel again for each case without destructing it between, so each card must also
// replace the colour and sign of the one before.
TEST_F(LoadingStarThresholdsTest, TheCardTakesTheEventColourAndTheIntersectionsSign)
{
    const struct {
        const char16_t* level;
        int intersection;
        Progression::EGameMode mode;
        Color colour;
    } cases[] = {
        {u"classic10", 9, Progression::E_GAME_MODE_CLASSIC, Color::getEventVovaRa()},
        {u"arcade1", 0, Progression::E_GAME_MODE_ARCADE, Color::getEventRoadBlock()},
        {u"endless18", 17, Progression::E_GAME_MODE_ENDLESS, Color::getEventZidiZudi()},
        // The tutorial's mode is none of the three events'.
        {u"classic1", 0, Progression::E_GAME_MODE_NONE, Color::getEventVovaRa()},
    };
    for (const auto& row : cases) {
        // Narrows the name character by character for the trace, which works because these level
        // names are plain ASCII.
        SCOPED_TRACE(std::string(row.level, row.level + std::char_traits<char16_t>::length(row.level)));
        Choose(row.level, row.intersection, row.mode);
        mPanel.Construct();
        EXPECT_EQ(mPanel.getTint().getColour(), row.colour);

        // The picture is named by the zero-based intersection, so classic10 with intersection 9
        // expects intersection_sign9.
        const std::string name = "intersection_sign" + std::to_string(row.intersection);
        CGtTexture* picture = UIImageDictionary::GetTexture(vystl::wstring(name.begin(), name.end()));
        // Stops here on a missing picture, since its size is read below.
        ASSERT_NE(picture, nullptr) << name;
        const CGt2dObjectImage& sign = mPanel.getSign().getImage();
        EXPECT_EQ(sign.getImageTexture(), picture);
        ExpectAt(sign.getInnerSize(), picture->getSize() * 0.4f);
        ExpectAt(mPanel.getSign().getInnerSize(), picture->getSize() * 0.4f);
        // Its top-right corner 30 pixels inside the backing's right edge, 20 below its top.
        const Vector2 topLeft = mPanel.getSign().getTopLeft();
        // Left edge plus width gives the right edge. The sum can round, hence the tolerant
        // comparison instead of ExpectAt.
        EXPECT_FLOAT_EQ(topLeft.X + mPanel.getSign().getInnerSize().X,
                        mPanel.getBacking().getInnerSize().X - 30.0f);
        EXPECT_FLOAT_EQ(topLeft.Y, 20.0f);
    }
}

} // namespace
