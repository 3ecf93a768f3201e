// The final credits: how the roll stacks and shows its blocks, when it has passed, and where the
// screen leads when the roll has passed, on pad A or on a tap.
#include "MenuFlowFixture.h"

#include <cmath>
#include <memory>

#include "TestSupport/DefaultDataFiles.h"
#include "RealFontMetrics.h"
#include "ZarvoLibFonts/Fonts.h"

#include "ZarvoLibProgression/CreditsContent.h"
#include "CreditsScreen.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace MenuFlowTest;
using Microsoft::Xna::Framework::Vector2;

Microsoft::Xna::Framework::Content::ContentManager* gContent = nullptr;
int gCallbackCalls = 0;
void CountAndGoToMainMenu()
{
    ++gCallbackCalls;
    F::SnapToScreen(F::E_SCREEN_MAIN_MENU);
}

class CreditsScreenTest : public MenuFlowFixture {
protected:
    void SetUp() override
    {
        MenuFlowFixture::SetUp();
        gCallbackCalls = 0;
        // The blocks take their heights from the data set's fonts.
        std::string error;
        ASSERT_TRUE(TestSupport::CopyDefaultFonts(mRoot.Path(), &error)) << error;
        gContent = &mContent;
        Fonts::SetLoader(
            [](CGt2dFont* font, const vystl::wstring& path) { font->LoadContent(gContent, path); });
        mpMetrics = std::make_unique<TextFitTest::RealFontMetrics>();
    }
    void TearDown() override
    {
        Screen()->setReturnCallback(nullptr);
        Screen()->setReturnState(F::E_SCREEN_MAIN_MENU);
        gCallbackCalls = 0;
        MenuFlowFixture::TearDown();
        mpMetrics.reset();
        Fonts::SetLoader(nullptr);
        gContent = nullptr;
    }
    static CreditsScreen* Screen() { return static_cast<CreditsScreen*>(F::mCreditsScreen); }
    static float W() { return static_cast<float>(View::getIOSWidth()); }
    static float H() { return static_cast<float>(View::getIOSHeight()); }
    static const CreditsTextBlock& Block(const Credits& roll, int group, int block)
    {
        return *roll.getGroups()[group]->getBlocks()[block];
    }

    Microsoft::Xna::Framework::Content::ContentManager mContent;
    std::unique_ptr<TextFitTest::RealFontMetrics> mpMetrics;
};

// Built, the groups follow each other from the bottom of the screen, hidden; a blank, a heading
// alone and names without a heading take only their own line's height, each block 10 pixels below
// the one before. A step moves every group up by 100 pixels a second; only blocks reaching into the
// band under the title area show, and the roll has passed on the step its bottom goes above the
// screen, (H + roll height) / 100 seconds in.
TEST_F(CreditsScreenTest, TheRollStacksFromTheBottomAndPassesAtItsSpeed)
{
    StartAtMainMenu();
    Credits roll;
    roll.Construct();
    ASSERT_EQ(roll.getGroups().size(), 21u);
    const auto band = roll.getVisibleBand();
    EXPECT_FLOAT_EQ(band.X, 0.0f);
    EXPECT_FLOAT_EQ(band.Y, 255.0f);
    EXPECT_FLOAT_EQ(band.Z, W());
    EXPECT_FLOAT_EQ(band.W, H() + 5.0f);

    float y = H();
    int blocks = 0;
    for (const auto& group : roll.getGroups()) {
        EXPECT_FLOAT_EQ(group->getPosition().Y, y);
        EXPECT_FLOAT_EQ(group->getPosition().X, W() * 0.5f);
        EXPECT_FALSE(group->getVisible());
        float stacked = 0.0f;
        for (const auto& block : group->getBlocks()) {
            EXPECT_FLOAT_EQ(block->getPosition().Y, stacked);
            stacked += block->getInnerSize().Y + 10.0f;
            ++blocks;
        }
        EXPECT_FLOAT_EQ(group->getInnerSize().Y, stacked);
        y += stacked;
    }
    EXPECT_EQ(blocks, 114);
    EXPECT_FLOAT_EQ(roll.getStackBottom(), y);

    const CreditsTextBlock& blank = Block(roll, 0, 0);
    EXPECT_FLOAT_EQ(blank.getInnerSize().Y, CreditsTextBlock::KF_UPPER_HEIGHT) << "one line high";
    EXPECT_FLOAT_EQ(roll.getGroups()[1]->getInnerSize().Y, 2.0f * CreditsTextBlock::KF_UPPER_HEIGHT + 20.0f);
    const CreditsTextBlock& heading = Block(roll, 2, 0);
    EXPECT_FLOAT_EQ(heading.getLowerText().getPosition().Y, heading.getUpperText().getInnerSize().Y);
    EXPECT_FLOAT_EQ(heading.getInnerSize().Y,
                    heading.getUpperText().getInnerSize().Y + heading.getLowerText().getInnerSize().Y);
    const CreditsTextBlock& namesOnly = Block(roll, 18, 2);
    ASSERT_FALSE(CreditsContent::maBlocksGroupDefsToScrollInCode[18]->maBlocks[2]->mBodyText.empty());
    EXPECT_FLOAT_EQ(namesOnly.getLowerText().getPosition().Y, 0.0f);
    EXPECT_FLOAT_EQ(namesOnly.getInnerSize().Y, namesOnly.getLowerText().getInnerSize().Y);
    const CreditsTextBlock& headingAlone = Block(roll, 20, 0);
    EXPECT_FLOAT_EQ(headingAlone.getInnerSize().Y, headingAlone.getUpperText().getInnerSize().Y);

    const float step = View::GetGameTimestep() * Credits::KF_SCROLL_SPEED;
    ASSERT_GT(step, 0.0f);
    const float height = roll.getStackBottom();
    roll.Update();
    EXPECT_FLOAT_EQ(roll.getGroups()[0]->getPosition().Y, H() - step);
    EXPECT_TRUE(roll.getGroups()[0]->getVisible());
    EXPECT_TRUE(Block(roll, 0, 0).getVisible()) << "the first block enters the band at once";
    EXPECT_FALSE(Block(roll, 20, 0).getVisible()) << "far below the band";

    int steps = 1;
    while (!roll.IsFinished() && steps < 100000) {
        roll.Update();
        ++steps;
        for (const auto& group : roll.getGroups())
            for (const auto& block : group->getBlocks()) {
                const float top = group->getPosition().Y + block->getPosition().Y;
                EXPECT_EQ(block->getVisible(), top + block->getInnerSize().Y > 255.0f && top < H() + 5.0f);
            }
    }
    ASSERT_TRUE(roll.IsFinished());
    EXPECT_EQ(steps, static_cast<int>(std::floor(height / step)) + 1);
    const float positionBefore = roll.getGroups()[0]->getPosition().Y;
    roll.Update();
    EXPECT_FLOAT_EQ(roll.getGroups()[0]->getPosition().Y, positionBefore) << "a passed roll stays";
}

// The credits leave at once on a tap, pad A or pad B, or when the roll has passed; they lead to the
// return state, or through a return callback that is used once.
TEST_F(CreditsScreenTest, TheCreditsLeaveOnATapPadAOrTheirEnd)
{
    enum class Leave { Tap, PadA, PadB, End };
    struct Case {
        const char* what;
        Leave leave;
    };
    const Case cases[] = {{"a tap", Leave::Tap},
                          {"pad A", Leave::PadA},
                          {"pad B, Escape in a window", Leave::PadB},
                          {"the end", Leave::End}};
    StartAtMainMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen()->setReturnState(F::E_SCREEN_SETTINGS);
        F::SnapToScreen(F::E_SCREEN_CREDITS);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_CREDITS, 10));
        EXPECT_FALSE(Screen()->getLeaving());
        const float height = Screen()->getRoll().getStackBottom();
        switch (c.leave) {
        case Leave::Tap:
            TapAt(Vector2(500.0f, 400.0f));
            break;
        case Leave::PadA:
            Frame(true);
            break;
        case Leave::PadB:
            PressB();
            break;
        case Leave::End: {
            const float step = View::GetGameTimestep() * Credits::KF_SCROLL_SPEED;
            int frames = 0;
            while (!Screen()->getLeaving() && frames < 100000) {
                Frame();
                ++frames;
            }
            EXPECT_TRUE(Screen()->getRoll().IsFinished());
            EXPECT_NEAR(frames, height / step, 2.0f) << "(H + roll height) / 100 s";
            break;
        }
        }
        EXPECT_TRUE(Screen()->getLeaving());
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_SETTINGS, 10));
    }

    // Opened after the end of the game: the callback leads on, once.
    Screen()->setReturnState(F::E_SCREEN_SETTINGS);
    Screen()->setReturnCallback(&CountAndGoToMainMenu);
    F::SnapToScreen(F::E_SCREEN_CREDITS);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_CREDITS, 10));
    Frame(true);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_MAIN_MENU, 10));
    EXPECT_EQ(gCallbackCalls, 1);
    F::SnapToScreen(F::E_SCREEN_CREDITS);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_CREDITS, 10));
    Frame(true);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_SETTINGS, 10));
    EXPECT_EQ(gCallbackCalls, 1);
}

// Entering again starts the roll from the bottom of the screen, between the two vignettes.
TEST_F(CreditsScreenTest, EnteringAgainStartsFromTheBottom)
{
    StartAtMainMenu();
    Screen()->setReturnState(F::E_SCREEN_MAIN_MENU);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        F::SnapToScreen(F::E_SCREEN_CREDITS);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_CREDITS, 10));
        Frame();
        const float step = View::GetGameTimestep() * Credits::KF_SCROLL_SPEED;
        const float top = Screen()->getRoll().getGroups()[0]->getPosition().Y;
        EXPECT_LT(top, H());
        EXPECT_GT(top, H() - 10.0f * step) << "a few steps from the bottom";
        EXPECT_EQ(Screen()->getTopVignette().getSpriteEffect(),
                  Microsoft::Xna::Framework::Graphics::SpriteEffects::FlipVertically);
        EXPECT_FLOAT_EQ(Screen()->getTopVignette().getTopLeft().Y, 250.0f);
        EXPECT_FLOAT_EQ(Screen()->getBottomVignette().getTopLeft().Y +
                            Screen()->getBottomVignette().getInnerSize().Y,
                        H());
        EXPECT_TRUE(Screen()->getRoll().IsInTree());
        for (int i = 0; i < 60; ++i)
            Frame();
        Frame(true);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_MAIN_MENU, 10));
    }
}

} // namespace
