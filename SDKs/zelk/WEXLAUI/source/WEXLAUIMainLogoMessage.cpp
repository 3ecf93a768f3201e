// The main controller's logo messages: asking the data manager for a message and showing it in a
// bubble that points at the logo, the welcome-back greeting with the player's avatar, the
// signed-in hint and the password reminder; what the game and the telemetry are told of them.
#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelkpromo/PictureCache.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "WEXLA_LogoPlacement.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

namespace {

// Shows one bubble at a time, held in mLogoMessageViewController, and fills it in two ways. A
// fetched message is asked of the data manager, arrives by notification, is stored in
// currLogoMessage and is shown by showLogoMessage. The greeting, the hint and the reminder are
// composed here and marked with mLocalLogoMessage, which their closing timers check before acting.
// Pressing, dismissing and timing out all end in closeLogoMessage, which takes the bubble down,
// clears that mark and reports the closing. mNeedsToShowWelcome is cleared once a greeting is out,
// so that later avatar notifications do not repeat it.
constexpr const char* K_DM_GET_LOGO_MESSAGE = "DM_GET_LOGO_MESSAGE";
constexpr const char* K_DM_LOAD_AVATARS = "DM_LOAD_AVATARS";
constexpr const char* K_WELCOME_BACK_TYPE = "pelmar_logo_welcomeback";
constexpr double K_BUBBLE_PAD = 20.0;
constexpr double K_WELCOME_BACK_SECONDS = 5.0;
constexpr double K_PASSWORD_REMINDER_SECONDS = 10.0;

// Keeps a missing text apart from an empty one: a null value gives no string at all.
std::optional<std::string> TextOf(const fnd::Value& value)
{
    if (value.isNull())
        return std::nullopt;
    return fnd::stringValue(value);
}

// The welcome-back avatar's wait at the picture cache, which holds waiters weakly.
class WelcomeBackPictureWait : public PictureWaiter {
public:
    explicit WelcomeBackPictureWait(WEXLAUIMainViewController& main) : mMain(main) { }
    void pictureReady(const fnd::Dictionary& answer) override
    {
        mMain.logoMessageWelcomBackIconUrlDoneLoading(answer);
    }

private:
    WEXLAUIMainViewController& mMain;
};

} // namespace

// A named type is fetched from the data manager. An empty type or the welcome-back type starts the
// greeting instead, which makes no use of overrideValues.
void WEXLAUIMainViewController::triggerLogoMessage(const std::string& type,
                                                   const fnd::Dictionary& overrideValues)
{
    if (!type.empty() && type != K_WELCOME_BACK_TYPE) {
        // Dropping the old registration first keeps a second trigger from having the handler run
        // twice for one answer. Observing comes before the fetch so that an answer posted during
        // the call is not missed.
        stopObserving(K_DM_GET_LOGO_MESSAGE);
        observe(K_DM_GET_LOGO_MESSAGE, &WEXLAUIMainViewController::handleLogoMessageRetrieved);
        dataManager().fetchLogoMessage(type, overrideValues);
        return;
    }
    // No greeting starts while a local message is marked as up, after the greeting has been given,
    // or once it has been cancelled.
    if (mLocalLogoMessage || !mNeedsToShowWelcome || mDeroRurgingCancelled)
        return;
    dataManager().setUser(control().getCurrentUser());
    // Registered before the notify call, so a notification posted from inside that call already
    // finds its handler.
    observe(K_DM_LOAD_AVATARS, &WEXLAUIMainViewController::handleSetSocialUserForWelcomeBackMessage);
    dataManager().notifyAvatarsLoaded();
}

// Asks without a type and without overrides, and the answer takes the same way as that of a typed
// request.
void WEXLAUIMainViewController::triggerGlobalLogoMessage()
{
    stopObserving(K_DM_GET_LOGO_MESSAGE);
    observe(K_DM_GET_LOGO_MESSAGE, &WEXLAUIMainViewController::handleLogoMessageRetrieved);
    dataManager().fetchLogoMessage(std::nullopt, std::nullopt);
}

void WEXLAUIMainViewController::handleLogoMessageRetrieved(const fnd::Notification& notification)
{
    // Stored first, because showLogoMessage and the events it sends read the message from
    // currLogoMessage.
    currLogoMessage = notification.userInfo["fetchLogoMessage:overrideValues:"];
    showLogoMessage();
    stopObserving(K_DM_GET_LOGO_MESSAGE);
}

// Gives the game a type to go with an event: null when there is no message, one common name for
// all global types, and otherwise the message's own type.
fnd::Value WEXLAUIMainViewController::logoMessageTypeDatum() const
{
    const std::shared_ptr<LogoMessage> message = currLogoMessage.asObjectOf<LogoMessage>();
    if (!message)
        return fnd::Value();
    const std::optional<std::string> type = TextOf(message->m_messageType);
    if (SocialControl::isGlobalMessageType(type))
        return fnd::Value(std::string("pelmar_logo_message"));
    return message->m_messageType;
}

// The type is read from currLogoMessage at the moment of the call, so the message an event is
// about must still be stored there.
void WEXLAUIMainViewController::sendLogoMessageEvent(SocialUiEvent event, bool delayed)
{
    const fnd::Value datum = logoMessageTypeDatum();
    if (delayed)
        sdk().engine().sendGameEventWithDelay(event, -1, datum);
    else
        sdk().engine().switchboard().sendGameEvent(event, -1, datum);
}

// Picks the main view while the UI is open, or the game's window while only the button shows.
// False means that neither is there to hold a bubble, and the callers then create none. In iPad
// mode the arrow is the landscape one inside the UI but the portrait one over the game.
bool WEXLAUIMainViewController::chooseLogoMessageParent(WEXLA_LogoMessageParams& params) const
{
    const bool universalLandscape = mWEXLAUIMode == K_PELMAR_UI_MODE_UNIVERSAL && !isPhonePortrait();
    if (isWEXLAUIShowing()) {
        params.mParentView = const_cast<WEXLAUIMainViewController*>(this)->view().get();
        params.mParentWindow = nullptr;
        params.mArrowStyle = mWEXLAUIMode == K_PELMAR_UI_MODE_LANDSCAPE ||
                                     mWEXLAUIMode == K_PELMAR_UI_MODE_IPAD || universalLandscape
                                 ? WEXLA_LogoMessageParams::K_ARROW_LANDSCAPE
                                 : WEXLA_LogoMessageParams::K_ARROW_PORTRAIT;
        return true;
    }
    if (isLogoButtonShowing()) {
        params.mParentView = nullptr;
        params.mParentWindow = mGameWindow;
        params.mArrowStyle = mWEXLAUIMode == K_PELMAR_UI_MODE_LANDSCAPE || universalLandscape
                                 ? WEXLA_LogoMessageParams::K_ARROW_LANDSCAPE
                                 : WEXLA_LogoMessageParams::K_ARROW_PORTRAIT;
        return true;
    }
    return false;
}

// Does nothing without a bubble, so callers need not check whether one was created.
void WEXLAUIMainViewController::placeLogoMessage(int orientation, bool insidePelmarUI)
{
    if (!mLogoMessageViewController)
        return;
    // Inside the UI the bubble keeps clear of the current screen's heading.
    double keepBelow = 0.0;
    // The loaded check keeps a mere measurement from loading a screen's view.
    if (insidePelmarUI && mCurrentViewController && mCurrentViewController->isViewLoaded()) {
        const uik::ViewRef& screen = mCurrentViewController->view();
        // The heading's bottom is in the screen's own coordinates and is converted to the main
        // view's: a heading ending at 30 in a screen that starts at 44 gives 74. A bottom of zero
        // or less leaves the limit at 0.
        if (const double bottom = mCurrentViewController->headingBottom(); bottom > 0.0)
            keepBelow = screen->convertPointTo({0.0, bottom}, view().get()).y;
    }
    mLogoMessageViewController->setKeepBelow(keepBelow);
    mLogoMessageViewController->placeLogoMessageAtAnchorPoint(getLogoMessageAnchorPoint(), K_BUBBLE_PAD,
                                                              convertToPortraitLogoMessagePosition(),
                                                              orientation, insidePelmarUI);
}

void WEXLAUIMainViewController::screenHeadingChanged()
{
    // Over the game there is no heading to avoid, so the bubble is moved only while the UI is
    // open. Orientation 1 is used when there is no application object.
    if (mLogoMessageViewController && isWEXLAUIShowing())
        placeLogoMessage(mSetup.application ? mSetup.application->statusBarOrientation() : 1, true);
}

// Shows the message in currLogoMessage, or tells the game that it was not shown when the logo is
// disabled, there is no message, its id is negative, or another bubble is still visible.
void WEXLAUIMainViewController::showLogoMessage()
{
    if (control().isPelmarLogoDisabled()) {
        sendLogoMessageEvent(K_EVENT_LOGO_MESSAGE_NOT_SHOWN, true);
        return;
    }
    const std::shared_ptr<LogoMessage> message = currLogoMessage.asObjectOf<LogoMessage>();
    if (!message) {
        // With no message there is no type to report, so the event carries a null value.
        sdk().engine().sendGameEventWithDelay(K_EVENT_LOGO_MESSAGE_NOT_SHOWN, -1, fnd::Value());
        return;
    }
    // A visible bubble is not replaced; a hidden one does not stand in the way and is removed
    // below.
    const bool bubbleVisible = mLogoMessageViewController && !mLogoMessageViewController->view()->isHidden();
    if (message->m_messageId < 0 || bubbleVisible) {
        sendLogoMessageEvent(K_EVENT_LOGO_MESSAGE_NOT_SHOWN, true);
        return;
    }
    // At most one bubble: a hidden one goes without a word.
    if (mLogoMessageViewController) {
        mLogoMessageViewController->view()->removeFromSuperview();
        mLogoMessageViewController.reset();
    }
    WEXLA_LogoMessageParams params;
    params.mArrowStyle = WEXLA_LogoMessageParams::K_ARROW_PORTRAIT;
    params.mButtonTitle = TextOf(message->m_buttonTitle);
    params.mTitle = TextOf(message->m_title);
    params.mMessage = TextOf(message->m_body);
    params.mImageLinkUrl = TextOf(message->m_imageURL);
    params.mDelegate = this;
    params.mParentView = view().get();
    if (chooseLogoMessageParent(params))
        mLogoMessageViewController =
            WEXLA_LogoMessageViewController::createLogoMessageViewController(params, mSetup.pictures);
    mCurrLogoMessageParams = params;
    placeLogoMessage(mSetup.application ? mSetup.application->statusBarOrientation() : 1, isWEXLAUIShowing());
    control().setGlobalLogoMessageDisplayed();
    sendLogoMessageEvent(K_EVENT_LOGO_MESSAGE_SHOWN, true);
}

// Tells whether a bubble exists, not whether it can be seen: a hidden one counts here, while
// showLogoMessage looks at its hidden state.
bool WEXLAUIMainViewController::isLogoMessageShowing() const
{
    return mLogoMessageViewController != nullptr;
}

// The common end of every kind of bubble. Without a bubble it changes nothing and sends no event,
// so it can be called before showing another.
void WEXLAUIMainViewController::closeLogoMessage()
{
    if (!mLogoMessageViewController)
        return;
    mLogoMessageViewController->view()->removeFromSuperview();
    mLogoMessageViewController.reset();
    if (mLocalLogoMessage) {
        mLocalLogoMessage = false;
        // A pending greeting ends with its own message.
        stopObserving(K_DM_LOAD_AVATARS);
        // Only a local message gets here: the avatars' notification goes back from the greeting's
        // handler to the ordinary one.
        observe(K_DM_LOAD_AVATARS, &WEXLAUIMainViewController::handleAvatarsLoaded);
    }
    // Sent at once, with the type still in currLogoMessage. Whoever replaces that message has to
    // close the old bubble first, or the closing is reported under the new type.
    sendLogoMessageEvent(K_EVENT_LOGO_MESSAGE_CLOSED, false);
}

// Gives 0 when there is no message, so telemetry has a number to log in any case.
int WEXLAUIMainViewController::logoMessageId() const
{
    const std::shared_ptr<LogoMessage> message = currLogoMessage.asObjectOf<LogoMessage>();
    return message ? message->m_messageId : 0;
}

void WEXLAUIMainViewController::logoMessageButtonPressed()
{
    mWEXLASource = "Logo Message";
    logTelemetry(80051, 23, std::to_string(logoMessageId()));
    logTelemetry(80041, 15, "Logo Message");
    // The link is copied out before the bubble is closed, so nothing that happens during closing
    // can change where the press leads. Without a link, landOnWEXLAScreen opens the friend
    // finder's path.
    const std::shared_ptr<LogoMessage> message = currLogoMessage.asObjectOf<LogoMessage>();
    const std::optional<std::string> link = message ? TextOf(message->m_actionLink) : std::nullopt;
    closeLogoMessage();
    landOnWEXLAScreen(link);
}

void WEXLAUIMainViewController::logoMessageDismissed()
{
    logTelemetry(80052, 23, std::to_string(logoMessageId()));
    closeLogoMessage();
}

// Welcome back.

void WEXLAUIMainViewController::handleSetSocialUserForWelcomeBackMessage(const fnd::Notification&)
{
    // The avatars' notification comes again at every later load (and once per waiting trigger);
    // once the greeting is out, another would only close it.
    if (!mNeedsToShowWelcome)
        return;
    // A player without an avatar address is greeted at once, without a picture; otherwise the
    // greeting waits for the picture cache to answer.
    const std::shared_ptr<SocialUser> user = control().getCurrentUser();
    if (user && user->avatar && user->avatar->imageUrl)
        getLogoMessageWelcomeBackIcon(*user->avatar->imageUrl);
    else
        showLogoMessageWelcomeBack(nullptr);
}

void WEXLAUIMainViewController::getLogoMessageWelcomeBackIcon(const std::string& url)
{
    if (!mSetup.pictures) {
        showLogoMessageWelcomeBack(nullptr);
        return;
    }
    // Only the latest request may answer: when a second trigger comes before the first picture,
    // the first wait is cancelled.
    if (mpWelcomeBackPictureWait)
        mSetup.pictures->cancel(mpWelcomeBackPictureWait.get());
    // This member is what keeps the wait alive until the picture comes, since the cache does not
    // own it; a local pointer would be gone on return.
    mpWelcomeBackPictureWait = std::make_shared<WelcomeBackPictureWait>(*this);
    mSetup.pictures->getImage(mpWelcomeBackPictureWait, url);
}

void WEXLAUIMainViewController::logoMessageWelcomBackIconUrlDoneLoading(const fnd::Dictionary& answer)
{
    // A greeting may already have gone out by the time the picture arrives, and then the answer is
    // dropped.
    if (mNeedsToShowWelcome)
        showLogoMessageWelcomeBack(pictureOf(answer));
}

void WEXLAUIMainViewController::showLogoMessageWelcomeBack(uik::ImageRef image)
{
    if (control().isPelmarLogoDisabled())
        return;
    // Closing comes before the check below because it clears mLocalLogoMessage when a local bubble
    // was up, so the greeting can take that bubble's place. It also comes before currLogoMessage
    // is replaced, so the closing is reported with the old type.
    closeLogoMessage();
    if (mLocalLogoMessage || !mNeedsToShowWelcome)
        return;
    // The greeting was never fetched, so a message holding just its type is made, which lets the
    // closing event name it.
    auto greeting = std::make_shared<LogoMessage>();
    greeting->m_messageType = fnd::Value(std::string(K_WELCOME_BACK_TYPE));
    currLogoMessage = fnd::Value(fnd::ObjectRef(greeting));
    WEXLA_LogoMessageParams params;
    const std::shared_ptr<SocialUser> user = control().getCurrentUser();
    params.mMessage = WEXLA_StringManager::getSharedInstance().getStringWithKeyAndData(
        WEXLA_STRING_WELCOME_BACK_USER_STR, "%USERNAME%", user ? user->displayname : std::nullopt);
    params.mDelegate = this;
    params.mParentView = view().get();
    params.mImage = std::move(image);
    if (chooseLogoMessageParent(params))
        mLogoMessageViewController =
            WEXLA_LogoMessageViewController::createLogoMessageViewController(params, mSetup.pictures);
    mLocalLogoMessage = true;
    // Spends the greeting: handlers that run later see the flag cleared and return.
    mNeedsToShowWelcome = false;
    mCurrLogoMessageParams = params;
    placeLogoMessage(mSetup.application ? mSetup.application->statusBarOrientation() : 1, isWEXLAUIShowing());
    // The greeting and the reminder share this timer. If a reminder's 10 seconds began at 0 and a
    // greeting came at 7, the old timer would close the greeting at 10 instead of 12.
    if (mLogoMessageTimer)
        mLogoMessageTimer->invalidate();
    mLogoMessageTimer = (sdk().setup().loop ? *sdk().setup().loop : fnd::RunLoop::main())
                            .scheduleTimer(K_WELCOME_BACK_SECONDS, false, [this] { closeWelcomeBack(); });
}

void WEXLAUIMainViewController::closeWelcomeBack()
{
    // A fetched message that came after the greeting was closed is left alone, because closing
    // cleared mLocalLogoMessage.
    if (mLogoMessageViewController && mLocalLogoMessage)
        closeLogoMessage();
}

void WEXLAUIMainViewController::closeEnterPasswordLogoMessage()
{
    if (mLogoMessageViewController && mLocalLogoMessage)
        closeLogoMessage();
}

// The signed-in hint and the password reminder.

void WEXLAUIMainViewController::showLogoMessageLoggedIn()
{
    showOwnLogoMessage(WEXLA_LOGO_LOGO_INSTRUCTIONS_STR, false);
}

void WEXLAUIMainViewController::showLogoMessageEnterPassword()
{
    showOwnLogoMessage(WEXLA_LOGO_MESSAGE_VY_PASSWORD_REMINDER_STR, true);
}

// Shared by the hint and the reminder, and always shown in the main view. The reminder differs in
// two ways: it is placed as if inside the UI even when the UI is closed, and it starts a timer to
// close itself.
void WEXLAUIMainViewController::showOwnLogoMessage(int textKey, bool reminder)
{
    if (control().isPelmarLogoDisabled())
        return;
    closeLogoMessage();
    // Checked after closing, which clears the mark of a local bubble that was up.
    if (mLocalLogoMessage)
        return;
    WEXLA_LogoMessageParams params;
    params.mMessage = WEXLA_StringManager::getSharedInstance().getStringWithKey(textKey);
    params.mDelegate = this;
    params.mParentView = view().get();
    const bool universalLandscape = mWEXLAUIMode == K_PELMAR_UI_MODE_UNIVERSAL && !isPhonePortrait();
    params.mArrowStyle = mWEXLAUIMode == K_PELMAR_UI_MODE_LANDSCAPE ||
                                 mWEXLAUIMode == K_PELMAR_UI_MODE_IPAD || universalLandscape
                             ? WEXLA_LogoMessageParams::K_ARROW_LANDSCAPE
                             : WEXLA_LogoMessageParams::K_ARROW_PORTRAIT;
    mLogoMessageViewController =
        WEXLA_LogoMessageViewController::createLogoMessageViewController(params, mSetup.pictures);
    mCurrLogoMessageParams = params;
    placeLogoMessage(mSetup.application ? mSetup.application->statusBarOrientation() : 1,
                     reminder || isWEXLAUIShowing());
    mLocalLogoMessage = true;
    if (reminder) {
        if (mLogoMessageTimer)
            mLogoMessageTimer->invalidate();
        mLogoMessageTimer = (sdk().setup().loop ? *sdk().setup().loop : fnd::RunLoop::main())
                                .scheduleTimer(K_PASSWORD_REMINDER_SECONDS, false,
                                               [this] { closeEnterPasswordLogoMessage(); });
    }
}

// Where the bubble points.

uik::Point WEXLAUIMainViewController::getLogoMessageAnchorPoint() const
{
    // The anchor comes from the first of three sources that applies: the button over the game, the
    // navigation bar's logo in the portrait phone layout, or the stored mCatLogoFrame.
    if (isLogoButtonShowing())
        return mWEXLALogoIcon->center();
    const bool phonePortrait = mWEXLAUIMode == K_PELMAR_UI_MODE_PORTRAIT ||
                               (mWEXLAUIMode == K_PELMAR_UI_MODE_UNIVERSAL && isPhonePortrait());
    if (phonePortrait && mNavBar && mNavBar->mLogoImgView) {
        const uik::ImageView& logo = *mNavBar->mLogoImgView;
        const uik::Rect bounds = logo.bounds();
        // A null target is passed when the main view is not loaded, so asking for the anchor does
        // not load it.
        const uik::View* main =
            isViewLoaded() ? const_cast<WEXLAUIMainViewController*>(this)->view().get() : nullptr;
        return logo.convertPointTo({bounds.midX(), bounds.midY()}, main);
    }
    return {mCatLogoFrame.midX(), mCatLogoFrame.midY()};
}

// Inside the UI just the side of the navigation bar counts, 1 for right and 0 otherwise. Over the
// game the corner is worked out from the logo's position, its offsets and the screen size.
int WEXLAUIMainViewController::convertToPortraitLogoMessagePosition() const
{
    if (isWEXLAUIShowing())
        return mRightNavBar ? 1 : 0;
    return WEXLA_LogoPlacement::messageCorner(mLogoPosition, {getScreenWidth(), getScreenHeight()},
                                              mLogoOffsetX, mLogoOffsetY);
}

} // namespace zelk
