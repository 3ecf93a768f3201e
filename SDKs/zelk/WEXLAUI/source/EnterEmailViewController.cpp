/*
 * Takes an e-mail address and sends the account flow on to sign-in when it is registered, or to
 * registration when it is not. Appearing requests the service's messages and confirming requests
 * the address lookup; both answers return through handleEventCallBackWithEvent, in whichever order
 * they arrive. The message answer leaves an id for telemetry and a text for the registration
 * screen, so a lookup answered first goes on without that text. Requests leave through
 * rootControllerDelegate, while answers are handled through the global controller and dropped once
 * it is gone.
 */
#include "zelkui/EnterEmailViewController.h"

#include <cmath>

#include "AccountScreenParts.h"
#include "fnd/Conversions.h"
#include "zelkengine/Events.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/RegistrationMessage.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/RegistrationController.h"
#include "zelkui/WEXLA_StringManager.h"
#include "WEXLA_UniversalUtilities.h"

namespace zelk {

namespace {

constexpr int K_TELEMETRY_MESSAGES = 80032;
constexpr int K_TELEMETRY_CONTINUE = 80033;
constexpr int K_KEY_NUMBER = 18;
// The two message types requested, as "10,11". Type 10 is shown on this screen, and type 11 is
// kept and handed to the registration screen.
constexpr int K_WELCOME_MESSAGE = 10;
constexpr int K_REGISTRATION_MESSAGE = 11;

using accountscreen::Entry;
using accountscreen::Text;

} // namespace

EnterEmailViewController::EnterEmailViewController() : uik::ViewController(getNibName()) { }

void EnterEmailViewController::log(const std::string& line) const
{
    if (rootControllerDelegate)
        rootControllerDelegate->printLog(line);
}

// Runs on loading and again on every appearance, so the texts are read afresh from the string
// table. A view that is not connected is skipped.
void EnterEmailViewController::setTexts()
{
    if (m_btnContinue) {
        const std::string title = Text(WEXLA_LOGIN_CONTINUE_STR);
        for (uint32_t state : {uik::K_CONTROL_STATE_NORMAL, uik::K_CONTROL_STATE_HIGHLIGHTED,
                               uik::K_CONTROL_STATE_DISABLED, uik::K_CONTROL_STATE_SELECTED})
            m_btnContinue->setTitle(title, state);
    }
    if (m_lblEmail)
        m_lblEmail->setText(Text(WEXLA_LOGIN_EMAIL_STR));
    if (m_lblEnterEmail)
        m_lblEnterEmail->setText(Text(WEXLA_LOGIN_ACCOUNT_STR));
    if (m_lblPageTitle)
        m_lblPageTitle->setText(Text(WEXLA_LOGIN_SIGN_IN_PELMAR_STR));
}

void EnterEmailViewController::viewDidLoad()
{
    uik::ViewController::viewDidLoad();
    // The frame's size is the base for later content sizes. The extra height is added to this
    // value, not to the current content size, so repeated calls do not let it grow.
    if (m_ScrollView)
        mOriginalScrollViewContentSize = m_ScrollView->frame().size;
    setTexts();
    if (m_txfEmail)
        m_txfEmail->setPlaceholder(Text(WEXLA_LOGIN_DUMMY_EMAIL_STR));
}

void EnterEmailViewController::viewWillAppear(bool)
{
    // Called for its effect of loading the view, so that the outlets and the base size exist
    // before they are used.
    view();
    setTexts();
    setScrollContentSize();
    if (rootControllerDelegate)
        rootControllerDelegate->switchboard().getRegistrationMessages(
            std::to_string(K_WELCOME_MESSAGE) + "," + std::to_string(K_REGISTRATION_MESSAGE));
}

void EnterEmailViewController::setScrollContentSize()
{
    if (!m_ScrollView)
        return;
    uik::Size size = mOriginalScrollViewContentSize;
    RegistrationControllerDelegate* main =
        rootControllerDelegate ? rootControllerDelegate->delegate() : nullptr;
    const int mode = main ? main->getWEXLAUIMode() : 0;
    // Mode 1 gets the extra height regardless of orientation, mode 3 only in landscape. Without a
    // delegate the mode counts as 0 and the base size stays.
    if (main && (mode == 1 || (mode == 3 && WEXLA_UniversalUtilities::sharedInstance().isLandscape()))) {
        // Converted to window coordinates, where the screen's vertical runs along x, so the far
        // edge is origin.x + width. With that edge at 363 and a main rect 320 high, 43 points are
        // added and the covered part can be scrolled to.
        const uik::Rect r = m_ScrollView->convertRectTo(m_ScrollView->bounds(), nullptr);
        size.height += std::fabs(r.origin.x + r.size.width - main->getMainRect().size.height);
    }
    m_ScrollView->setContentSize(size);
}

// Applies to mode 3 alone, the one whose extra height depends on the orientation.
void EnterEmailViewController::orientationChanged()
{
    RegistrationControllerDelegate* main =
        rootControllerDelegate ? rootControllerDelegate->delegate() : nullptr;
    if (!main || main->getWEXLAUIMode() != 3 || !m_ScrollView)
        return;
    // The frame's lower edge is 32 + 331 = 363, the number used for landscape below. A main rect
    // 320 high then adds 43 points, while portrait keeps the base height.
    m_ScrollView->setFrame(uik::Rect(0, 32, 320, 331));
    uik::Size size = mOriginalScrollViewContentSize;
    if (WEXLA_UniversalUtilities::sharedInstance().isLandscape())
        size.height += std::fabs(363.0 - main->getMainRect().size.height);
    m_ScrollView->setContentSize(size);
}

void EnterEmailViewController::actionOk()
{
    hideKeyboard();
    RegistrationController* root = rootControllerDelegate;
    if (!root)
        return;
    RegistrationSwitchboard& sb = root->switchboard();
    // Checked before the address, so with the login disabled neither telemetry nor a lookup is
    // sent, whatever was typed.
    if (sb.isPelmarLoginDisabled()) {
        root->showAlert(Text(WEXLA_ERROR_PELMAR_LOGIN_DISABLED));
        return;
    }
    const std::string email = m_txfEmail ? m_txfEmail->text() : std::string();
    if (!RegistrationController::validateEmail(email)) {
        root->showAlert(Text(WEXLA_ERROR_ENTER_VALID_EMAIL_STR));
        return;
    }
    root->logTelemetry(K_TELEMETRY_CONTINUE, K_KEY_NUMBER, std::to_string(mMessageId),
                       RegistrationController::K_KEY_TEXT, root->getWexlaSource());
    // The alert is given the request's id, so the request has to be made first. The answer's
    // handler dismisses the alert again, on failure too.
    const int requestId = sb.getRegisteredUsersByEmail({email});
    root->showLoadingAlert(Text(WEXLA_LOGIN_CHECKING_EMAIL_STR), requestId);
}

void EnterEmailViewController::setTypedEmail(const std::string& email)
{
    // The address may be set before the screen has been shown, and the text field exists only once
    // the view is loaded.
    view();
    if (m_txfEmail)
        m_txfEmail->setText(email);
}

void EnterEmailViewController::actionCancel()
{
    if (rootControllerDelegate)
        rootControllerDelegate->gotoScreen(REG_SCREEN_FINISH, std::nullopt);
}

// The hide button is enabled only while the keyboard is up: didStartKeyboard switches it on and
// this switches it off.
void EnterEmailViewController::hideKeyboard()
{
    if (m_txfEmail)
        m_txfEmail->resignFirstResponder();
    if (m_btnHideKeyboard)
        m_btnHideKeyboard->setEnabled(false);
}

void EnterEmailViewController::didStartKeyboard()
{
    if (m_btnHideKeyboard)
        m_btnHideKeyboard->setEnabled(true);
}

void EnterEmailViewController::touchDownRepeat()
{
    log("Touch Down Here");
}

void EnterEmailViewController::handleEventCallBackWithEvent(int event, int, const fnd::Value& data)
{
    RegistrationController* root = GetGlobalViewController();
    if (!root)
        return;
    const std::string source = root->getWexlaSource();
    switch (event) {
    case K_EVENT_REGISTERED_USERS_BY_EMAIL_FAILED: {
        const fnd::Value& code = Entry(data, "errorCode");
        log("GetRegisteredUsersByEmailError, resultCode(" + fnd::describe(code) + ")");
        root->dismissLoadingAlert();
        root->showGenericNetworkAlertWithErrorCode(code);
        break;
    }
    case K_EVENT_REGISTERED_USERS_BY_EMAIL: {
        // chooseNextScreen reads the field without a check of its own, so a missing field must not
        // get past this point.
        if (!m_txfEmail || m_txfEmail->text().empty())
            return;
        const fnd::Array* users = Entry(data, "registeredUsersData").asArray();
        log("GetRegisteredUsersByEmailDone, resultCode(" + fnd::describe(Entry(data, "resultCode")) + ")");
        log("GetRegisteredUsersByEmailDone, users(" + std::to_string(users ? users->size() : 0) + ")");
        root->dismissLoadingAlert();
        chooseNextScreen(users ? *users : fnd::Array());
        break;
    }
    case K_EVENT_REGISTRATION_MESSAGES: {
        const fnd::Array* messages = Entry(data, "registrationMessagesData").asArray();
        log("Event_GetRegistrationMessagesDone, resultCode(" + fnd::describe(Entry(data, "resultCode")) +
            ")");
        log("Event_GetRegistrationMessagesDone, messageArray(" +
            std::to_string(messages ? messages->size() : 0) + ")");
        // Comes before the telemetry because it sets mMessageId. Without a welcome message the
        // record carries -1, and a failed request records an empty id instead.
        showMessages(messages ? *messages : fnd::Array());
        root->logTelemetry(K_TELEMETRY_MESSAGES, K_KEY_NUMBER, std::to_string(mMessageId),
                           RegistrationController::K_KEY_TEXT, source);
        break;
    }
    case K_EVENT_REGISTRATION_MESSAGES_FAILED:
        log("GetRegistrationMessagesError, resultCode(" + fnd::describe(Entry(data, "errorCode")) + ")");
        root->logTelemetry(K_TELEMETRY_MESSAGES, K_KEY_NUMBER, "", RegistrationController::K_KEY_TEXT,
                           source);
        break;
    default:
        break;
    }
}

// Reads the address from the field again rather than from the answer, so the next screen gets what
// the field holds now.
void EnterEmailViewController::chooseNextScreen(const fnd::Array& users)
{
    RegistrationController* root = GetGlobalViewController();
    const std::string email = m_txfEmail->text();
    fnd::Dictionary parameters;
    parameters.set("email", fnd::Value(email));
    const std::shared_ptr<SocialUser> user = users.empty() ? nullptr : users.front().asObjectOf<SocialUser>();
    if (user) {
        // True when the user id is missing or not a positive number: an id of 650 gives false, an
        // id of 0 gives true.
        const bool quorvexOnly =
            !(user->vymobileUserId && fnd::longLongValue(fnd::Value(*user->vymobileUserId)) > 0);
        parameters.set("isQuorvexOnly", fnd::Value(quorvexOnly));
        parameters.set("displayname", fnd::Value(user->displayname.value_or("")));
        // The list ends at the first missing value.
        if (user->quorvexId)
            parameters.set("quorvexId", fnd::Value(*user->quorvexId));
        root->gotoScreen(REG_SCREEN_SIGN_IN, parameters);
        return;
    }
    // Only an empty list means that the address is unknown. A first entry of another type must not
    // lead to registering an address that has users.
    if (!users.empty())
        return;
    log("Email ID: " + email);
    if (mRegistrationMessage)
        parameters.set("regMessage", fnd::Value(*mRegistrationMessage));
    root->gotoScreen(REG_SCREEN_REGISTER, parameters);
}

void EnterEmailViewController::showMessages(const fnd::Array& messages)
{
    // Reset so that an id from an earlier answer is not reported again. Among several messages of
    // one type the last one wins.
    mMessageId = -1;
    for (const fnd::Value& entry : messages) {
        const std::shared_ptr<RegistrationMessage> message = entry.asObjectOf<RegistrationMessage>();
        if (!message)
            continue;
        const std::string text = fnd::stringValue(message->m_message);
        if (message->m_type == K_WELCOME_MESSAGE) {
            setWelcomeMessage(text);
            mMessageId = message->m_messageId;
        } else if (message->m_type == K_REGISTRATION_MESSAGE) {
            mRegistrationMessage = text;
        }
    }
}

void EnterEmailViewController::setWelcomeMessage(const std::string& html)
{
    if (!m_wvMessage)
        return;
    m_wvMessage->loadHTMLString(html);
    // A clear background lets the screen behind show through around the message.
    m_wvMessage->setBackgroundColor(uik::Color::clear());
}

} // namespace zelk
