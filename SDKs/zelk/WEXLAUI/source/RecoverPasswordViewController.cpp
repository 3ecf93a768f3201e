/*
 * Runs the password recovery screen, which switches between three panels: entering the address, no
 * such account, and message sent. A valid address starts a lookup of registered users. If the
 * lookup finds someone, a second request asks for the recovery message, and its success shows the
 * last panel. Both answers come back through handleEventCallBackWithEvent, while the root
 * controller supplies the requests, pop-ups, logging and moves to other screens.
 */
#include "zelkui/RecoverPasswordViewController.h"

#include "AccountScreenParts.h"
#include "fnd/Conversions.h"
#include "zelksocial/SocialModule.h"
#include "zelkui/RegistrationController.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

namespace {

using accountscreen::Entry;
using accountscreen::SetText;
using accountscreen::Text;

// A button that the layout does not have is passed over, so the caller need not check.
void SetTitle(const std::shared_ptr<uik::Button>& button, int key)
{
    if (button)
        button->setTitle(Text(key), uik::K_CONTROL_STATE_NORMAL);
}

std::string SentText(const std::string& address)
{
    std::string text = Text(WEXLA_LOGIN_NEW_PASSWORD_SENT_STR);
    const std::string placeholder = "%USERNAME%";
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + address.size()))
        text.replace(at, placeholder.size(), address);
    return text;
}

} // namespace

RecoverPasswordViewController::RecoverPasswordViewController() : uik::ViewController(getNibName()) { }

void RecoverPasswordViewController::viewDidLoad()
{
    uik::ViewController::viewDidLoad();
    // Called directly so that the texts are in place as soon as the view is loaded. The root
    // controller calls it again when it shows the screen, so it must stay repeatable: it sets
    // texts and leaves the choice of panel alone.
    viewWillAppear(false);
    showPanel(m_ViewEnterEmail);
}

void RecoverPasswordViewController::viewWillAppear(bool)
{
    view();
    SetText(m_labelEnterEmail, WEXLA_LOGIN_ENTER_EMAIL_ADRESS_LINKED_STR);
    SetText(m_labelNoAccountExists, WEXLA_LOGIN_NO_ACCOUNT_EXISTIS_FOR_STR);
    SetText(m_labelWhatWouldLikeToDo, WEXLA_LOGIN_WHAT_WOULD_YOU_LIKE_STR);
    SetText(m_lblEmail, WEXLA_LOGIN_EMAIL_STR);
    // This text contains the address, so it is rebuilt from email() on each appearance and again
    // in the answer to the lookup, when the address may have changed.
    if (m_labelAnEmailSent)
        m_labelAnEmailSent->setText(SentText(email()));
    SetText(m_labelWithInstructions, WEXLA_LOGIN_NEW_PASSWORD_SENT_PART_2_STR);
    SetText(m_lblRecoverPassword, WEXLA_LOGIN_RECOVER_MY_PASSWORD_STR);
    SetText(m_lblRecoverPasswordEmailSent, WEXLA_LOGIN_RECOVER_MY_PASSWORD_STR);
    SetText(m_lblRecoverPasswordDoesNotExist, WEXLA_LOGIN_RECOVER_MY_PASSWORD_STR);
    SetTitle(m_btnCreateAccount, WEXLA_LOGIN_CREATE_ACCOUNT_STR);
    SetTitle(m_btnReturnToGame, WEXLA_RETURN_RETURN_TO_GAME_STR);
    SetTitle(m_btnEnterEmail, WEXLA_LOGIN_ENTER_EMAIL_STR);
    SetTitle(m_btnNextStep, WEXLA_LOGIN_CONTINUE_STR);
    SetText(m_btnCancel, WEXLA_GMAIL_CANCEL_STR);
}

void RecoverPasswordViewController::setParameters(const std::optional<fnd::Dictionary>& parameters)
{
    // Without parameters the field keeps what it has. The root controller calls this after loading
    // the view, since the address would otherwise have no field to go to.
    if (!parameters)
        return;
    const std::string address = fnd::stringValue((*parameters)["email"]);
    if (rootControllerDelegate)
        rootControllerDelegate->printLog("email is " + address);
    if (m_txtEmail)
        m_txtEmail->setText(address);
}

void RecoverPasswordViewController::showPanel(const std::shared_ptr<uik::View>& panel)
{
    mShownPanel = panel;
    // Panels are compared by pointer, so at most the one passed in stays visible. A null panel
    // hides all that exist.
    for (const auto& each : {m_ViewEnterEmail, m_ViewAccountDoesNotExists, m_ViewEmailSent})
        if (each)
            each->setHidden(each != panel);
}

void RecoverPasswordViewController::actionRecoverPassword()
{
    RegistrationController* root = rootControllerDelegate;
    if (!root)
        return;
    const std::string address = email();
    // An invalid address stops here with an alert, before anything is logged or sent, and the
    // keyboard stays up for the correction.
    if (!RegistrationController::validateEmail(address)) {
        root->showAlert(Text(WEXLA_ERROR_ENTER_VALID_EMAIL_STR));
        return;
    }
    hideKeyBoard();
    root->logWEXLATrackingFunnelEvent("Email_Entered", 2, "2");
    const int requestId = root->switchboard().getRegisteredUsersByEmail({address});
    // Both labels are filled while the request is under way, so they already hold the address
    // whichever panel the answer brings up.
    if (m_labelSentEmailTo_01)
        m_labelSentEmailTo_01->setText(address);
    if (m_labelSentEmailTo_02)
        m_labelSentEmailTo_02->setText(address);
    // The request's number goes with the pop-up so that the root controller can cancel this very
    // request if the player gives up waiting.
    root->showLoadingAlert(Text(WEXLA_LOGIN_CHECKING_EMAIL_STR), requestId);
}

void RecoverPasswordViewController::actionCancel()
{
    // gotoScreen replaces this screen while this method is still running. It holds the old screen
    // until it returns, so nothing after the call should use members of this object.
    if (rootControllerDelegate)
        rootControllerDelegate->gotoScreen(REG_SCREEN_ENTER_EMAIL, std::nullopt);
}

void RecoverPasswordViewController::actionCreateAccount()
{
    // The address travels under the key "email", the same one setParameters reads here and goBack
    // reads in the root controller, so the key must stay the same in all of them.
    if (RegistrationController* flow = GetGlobalViewController())
        flow->gotoScreen(REG_SCREEN_REGISTER, fnd::Dictionary{{"email", email()}});
}

void RecoverPasswordViewController::actionEnterNewEmail()
{
    // The screen is not rebuilt, only its panel changes, so gotoScreen does not log the start of
    // the funnel. The same type and event are therefore logged here, the type first because the
    // event is filed under it.
    showPanel(m_ViewEnterEmail);
    if (RegistrationController* root = rootControllerDelegate) {
        root->setWEXLATrackingFunnelType(RegistrationController::K_FUNNEL_RECOVER);
        root->logWEXLATrackingFunnelEvent("RecoverPassword_Screen", 1, "1");
    }
}

void RecoverPasswordViewController::actionReturnToGame()
{
    if (rootControllerDelegate)
        rootControllerDelegate->cancelRegistration();
}

void RecoverPasswordViewController::hideKeyBoard()
{
    if (m_txtEmail)
        m_txtEmail->resignFirstResponder();
}

void RecoverPasswordViewController::handleEventCallBackWithEvent(int event, int, const fnd::Value& data)
{
    RegistrationController* root = rootControllerDelegate;
    // Other events are turned away before the pop-up is dismissed. Otherwise an unrelated answer
    // would close the pop-up of a request still under way.
    if (!root ||
        (event != K_EVENT_REGISTERED_USERS_BY_EMAIL_FAILED && event != K_EVENT_REGISTERED_USERS_BY_EMAIL &&
         event != K_EVENT_FORGOT_PASSWORD_FAILED && event != K_EVENT_FORGOT_PASSWORD_SENT))
        return;
    root->dismissLoadingAlert();
    switch (event) {
    case K_EVENT_REGISTERED_USERS_BY_EMAIL_FAILED:
        root->printLog("GetRegisteredUsersByEmailError, resultCode(" +
                       fnd::describe(Entry(data, "errorCode")) + ")");
        root->showGenericNetworkAlertWithErrorCode(Entry(data, "errorCode"));
        break;
    case K_EVENT_REGISTERED_USERS_BY_EMAIL: {
        root->printLog("GetRegisteredUsersByEmailDone, resultCode(" +
                       fnd::describe(Entry(data, "resultCode")) + ")");
        const fnd::Array* users = Entry(data, "registeredUsersData").asArray();
        // A missing list and an empty one both mean that nobody is registered under the address.
        if (users && !users->empty()) {
            // Read once, so that the label and the request carry the same address.
            const std::string address = email();
            if (m_labelAnEmailSent)
                m_labelAnEmailSent->setText(SentText(address));
            const int requestId = root->switchboard().forgotPassword(address);
            // The first pop-up was dismissed above, so a new one covers the second request, with
            // the new number to cancel by.
            root->showLoadingAlert(Text(WEXLA_LOGIN_CHECKING_EMAIL_STR), requestId);
        } else {
            showPanel(m_ViewAccountDoesNotExists);
            root->logWEXLATrackingFunnelEvent("NoAccount", 3, "3a");
        }
        break;
    }
    // The panel is not changed on a failure, so the player returns to the address and can try
    // again.
    case K_EVENT_FORGOT_PASSWORD_FAILED:
        root->printLog("ForgotPasswordError, resultCode(" + fnd::describe(Entry(data, "errorCode")) + ")");
        root->showGenericNetworkAlertWithErrorCode(Entry(data, "errorCode"));
        break;
    case K_EVENT_FORGOT_PASSWORD_SENT:
        root->printLog("ForgotPasswordDone, resultCode(" + fnd::describe(Entry(data, "resultCode")) + ")");
        showPanel(m_ViewEmailSent);
        root->logWEXLATrackingFunnelEvent("RecoverPassword_Success", 4, "3");
        break;
    default:
        break;
    }
}

} // namespace zelk
