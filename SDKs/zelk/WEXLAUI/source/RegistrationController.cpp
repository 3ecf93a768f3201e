/*
 * Drives the account flow: it owns the current screen and the pop-ups, and passes the
 * switchboard's answers to them. start registers the handler and opens the first screen, and from
 * then on gotoScreen is the way from one screen to the next. An answer enters through handleEvent,
 * which deals with general failures itself and gives the rest to the current screen. While a
 * pop-up is up, touches on the screen behind it are switched off, and closing the pop-up switches
 * them on again. The outcome of the flow is reported to mpDelegate.
 */
#include "zelkui/RegistrationController.h"

#include <cmath>

#include "EmailPattern.h"
#include "fnd/Conversions.h"
#include "zelkengine/Events.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialModule.h"
#include "zelkui/EnterEmailViewController.h"
#include "zelkui/RecoverPasswordViewController.h"
#include "zelkui/RegistrationViewController.h"
#include "zelkui/SetupAccountViewController.h"
#include "SignInViewController.h"
#include "zelkui/WEXLA_StringManager.h"
#include "WEXLA_UniversalUtilities.h"

namespace zelk {

namespace {

// Does not own the controller. It is set by start and cleared by the destructor, so it is null
// before the first start and after the controller is gone.
RegistrationController* gRegistrationController = nullptr;

// An address longer than any mail system takes is refused before the pattern runs, so the
// matcher's recursion stays bounded.
constexpr size_t K_MAX_EMAIL_LENGTH = 320;

} // namespace

RegistrationController* GetGlobalViewController()
{
    return gRegistrationController;
}

RegistrationController::RegistrationController(RegistrationControllerSetup setup) : mSetup(std::move(setup))
{
}

RegistrationController::~RegistrationController()
{
    // If another controller has been started since, the pointer belongs to that one and must be
    // left alone.
    if (gRegistrationController == this)
        gRegistrationController = nullptr;
    // The pop-ups' views are taken out of the view tree, so that none stays visible with no
    // controller behind it.
    if (m_LoadingView)
        m_LoadingView->view()->removeFromSuperview();
    if (m_ErrorView)
        m_ErrorView->view()->removeFromSuperview();
}

// The controller owns its pop-ups, so they get a weak pointer back to it; a strong one could keep
// both alive for good. Like any use of shared_from_this, it needs the controller to be held by a
// shared_ptr.
std::weak_ptr<RegistrationController> RegistrationController::weakSelf()
{
    return std::static_pointer_cast<RegistrationController>(shared_from_this());
}

void RegistrationController::start(const std::string& source)
{
    // Set before the handler is registered and the first screen is opened, because both the
    // handler and screens find the controller through this pointer.
    gRegistrationController = this;
    mWEXLAUISource = source;
    // The lambda captures nothing and looks the controller up at each answer, so it may outlive
    // this object without holding a stale pointer.
    mSetup.switchboard->registerHandler([](int event, int requestId, const fnd::Value& data) {
        // With no live controller the answer has nobody to go to.
        if (RegistrationController* root = GetGlobalViewController())
            root->handleEvent(event, requestId, data);
    });
    gotoScreen(REG_SCREEN_ENTER_EMAIL, std::nullopt);
}

RegistrationProtocol* RegistrationController::currentScreen() const
{
    // Null both when there is no screen and when the screen does not implement the protocol, so
    // callers must check.
    return dynamic_cast<RegistrationProtocol*>(m_CurrentViewController.get());
}

std::shared_ptr<uik::ViewController> RegistrationController::makeScreen(int screen)
{
    switch (screen) {
    case REG_SCREEN_ENTER_EMAIL:
        return std::make_shared<EnterEmailViewController>();
    case REG_SCREEN_REGISTER:
        return std::make_shared<RegistrationViewController>();
    case REG_SCREEN_SIGN_IN:
        return std::make_shared<SignInViewController>();
    case REG_SCREEN_RECOVER_PASSWORD:
        return std::make_shared<RecoverPasswordViewController>();
    case REG_SCREEN_SETUP_ACCOUNT:
        return std::make_shared<SetupAccountViewController>();
    // Also reached on purpose: gotoScreen passes -1 when there is no screen to show.
    default:
        return nullptr;
    }
}

void RegistrationController::gotoScreen(int screen, const std::optional<fnd::Dictionary>& parameters)
{
    // The screen being left may be the caller: it stays alive until this returns.
    const std::shared_ptr<uik::ViewController> leaving = std::move(m_CurrentViewController);
    // The old parameters are emptied before the new ones are copied, so a caller must not pass
    // m_ScreenParameters itself.
    m_ScreenParameters.reset();
    if (leaving)
        leaving->view()->removeFromSuperview();
    m_ScreenParameters = parameters;

    int built = screen;
    switch (screen) {
    case REG_SCREEN_FINISH:
        if (mSetup.switchboard->isLoggedIn()) {
            // Only the text "YES" under "newuser" reports a new user. Missing parameters, a
            // missing key or a value that is not text all report false.
            const fnd::Value* newUser = parameters ? parameters->find("newuser") : nullptr;
            if (mpDelegate) {
                mpDelegate->authenticationDone(newUser && newUser->asString() &&
                                               *newUser->asString() == "YES");
                // The flow is over, so no screen is built: the old one is already removed and
                // m_eCurrentScreen keeps its last number.
                return;
            }
            built = -1;
        } else {
            // Finishing without being logged in starts over at the address screen.
            built = REG_SCREEN_ENTER_EMAIL;
        }
        break;
    case REG_SCREEN_REGISTER:
        // The funnel type must be set before the event, which is logged under it. The account
        // setup case below sets none, so its event counts towards the funnel already running.
        setWEXLATrackingFunnelType(K_FUNNEL_SIGN_UP);
        logWEXLATrackingFunnelEvent("Sign-Up Screen", 1, "1");
        break;
    case REG_SCREEN_SIGN_IN:
        setWEXLATrackingFunnelType(K_FUNNEL_SIGN_IN);
        logWEXLATrackingFunnelEvent("SignIn_Screen", 1, "1");
        break;
    case REG_SCREEN_RECOVER_PASSWORD:
        setWEXLATrackingFunnelType(K_FUNNEL_RECOVER);
        logWEXLATrackingFunnelEvent("RecoverPassword_Screen", 1, "1");
        break;
    case REG_SCREEN_SETUP_ACCOUNT:
        logWEXLATrackingFunnelEvent("SetUsername_Screen", 2, "1a");
        break;
    default:
        break;
    }
    std::shared_ptr<uik::ViewController> next = makeScreen(built);
    if (screen == REG_SCREEN_SIGN_IN && mpDelegate)
        mpDelegate->showLogoMessageEnterPassword();

    // This is the screen asked for, not the one built. After a finish without login the address
    // screen is shown while the number stays REG_SCREEN_FINISH. goBack treats both alike and
    // leaves the flow.
    m_eCurrentScreen = screen;
    m_CurrentViewController = next;
    if (!next)
        return;
    // The order of these steps matters. The screen gets its root controller before its view is
    // loaded, so that code run by the loading can use it. The parameters follow once the fields
    // exist, and viewWillAppear comes last because it may build texts from them, as the password
    // recovery screen does with the address.
    if (RegistrationProtocol* protocol = currentScreen())
        protocol->setRootControllerDelegate(this);
    fitScreenView(*next->view());
    addSubview(next->view());
    if (RegistrationProtocol* protocol = currentScreen()) {
        protocol->setParameters(m_ScreenParameters);
        protocol->viewWillAppear(false);
    }
}

void RegistrationController::fitScreenView(uik::View& screen) const
{
    // The screens' layouts are made for the portrait flow; in the landscape one (320 points high)
    // a screen is no taller than the flow, and the tap area behind it that ends the typing
    // shrinks with it, so nothing of the screen lies below the flow where no touch reaches.
    const double height = bounds().size.height;
    // Kept as a copy from before the resize, because the loop below finds the full-size subviews
    // by comparing with the old bounds. For example, a screen 480 high in a flow 320 high becomes
    // 320 high, and so does a subview that covered all of it, while smaller subviews stay as they
    // are.
    const uik::Rect loaded = screen.bounds();
    if (height <= 0.0 || loaded.size.height <= height)
        return;
    uik::Rect frame = screen.frame();
    frame.size.height = height;
    screen.setFrame(frame);
    for (const uik::ViewRef& subview : screen.subviews()) {
        if (subview->frame() == loaded)
            subview->setFrame(screen.bounds());
    }
}

void RegistrationController::enableScreenTouches(bool enable)
{
    // Only the screen's view is switched off. The pop-ups are added to the flow beside it, not
    // inside it, so they still take touches.
    if (m_CurrentViewController)
        m_CurrentViewController->view()->setUserInteractionEnabled(enable);
}

void RegistrationController::showLoadingAlert(const std::string& title, int requestId)
{
    // Closing comes first because only one loading pop-up is kept. It also switches touches back
    // on, which is why they are switched off again at the very end.
    closeLoadingView();
    if (!m_LoadingView)
        m_LoadingView = WEXLA_PopupResultsLoadingViewController::create();
    // The pop-up is centred in the whole flow, or in mode 2 in the area of the current screen. A
    // pop-up of 200 x 100 in a flow of 480 x 320 lands at (480 - 200) / 2 = 140 and (320 - 100) /
    // 2 = 110.
    uik::Size reference = bounds().size;
    if (mpDelegate && mpDelegate->getWEXLAUIMode() == 2 && m_CurrentViewController)
        reference = m_CurrentViewController->view()->frame().size;
    const uik::ViewRef& popup = m_LoadingView->view();
    const uik::Size size = popup->frame().size;
    popup->setFrame(uik::Rect((reference.width - size.width) / 2.0, (reference.height - size.height) / 2.0,
                              size.width, size.height));
    m_LoadingView->setDelegate(weakSelf());
    m_LoadingView->setTitle(title);
    // Remembered so that orientationChanged can centre the pop-up again at its original size.
    mOriginalLoadingViewRect = popup->frame();
    addSubview(popup);
    m_WaitingRequestId = requestId;
    enableScreenTouches(false);
}

void RegistrationController::closeLoadingView()
{
    enableScreenTouches(true);
    if (m_LoadingView) {
        // The member is emptied before the view is removed, so anything that looks at it meanwhile
        // finds no pop-up. The local pointer keeps the pop-up alive to the end of the block.
        const auto closing = std::move(m_LoadingView);
        closing->view()->removeFromSuperview();
    }
}

void RegistrationController::closeErrorView()
{
    enableScreenTouches(true);
    if (m_ErrorView) {
        const auto closing = std::move(m_ErrorView);
        closing->view()->removeFromSuperview();
    }
}

void RegistrationController::showAlert(const std::optional<std::string>& message,
                                       const std::optional<std::string>& title)
{
    closeErrorView();
    if (!m_ErrorView)
        m_ErrorView = WEXLA_PopupErrorMessageViewController::create();
    // Without a message the generic error is shown and a title, if given, is not used. An empty
    // message still counts as a message.
    if (message) {
        m_ErrorView->setTitle(title ? *title : WEXLA_Text(WEXLA_ERROR_ERROR_TITLE_STR));
        m_ErrorView->setMessage(*message);
    } else {
        m_ErrorView->setGenericError();
    }
    const uik::ViewRef& popup = m_ErrorView->view();
    const uik::Size own = popup->frame().size;
    // A pop-up taller than the flow is cut to fit: one 369 high in a flow 320 high becomes 320
    // high and sits at 0, rather than starting above the top edge.
    const double height = std::min(own.height, bounds().size.height);
    popup->setFrame(uik::Rect((bounds().size.width - own.width) / 2.0, (bounds().size.height - height) / 2.0,
                              own.width, height));
    m_ErrorView->setDelegate(weakSelf());
    addSubview(popup);
    enableScreenTouches(false);
}

// The code passed in does not affect what is shown or logged here: the text is the same for every
// failure.
void RegistrationController::showGenericNetworkAlertWithErrorCode(const fnd::Value&)
{
    // Tells errorPopupClickedButtonAtIndex to check the connection once the player closes this
    // alert.
    mbNetworkError = true;
    logTelemetry(K_TELEMETRY_NETWORK, K_KEY_TEXT,
                 mSetup.switchboard->isConnectedToNetwork() ? "Failed to Load" : "No connection", K_KEY_TEXT,
                 m_eCurrentScreen == REG_SCREEN_REGISTER ? "Registration" : "SignIn");
    showAlert(WEXLA_Text(WEXLA_ERROR_Pelmar_NET_NOT_REACHED_STR));
}

void RegistrationController::cancelRegistration()
{
    if (mpDelegate)
        mpDelegate->exitFromPelmar();
}

bool RegistrationController::validateEmail(const std::string& text)
{
    // The length is tested first, so an overlong text never reaches the matcher. A text of 320
    // bytes is still tried, one of 321 is refused.
    return text.size() <= K_MAX_EMAIL_LENGTH && MatchesEmailPattern(text);
}

void RegistrationController::logTelemetry(int type, int keyType1, const std::string& value1, int keyType2,
                                          const std::string& value2) const
{
    mSetup.switchboard->logVyServer(type, keyType1, value1, keyType2, value2, mSetup.switchboard->now());
}

void RegistrationController::logWEXLATrackingFunnelEvent(const std::string& event, int,
                                                         const std::string& stepLabel)
{
    // The step number passed as an int is not logged. The label is what counts: "1" and
    // "SignIn_Screen" become "1 - SignIn_Screen".
    logTelemetry(mWEXLATrackingFunnelType, K_KEY_TEXT, stepLabel + " - " + event, K_KEY_TEXT, mWEXLAUISource);
}

void RegistrationController::cancelLoading()
{
    if (m_LoadingView)
        m_LoadingView->cancelPressed();
}

void RegistrationController::goBack()
{
    // While a request is under way, going back only cancels the waiting and leaves the screen to
    // whatever the cancelling brings.
    if (m_LoadingView) {
        cancelLoading();
        return;
    }
    switch (m_eCurrentScreen) {
    case REG_SCREEN_SIGN_IN:
    case REG_SCREEN_REGISTER:
    case REG_SCREEN_RECOVER_PASSWORD: {
        // The address these screens were opened for is the one the player typed: the field keeps it.
        const std::string email =
            m_ScreenParameters ? fnd::stringValue((*m_ScreenParameters)["email"]) : std::string();
        gotoScreen(REG_SCREEN_ENTER_EMAIL, std::nullopt);
        if (auto* enter = dynamic_cast<EnterEmailViewController*>(m_CurrentViewController.get()))
            enter->setTypedEmail(email);
        break;
    }
    // The address screen and the account setup have nothing to go back to within the flow, so
    // going back from them leaves it.
    default:
        if (mpDelegate)
            mpDelegate->exitFromPelmar();
        break;
    }
}

void RegistrationController::orientationChanged()
{
    // The screen is told in every mode, but only in mode 3 are the pop-ups placed again below.
    if (RegistrationProtocol* screen = currentScreen())
        screen->orientationChanged();
    if (!mpDelegate || mpDelegate->getWEXLAUIMode() != 3)
        return;
    const uik::Size size = bounds().size;
    if (m_LoadingView) {
        const uik::ViewRef popup = m_LoadingView->view();
        popup->removeFromSuperview();
        const uik::Size own = mOriginalLoadingViewRect.size;
        popup->setFrame(uik::Rect((size.width - own.width) / 2.0, (size.height - own.height) / 2.0, own.width,
                                  own.height));
        addSubview(popup);
    }
    if (m_ErrorView) {
        const uik::ViewRef popup = m_ErrorView->view();
        popup->removeFromSuperview();
        // Unlike the loading pop-up, this one changes height with the orientation. In a landscape
        // flow of 480 x 320 it sits at (480 - 320) / 2 = 80 across and 0 down.
        const double height = WEXLA_UniversalUtilities::sharedInstance().isLandscape() ? 320.0 : 369.0;
        popup->setFrame(uik::Rect((size.width - 320.0) / 2.0, (size.height - height) / 2.0, 320.0, height));
        addSubview(popup);
    }
}

void RegistrationController::viewWillAppear(bool animated)
{
    if (RegistrationProtocol* screen = currentScreen())
        screen->viewWillAppear(animated);
}

void RegistrationController::handleEvent(int event, int requestId, const fnd::Value& data)
{
    // The screen or a pop-up may end this controller's flow: it stays alive to the end.
    const auto self = shared_from_this();
    switch (event) {
    // These failures are handled here for every screen and are not passed on, so a screen need not
    // handle them and must not wait for them to clear its own state.
    case K_EVENT_REQUEST_NOT_SENT:
    case K_EVENT_REQUEST_FAILED:
        printLog(std::string(event == K_EVENT_REQUEST_NOT_SENT ? "Event_GeneralError, ("
                                                               : "Event_ServerError, (") +
                 fnd::describe(data) + ")");
        dismissLoadingAlert();
        showGenericNetworkAlertWithErrorCode(data.isNull() ? fnd::Value("") : data);
        return;
    case K_EVENT_SOCIAL_NETWORK_FAILURE: {
        const fnd::Dictionary* d = data.asDictionary();
        const fnd::Value code = d ? (*d)["errorCode"] : fnd::Value();
        const fnd::Value reason = d ? (*d)["errorReason"] : fnd::Value();
        printLog("Event_PelmarServerError, (" + fnd::describe(code) + ") msg(" + fnd::describe(reason) + ")");
        dismissLoadingAlert();
        showGenericNetworkAlertWithErrorCode(fnd::Value(fnd::describe(code) + ", " + fnd::describe(reason)));
        return;
    }
    default:
        break;
    }
    // The answer goes to the screen if there is one that can take it, and otherwise to this
    // controller's own handler, which deals with automatic login only.
    if (RegistrationProtocol* screen = currentScreen()) {
        // The screen may choose the next one while it answers: it stays alive to the end.
        const std::shared_ptr<uik::ViewController> answering = m_CurrentViewController;
        printLog("Event Id, (" + std::to_string(event) + ")");
        screen->handleEventCallBackWithEvent(event, requestId, data);
    } else {
        handleEventCallBackWithEvent(event, requestId, data);
    }
}

void RegistrationController::handleEventCallBackWithEvent(int event, int, const fnd::Value& data)
{
    const fnd::Dictionary* d = data.asDictionary();
    if (event == K_EVENT_AUTO_LOGIN) {
        // Data that is not a dictionary counts as not logged in and leads to the address screen.
        // An automatic login reports false, as the player is not new.
        if (d && fnd::boolValue((*d)["authenticated"])) {
            if (mpDelegate)
                mpDelegate->authenticationDone(false);
        } else {
            gotoScreen(REG_SCREEN_ENTER_EMAIL, std::nullopt);
        }
    } else if (event == K_EVENT_AUTO_LOGIN_FAILED) {
        showGenericNetworkAlertWithErrorCode(d ? (*d)["resultCode"] : fnd::Value());
    }
}

bool RegistrationController::errorPopupClickedButtonAtIndex(int)
{
    // Closing the alert may end the flow through the delegate, so the controller holds on to
    // itself until the method returns.
    const auto self = shared_from_this();
    closeErrorView();
    if (mbNetworkError) {
        // Cleared before the connection is checked, so the next ordinary alert does not trigger
        // the check again. Still being offline ends the flow; with the connection back, the player
        // stays on the current screen.
        mbNetworkError = false;
        if (!mSetup.switchboard->isConnectedToNetwork())
            cancelRegistration();
    }
    return true;
}

void RegistrationController::resultsLoadingCancelled()
{
    const auto self = shared_from_this();
    // The request is cancelled before the screens change, so that its answer is not awaited by a
    // screen that did not send it. The address screen then opens without parameters, unlike in
    // goBack, which puts the typed address back.
    mSetup.switchboard->cancelNetworkRequest(m_WaitingRequestId);
    closeErrorView();
    closeLoadingView();
    gotoScreen(REG_SCREEN_ENTER_EMAIL, std::nullopt);
}

} // namespace zelk
