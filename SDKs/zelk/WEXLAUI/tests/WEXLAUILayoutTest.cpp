// The layout per mode and orientation as tables: the frames of modes 0 to 3, the tablet's size
// before and after a turn, the centred pop-up rectangle, the tablet's content background and the
// status-bar orientation forced on opening.

#include <gtest/gtest.h>

#include "zelkui/WEXLAUILayout.h"

namespace {

using zelk::WEXLAUILayout;

// Bars as the stand-in layouts make them: a 44-high navigation bar, a 320 x 50 horizontal
// category bar on a phone in portrait and an 80 x 310 vertical one otherwise.
WEXLAUILayout Layout(int mode, bool landscape = false, bool right = false)
{
    // The three arguments go in before kind() is asked, since the category bar's size is chosen by
    // kind. Mode 3 shows why: upright it gets the 320 x 50 bar, and with landscape set the 80 x
    // 310 one.
    WEXLAUILayout layout;
    layout.mode = mode;
    layout.utilitiesLandscape = landscape;
    layout.rightNavBar = right;
    const bool portraitPhone = layout.kind() == zelk::WexlaLayoutKind::PhonePortrait;
    layout.catBar = portraitPhone ? uik::Size{320.0, 50.0} : uik::Size{80.0, 310.0};
    layout.navBar = {320.0, 44.0};
    // The tablet's portrait screen is set by hand here; the other modes keep the layout's default
    // screen bounds.
    if (mode == 2)
        layout.screenBounds = uik::Rect(0.0, 0.0, 768.0, 1024.0);
    return layout;
}

// One row pairs a layout with the answer expected from every frame query, so a change to one
// mode's arithmetic shows up as a single named row. The widths and heights are points, and
// contentX is the left edge of the content column.
struct FrameRow {
    const char* why;
    WEXLAUILayout layout;
    uik::Size screen;
    uik::Rect main;
    double nav, cat, contentX;
    uik::Rect screenView; // for a 320-wide view
    uik::Rect accountFlow;
    uik::Rect catBar;
};

TEST(WEXLAUILayoutTest, FramesOfEachModeFollowTheTables)
{
    // The numbers hang together. In mode 0 the account flow is 480 - 44 - 50 = 386 high, and the
    // screen view starts 22 points higher and is 22 taller, 408. A side bar is centred on a phone,
    // (320 - 310) / 2 = 5 from the top. On the tablet the column starts at 80 + 15 = 95; with the
    // bars on the right it starts at 768 - 95 - 320 = 353 and the bar at 768 - 80 = 688.
    const FrameRow rows[] = {
        {"mode 0: bars above and below, screens reach under the navigation bar's 22-point shadow",
         Layout(0),
         {320, 480},
         {0, 0, 320, 480},
         44,
         50,
         0,
         {0, 22, 320, 408},
         {0, 44, 320, 386},
         {0, 430, 320, 50}},
        {"mode 1: no navigation bar, the content column at x 80",
         Layout(1, true),
         {480, 320},
         {0, 0, 480, 320},
         0,
         0,
         80,
         {80, -22, 320, 342},
         {80, 0, 320, 320},
         {0, 5, 80, 310}},
        {"mode 1 with the bars on the right",
         Layout(1, true, true),
         {480, 320},
         {0, 0, 480, 320},
         0,
         0,
         80,
         {80, -22, 320, 342},
         {80, 0, 320, 320},
         {400, 5, 80, 310}},
        {"mode 2 portrait: the column beside the bar with 15 points between",
         Layout(2),
         {768, 1024},
         {0, 0, 768, 1024},
         44,
         0,
         95,
         {95, 32, 320, 480},
         {95, 44, 320, 367},
         {0, 10, 80, 310}},
        {"mode 2 with the bars on the right",
         Layout(2, false, true),
         {768, 1024},
         {0, 0, 768, 1024},
         44,
         0,
         768 - 95 - 320,
         {353, 32, 320, 480},
         {353, 44, 320, 367},
         {688, 10, 80, 310}},
        {"mode 3 in portrait is mode 0",
         Layout(3),
         {320, 480},
         {0, 0, 320, 480},
         44,
         50,
         0,
         {0, 22, 320, 408},
         {0, 44, 320, 386},
         {0, 430, 320, 50}},
        {"mode 3 in landscape keeps the navigation bar's height",
         Layout(3, true),
         {480, 320},
         {0, 0, 480, 320},
         44,
         0,
         80,
         {80, -22, 320, 342},
         {80, 0, 320, 320},
         {0, 5, 80, 310}},
    };
    for (const FrameRow& row : rows) {
        // The checks in the loop don't stop at a failure, so the row's text is traced to tell
        // which layout a message belongs to.
        SCOPED_TRACE(row.why);
        EXPECT_EQ(row.layout.screenSize(), row.screen);
        EXPECT_EQ(row.layout.mainRect(), row.main);
        EXPECT_EQ(row.layout.navBarHeight(), row.nav);
        EXPECT_EQ(row.layout.catBarHeight(), row.cat);
        EXPECT_EQ(row.layout.contentXOffset(), row.contentX);
        EXPECT_EQ(row.layout.screenViewFrame(320.0), row.screenView);
        EXPECT_EQ(row.layout.accountFlowFrame(), row.accountFlow);
        EXPECT_EQ(row.layout.catBarFrame(), row.catBar);
    }
}

TEST(WEXLAUILayoutTest, AUniversalRebuildNarrowsTheLandscapeViewAndLetsThePortraitFlowUnderTheShadow)
{
    // With the flag set, a view 480 wide is brought down to the 320 column. Without it the view
    // keeps its own width and runs from x 80 to 560.
    EXPECT_EQ(Layout(3, true).screenViewFrame(480.0, true), uik::Rect(80, -22, 320, 342));
    EXPECT_EQ(Layout(1, true).screenViewFrame(480.0), uik::Rect(80, -22, 480, 342))
        << "its own width otherwise";
    // The flagged flow is 22 points taller than the usual 386, so it ends at 44 + 408 = 452
    // instead of at the category bar's top, 430.
    EXPECT_EQ(Layout(3).accountFlowFrame(true), uik::Rect(0, 44, 320, 408));
}

TEST(WEXLAUILayoutTest, TheTabletIsPortraitUntilARotationQuerySaysLandscape)
{
    // The screen size is worked out at the time of asking: only the orientation changes here, the
    // stored bounds stay 768 x 1024, and orientation 3 swaps the two sides. Orientation 2 is
    // upright as well, so it gives the same size as 0.
    WEXLAUILayout tablet = Layout(2);
    EXPECT_EQ(tablet.wexlaOrientation, 0);
    EXPECT_EQ(tablet.screenSize(), (uik::Size{768.0, 1024.0}));
    tablet.wexlaOrientation = 3;
    EXPECT_EQ(tablet.screenSize(), (uik::Size{1024.0, 768.0}));
    tablet.wexlaOrientation = 2;
    EXPECT_EQ(tablet.screenSize(), (uik::Size{768.0, 1024.0}));
}

TEST(WEXLAUILayoutTest, CentredPopupRectangles)
{
    struct Row {
        const char* why;
        WEXLAUILayout layout;
        uik::Rect popup;
        // The height of the visible screen's view; empty means that no screen is up, and the
        // tablet then reckons with 480.
        std::optional<double> screenView;
        // The popup's own origin plays no part: the first row passes 5, 5 and gets x (320 - 300) /
        // 2 = 10. On the tablet the rectangle is centred on the screen view, which starts at y 32:
        // 32 + (480 - 200) / 2 = 172. With a view 400 high the popup is cut to 400 + 44 = 444 and
        // lands at 32 + (400 - 444) / 2 = 10.
        uik::Rect expected;
    } rows[] = {
        {"phone portrait: 300 x 600 is cut to the screen's height",
         Layout(0),
         {5, 5, 300, 600},
         {},
         {10, 0, 300, 480}},
        {"phone portrait, small", Layout(0), {0, 0, 200, 100}, {}, {60, 190, 200, 100}},
        {"phone landscape: in the column, at most 320 high",
         Layout(1, true),
         {0, 0, 300, 400},
         {},
         {90, 0, 300, 320}},
        {"tablet without a screen: 480 high", Layout(2), {0, 0, 300, 200}, {}, {105, 172, 300, 200}},
        {"tablet, taller than the screen's view", Layout(2), {0, 0, 300, 600}, 400.0, {105, 10, 300, 444}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(row.layout.loadingPopupRect(row.popup, row.screenView), row.expected);
    }
}

TEST(WEXLAUILayoutTest, TheTabletsContentBackgroundHeight)
{
    WEXLAUILayout tablet = Layout(2);
    // Upright, the height is held between 425 and 1000: 200 is raised, 2000 is cut and 600 passes
    // unchanged.
    EXPECT_EQ(tablet.backgroundHeight(200.0), 425.0);
    EXPECT_EQ(tablet.backgroundHeight(2000.0), 1000.0);
    EXPECT_EQ(tablet.backgroundHeight(600.0), 600.0);
    // This flag is a separate field from the wexlaOrientation that turns the screen size, so
    // setting one doesn't move the other. It lowers the upper limit to 748.
    tablet.orientationLandscape = true;
    EXPECT_EQ(tablet.backgroundHeight(2000.0), 748.0);
    EXPECT_EQ(Layout(0).backgroundHeight(200.0), std::nullopt) << "phones change nothing";
}

TEST(WEXLAUILayoutTest, TheStatusBarOrientationForcedOnOpening)
{
    // The device's orientation wins if the mode allows it, then the game's, then the mode's
    // default. Mode 0 accepts 1 and 2 and falls back to 1; mode 1 accepts 3 and 4 and falls back
    // to 3. Modes 2 and 3 take the device's value from 1 to 4, so a device value of 0 or 5 leaves
    // the choice to the game.
    struct Row {
        int mode, device, game, expected;
    } rows[] = {
        {0, 2, 3, 2}, {0, 3, 2, 2}, {0, 0, 3, 1}, {1, 4, 1, 4}, {1, 1, 4, 4},
        {1, 0, 1, 3}, {2, 3, 1, 3}, {2, 0, 4, 4}, {3, 5, 2, 2}, {3, 1, 3, 1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(zelk::StatusBarOrientationFor(row.mode, row.device, row.game), row.expected)
            << "mode " << row.mode << " device " << row.device << " game " << row.game;
}

} // namespace
