/*
 * Checks the layout arithmetic and animation of the loading pop-up, and more briefly the spinner
 * and close button of the message pop-up. The loading panel is a stack of pictures in a 150-high
 * view: when its content grows, the lower part moves down by the growth and the whole stack then
 * moves up by half of it, so the panel stays centred. The title, message and odd-shrink tests each
 * look at that one rule from another side, by reading the frames of the pop-up's views before and
 * after a change.
 */
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "WEXLA_PopupMessageViewController.h"

using namespace zelk;
using uiTest::PopupFixture;

namespace {

class PopupResultsLoadingTest : public PopupFixture {
protected:
    // The panel's top and bottom edges (the top picture's top, the bottom picture's bottom).
    static std::pair<double, double> panel(WEXLA_PopupResultsLoadingViewController& popup)
    {
        // Relies on the top picture being the first subview of the pop-up's view; inserting
        // another view beneath it would change what every caller measures. For a centred panel the
        // two edges add up to 150, as 18 + 132 do.
        return {popup.view()->subviews().front()->frame().minY(), popup.mBackgroundBottom->frame().maxY()};
    }
};

TEST_F(PopupResultsLoadingTest, ThePanelOpensWithoutAMessageAreaAndTheLightsChase)
{
    auto popup = WEXLA_PopupResultsLoadingViewController::create();
    // A 29-high message, 45 - 20 - 18 below the title's bottom edge.
    EXPECT_EQ(popup->mMessageTextPadding, 36);
    // The pictures touch: the middle runs from 38 to 38 + 54 = 92, where the bottom starts, and 92
    // + 40 gives the panel's lower edge at 132.
    EXPECT_EQ(popup->mBackgroundMiddle->frame(), uik::Rect(0, 38, 240, 54));
    EXPECT_EQ(popup->mBackgroundBottom->frame(), uik::Rect(0, 92, 240, 40));
    EXPECT_EQ(popup->mActivityIndicatorLeftView->frame(), uik::Rect(75, 67, 20, 20));
    EXPECT_EQ(panel(*popup), std::make_pair(18.0, 132.0)) << "centred in the 150-high view";

    const std::pair<const uik::ImageView*, const char*> lights[] = {
        {popup->mActivityIndicatorLeftView.get(), "BGG"},
        {popup->mActivityIndicatorMiddleView.get(), "GBG"},
        {popup->mActivityIndicatorRightView.get(), "GGB"},
    };
    // Each light has three frames, of which one is blue, at index 0, 1 and 2 from left to right.
    // Run together, the blue frame passes along the row. A missing frame counts as 'G', so a blue
    // picture that could not be found shows up as a wrong pattern.
    for (const auto& [light, pattern] : lights) {
        EXPECT_TRUE(light->isAnimating());
        EXPECT_EQ(light->animationDuration(), 1.5);
        std::string seen;
        for (const uik::ImageRef& frame : light->animationImages())
            seen += frame && frame->name() == "loading_progress_blue.png" ? 'B' : 'G';
        EXPECT_EQ(seen, pattern);
    }
    popup->viewDidUnload();
    for (const auto& [light, pattern] : lights)
        EXPECT_FALSE(light->isAnimating()) << pattern;
}

TEST_F(PopupResultsLoadingTest, ATwoLineTitleGrowsThePanelByALineAndKeepsItCentred)
{
    struct Case {
        const char* title;
        int growth;
        const char* why;
    };
    const Case cases[] = {
        // 15 pt lines are 18 high, as the label is.
        {"Loading", 0, "one line"},
        // 24 characters to a line: one line more, and the panel moves up 9.
        {"Loading your friends list now", 18, "two lines"},
        {"Loading your friends list now and a third line here", 18, "never more than two lines"},
    };
    for (const Case& c : cases) {
        // A new pop-up for each title keeps one case's growth out of the next one's starting
        // position.
        auto popup = WEXLA_PopupResultsLoadingViewController::create();
        const auto before = panel(*popup);
        const uik::Rect title = popup->mTitleLblView->frame();
        popup->setTitle(c.title);
        const auto after = panel(*popup);
        // With two lines the panel goes from 18..132 to 9..141: 18 higher in all, with its top and
        // the title both up by 9.
        EXPECT_DOUBLE_EQ(after.second - after.first, before.second - before.first + c.growth) << c.why;
        EXPECT_DOUBLE_EQ(after.first, before.first - c.growth / 2) << c.why;
        EXPECT_DOUBLE_EQ(popup->mTitleLblView->frame().minY(), title.minY() - c.growth / 2) << c.why;
        EXPECT_EQ(popup->mTitleLblView->text(), c.title);
        EXPECT_EQ(popup->mTitleLblView->textAlignment(), uik::TextAlignment::Center);
    }
}

TEST_F(PopupResultsLoadingTest, TheMessageAreaOpensAndClosesOnceEach)
{
    auto popup = WEXLA_PopupResultsLoadingViewController::create();
    const double closed = popup->mBackgroundMiddle->frame().size.height;
    struct Step {
        const char* message;
        double middle;
        const char* why;
    };
    const Step steps[] = {
        {"Please wait", closed + 36, "a first message opens the area"},
        {"Please wait", closed + 36, "the same message again moves nothing"},
        {"Still waiting", closed + 36, "another message moves nothing"},
        {"", closed, "clearing closes it"},
        {"", closed, "clearing again moves nothing"},
    };
    // The steps share one pop-up and depend on their order: the repeated message and the repeated
    // clearing check that the area moves on a change between empty and filled, not on each call.
    for (const Step& step : steps) {
        popup->setMessage(step.message);
        EXPECT_DOUBLE_EQ(popup->mBackgroundMiddle->frame().size.height, step.middle) << step.why;
        EXPECT_EQ(popup->mMessageLblView->text(), step.message);
        const auto edges = panel(*popup);
        // Open, the panel is 114 + 36 = 150 high and fills the view exactly, from 0 to 150.
        EXPECT_DOUBLE_EQ(edges.first + edges.second, 150.0) << "still centred: " << step.why;
    }
}

TEST_F(PopupResultsLoadingTest, AnOddShrinkIsHalvedTowardZero)
{
    auto popup = WEXLA_PopupResultsLoadingViewController::create();
    const double top = popup->mTitleLblView->frame().minY();
    const double bottom = popup->mBackgroundBottom->frame().minY();
    // Half of -7 is taken as -3, so the title comes down by 3 and the bottom picture ends 4 higher
    // (-7 + 3). Rounding downward would give -4 and shift both by one more.
    popup->moveBottomElements(-7);
    EXPECT_DOUBLE_EQ(popup->mTitleLblView->frame().minY(), top + 3);
    EXPECT_DOUBLE_EQ(popup->mBackgroundBottom->frame().minY(), bottom - 7 + 3);
}

class RecordingMessageDelegate : public WEXLA_PopupMessageDelegate {
public:
    void popupMessageClosePressed() override { ++miClosed; }
    int miClosed = 0;
};

TEST_F(PopupResultsLoadingTest, TheMessagePopupSpinsAndReportsItsClose)
{
    auto popup = std::make_shared<WEXLA_PopupMessageViewController>();
    // Called for its effect: the view has to be loaded before the outlets below can be read.
    popup->view();
    EXPECT_FALSE(popup->mActivityIndicatorView->isAnimating());
    popup->setMessage("Saving");
    EXPECT_EQ(popup->mMessageLblView->text(), "Saving");
    EXPECT_TRUE(popup->mActivityIndicatorView->isAnimating());
    // A tap with no delegate set must do nothing, and must not be kept for later: the count after
    // the second tap is 1, not 2.
    popup->mCloseBtnView->simulateTap();
    auto delegate = std::make_shared<RecordingMessageDelegate>();
    popup->setDelegate(delegate);
    popup->mCloseBtnView->simulateTap();
    EXPECT_EQ(delegate->miClosed, 1);
}

} // namespace
