#pragma once
// The root of the SDK's social UI, one per process, made by the host on the SDK's core and driven
// by the core through the SocialUi interface (ShowPelmarUI, HidePelmarUI, the life cycle). It owns
// the UI's own full-screen window, put above the game's window while the UI is open, the
// navigation and category bars, the five screen controllers (news feed 1, friends 2, own profile
// 3, a friend's profile 4, profile settings 5) and the service-disabled dialog (screen 6). It
// tells the game only through the core's game events (122 opened, 123 closed, 125 destroyed) and
// records the player's moves as telemetry.
//
// Layout: four modes (0 phone portrait, 1 phone landscape, 2 tablet, 3 phone following the
// device; 3 on a tablet is kept as 2), the geometry in WEXLAUILayout; the bars' sides follow the
// logo position; the tablet relays out and mode 3 rebuilds its bars on each turn.
//
// Not owned: the core, the social control, the application, the data manager and the game
// window, which the host keeps alive while the controller lives. The screens come from the
// factories of the setup (plain framework screens when none is given). The floating logo button
// and the invitation badge's polling (source/WEXLAUIMainLogo.cpp, WEXLAUIMainBadge.cpp) and the
// logo messages (WEXLAUIMainLogoMessage.cpp) are here, and so are its own dialogs and its side of
// the pop-ups (WEXLAUIMainDialogs.cpp): the controller is the pop-up manager's host from creation
// to destruction. The account flow belongs to another component of the UI: here it is the
// protected hooks below, which do nothing. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fnd/Device.h"
#include "fnd/NotificationCenter.h"
#include "fnd/RunLoop.h"
#include "uik/Button.h"
#include "uik/Composers.h"
#include "uik/Image.h"
#include "uik/Window.h"
#include "zelkcore/SocialUi.h"
#include "zelkui/SocialUiEvents.h"
#include "zelkui/WEXLAUILayout.h"
#include "zelkui/RegistrationController.h"
#include "zelkui/WEXLAUIViewController.h"
#include "zelkui/WEXLA_CatBarViewController.h"
#include "zelkui/WEXLA_CounterView.h"
#include "zelkui/WEXLA_DataManagerLink.h"
#include "zelkui/WEXLA_GmailLoginViewController.h"
#include "zelkui/WEXLA_LogoMessageViewController.h"
#include "zelkui/WEXLA_NavBarViewController.h"
#include "zelkui/WEXLA_PelmarDisabledDialog.h"
#include "zelkui/WEXLA_PopupErrorMessageViewController.h"
#include "zelkui/WEXLA_PopupHost.h"
#include "zelkui/WEXLA_PopupRegSuccessViewController.h"
#include "zelkui/WEXLA_PopupRequiredSignInViewController.h"
#include "zelkui/WEXLA_PopupResultsLoadingViewController.h"

namespace zelk {

class CoreSdk;
class PictureCache;
class PictureWaiter;
class SocialControl;
class SocialUser;
class WEXLA_NewsGameLinks;

using WEXLAUIScreenFactory = std::function<std::shared_ptr<WEXLAUIViewController>()>;

struct WEXLAUIMainSetup {
    CoreSdk* sdk = nullptr;
    SocialControl* control = nullptr;
    // The status-bar orientation; may be null.
    fnd::Application* application = nullptr;
    // May be null.
    WEXLA_DataManagerLink* dataManager = nullptr;
    // The pictures of logo messages and of the welcome-back greeting; may be null (none fetched).
    PictureCache* pictures = nullptr;
    // The device's orientation (0 unknown, 1 to 4, 5 and 6 face up and down); 0 when unset.
    std::function<int()> deviceOrientation;
    // The platform's version text ("5.1"); below 5 the old rotation and window branches run.
    std::string systemVersion = "5.0";
    // The news screen's launches, challenges and links; may be null (nothing launched or opened).
    WEXLA_NewsGameLinks* newsLinks = nullptr;
    // The account flow's requests; without it the flow never opens.
    RegistrationSwitchboard* accountFlow = nullptr;
    // Screens; an empty factory gives a plain screen of the framework (for the news screen: the
    // real screen when the data manager is the real one; for the service-disabled dialog: the real
    // dialog, with the bundle's link allow-list).
    WEXLAUIScreenFactory news, friends, profile, profileFriend, profileSettings, disabledDialog;
};

class WEXLAUIMainViewController : public uik::ViewController,
                                  public SocialUi,
                                  public WEXLA_LogoMessageDelegate,
                                  public RegistrationControllerDelegate,
                                  public WEXLA_PopupHost,
                                  public WEXLA_PopupErrorMessageDelegate,
                                  public WEXLA_PopupResultsLoadingDelegate,
                                  public WEXLA_PopupRequiredSignInDelegate,
                                  public WEXLA_PopupRegSuccessDelegate,
                                  public WEXLA_PelmarDisabledDialogDelegate,
                                  public uik::MailComposerDelegate,
                                  public uik::MessageComposerDelegate {
public:
    // The screen numbers (K_SCREEN_*) are the pop-up host's.

    explicit WEXLAUIMainViewController(WEXLAUIMainSetup setup);
    ~WEXLAUIMainViewController() override;

    // SocialUi: what the core sends.
    void setGameWindow(void* window) override;
    void setUiMode(int mode) override { setWEXLAUIMode(mode); }
    void setCustomTextColor(unsigned rgba) override;
    void setShowUiFirstTimeOrientation(int orientation) override;
    void changeLogoOrientation(int orientation, bool onlyLogo) override;
    void showLogoButton(int position) override;
    void setLogoOffset(int, int offsetX, int offsetY) override;
    void setLogoPosition(int corner) override;
    void setShowUiFullExpand(bool expand) override;
    // The core's press of the logo (the game or a link opens the UI).
    void logoPressed() override { wexlaLogoPressed(); }
    void landOnScreen(const std::string& link) override;
    void exitAndGoToGamePlay() override;
    void hideLogo() override { hideWexlaLogo(); }
    bool isUiShowing() const override { return isWEXLAUIShowing(); }
    bool isLogoButtonShowing() const override;
    bool isLogoMessageShowing() const override;
    void closeLogoMessage() override;
    void triggerGlobalLogoMessage() override;
    // An empty type stands for none, which asks for the welcome-back greeting.
    void triggerLogoMessage(const std::string& type, const fnd::Dictionary& overrideValues) override;
    void pause() override;
    void resume() override;
    void fetchInvites() override;
    // The core's language change: the data manager's next news request asks for every story.
    void resetUpdateDates() override { dataManager().resetUpdateDates(); }
    void resetLanguage() override;
    std::string stringWithKey(int key) const override;
    bool isDeviceTablet() const override;

    // State.
    void setWEXLAUIMode(int mode);
    int getWEXLAUIMode() const override { return mWEXLAUIMode; }
    uik::Color getCustomTextColor() const { return mCustomTextColor; }
    int getCurrentScreen() const override { return mECurrentScreen; }
    int getPreviousScreen() const { return mEPreviousScreen; }
    WEXLAUIViewController* currentViewController() const { return mCurrentViewController; }
    const std::string& getWexlaSource() const { return mWEXLASource; }
    bool isWEXLAUIShowing() const;
    uik::Window* mainWindow() const { return mMainWindow.get(); }

    // Opening and leaving.
    void wexlaLogoPressed();
    void showWEXLAUI();
    void exitFromPelmar() override;
    // The account flow's hand-back: the flow closes and the social screens show.
    void authenticationDone(bool newUser) override;
    // The password reminder at the logo.
    void showLogoMessageEnterPassword() override;
    // The account flow while it exists.
    const std::shared_ptr<RegistrationController>& registrationController() const
    {
        return mRegistrationController;
    }
    // The back-to-game press of the navigation or category bar.
    void logoPressedFromBars();
    // The platform's back (a pad's B, Escape) while the UI shows, one step as the controls would:
    // a dialog over the screen closes; the loading pop-up is cancelled; the account flow goes back (Registration goBack); a friend's
    // profile or the profile settings return to the screen before; the news screen's expanded row
    // (an invitation's Accept and Reject) closes back into its list; any other screen leaves for
    // the game as the logo does. False, and nothing done, while the UI does not show.
    bool backPressed();

    // Screens and navigation.
    void gotoScreen(int screen, const fnd::Dictionary& parameters = fnd::Dictionary(), bool force = false);
    void restoreCurrentSubViewControllerToScreen(int screen);
    void goBackToPreviousScreen();
    void goToNewsFeed();
    void goToNewsFeedInvites();
    void goToFriends();
    void goToFriendsWithForceToMyFriends(bool force);
    void goToAddFriends();
    void goToProfile();
    void goToProfileSettings(std::optional<fnd::Value> profile);
    void goToFriendProfile(std::shared_ptr<SocialUser> user);
    void landOnWEXLAScreen(const std::optional<std::string>& link);
    void handleLandOnWEXLAScreen(const std::string& link);
    const std::optional<std::string>& landingPageURL() const { return mLandingPageURL; }
    void createSubViewControllers();
    void destroySubViewControllers();
    void enableCatBar(bool enable);
    void showNavCatBar(bool show);
    void dismissKeyboard();

    // The floating logo button over the game's window while the UI is closed: made on first show,
    // placed in a corner (or at a custom place) with its offsets, turned with the game, carrying
    // the invitation badge; a press opens the UI.
    void setLogoExpandedPosition(int position);
    void resetLogoFrame(int turn, double angle, bool onlyLogo);
    void setCustomLogoIcon(const std::string& normal, const std::string& highlighted);
    void hideWexlaLogo();
    std::string getLogoPositionName(int position) const;
    float getLogoShadowXOffset() const;
    float getLogoShadowYOffset() const;
    const std::shared_ptr<uik::Button>& logoButton() const { return mWEXLALogoIcon; }
    const std::shared_ptr<WEXLA_CounterView>& logoCounter() const { return mWEXLALogoCounter; }
    int logoPosition() const { return mLogoPosition; }
    int logoOffsetX() const { return mLogoOffsetX; }
    int logoOffsetY() const { return mLogoOffsetY; }
    int logoPositionExpanded() const { return mLogoPositionExpanded; }

    // Logo messages: the bubble pointing at the logo button while the UI is closed, or at the bars'
    // logo while it is open; fetched messages, the welcome-back greeting, the signed-in hint and
    // the password reminder. The game hears of them through events 131 (shown), 132 (not shown)
    // and 133 (closed).
    void handleLogoMessageRetrieved(const fnd::Notification& notification);
    void showLogoMessage();
    void logoMessageButtonPressed() override;
    void logoMessageDismissed() override;
    int logoMessageId() const;
    void handleSetSocialUserForWelcomeBackMessage(const fnd::Notification& notification);
    void getLogoMessageWelcomeBackIcon(const std::string& url);
    void logoMessageWelcomBackIconUrlDoneLoading(const fnd::Dictionary& answer);
    void showLogoMessageWelcomeBack(uik::ImageRef image);
    void closeWelcomeBack();
    void closeEnterPasswordLogoMessage();
    void showLogoMessageLoggedIn();
    uik::Point getLogoMessageAnchorPoint() const;
    int convertToPortraitLogoMessagePosition() const;
    // The current screen's heading has moved (a tab or the screen changed): a bubble on display in
    // the UI is placed again, clear of the new heading.
    void screenHeadingChanged();
    const std::shared_ptr<WEXLA_LogoMessageViewController>& logoMessageViewController() const
    {
        return mLogoMessageViewController;
    }
    const fnd::Value& currentLogoMessage() const { return currLogoMessage; }
    bool isLocalLogoMessage() const { return mLocalLogoMessage; }

    // The invitation badge: fetched after sign-ins and openings, polled while it shows nothing.
    void handleInvitesRetrieved(const fnd::Notification& notification);
    // The category bar's and the logo's badges show the data manager's counts again (the news
    // screen asks after its invitations change).
    virtual void updateNewsBadgeCounter();
    const fnd::TimerRef& updateInvitesBadgeCountTimer() const { return mUpdateInvitesBadgeCountTimer; }

    // Data-manager notifications.
    void handleDeroRurinDone(const fnd::Notification& notification);
    void handleAvatarsLoaded(const fnd::Notification& notification);
    void handleUserLoggedOut(const fnd::Notification& notification);
    void removeObservers();
    bool isServerErrorShowing() const { return serverError; }

    // Its own dialogs and its side of the pop-ups. While a dialog or a pop-up is up the screen
    // behind and the category bar take no touches.
    void showPopupRequiredSignIn();
    void closePopupRequiredSignIn();
    bool signInButtonPressed() override;
    bool popupDismissed() override;
    // The account-created dialog; its close shows the signed-in hint.
    void showPopupRegSuccess();
    void closePopupRegSuccess();
    bool regSuccessPopupDismissed() override;
    const std::shared_ptr<WEXLA_PopupRequiredSignInViewController>& popupRequiredSignIn() const
    {
        return mPopupRequiredSignViewController;
    }
    const std::shared_ptr<WEXLA_PopupRegSuccessViewController>& popupRegSuccess() const
    {
        return mPopupRegSuccessViewController;
    }
    // Adds the view to the main view, below the pop-up manager's visible error pop-up.
    void addSubview(const uik::ViewRef& subview);
    void disableButtonsWhileLoading() override;
    void enableButtonsAfterLoading();
    // The service-disabled dialog's way back: the UI is left.
    void backToGamePressed() override;
    void hideDisabledDialog();
    // WEXLA_PopupHost.
    uik::View* popupParentView() override;
    // The error pop-up was closed: the next server error shows again.
    void closePopupErrorMessage() override;
    void closePopupMessage() override;
    bool isPelmarLogoDisabled() const override;
    std::weak_ptr<WEXLA_PopupErrorMessageDelegate> popupDelegate() override;
    // Any button of an error pop-up closes the error pop-ups.
    bool errorPopupClickedButtonAtIndex(int index) override;
    // The loading pop-up was cancelled: an automatic sign-in it covered ends the visit.
    void resultsLoadingCancelled() override;

    // The composers over the UI (source/WEXLAUIMainComposers.cpp): a device that cannot send gets
    // an error pop-up; without a body the default invitation goes. A failed send ends with the
    // generic error pop-up. The link about the game hands control back to the game (event 127).
    void openSMSClient(const std::optional<std::string>& recipient, const std::optional<std::string>& body);
    void openEmailClient(const std::optional<std::string>& recipient, const std::optional<std::string>& body);
    void messageComposerDidFinish(uik::MessageComposer& composer, uik::ComposeResult result) override;
    void mailComposerDidFinish(uik::MailComposer& composer, uik::ComposeResult result) override;
    void gameAboutLinkPressed();
    bool isComposingMailOrSMS() const { return composingMailorSMS; }

    // The contacts sign-in view over the UI, for the friends screen (WEXLAUIMainDialogs.cpp).
    void showGmailLoginView(std::weak_ptr<WEXLA_GmailLoginViewControllerDelegate> delegate);
    void closeGmailLoginView();
    const std::shared_ptr<WEXLA_GmailLoginViewController>& gmailLoginView() const { return mGmailLoginView; }

    // Geometry.
    WEXLAUILayout layout() const;
    float getScreenWidth() const { return float(layout().screenSize().width); }
    float getScreenHeight() const { return float(layout().screenSize().height); }
    uik::Rect getMainRect() const override { return layout().mainRect(); }
    float getContentXOffset() const { return float(layout().contentXOffset()); }
    float getNavBarHeight() const { return float(layout().navBarHeight()); }
    float getCatBarHeight() const { return float(layout().catBarHeight()); }
    uik::Rect getLoadingPopupRect(const uik::Rect& popup) const override;
    float resizeBGImage(float height);
    // The platform's rotation query; it changes the UI's state (the layout follows the answer),
    // so the const query of the view controller goes to rotationQuery.
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;
    bool rotationQuery(int orientation);
    bool checkAutoRotation(int orientation);
    void orientationChanged(int orientation);
    // Places the owned pop-ups and the pop-up manager's again for the layout; the visible error
    // from its first frame (and brought to the front) when asked, else from its present one.
    void recentrePopups(bool currentFromOriginalFrame);
    void updateUniversalUI();
    void viewWillAppear(bool animated) override;

    // The integer before the first "." of the platform's version; -1 without a ".".
    static int getSystemMajorVersion(const std::string& version);
    static uik::ImageRef imageFromLayer(const uik::View& view) { return uik::Image::fromView(view); }

    // The bars, screens and backgrounds, for the screens and tests.
    const std::shared_ptr<WEXLA_NavBarViewController>& navBar() const { return mNavBar; }
    const std::shared_ptr<WEXLA_CatBarViewController>& catBar() const { return mCatBar; }
    const std::shared_ptr<WEXLAUIViewController>& screenController(int screen) const;
    const std::shared_ptr<WEXLAUIViewController>& disabledDialog() const { return mDisabledDialog; }
    const std::shared_ptr<uik::ImageView>& backgroundImage() const { return mBGImage; }
    const std::shared_ptr<uik::ImageView>& contentBackground() const { return defaultBGImgView; }
    int wexlaOrientation() const { return mWexlaOrientation; }
    int windowOrientation() const { return mWindowOrientation; }
    bool rightNavBar() const { return mRightNavBar; }
    void setComposingMailOrSMS(bool composing) { composingMailorSMS = composing; }
    bool needsToShowWelcome() const { return mNeedsToShowWelcome; }

protected:
    void loadView() override;
    void viewDidLoad() override;

    // Hooks of the components built elsewhere; they do nothing here.
    // The account flow (made on the setup's switchboard; nothing without one).
    virtual void showRegistrationUI();
    virtual void closeRegistrationUI();
    bool isRegUIShowing() const override;
    // The account flow exists and is loading; its current screen.
    virtual bool isRegLoading() const
    {
        return mRegistrationController && mRegistrationController->isLoading();
    }
    int regCurrentScreen() const override
    {
        return mRegistrationController ? mRegistrationController->getCurrentScreen() : 0;
    }
    virtual void cancelRegLoading()
    {
        if (mRegistrationController)
            mRegistrationController->cancelLoading();
    }
    // The owned dialogs and the error pop-ups; and the pop-up manager's loading pop-up as well.
    virtual void closeAllPopupMessages();
    virtual void closeReturnToGamePlayView();
    // The pop-up manager's loading pop-up is up.
    virtual bool hasPopupMessage() const;
    // The signing-in pop-up of an automatic sign-in (with this controller as its delegate); the
    // loading pop-up only taken off screen (pause).
    virtual void showSigningInPopup(const std::string& text);
    virtual void removePopupMessageView();
    virtual void startUpdateInvitesBadgeCountTimer();
    virtual void stopUpdateInvitesBadgeCountTimer();
    // The logo button's badge shows the data manager's invitation count.
    virtual void setLogoBadge(int count);
    // At most one server-error pop-up is up, with one telemetry record (80055) each.
    virtual void handleServerError(const fnd::Notification& notification);
    // The pop-up manager's error pop-up: title, message, the cancel button's text and the
    // priority; its close comes back through closePopupErrorMessage.
    virtual void showErrorPopup(const std::string& title, const std::string& message,
                                const std::string& cancel, int priority);
    // A server's message for the player, queued with the pop-up manager.
    virtual void handleCustomServerErrorMessage(const fnd::Notification& notification);

    // The service-disabled dialog as the current screen, made on first need.
    void showDisabledDialog();
    void logTelemetry(int type, int keyType1, const std::string& value1, int keyType2 = 0,
                      const std::optional<std::string>& value2 = std::nullopt) override;
    void sendGameEvent(SocialUiEvent event);
    void printLog(const std::string& line) const override;
    CoreSdk& sdk() const { return *mSetup.sdk; }
    SocialControl& control() const { return *mSetup.control; }
    WEXLA_DataManagerLink& dataManager() const;

private:
    using Observer = void (WEXLAUIMainViewController::*)(const fnd::Notification&);
    // Stopped observations stay, suspended, and the same name and handler observed again
    // resume them: the invitation badge observes and stops at every fetch of its batch.
    struct Observation {
        std::string name;
        fnd::NotificationCenter::ObserverId id = 0;
        Observer handler = nullptr;
        bool suspended = false;
    };

    // By the notification's name where the caller keeps it (the names are constants).
    void observe(std::string_view name, void (WEXLAUIMainViewController::*handler)(const fnd::Notification&));
    void stopObserving(std::string_view name);
    // The controller of a screen number 1 to 5, else null.
    std::shared_ptr<WEXLAUIViewController> pickController(int screen) const;
    // Steps shared by a screen switch and a restore: the title, the delegate, the frame and the
    // appearance.
    void showCurrentController();
    // The arrow style and the parent of a bubble by the UI's state; false when neither the UI nor
    // the logo button shows.
    bool chooseLogoMessageParent(WEXLA_LogoMessageParams& params) const;
    // Places the bubble on display at the logo's anchor.
    void placeLogoMessage(int orientation, bool insidePelmarUI);
    // The signed-in hint or the password reminder.
    void showOwnLogoMessage(int textKey, bool reminder);
    // "pelmar_logo_message" for the global type, else the message's type; null without one.
    fnd::Value logoMessageTypeDatum() const;
    void sendLogoMessageEvent(SocialUiEvent event, bool delayed);
    int navTitleKey(int screen) const;
    std::string screenName(int screen) const;
    std::string currentCategory() const;
    bool navigationAllowed() const;
    // Signed in: true. Not signed in: the account flow opens unless a sign-in runs; false.
    bool ensureSignedIn();
    // Closes the pop-ups and, when signed in, goes to the category's screen and selects it in the
    // category bar; false when the account flow opened instead.
    bool enterCategory(int screen);
    // On the news or friends screen, closes its expanded row back into the list; false when there
    // is none.
    bool closeOpenRow();
    // The screen's controller as the hooks it implements, else null.
    template <class Hooks>
    Hooks* hooksOf(int screen) const
    {
        return dynamic_cast<Hooks*>(screenController(screen).get());
    }
    bool isPhonePortrait() const;
    // This controller as one of the delegates it implements; empty while it is not shared.
    template <class Delegate>
    std::weak_ptr<Delegate> selfAs();
    void setStatusBarHidden(bool hidden);
    void presentComposer(std::shared_ptr<uik::ViewController> composer);
    void placeBars();
    // The main view and its background over the whole screen of the orientation: the main view
    // made for one orientation would otherwise keep that one's size, and touches outside it
    // would not reach what the other orientation's layout draws there.
    void placeMainView();
    void updateCatLogoFrame();
    void makeCatBar(const char* layoutName);
    void forceStatusBarOrientation();
    void flipBarImages();
    void makeContentBackground(const uik::Rect& frame, const char* image);

    WEXLAUIMainSetup mSetup;
    std::vector<Observation> mObservers;

    int mECurrentScreen = K_SCREEN_NONE;
    int mEPreviousScreen = K_SCREEN_NONE;
    WEXLAUIViewController* mCurrentViewController = nullptr;
    std::shared_ptr<WEXLA_NavBarViewController> mNavBar;
    std::shared_ptr<WEXLA_CatBarViewController> mCatBar;
    std::shared_ptr<WEXLAUIViewController> mNewsViewController;
    std::shared_ptr<WEXLAUIViewController> mFriendsViewController;
    std::shared_ptr<WEXLAUIViewController> mProfileViewController;
    std::shared_ptr<WEXLAUIViewController> mProfileFriendViewController;
    std::shared_ptr<WEXLAUIViewController> mProfileSettingsViewController;
    std::shared_ptr<WEXLAUIViewController> mDisabledDialog;
    std::shared_ptr<RegistrationController> mRegistrationController;
    std::shared_ptr<WEXLA_PopupRequiredSignInViewController> mPopupRequiredSignViewController;
    std::shared_ptr<WEXLA_PopupRegSuccessViewController> mPopupRegSuccessViewController;
    std::shared_ptr<WEXLA_GmailLoginViewController> mGmailLoginView;
    uik::Window* mGameWindow = nullptr;
    std::shared_ptr<uik::Window> mMainWindow;
    std::shared_ptr<uik::ImageView> mBGImage;
    std::shared_ptr<uik::ImageView> defaultBGImgView;
    uik::Color mCustomTextColor{0.5, 0.5, 0.5, 1.0};

    int mWEXLAUIMode = K_PELMAR_UI_MODE_PORTRAIT;
    std::shared_ptr<uik::Button> mWEXLALogoIcon;
    std::shared_ptr<WEXLA_CounterView> mWEXLALogoCounter;
    std::string mLogoIconNormal = "logo_back_to_game_btn.png";
    std::string mLogoIconHighlighted = "logo_back_to_game_pressed.png";
    uik::Rect logoOriginalFrame;
    fnd::TimerRef mUpdateInvitesBadgeCountTimer;
    fnd::Value currLogoMessage;
    std::optional<WEXLA_LogoMessageParams> mCurrLogoMessageParams;
    std::shared_ptr<WEXLA_LogoMessageViewController> mLogoMessageViewController;
    // The greeting's and the reminder's closing timer.
    fnd::TimerRef mLogoMessageTimer;
    std::shared_ptr<PictureWaiter> mpWelcomeBackPictureWait;
    int mLogoPosition = 0;
    int originalLogoPos = 0;
    int mLogoOffsetX = 10;
    int mLogoOffsetY = 1;
    int mLogoPositionExpanded = 0;
    bool mLogoPositionExpandedAlreadySet = false;
    int gameOrientation = 0;
    int mWexlaOrientation = 0;
    int mWindowOrientation = 0;
    bool mOrientationLandscape = false;
    bool mRightNavBar = false;
    bool mShowUIFullExpand = false;
    bool mWasLogoButtonShowingBeforeUIExpand = false;
    bool composingMailorSMS = false;
    std::string mWEXLASource;
    uik::Rect mCatLogoFrame;
    bool mNeedsToShowWelcome = true;
    bool mLocalLogoMessage = false;
    bool mDeroRurgingIn = false;
    bool mDeroRurgingDone = false;
    bool mDeroRurgingCancelled = false;
    bool wexlaExited = false;
    bool serverError = false;
    bool showPelmarUIFirstTimeCalled = false;
    int showPelmarUIFirstTimeOrientation = 0;
    std::optional<std::string> mLandingPageURL;
    bool mFirmware4OrEarlierVersion = false;
    bool mIsLandscapeModeCatBarFixChecked = false;
};

} // namespace zelk
