// The social UI opened by the game through the SDK's functions, over a user signed in with friends
// fetched from the loopback test server over libcurl: the UI's window over the game's, the news
// screen titled from the English table, the game's events, a tap on the friends button and the
// way back to the game by the bar's logo.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MainControllerFixture.h"
#include "zelk/Zelk.h"
#include "zelk/ZelkCore.h"

namespace {

// The handler is a plain function without a fixture to write to, so the events are kept in a
// static. It outlives each test, which is why the fixture clears it first.
std::vector<int>& GameEvents()
{
    static std::vector<int> events;
    return events;
}

void RecordGameEvent(MTX_EventID event, int, void*)
{
    GameEvents().push_back(event);
}

// Adds the comparison's result, 1 for a match and 0 otherwise, so the events 122, 123, 122 give 2
// for 122.
int CountOf(int event)
{
    int n = 0;
    for (int e : GameEvents())
        n += e == event;
    return n;
}

// Fetches the friends first and attaches the UI afterwards, so the UI opens over data that is
// already there.
class SocialUiLoopbackTest : public testing::Test {
protected:
    SocialUiLoopbackTest()
    {
        GameEvents().clear();
        zelkTest::OperationsHarness& stack = mHarness.mStack;
        stack.route("GET", zelkTest::OperationsHarness::K_FRIEND_IDS,
                    {zelkTest::OperationsHarness::friendIds({"11", "12"})});
        stack.route("POST", zelkTest::OperationsHarness::K_USER_INFO,
                    {zelkTest::OperationsHarness::userInfo({{"11", "711", "Bob"}, {"12", "712", "Cy"}})});
        // A constructor cannot hold a fatal assertion, so the outcome is kept in a flag that the
        // tests assert before anything else.
        const int request = stack.functions().getFriendList(false);
        mbFriendsFetched = stack.runUntil([&] { return stack.answered(request); }, 60.0);

        // The host: the UI on the core, the SDK's functions on both.
        stack.sdk().setSocialUi(mHarness.mpMain.get());
        ZelkAttachCore(&stack.sdk());
        ZelkAttachSocialControl(&stack.control());
        RegisterHandler(RecordGameEvent);
        SetGameWindow(mHarness.mpGameWindow.get());
    }
    ~SocialUiLoopbackTest() override
    {
        // The global functions are detached before the UI is taken from the core. All of it
        // happens before the harness, a member, is destroyed.
        ZelkAttachSocialControl(nullptr);
        ZelkAttachCore(nullptr);
        ZelkReset();
        mHarness.mStack.sdk().setSocialUi(nullptr);
    }

    uiTest::MainControllerHarness mHarness{true};
    bool mbFriendsFetched = false;
};

TEST_F(SocialUiLoopbackTest, TheGameOpensTheUiOnTheNewsSwitchesToFriendsByATapAndGetsItsWindowBack)
{
    ASSERT_TRUE(mbFriendsFetched);
    ASSERT_TRUE(mHarness.mStack.control().hasFriendsImmediate());
    zelk::WEXLAUIMainViewController& ui = mHarness.main();

    EXPECT_EQ(ShowPelmarUI(0, 3, nullptr, true, nullptr, 0, 0), 1);
    ASSERT_NE(ui.mainWindow(), nullptr);
    EXPECT_EQ(uik::Screen::main().keyWindow(), ui.mainWindow());
    // The list runs from back to front, so the last window is the one on top.
    const std::vector<uik::Window*> windows = uik::Screen::main().windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows.back(), ui.mainWindow()) << "over the game's window";
    EXPECT_EQ(ui.getCurrentScreen(), zelk::WEXLAUIMainViewController::K_SCREEN_NEWS);
    EXPECT_EQ(mHarness.navTitle(), "News");
    // Event 122 comes once per opening. It is counted again at the end to show that closing does
    // not send it a second time.
    EXPECT_EQ(CountOf(122), 1);
    EXPECT_EQ(ui.getWexlaSource(), "Game");

    const uik::Rect bar = ui.catBar()->view()->frame();
    const uik::Rect friends = ui.catBar()->mFriendsBtnView->frame();
    // The button's frame is relative to the bar while a tap takes screen coordinates, so the bar's
    // origin is added to the button's centre.
    uik::Screen::main().tap({bar.origin.x + friends.midX(), bar.origin.y + friends.midY()});
    EXPECT_EQ(ui.getCurrentScreen(), zelk::WEXLAUIMainViewController::K_SCREEN_FRIENDS);
    EXPECT_EQ(mHarness.navTitle(), "Friends");
    const std::vector<uiTest::Telemetered> recorded = mHarness.telemetry();
    // Searched for anywhere in the records, so other telemetry and its order do not matter.
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), uiTest::Telemetered{80042, "Newsfeed", ""}),
              recorded.end());
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), uiTest::Telemetered{80041, "Game", ""}),
              recorded.end());

    const uik::Rect logo = ui.catBar()->mLogoImgView->frame();
    uik::Screen::main().tap({bar.origin.x + logo.midX(), bar.origin.y + logo.midY()});
    // Closing by the logo reports event 123 once and gives the key window back to the game.
    EXPECT_EQ(CountOf(123), 1);
    EXPECT_FALSE(ui.isWEXLAUIShowing());
    EXPECT_EQ(uik::Screen::main().keyWindow(), mHarness.mpGameWindow.get());
    EXPECT_EQ(CountOf(122), 1);
}

TEST_F(SocialUiLoopbackTest, TheGamesLogoTurnsWithTheGameAndATapOnItOpensTheUi)
{
    ASSERT_TRUE(mbFriendsFetched);
    // Gives the named image a known size, from which the 57 by 57 frame expected below follows.
    uik::Image::registerNamed("logo_back_to_game_btn.png", {57, 57});
    zelk::WEXLAUIMainViewController& ui = mHarness.main();

    // With these arguments the call places the logo button in the game's window and leaves the UI
    // closed. Event 122 is counted only after the tap below.
    EXPECT_EQ(ShowPelmarUI(1, 3, nullptr, false, nullptr, 0, 0), 1);
    ASSERT_NE(ui.logoButton(), nullptr);
    EXPECT_EQ(ui.logoButton()->frame(), uik::Rect(253, 1, 57, 57));
    EXPECT_EQ(ui.logoButton()->superview(), mHarness.mpGameWindow.get());

    // The game dismisses a bubble through the SDK and hears of it at once.
    ui.showLogoMessageLoggedIn();
    ASSERT_TRUE(ui.isLogoMessageShowing());
    EXPECT_EQ(DismissPelmarMessage(), 1);
    EXPECT_FALSE(ui.isLogoMessageShowing());
    EXPECT_EQ(CountOf(133), 1);
    EXPECT_EQ(DismissPelmarMessage(), 0) << "none left";

    GameOrientationChanged(3);
    // A quarter turn has a = cos = 0 and b = sin = 1. The cosine of a rounded angle is not exactly
    // zero, hence the tolerance.
    const uik::AffineTransform quarter = uik::AffineTransform::rotation(1.5707963267948966);
    EXPECT_NEAR(ui.logoButton()->transform().b, quarter.b, 1e-9);
    EXPECT_NEAR(ui.logoButton()->transform().a, quarter.a, 1e-9);
    // The button keeps its distances to the turned edges. In a window of 320 by 480, 262 + 57 =
    // 319 leaves 1 point and 413 + 57 = 470 leaves 10, as y = 1 and 253 + 57 = 310 did upright.
    const uik::Rect turned = ui.logoButton()->frame();
    EXPECT_NEAR(turned.origin.x, 262.0, 1e-6);
    EXPECT_NEAR(turned.origin.y, 413.0, 1e-6);

    // Taps the centre of the turned frame, (290.5, 441.5), so the touch area must have moved along
    // with the drawing.
    uik::Screen::main().tap({turned.midX(), turned.midY()});
    EXPECT_TRUE(ui.isWEXLAUIShowing());
    EXPECT_EQ(CountOf(122), 1);
    const std::vector<uiTest::Telemetered> recorded = mHarness.telemetry();
    // The source names the corner button, where an opening by the game's own call is recorded as
    // "Game".
    EXPECT_NE(
        std::find(recorded.begin(), recorded.end(), uiTest::Telemetered{80041, "Pelmar Corner Button", ""}),
        recorded.end());
}

} // namespace
