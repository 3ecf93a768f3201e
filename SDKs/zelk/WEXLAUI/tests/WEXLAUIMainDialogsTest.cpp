// The main controller's own dialogs and its side of the pop-ups, over the in-memory social stack:
// the sign-in-required and account-created dialogs centred over a screen that takes no tap while
// they show, the signed-in hint after an account was created, the service-disabled screen asking
// the data manager for its message and leaving the UI, the server's error pop-ups, and the
// loading pop-up of an automatic sign-in and its cancel.

#include <gtest/gtest.h>

#include "MainControllerFixture.h"
#include "WEXLA_PopupMessageManager.h"

namespace {

using Main = zelk::WEXLAUIMainViewController;
using zelk::WEXLA_PopupMessageManager;

// It counts the requests that these tests look at and answers none of them. Where an answer is
// needed, the test posts the data manager's notice itself.
class MainDialogsDataManager : public zelk::WEXLA_DataManagerLink {
public:
    void cancelAllPendingNetworkRequests() override { ++cancels; }
    void fetchPelmarDisabledMessage() override { ++disabledFetches; }
    void fetchAppGameInfo() override { ++gameInfoFetches; }
    int cancels = 0;
    int disabledFetches = 0;
    int gameInfoFetches = 0;
};

// A tap on the screen at the middle of the view.
void TapCentre(const uik::View& view)
{
    // The middle is taken in the view's own coordinates and converted to the screen's. The tap
    // then finds its target as a finger would, so a view that is disabled or covered doesn't
    // receive it; calling the button's handler directly would not show that.
    const uik::Rect b = view.bounds();
    uik::Screen::main().tap(view.convertPointToScreen({b.midX(), b.midY()}));
}

bool TakesTouches(const uik::View& view)
{
    // This reads the view's own switch and says nothing about the views above it.
    return view.isUserInteractionEnabled();
}

// The harness is built closed, so a test can prepare the sign-in state or the friends before it
// opens the UI.
class WEXLAUIMainDialogsTest : public testing::Test {
protected:
    Main& main() { return mHarness.main(); }
    WEXLA_PopupMessageManager& popups() { return WEXLA_PopupMessageManager::getSharedInstance(); }
    // The news screen is up; the category bar's friends button would switch to friends.
    void openOnNews()
    {
        // Friends are given before opening, and the news screen is then the starting point. The
        // assertion guards the tests that later check that a tap did or didn't change the screen.
        mHarness.giveFriends();
        main().showWEXLAUI();
        ASSERT_EQ(main().getCurrentScreen(), Main::K_SCREEN_NEWS);
    }
    // True needs both the current screen and the category bar to take touches, so one of them
    // switched off is enough for false.
    bool screenBehindTakesTouches()
    {
        return TakesTouches(*main().currentViewController()->view()) &&
               TakesTouches(*main().catBar()->view());
    }

    // The harness is handed this object's address, so it must be declared first: it is then built
    // before the harness and destroyed after it.
    MainDialogsDataManager mData;
    uiTest::MainControllerHarness mHarness{false, 0, "5.0", &mData};
};

TEST_F(WEXLAUIMainDialogsTest, TheSignInDialogIsCentredAndTheScreenBehindTakesNoTapUntilItCloses)
{
    openOnNews();
    main().showPopupRequiredSignIn();
    // The test holds its own reference to the dialog, so its view can still be examined after the
    // controller has let go of it.
    const auto popup = main().popupRequiredSignIn();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->view()->superview(), main().view().get());
    EXPECT_EQ(popup->mTitleLblView->text(), "Sign in to continue");
    EXPECT_EQ(popup->mMessageLblView->text(), "This needs an account.");
    EXPECT_EQ(popup->mButton1View->currentTitle(), "Sign In");
    // The dialog goes through the same centring as the loading pop-up: a 280 x 160 rectangle with
    // a zero origin is passed and only its size matters.
    EXPECT_EQ(popup->view()->frame(), main().getLoadingPopupRect(uik::Rect(0, 0, 280, 160)));
    EXPECT_FALSE(screenBehindTakesTouches());

    // The friends button would change the screen if it got the tap, so the unchanged screen shows
    // that the bar is really blocked and not merely flagged.
    TapCentre(*main().catBar()->mFriendsBtnView);
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_NEWS) << "the category bar takes no tap";

    // The button closes the dialog, opens the account flow and gives the screen its touches back.
    TapCentre(*popup->mButton1View);
    EXPECT_EQ(main().popupRequiredSignIn(), nullptr);
    EXPECT_EQ(popup->view()->superview(), nullptr);
    EXPECT_EQ(mHarness.mLog.count("main showRegistrationUI"), 1u) << "the button opens the account flow";
    EXPECT_TRUE(screenBehindTakesTouches());

    // Showing twice replaces; the dismissal only closes.
    main().showPopupRequiredSignIn();
    // The first dialog is remembered so that its removal from the view can be checked once the
    // second has taken its place.
    const auto first = main().popupRequiredSignIn();
    main().showPopupRequiredSignIn();
    EXPECT_EQ(first->view()->superview(), nullptr);
    // Dismissing leaves the count of account flows at the 1 from the button tap above.
    main().popupRequiredSignIn()->dismissPopup();
    EXPECT_EQ(main().popupRequiredSignIn(), nullptr);
    EXPECT_EQ(mHarness.mLog.count("main showRegistrationUI"), 1u);
    TapCentre(*main().catBar()->mFriendsBtnView);
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_FRIENDS) << "after the close the bar works again";
}

TEST_F(WEXLAUIMainDialogsTest, ClosingTheSignInDialogWhenNoneIsUpStillGivesTheScreenBack)
{
    openOnNews();
    // The touches are switched off here without any dialog. Closing must therefore restore them
    // even when there is nothing to remove, or the screen would stay dead.
    main().disableButtonsWhileLoading();
    EXPECT_FALSE(screenBehindTakesTouches());
    main().closePopupRequiredSignIn();
    EXPECT_TRUE(screenBehindTakesTouches());
}

// What the account flow's hand-back does for a new user: the account-created dialog, and the
// signed-in hint once it closes.
TEST_F(WEXLAUIMainDialogsTest, AnAccountCreatedShowsTheSuccessDialogAndItsCloseTheSignedInHint)
{
    openOnNews();
    // True means that the account is new. The hint is held back while the dialog is up and appears
    // only when its button closes it.
    main().authenticationDone(true);
    const auto popup = main().popupRegSuccess();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->mTitleLblView->text(), "Congratulations!");
    EXPECT_EQ(popup->mMessageLblView->text(), "Your account is ready.");
    EXPECT_EQ(popup->mButton1View->currentTitle(), "Start Now");
    EXPECT_FALSE(main().isLogoMessageShowing());
    EXPECT_FALSE(screenBehindTakesTouches());

    TapCentre(*popup->mButton1View);
    EXPECT_EQ(main().popupRegSuccess(), nullptr);
    EXPECT_TRUE(main().isLogoMessageShowing()) << "the signed-in hint";
    // Local marks a bubble that the UI makes itself, as opposed to a message fetched for the game.
    EXPECT_TRUE(main().isLocalLogoMessage());
    EXPECT_TRUE(screenBehindTakesTouches());
}

// A returning player signs in: no dialog, the signed-in hint at once.
TEST_F(WEXLAUIMainDialogsTest, AReturningPlayersSignInShowsTheSignedInHintWithoutADialog)
{
    openOnNews();
    // With false there is no dialog to wait for, so the hint comes at once and the screen is never
    // left blocked.
    main().authenticationDone(false);
    EXPECT_EQ(main().popupRegSuccess(), nullptr);
    EXPECT_TRUE(main().isLogoMessageShowing());
    EXPECT_TRUE(main().isLocalLogoMessage());
    EXPECT_TRUE(screenBehindTakesTouches());
}

// Whoever signed in, new or returning, this game's own record is asked for once.
TEST_F(WEXLAUIMainDialogsTest, EverySignInAsksOnceForThisGamesRecord)
{
    openOnNews();
    for (const bool newUser : {false, true}) {
        // The count is read anew in each pass because the sign-in of the pass before has already
        // raised it; the check is on the difference of one.
        const int before = mData.gameInfoFetches;
        main().authenticationDone(newUser);
        EXPECT_EQ(mData.gameInfoFetches, before + 1) << newUser;
    }
}

TEST_F(WEXLAUIMainDialogsTest, ClosingTheDialogsShowsTheHintOnlyWhenTheSuccessDialogWasUp)
{
    openOnNews();
    // Changing the screen closes both dialogs on its way. With neither up, that must not bring the
    // signed-in hint.
    main().goToFriends();
    EXPECT_FALSE(main().isLogoMessageShowing()) << "nothing was up";

    // Both dialogs are up at once, and one change of screen removes the two. The hint follows
    // because the success dialog was among them.
    main().showPopupRegSuccess();
    main().showPopupRequiredSignIn();
    main().goToNewsFeed();
    EXPECT_EQ(main().popupRegSuccess(), nullptr);
    EXPECT_EQ(main().popupRequiredSignIn(), nullptr);
    EXPECT_TRUE(main().isLogoMessageShowing());
    EXPECT_TRUE(screenBehindTakesTouches());
}

TEST_F(WEXLAUIMainDialogsTest, AViewAddedUnderPopupsGoesBelowTheVisibleErrorPopup)
{
    openOnNews();
    auto first = uik::make<uik::View>(uik::Rect(0, 0, 10, 10));
    main().addSubview(first);
    // The last subview is the one in front, so back() names the topmost view.
    EXPECT_EQ(main().view()->subviews().back(), first) << "on top without a pop-up";

    fnd::NotificationCenter::defaultCenter().post("DM_SERVER_ERROR");
    const auto error = popups().current();
    ASSERT_NE(error, nullptr);
    auto second = uik::make<uik::View>(uik::Rect(0, 0, 10, 10));
    // With an error pop-up showing, the new view is slipped in just beneath it, so the pop-up
    // stays visible and can still be tapped.
    main().addSubview(second);
    const auto& views = main().view()->subviews();
    // The size is checked first because it is unsigned: size() - 2 on a shorter list would wrap
    // round to a huge index.
    ASSERT_GE(views.size(), 2u);
    EXPECT_EQ(views.back(), error->view());
    EXPECT_EQ(views[views.size() - 2], second);
}

TEST_F(WEXLAUIMainDialogsTest, ServerErrorsShowOneErrorPopupWhoseButtonLetsTheNextShow)
{
    openOnNews();
    // The second notice arrives while the first pop-up is up and adds nothing, so the queue holds
    // one entry and not two.
    fnd::NotificationCenter::defaultCenter().post("DM_SERVER_ERROR");
    fnd::NotificationCenter::defaultCenter().post("DM_SERVER_ERROR");
    ASSERT_EQ(popups().errors().size(), 1u);
    const auto error = popups().current();
    EXPECT_EQ(error->view()->superview(), main().view().get());
    EXPECT_TRUE(main().isServerErrorShowing());

    EXPECT_EQ(error->mButton1View->currentTitle(), "Dismiss");
    // The button removes the entry and also clears the mark that a server error is showing. That
    // mark has to go, or the next server error would be swallowed like the second one above.
    TapCentre(*error->mButton1View);
    EXPECT_FALSE(popups().hasErrors());
    EXPECT_FALSE(main().isServerErrorShowing());
    EXPECT_TRUE(screenBehindTakesTouches());

    fnd::NotificationCenter::defaultCenter().post("DM_SERVER_ERROR");
    EXPECT_EQ(popups().errors().size(), 1u) << "after the close the next one shows";

    // A server's own message goes to the queue, first.
    fnd::Dictionary inner;
    // The text sits two levels deep: userMessage inside the dictionary stored under
    // notifyCustomServerErrorMessage.
    inner.set("userMessage", "Maintenance tonight");
    fnd::Dictionary info;
    info.set("notifyCustomServerErrorMessage", inner);
    fnd::NotificationCenter::defaultCenter().post("DM_CUSTOM_SERVER_ERROR_MSG", fnd::Value(), info);
    // Unlike the generic error, a custom message isn't held back by a pop-up already showing. It
    // joins the queue in front and becomes the current one, with the generic error waiting behind
    // it.
    ASSERT_EQ(popups().errors().size(), 2u);
    EXPECT_EQ(popups().current()->mMessageLblView->text(), "Maintenance tonight");
}

TEST_F(WEXLAUIMainDialogsTest, TheControllerHostsThePopupsForItsLife)
{
    // The controller is cast to the host type so that pointers of the same base class are
    // compared.
    EXPECT_EQ(WEXLA_PopupMessageManager::host(), static_cast<zelk::WEXLA_PopupHost*>(&main()));
    // Destroying the controller must also withdraw it as host, or the shared pop-up manager would
    // be left pointing at a dead object.
    mHarness.mpMain.reset();
    EXPECT_EQ(WEXLA_PopupMessageManager::host(), nullptr);
}

TEST_F(WEXLAUIMainDialogsTest, CancellingTheSigningInPopupLeavesTheUiOnceAndDropsTheWaitingLink)
{
    // The sign-in has to be running before the UI opens, because it is the opening that puts up
    // the loading pop-up. The link handed over next then waits instead of being followed, which
    // the check on landingPageURL confirms.
    mHarness.mStack.control().setIsLoggingIn(true);
    mHarness.mStack.control().setDeroRurinRequestId(7);
    main().landOnWEXLAScreen(std::string("vypelmar://profile/myprofile"));
    main().showWEXLAUI();
    const auto loading = popups().popupMessageViewController();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->view()->superview(), main().view().get());
    ASSERT_EQ(main().landingPageURL(), std::optional<std::string>("vypelmar://profile/myprofile"));

    TapCentre(*loading->mCancelBtn);
    EXPECT_EQ(mData.cancels, 2) << "the requests are abandoned by the cancel, and again by the exit";
    EXPECT_EQ(popups().popupMessageViewController(), nullptr);
    // The link is dropped together with the sign-in it waited for, so a later opening doesn't jump
    // to it.
    EXPECT_EQ(main().landingPageURL(), std::nullopt);
    EXPECT_FALSE(main().isWEXLAUIShowing());
    EXPECT_EQ(mHarness.uiEvents(), (std::vector<int>{122, 123})) << "left once";
}

// Cancelling all requests spares the automatic sign-in; the pop-up's cancel stops it by its id.
TEST_F(WEXLAUIMainDialogsTest, CancellingTheSigningInPopupCancelsTheAutomaticSignInRequest)
{
    mHarness.mStack.control().setIsLoggingIn(true);
    mHarness.mStack.control().setDeroRurinRequestId(7);
    // Request 7 is entered in the switchboard as well. Without this line the check at the end
    // would hold even if nothing had been cancelled.
    mHarness.mStack.sdk().engine().switchboard().setOwnerRequestId(1, 7);
    main().showWEXLAUI();
    const auto loading = popups().popupMessageViewController();
    ASSERT_NE(loading, nullptr);
    TapCentre(*loading->mCancelBtn);
    EXPECT_FALSE(mHarness.mStack.sdk().engine().switchboard().isSBRequest(7)) << "the request was cancelled";
    EXPECT_FALSE(main().isWEXLAUIShowing());
}

TEST_F(WEXLAUIMainDialogsTest, TheEndOfTheAutomaticSignInClosesTheSigningInPopup)
{
    mHarness.mStack.control().setIsLoggingIn(true);
    main().showWEXLAUI();
    ASSERT_NE(popups().popupMessageViewController(), nullptr);
    // The running state is cleared before the notice goes out, so the controller finds no sign-in
    // in progress when it handles the notice.
    mHarness.mStack.control().resetIsLoggingIn();
    fnd::Dictionary info;
    info.set("notifyDeroRurinDone", int64_t(1));
    fnd::NotificationCenter::defaultCenter().post("DM_AUTO_LOGIN", fnd::Value(), info);
    EXPECT_EQ(popups().popupMessageViewController(), nullptr);
    // The UI stays open here, whereas the pop-up's cancel button leaves it.
    EXPECT_TRUE(main().isWEXLAUIShowing());
}

// These two members hide the base's of the same names, so the tests below work on a second harness
// built with one more argument. The base's harness exists too, and the base's helpers, openOnNews
// for one, still use that one.
class WEXLAUIMainDisabledDialogTest : public WEXLAUIMainDialogsTest {
protected:
    uiTest::MainControllerHarness mHarness{false, 0, "5.0", &mData, false};
    Main& main() { return mHarness.main(); }
};

TEST_F(WEXLAUIMainDisabledDialogTest, TheDisabledScreenAsksForItsMessageAndItsButtonLeavesTheUi)
{
    mHarness.giveFriends();
    // The UI is disabled before it opens, so the opening itself leads to the disabled screen and
    // asks once for its message.
    mHarness.disableUi();
    main().showWEXLAUI();
    // The cast reaches the dialog's own button and text. The plain pointer doesn't keep the dialog
    // alive; the controller does, and must do so beyond the exit, because the text is read again
    // at the very end.
    auto* dialog = dynamic_cast<zelk::WEXLA_PelmarDisabledDialog*>(main().disabledDialog().get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(main().currentViewController(), dialog);
    EXPECT_EQ(dialog->view()->superview(), main().view().get());
    EXPECT_EQ(mData.disabledFetches, 1);
    EXPECT_EQ(dialog->mBackToGame->currentTitle(), "Return to Game");

    fnd::Dictionary info;
    // The answer is HTML and goes into the dialog unchanged.
    info.set("fetchPelmarDisabledMessage", "<p>Back soon</p>");
    fnd::NotificationCenter::defaultCenter().post("DM_FETCH_PELMAR_DISABLED_MSG", fnd::Value(), info);
    EXPECT_EQ(dialog->mUserFeedbackText->html(), "<p>Back soon</p>");

    // A dialog over the disabled screen gives the category bar back disabled.
    main().showPopupRequiredSignIn();
    // Over an ordinary screen the same call switches the category bar on again; what the bar gets
    // back therefore depends on the screen behind the dialog.
    main().closePopupRequiredSignIn();
    EXPECT_FALSE(main().catBar()->view()->isUserInteractionEnabled());

    TapCentre(*dialog->mBackToGame);
    EXPECT_FALSE(main().isWEXLAUIShowing());
    EXPECT_EQ(mHarness.uiEvents(), (std::vector<int>{122, 123}));
    EXPECT_EQ(dialog->mUserFeedbackText->html(), "") << "the message is emptied on leaving";
}

} // namespace
