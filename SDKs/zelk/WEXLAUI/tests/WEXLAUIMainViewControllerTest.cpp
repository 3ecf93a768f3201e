// The main controller over the in-memory social stack: opening and leaving with the game's events
// and the windows, the first screen by the sign-in state, screen switching, the UI-disabled
// switch, navigation requests and their telemetry, landing links, the end of the automatic
// sign-in, taps on the category bar, layout per mode and the rotation queries.

#include <functional>

#include <gtest/gtest.h>

#include "MainControllerFixture.h"

namespace {

using Main = zelk::WEXLAUIMainViewController;
using uiTest::Telemetered;

// Each test gets a new fixture, and with it a new harness, controller and call log. The tests can
// therefore compare whole event lists from the very first call.
class WEXLAUIMainViewControllerTest : public testing::Test {
protected:
    Main& main() { return mHarness.main(); }
    const std::vector<std::string>& calls() const { return mHarness.mLog.mCalls; }
    // The log is shared by all the recording screens and only grows. Clearing it lets calls() be
    // compared with just what follows, and it also restarts what mLog.count sees.
    void clearCalls() { mHarness.mLog.mCalls.clear(); }

    uiTest::MainControllerHarness mHarness;
};

TEST_F(WEXLAUIMainViewControllerTest, OpeningWithFriendsShowsTheNewsInTheUisWindowAndLeavingGivesTheGameBack)
{
    // Friends decide the first screen: with them the UI opens on the news, without them on the
    // friend finder. It has to be called before the opening.
    mHarness.giveFriends();
    main().showWEXLAUI();
    // 122 tells the game that the UI opened and 123 that it was left. The whole list is compared,
    // so a repeated or additional event fails as well.
    EXPECT_EQ(mHarness.uiEvents(), std::vector<int>{122});
    EXPECT_TRUE(main().isWEXLAUIShowing());
    ASSERT_NE(main().mainWindow(), nullptr);
    EXPECT_TRUE(main().mainWindow()->isKeyWindow());
    EXPECT_FALSE(mHarness.mpGameWindow->isKeyWindow());
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_NEWS);
    EXPECT_EQ(mHarness.navTitle(), "News");
    EXPECT_EQ(main().catBar()->highlightedCat(), 1);
    EXPECT_EQ(mHarness.mLog.count("news updatesTab"), 1u);
    // The news view ends where the bottom bar begins: 22 + 408 = 430 on the 480 high screen, with
    // the bar taking the last 50.
    EXPECT_EQ(main().screenController(1)->view()->frame(), uik::Rect(0, 22, 320, 408));
    EXPECT_EQ(mHarness.telemetry(), (std::vector<Telemetered>{{80046, "Default At Entrance", ""}}));

    main().showWEXLAUI();
    EXPECT_EQ(mHarness.uiEvents(), std::vector<int>{122}) << "only the first opening tells the game";

    main().exitAndGoToGamePlay();
    EXPECT_EQ(mHarness.uiEvents(), (std::vector<int>{122, 123}));
    EXPECT_FALSE(main().isWEXLAUIShowing());
    EXPECT_TRUE(mHarness.mpGameWindow->isKeyWindow());
    // A second exit while closed must not send another 123, or the game would get a leaving event
    // without an opening to match.
    main().exitAndGoToGamePlay();
    EXPECT_EQ(mHarness.uiEvents(), (std::vector<int>{122, 123})) << "nothing when closed";
}

TEST_F(WEXLAUIMainViewControllerTest, WithoutFriendsTheFriendFinderOpens)
{
    main().showWEXLAUI();
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_FRIENDS);
    EXPECT_EQ(mHarness.navTitle(), "Friends");
    EXPECT_EQ(mHarness.mLog.count("friends showFriendFinder"), 1u);
    // The entrance is recorded with the code of the screen that opened, 80042 for the friends and
    // 80046 for the news, and just once.
    EXPECT_EQ(mHarness.telemetry(), (std::vector<Telemetered>{{80042, "Default at Entrance", ""}}));
}

TEST_F(WEXLAUIMainViewControllerTest, SignedOutOpensTheAccountFlowAndASignInInProgressTheSigningInPopup)
{
    mHarness.mStack.service().setLoggedIn(false);
    main().showWEXLAUI();
    EXPECT_EQ(mHarness.mLog.count("main showRegistrationUI"), 1u);
    // The account flow is not one of the numbered screens, so the controller still has no current
    // screen while it is up.
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_NONE);
    main().goToProfile();
    EXPECT_EQ(mHarness.mLog.count("main showRegistrationUI"), 2u) << "requests open the flow when signed out";

    mHarness.mStack.control().setIsLoggingIn(true);
    main().goToProfile();
    EXPECT_EQ(mHarness.mLog.count("main showRegistrationUI"), 2u) << "while a sign-in runs they do nothing";
    // The UI has to be left and opened again, since showing it while it is open does nothing. The
    // single signing-in popup counted below comes from this opening, not from the request before
    // it.
    main().exitAndGoToGamePlay();
    main().showWEXLAUI();
    EXPECT_EQ(mHarness.mLog.count("main signingIn Signing in..."), 1u);
}

TEST_F(WEXLAUIMainViewControllerTest, TheSameScreenIsKeptUnlessForced)
{
    mHarness.giveFriends();
    main().showWEXLAUI();
    main().gotoScreen(Main::K_SCREEN_PROFILE);
    clearCalls();
    main().gotoScreen(Main::K_SCREEN_PROFILE);
    EXPECT_TRUE(calls().empty());
    // The forced switch goes to the screen already shown, so one controller is closed and then
    // opened again. The order matters: closingView has to come before viewWillAppear and
    // openingView, or the screen would be left in its closed state.
    main().gotoScreen(Main::K_SCREEN_PROFILE, fnd::Dictionary(), true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"profile closingView", "profile viewWillAppear",
                                                 "profile openingView"}));
    EXPECT_TRUE(main().screenController(3)->view()->superview() != nullptr);

    // Going to no screen takes the view away but remembers where the user was, so the profile
    // becomes the previous screen.
    main().gotoScreen(Main::K_SCREEN_NONE);
    EXPECT_EQ(main().currentViewController(), nullptr);
    EXPECT_EQ(main().getPreviousScreen(), Main::K_SCREEN_PROFILE);
    EXPECT_EQ(main().screenController(3)->view()->superview(), nullptr) << "the old screen is taken away";
}

TEST_F(WEXLAUIMainViewControllerTest, WithTheUiDisabledTheDisabledDialogIsEveryScreen)
{
    mHarness.giveFriends();
    // Disabled before the opening, so even the first screen is the dialog, although friends would
    // normally bring up the news.
    mHarness.disableUi();
    main().showWEXLAUI();
    ASSERT_NE(main().disabledDialog(), nullptr);
    EXPECT_EQ(main().currentViewController(), main().disabledDialog().get());
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_DISABLED);
    EXPECT_EQ(mHarness.navTitle(), "");
    EXPECT_FALSE(main().catBar()->view()->isUserInteractionEnabled());

    // gotoScreen still records the number asked for while the dialog remains the controller on
    // view. The screen number alone therefore does not tell what the user sees when the UI is
    // disabled.
    main().gotoScreen(Main::K_SCREEN_PROFILE);
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_PROFILE);
    EXPECT_EQ(main().getPreviousScreen(), Main::K_SCREEN_PROFILE);
    EXPECT_EQ(main().currentViewController(), main().disabledDialog().get());
    EXPECT_EQ(mHarness.navTitle(), "");

    // Unlike gotoScreen, the goTo requests check the disabled state first: they change no number
    // and record no telemetry.
    main().goToNewsFeed();
    main().goToFriends();
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_PROFILE) << "the requests do nothing";
    EXPECT_TRUE(mHarness.telemetry().empty());
}

TEST_F(WEXLAUIMainViewControllerTest, LandingLinksAreDecodedAndComparedWhole)
{
    mHarness.giveFriends();
    main().showWEXLAUI();
    main().handleLandOnWEXLAScreen("vypelmar%3A%2F%2Ffeeds%2Finvites");
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_NEWS);
    EXPECT_EQ(mHarness.mLog.count("news invitationsTab"), 1u);

    // The same link with one more slash at the end is a different string. It matches nothing and
    // falls back to the friend finder.
    main().handleLandOnWEXLAScreen("vypelmar%3A%2F%2Ffeeds%2Finvites%2F");
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_FRIENDS);
    EXPECT_EQ(mHarness.mLog.count("friends showFriendFinder"), 1u);

    struct Row {
        const char* link;
        int screen;
    } rows[] = {{"vypelmar://feeds/updates", 1},
                {"vypelmar://profile/myprofile", 3},
                {"vypelmar://friends/myfriends", 2},
                {"vypelmar://login", 2},
                {"vypelmar://%zz", 2}};
    for (const Row& row : rows) {
        // Leaves the previous row's screen first. Three rows in succession end on screen 2, and
        // without this step the later ones would pass even if their link did nothing.
        main().gotoScreen(Main::K_SCREEN_NONE);
        main().handleLandOnWEXLAScreen(row.link);
        EXPECT_EQ(main().getCurrentScreen(), row.screen) << row.link;
    }
}

TEST_F(WEXLAUIMainViewControllerTest, ANilLinkWhileClosedOpensTheUiOnTheFriendFinder)
{
    mHarness.giveFriends();
    // No link still means a request to land somewhere: it opens the UI itself and goes to the
    // friend finder, even for a player with friends, whose plain opening would show the news.
    main().landOnWEXLAScreen(std::nullopt);
    EXPECT_TRUE(main().isWEXLAUIShowing());
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_FRIENDS);
    EXPECT_EQ(mHarness.mLog.count("friends showFriendFinder"), 1u);
}

TEST_F(WEXLAUIMainViewControllerTest, ALinkWaitsForTheAutomaticSignInAndIsFollowedWhenItEnds)
{
    mHarness.mStack.control().setIsLoggingIn(true);
    main().landOnWEXLAScreen(std::string("vypelmar://profile/myprofile"));
    // The link is kept and not followed, because requests do nothing while a sign-in runs.
    EXPECT_EQ(main().landingPageURL(), std::optional<std::string>("vypelmar://profile/myprofile"));
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_NONE);
    // The flag has to be cleared before the notification is posted. Otherwise the waiting link
    // would be followed while a sign-in still seemed to be running, and would be dropped like any
    // other request.
    mHarness.mStack.control().resetIsLoggingIn();
    fnd::Dictionary info;
    info.set("notifyDeroRurinDone", int64_t(1));
    fnd::NotificationCenter::defaultCenter().post("DM_AUTO_LOGIN", fnd::Value(), info);
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_PROFILE);
    // Cleared once it is followed, so a later sign-in does not bring the player back to the
    // profile.
    EXPECT_EQ(main().landingPageURL(), std::nullopt);
    EXPECT_EQ(mHarness.mLog.count("main closeRegistrationUI"), 1u);
}

TEST_F(WEXLAUIMainViewControllerTest, ATapOnTheFriendsButtonSwitchesToFriendsWithTelemetry)
{
    mHarness.giveFriends();
    main().showWEXLAUI();
    // The horizontal bar sits at 0, 430; its friends button is 90 x 50 at x 100.
    const uik::Rect bar = main().catBar()->view()->frame();
    const uik::Rect button = main().catBar()->mFriendsBtnView->frame();
    EXPECT_EQ(bar, uik::Rect(0, 430, 320, 50));
    // The button's frame is relative to the bar, so the bar's origin is added to get a screen
    // point: x = 0 + 145, the middle of 100 to 190, and y counted from 430.
    uik::Screen::main().tap({bar.origin.x + button.midX(), bar.origin.y + button.midY()});
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_FRIENDS);
    EXPECT_EQ(mHarness.navTitle(), "Friends");
    EXPECT_EQ(mHarness.mLog.count("friends myFriendsTab"), 1u);
    const std::vector<Telemetered> recorded = mHarness.telemetry();
    ASSERT_EQ(recorded.size(), 2u);
    // The first entry is the entrance. This one names the category the player came from, so it has
    // to be recorded before the highlight moves to the friends.
    EXPECT_EQ(recorded[1], (Telemetered{80042, "Newsfeed", ""})) << "the category before the switch";

    // The logo of the bar leaves the UI.
    const uik::Rect logo = main().catBar()->mLogoImgView->frame();
    uik::Screen::main().tap({bar.origin.x + logo.midX(), bar.origin.y + logo.midY()});
    EXPECT_FALSE(main().isWEXLAUIShowing());
    EXPECT_EQ(mHarness.uiEvents(), (std::vector<int>{122, 123}));
}

TEST_F(WEXLAUIMainViewControllerTest, LeavingFromTheInvitationsTabResetsTheirBadge)
{
    mHarness.giveFriends();
    main().showWEXLAUI();
    main().goToNewsFeedInvites();
    main().exitAndGoToGamePlay();
    // Leaving has to ask the news screen while it is still the current one, since the badge is
    // reset from there.
    EXPECT_EQ(mHarness.mLog.count("news checkResetInvitesBadgeCount"), 1u);
    EXPECT_EQ(mHarness.mLog.count("main closeReturnToGamePlayView"), 1u);
}

TEST_F(WEXLAUIMainViewControllerTest, TheLogoSideDecidesTheBarsSide)
{
    mHarness.giveFriends();
    // Set before the opening, which reads it to place the bar. Position 1 is a right corner and 3
    // a left one, so the logo in the navigation bar moves from x 270 to x 10.
    main().setLogoPosition(1);
    main().showWEXLAUI();
    EXPECT_TRUE(main().rightNavBar());
    EXPECT_TRUE(main().navBar()->mNavImgView->transform().isIdentity())
        << "phone portrait: the navigation bar";
    EXPECT_EQ(main().navBar()->mLogoImgView->frame().origin.x, 270.0);
    main().exitAndGoToGamePlay();
    main().setLogoPosition(3);
    main().showWEXLAUI();
    EXPECT_FALSE(main().rightNavBar());
    EXPECT_EQ(main().navBar()->mLogoImgView->frame().origin.x, 10.0);
}

TEST_F(WEXLAUIMainViewControllerTest, OpeningForcesTheStatusBarForTheMode)
{
    // The game runs in landscape, an orientation that mode 0 does not allow. The opening has to
    // remember it and force portrait, or the exit would have nothing to restore.
    mHarness.mApplication.setStatusBarOrientation(3);
    main().showWEXLAUI();
    EXPECT_EQ(mHarness.mApplication.statusBarOrientation(), 1) << "mode 0 with no device orientation";
    main().exitAndGoToGamePlay();
    EXPECT_EQ(mHarness.mApplication.statusBarOrientation(), 3) << "the game's orientation back";
}

TEST_F(WEXLAUIMainViewControllerTest, RotationQueries)
{
    // While a mail or message composer is up the answers are those of the composer: landscape 3 is
    // allowed and the upside-down 2 is not, just the reverse of mode 0 below.
    main().setComposingMailOrSMS(true);
    EXPECT_TRUE(main().rotationQuery(3));
    EXPECT_FALSE(main().rotationQuery(2));
    EXPECT_EQ(main().windowOrientation(), 0) << "a composer's answers change nothing";
    main().setComposingMailOrSMS(false);
    EXPECT_FALSE(main().rotationQuery(3));
    EXPECT_TRUE(main().rotationQuery(2));
    // An accepted query is also the moment when the orientation is stored; the refused 3 before it
    // left no trace.
    EXPECT_EQ(main().windowOrientation(), 2);

    // Mode 1 is the landscape mode, so 4 is accepted and portrait 1 is refused.
    main().setWEXLAUIMode(1);
    EXPECT_TRUE(main().rotationQuery(4));
    EXPECT_FALSE(main().rotationQuery(1));
}

TEST_F(WEXLAUIMainViewControllerTest, ModeThreeRebuildsOnEachTurn)
{
    mHarness.giveFriends();
    main().setWEXLAUIMode(3);
    main().showWEXLAUI();
    EXPECT_EQ(main().catBar()->layoutName(), "WEXLA_CatBarView");
    EXPECT_TRUE(main().rotationQuery(1)) << "the first query always rebuilds";
    EXPECT_TRUE(main().rotationQuery(3));
    EXPECT_EQ(main().catBar()->layoutName(), "WEXLA_LandscapeCatBar");
    // Turned, the screen is 480 x 320 and the bar stands at the left with a width of 80. The
    // content starts at x 80 and reaches from -22 to -22 + 342 = 320, the full height, since the
    // navigation bar is taken off.
    EXPECT_EQ(main().catBar()->view()->frame(), uik::Rect(0, 5, 80, 310));
    EXPECT_EQ(main().catBar()->highlightedCat(), 1) << "the category is selected again";
    EXPECT_EQ(main().screenController(1)->view()->frame(), uik::Rect(80, -22, 320, 342));
    EXPECT_EQ(main().navBar()->view()->superview(), nullptr);
    EXPECT_EQ(main().backgroundImage()->image(), nullptr) << "no pictures are registered";
    EXPECT_EQ(main().backgroundImage()->frame(), uik::Rect(0, 0, 480, 320));
    // Turning back has to undo all of it: the other bar layout, the portrait frame of the content
    // and the navigation bar back in the view tree.
    EXPECT_TRUE(main().rotationQuery(1));
    EXPECT_EQ(main().catBar()->layoutName(), "WEXLA_CatBarView");
    EXPECT_EQ(main().screenController(1)->view()->frame(), uik::Rect(0, 22, 320, 408));
    EXPECT_NE(main().navBar()->view()->superview(), nullptr);
}

TEST_F(WEXLAUIMainViewControllerTest, SettingsOpenOnlyWithAProfileAndNotOverTheAccountFlow)
{
    mHarness.giveFriends();
    main().showWEXLAUI();
    main().goToProfileSettings(std::nullopt);
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_PROFILE) << "no profile: the own profile instead";
    fnd::Dictionary profile;
    profile.set("profile", std::string("x"));
    // Settings need a dictionary to open on. They belong to the profile category, so the bar keeps
    // 3 highlighted and the title still reads "Profile".
    main().goToProfileSettings(fnd::Value(profile));
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_PROFILE_SETTINGS);
    EXPECT_EQ(mHarness.navTitle(), "Profile");
    EXPECT_EQ(main().catBar()->highlightedCat(), 3) << "the category bar is unchanged";

    // Moves away from the settings first; otherwise the refused request below could not be told
    // from one that was carried out.
    main().gotoScreen(Main::K_SCREEN_NEWS);
    mHarness.recording().mbRegShowing = true;
    main().goToProfileSettings(fnd::Value(profile));
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_NEWS) << "nothing over the account flow";
}

TEST_F(WEXLAUIMainViewControllerTest, PauseAndResumeKeepTheUiOpenWithoutASecondOpeningEvent)
{
    mHarness.giveFriends();
    main().gotoScreen(Main::K_SCREEN_PROFILE);
    main().showWEXLAUI();
    main().gotoScreen(Main::K_SCREEN_PROFILE);
    main().pause();
    EXPECT_EQ(mHarness.mLog.count("profile pausingView"), 1u);
    // Takes the key window away, as the game could do during the pause, so that resume has to
    // claim it back and not merely find it in place.
    mHarness.mpGameWindow->makeKeyAndVisible();
    main().resume();
    EXPECT_TRUE(main().mainWindow()->isKeyWindow());
    EXPECT_EQ(mHarness.uiEvents(), std::vector<int>{122});
    main().exitAndGoToGamePlay();
    main().showWEXLAUI();
    main().exitAndGoToGamePlay();
    // Pausing and resuming added nothing to the list: each opening has exactly one leaving event
    // to match.
    EXPECT_EQ(mHarness.uiEvents(), (std::vector<int>{122, 123, 122, 123}));
    EXPECT_NE(main().mainWindow(), nullptr) << "the window is kept from version 5 on";
}

TEST(WEXLAUIMainViewControllerOldPlatform, BelowVersionFiveTheWindowIsMadeAgainAtEachShowing)
{
    uiTest::MainControllerHarness harness(false, 0, "4.3.3");
    harness.giveFriends();
    harness.main().showWEXLAUI();
    EXPECT_TRUE(harness.main().mainWindow()->isKeyWindow());
    harness.main().exitAndGoToGamePlay();
    // Below version 5 the window is released at the exit, so a pointer to it must not be kept
    // across showings. The next opening makes another and has to make it the key window again.
    EXPECT_EQ(harness.main().mainWindow(), nullptr);
    EXPECT_TRUE(harness.mpGameWindow->isKeyWindow());
    harness.main().showWEXLAUI();
    ASSERT_NE(harness.main().mainWindow(), nullptr);
    EXPECT_TRUE(harness.main().mainWindow()->isKeyWindow());
}

TEST(WEXLAUIMainViewControllerStatic, SystemMajorVersion)
{
    EXPECT_EQ(Main::getSystemMajorVersion("4.3.3"), 4);
    EXPECT_EQ(Main::getSystemMajorVersion("5.0"), 5);
    // A version without a dot cannot be split into major and minor and gives -1, so the caller
    // must pass the full form such as "5.0".
    EXPECT_EQ(Main::getSystemMajorVersion("5"), -1);
}

class WEXLAUIMainTabletTest : public testing::Test {
protected:
    // The 1 chooses the tablet, as in the logo tests.
    uiTest::MainControllerHarness mHarness{false, 1};
};

TEST_F(WEXLAUIMainTabletTest, TheTabletLaysOutBesideTheVerticalBarAndRelaysOutOnTurns)
{
    zelk::WEXLAUIMainViewController& main = mHarness.main();
    EXPECT_EQ(main.getWEXLAUIMode(), 2) << "a tablet starts in mode 2";
    // A tablet has no separate mode 3: the request is turned into 2, so the getter may differ from
    // what was set.
    main.setWEXLAUIMode(3);
    EXPECT_EQ(main.getWEXLAUIMode(), 2) << "mode 3 is kept as 2 on a tablet";
    EXPECT_EQ(main.getScreenWidth(), 768.0f);
    EXPECT_EQ(main.getScreenHeight(), 1024.0f);
    mHarness.giveFriends();
    main.showWEXLAUI();
    EXPECT_EQ(main.catBar()->view()->frame(), uik::Rect(0, 10, 80, 310));
    EXPECT_EQ(main.navBar()->view()->frame(), uik::Rect(95, 10, 320, 44));
    EXPECT_EQ(main.contentBackground()->frame(), uik::Rect(95, 10, 320, 480));
    // Everything stands beside the vertical bar: that one ends at x 80 and the content begins at
    // 95. Only the bar's side of the layout depends on this, the content keeps the phone's 320 x
    // 480.
    EXPECT_EQ(main.screenController(1)->view()->frame(), uik::Rect(95, 32, 320, 480));

    // The result is the height really used, not the one asked for, and only the height of the
    // background changes. A request for 2000 stops at 1000, inside the 1024 of the upright screen.
    EXPECT_EQ(main.resizeBGImage(200.0f), 425.0f);
    EXPECT_EQ(main.contentBackground()->frame(), uik::Rect(95, 10, 320, 425));
    EXPECT_EQ(main.resizeBGImage(2000.0f), 1000.0f);

    EXPECT_TRUE(main.rotationQuery(3));
    EXPECT_EQ(main.getScreenWidth(), 1024.0f);
    EXPECT_EQ(main.backgroundImage()->frame(), uik::Rect(0, 0, 1024, 768));
    // The limit follows the turned screen: with a height of 768 the same request now stops at 748.
    EXPECT_EQ(main.resizeBGImage(2000.0f), 748.0f);
}

} // namespace

namespace {

// The platform's back (a pad's B, Escape) with a row open (an invitation on its Accept and Reject,
// a friend on its profile, challenge and remove): the row closes back into the list and the UI
// stays; the next back leaves for the game as the logo does.
TEST_F(WEXLAUIMainViewControllerTest, ThePlatformsBackClosesAnOpenRowBeforeLeaving)
{
    mHarness.giveFriends();
    const struct {
        const char* what;
        std::function<void()> go;
        int screen;
        // Returns a reference so that the test can set the flag inside the recording screen. The
        // lambdas have to spell out bool& for this; left to deduction they would return a copy,
        // which cannot bind to bool&.
        std::function<bool&()> rowOpen;
        const char* closed;
    } cases[] = {
        {"invitations", [this] { main().goToNewsFeedInvites(); }, Main::K_SCREEN_NEWS,
         [this]() -> bool& {
             return dynamic_cast<uiTest::RecordingNews&>(*main().screenController(Main::K_SCREEN_NEWS))
                 .mbRowOpen;
         },
         "news closeOpenRow"},
        {"my friends", [this] { main().goToFriends(); }, Main::K_SCREEN_FRIENDS,
         [this]() -> bool& {
             return dynamic_cast<uiTest::RecordingFriends&>(*main().screenController(Main::K_SCREEN_FRIENDS))
                 .mbRowOpen;
         },
         "friends closeOpenRow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        main().showWEXLAUI();
        c.go();
        ASSERT_EQ(main().getCurrentScreen(), c.screen);
        // Set only after the screen has been opened by the request, since opening it could
        // otherwise disturb the flag.
        c.rowOpen() = true;
        EXPECT_TRUE(uik::Screen::main().goBack());
        EXPECT_EQ(mHarness.mLog.count(c.closed), 1u);
        EXPECT_TRUE(main().isWEXLAUIShowing()) << "back on the list";
        EXPECT_EQ(main().getCurrentScreen(), c.screen);
        // The first back has closed the row, so this one finds nothing open and leaves. That also
        // closes the UI for the next case, whose showWEXLAUI is then a real opening.
        EXPECT_TRUE(uik::Screen::main().goBack());
        EXPECT_FALSE(main().isWEXLAUIShowing()) << "with no row open the back leaves for the game";
    }
}

} // namespace
