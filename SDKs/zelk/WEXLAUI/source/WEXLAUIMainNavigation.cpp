// The main controller's screen switching, navigation requests and landing links.
#include "fnd/Url.h"
#include "zelkcore/CoreSdk.h"
#include "zelksocial/SocialControl.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "WEXLA_PopupMessageManager.h"
#include "zelkui/WEXLA_PopupResultsLoadingViewController.h"
#include "zelkui/WEXLA_ScreenHooks.h"
#include "zelkui/WEXLA_StringManager.h"
#include "zelkui/WEXLA_TabsAndTableViewController.h"

namespace zelk {

// Keeps one current screen controller and turns requests, the back key and links into changes of
// it. gotoScreen closes the old screen, records the new and the previous one, and has
// showCurrentController put the view in place and run its opening calls. Requests for a category
// pass through enterCategory, which closes pop-ups and stops a player who is not signed in. Just
// one previous screen is remembered, so going back swaps the two: after News, Settings and back,
// the current screen is News and the previous one is Settings.
std::shared_ptr<WEXLAUIViewController> WEXLAUIMainViewController::pickController(int screen) const
{
    return screenController(screen);
}

// A result of -1 tells the callers to leave the navigation title as it is.
int WEXLAUIMainViewController::navTitleKey(int screen) const
{
    switch (screen) {
    case K_SCREEN_NEWS:
        return WEXLA_CAT_NEWS_STR;
    case K_SCREEN_FRIENDS:
    case K_SCREEN_FRIEND_PROFILE:
        return WEXLA_CAT_FRIENDS_STR;
    case K_SCREEN_PROFILE:
    case K_SCREEN_PROFILE_SETTINGS:
        return WEXLA_CAT_PROFILE_STR;
    default:
        return -1;
    }
}

std::string WEXLAUIMainViewController::screenName(int screen) const
{
    switch (screen) {
    case K_SCREEN_NEWS:
        return "Newsfeed";
    case K_SCREEN_FRIENDS:
        return "Friends";
    case K_SCREEN_PROFILE:
    case K_SCREEN_PROFILE_SETTINGS:
        return "Profile";
    case K_SCREEN_FRIEND_PROFILE:
        return "Friend Profile";
    default:
        return std::string();
    }
}

// Without a category bar a fixed text is returned, so telemetry has a source to name.
std::string WEXLAUIMainViewController::currentCategory() const
{
    return mCatBar ? mCatBar->getCurrCatString() : std::string("Default At Entrance");
}

// Asking for the screen that is already current does nothing unless forced, so its closing and
// opening calls are not run again.
void WEXLAUIMainViewController::gotoScreen(int screen, const fnd::Dictionary&, bool force)
{
    if (screen == mECurrentScreen && !force)
        return;
    if (mCurrentViewController)
        mCurrentViewController->closingView();
    const std::shared_ptr<WEXLAUIViewController> picked = pickController(screen);
    const int titleKey = navTitleKey(screen);
    if (titleKey >= 0 && mNavBar)
        mNavBar->setTitle(WEXLA_StringManager::getSharedInstance().getStringWithKey(titleKey));
    if (control().isPelmarUIDisabled()) {
        // While the UI is disabled, both fields take the requested screen and the dialog is shown
        // in its place. The title set just above is cleared again.
        mEPreviousScreen = screen;
        mECurrentScreen = screen;
        mCurrentViewController = mDisabledDialog.get();
        if (mNavBar)
            mNavBar->setTitle(std::string());
    } else {
        // The old screen has to be saved before it is overwritten: from News to Friends, the
        // previous screen becomes News and the current one Friends.
        mEPreviousScreen = mECurrentScreen;
        mECurrentScreen = screen;
        mCurrentViewController = picked.get();
    }
    showCurrentController();
}

// Sets the screen without calling closingView and without touching the previous screen.
// K_SCREEN_NONE clears the controller, so nothing is shown; a number outside the known range keeps
// the controller there is.
void WEXLAUIMainViewController::restoreCurrentSubViewControllerToScreen(int screen)
{
    mECurrentScreen = screen;
    const int titleKey = navTitleKey(screen);
    if (titleKey >= 0 && mNavBar)
        mNavBar->setTitle(WEXLA_StringManager::getSharedInstance().getStringWithKey(titleKey));
    if (screen == K_SCREEN_NONE)
        mCurrentViewController = nullptr;
    else if (screen >= K_SCREEN_NEWS && screen <= K_SCREEN_PROFILE_SETTINGS)
        mCurrentViewController = pickController(screen).get();
    showCurrentController();
}

void WEXLAUIMainViewController::showCurrentController()
{
    WEXLAUIViewController* controller = mCurrentViewController;
    if (!controller)
        return;
    // Set before the view is asked for, so the delegate is in place if that call loads the view.
    controller->setRootControllerDelegate(this);
    const uik::ViewRef& screenView = controller->view();
    screenView->setFrame(layout().screenViewFrame(screenView->frame().size.width));
    // In the portrait phone layout the screen goes under the navigation bar, which would otherwise
    // be covered.
    if (isPhonePortrait() && mNavBar)
        view()->insertSubviewBelow(screenView, mNavBar->view().get());
    else
        view()->addSubview(screenView);
    if (mCatBar)
        view()->bringSubviewToFront(mCatBar->view().get());
    // Raised after the category bar, so the bubble ends up above both the bar and the screen.
    if (mLogoMessageViewController)
        view()->bringSubviewToFront(mLogoMessageViewController->view().get());
    controller->viewWillAppear(false);
    controller->openingView();
    // Comes last because the heading that the bubble must clear now belongs to the new screen.
    screenHeadingChanged();
}

void WEXLAUIMainViewController::goBackToPreviousScreen()
{
    closeAllPopupMessages();
    if (mCatBar)
        mCatBar->selectCat(mEPreviousScreen);
    gotoScreen(mEPreviousScreen);
}

// Each press undoes one layer, the outermost first: pop-ups, a loading pop-up, registration, the
// disabled screen, a sub-screen, an open row, and at last the UI itself. False is returned only
// while the UI is closed, which leaves the key to the caller.
bool WEXLAUIMainViewController::backPressed()
{
    if (!isWEXLAUIShowing())
        return false;
    if (mGmailLoginView || mPopupRegSuccessViewController || mPopupRequiredSignViewController ||
        WEXLA_PopupMessageManager::getSharedInstance().hasErrors())
        closeAllPopupMessages();
    else if (const auto loading =
                 WEXLA_PopupMessageManager::getSharedInstance().popupMessageViewController()) {
        // As the loading pop-up's cancel button; one whose cancel leaves it registered goes too.
        loading->cancelPressed();
        if (WEXLA_PopupMessageManager::getSharedInstance().popupMessageViewController() == loading)
            WEXLA_PopupMessageManager::getSharedInstance().closePopupMessage();
    } else if (isRegUIShowing())
        mRegistrationController->goBack();
    else if (mECurrentScreen == K_SCREEN_DISABLED)
        backToGamePressed();
    else if (mECurrentScreen == K_SCREEN_FRIEND_PROFILE || mECurrentScreen == K_SCREEN_PROFILE_SETTINGS)
        goBackToPreviousScreen();
    else if (!closeOpenRow())
        logoPressedFromBars();
    return true;
}

// True means that a row was closed and the press is used up. Other screens, and screens without
// the hooks, give false, so backPressed goes on to leave the UI.
bool WEXLAUIMainViewController::closeOpenRow()
{
    if (mECurrentScreen == K_SCREEN_NEWS) {
        auto* news = hooksOf<WEXLA_NewsScreenHooks>(K_SCREEN_NEWS);
        return news && news->closeOpenRow();
    }
    if (mECurrentScreen == K_SCREEN_FRIENDS) {
        auto* friends = hooksOf<WEXLA_FriendsScreenHooks>(K_SCREEN_FRIENDS);
        return friends && friends->closeOpenRow();
    }
    return false;
}

// On false the caller must stop, because the screen was not changed.
bool WEXLAUIMainViewController::enterCategory(int screen)
{
    closeAllPopupMessages();
    if (!ensureSignedIn())
        return false;
    gotoScreen(screen);
    if (mCatBar)
        mCatBar->selectCat(screen);
    return true;
}

bool WEXLAUIMainViewController::navigationAllowed() const
{
    return !control().isPelmarUIDisabled() && !isRegUIShowing();
}

// While a sign-in is under way this returns false without opening registration over it, and the
// request is dropped.
bool WEXLAUIMainViewController::ensureSignedIn()
{
    if (control().isLoggedIn())
        return true;
    if (!control().isLoggingIn())
        showRegistrationUI();
    return false;
}

void WEXLAUIMainViewController::goToNewsFeed()
{
    if (!navigationAllowed())
        return;
    // Logged before enterCategory, because the category is read from the bar and selectCat changes
    // it; afterwards the log would name the destination instead of the source.
    logTelemetry(80046, 15, currentCategory());
    if (!enterCategory(K_SCREEN_NEWS))
        return;
    if (auto* news = hooksOf<WEXLA_TabsAndTableViewController>(K_SCREEN_NEWS))
        news->leftTabPressed();
}

void WEXLAUIMainViewController::goToNewsFeedInvites()
{
    if (!navigationAllowed())
        return;
    if (!enterCategory(K_SCREEN_NEWS))
        return;
    if (auto* news = hooksOf<WEXLA_TabsAndTableViewController>(K_SCREEN_NEWS))
        news->rightTabPressed();
    updateNewsBadgeCounter();
}

void WEXLAUIMainViewController::goToFriends()
{
    if (control().isPelmarUIDisabled())
        return;
    goToFriendsWithForceToMyFriends(false);
}

// A player without friends is sent to the friend finder unless force is set. With force, the
// friends tab is opened even when the list is empty.
void WEXLAUIMainViewController::goToFriendsWithForceToMyFriends(bool force)
{
    if (!navigationAllowed())
        return;
    logTelemetry(80042, 15, currentCategory());
    if (!enterCategory(K_SCREEN_FRIENDS))
        return;
    if (!control().hasFriendsImmediate() && !force) {
        if (auto* friends = hooksOf<WEXLA_FriendsScreenHooks>(K_SCREEN_FRIENDS))
            friends->showFriendFinder();
        return;
    }
    // The cached list has to go before the tab is pressed, so that the tab does not start from the
    // old one.
    if (force)
        control().clearCachedFriendsList();
    if (auto* friends = hooksOf<WEXLA_TabsAndTableViewController>(K_SCREEN_FRIENDS))
        friends->leftTabPressed();
}

void WEXLAUIMainViewController::goToAddFriends()
{
    if (!navigationAllowed())
        return;
    if (!enterCategory(K_SCREEN_FRIENDS))
        return;
    logTelemetry(80042, 15, "Default at Entrance");
    if (auto* friends = hooksOf<WEXLA_FriendsScreenHooks>(K_SCREEN_FRIENDS))
        friends->showFriendFinder();
}

void WEXLAUIMainViewController::goToProfile()
{
    if (!navigationAllowed())
        return;
    logTelemetry(80050, 15, currentCategory());
    if (!enterCategory(K_SCREEN_PROFILE))
        return;
}

// A given profile is used as it is; otherwise the data manager's own copy is taken. When the
// settings screen still has no profile to edit, the profile screen is opened instead.
void WEXLAUIMainViewController::goToProfileSettings(std::optional<fnd::Value> profile)
{
    if (isRegUIShowing())
        return;
    closeAllPopupMessages();
    if (!ensureSignedIn())
        return;
    auto* settings = hooksOf<WEXLA_SettingsScreenHooks>(K_SCREEN_PROFILE_SETTINGS);
    if (settings)
        settings->setMMyProfile(profile ? *profile : dataManager().myProfile());
    if (settings && settings->hasProfile())
        gotoScreen(K_SCREEN_PROFILE_SETTINGS);
    else
        goToProfile();
}

void WEXLAUIMainViewController::goToFriendProfile(std::shared_ptr<SocialUser> user)
{
    closeAllPopupMessages();
    // The user is handed over before the switch, because gotoScreen runs the screen's opening
    // calls.
    if (auto* profile = hooksOf<WEXLA_FriendProfileScreenHooks>(K_SCREEN_FRIEND_PROFILE))
        profile->setMCurrentUser(std::move(user));
    gotoScreen(K_SCREEN_FRIEND_PROFILE);
}

// Opens the UI first if needed, then follows the link; a missing link leads to adding friends.
void WEXLAUIMainViewController::landOnWEXLAScreen(const std::optional<std::string>& link)
{
    if (!isWEXLAUIShowing())
        showWEXLAUI();
    if (!link) {
        goToAddFriends();
        return;
    }
    // Handled now, the link would be lost, since ensureSignedIn refuses requests during a sign-in.
    // It is kept in mLandingPageURL instead, but only while no screen is up.
    if (control().isLoggingIn() && !mCurrentViewController)
        mLandingPageURL = *link;
    else
        handleLandOnWEXLAScreen(*link);
}

void WEXLAUIMainViewController::handleLandOnWEXLAScreen(const std::string& link)
{
    // Text with a broken escape matches no page.
    const std::string page = fnd::percentDecode(link).value_or(std::string());
    // The decoded text must match exactly, so "%2F" serves as a slash, but a trailing slash or a
    // different letter case falls through to adding friends. The login page leads to friends when
    // the player is already signed in, and to registration otherwise.
    if (page == "vypelmar://feeds/updates")
        goToNewsFeed();
    else if (page == "vypelmar://feeds/invites")
        goToNewsFeedInvites();
    else if (page == "vypelmar://friends/myfriends")
        goToFriendsWithForceToMyFriends(true);
    else if (page == "vypelmar://profile/myprofile")
        goToProfile();
    else if (page == "vypelmar://profile/settings")
        goToProfileSettings(std::nullopt);
    else if (page == "vypelmar://login" && control().isLoggedIn())
        goToFriends();
    else if (page == "vypelmar://login")
        showRegistrationUI();
    else
        goToAddFriends();
}

} // namespace zelk
