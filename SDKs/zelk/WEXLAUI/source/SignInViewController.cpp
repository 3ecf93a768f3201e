#include "SignInViewController.h"

#include <cmath>

#include "AccountScreenParts.h"
#include "fnd/Conversions.h"
#include "uik/TextMetrics.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/RegistrationController.h"
#include "zelkui/WEXLA_StringManager.h"
#include "WEXLA_Utilities.h"

namespace zelk {

namespace {

constexpr int K_TELEMETRY_SIGN_IN_FAILED = 80038;
constexpr size_t K_MIN_PASSWORD = 4;
constexpr size_t K_MAX_PASSWORD = 16;

using accountscreen::Entry;
using accountscreen::SetText;
using accountscreen::Text;

} // namespace

SignInViewController::SignInViewController() : uik::ViewController(getNibName()) { }

void SignInViewController::viewDidLoad()
{
    uik::ViewController::viewDidLoad();
    if (m_lblPageTitle)
        mPageTitleOrigFrame = m_lblPageTitle->frame();
    viewWillAppear(false);
}

void SignInViewController::setParameters(const std::optional<fnd::Dictionary>& parameters)
{
    if (!parameters)
        return;
    if (m_lblEmailId)
        m_lblEmailId->setText(fnd::stringValue((*parameters)["email"]));
    if (m_lblEmailBadPassword && m_lblEmailId)
        m_lblEmailBadPassword->setText(m_lblEmailId->text());
    // Kept for the set-up-account screen, which asks for a user name with it.
    if (const fnd::Value* id = parameters->find("quorvexId"); id && !id->isNull())
        m_QuorvexId = fnd::stringValue(*id);
}

void SignInViewController::viewWillAppear(bool)
{
    view();
    SetText(m_lblPageTitle, WEXLA_LOGIN_SIGN_IN_PELMAR_PASSWORD_STR);
    SetText(m_lblPageTitleError, WEXLA_LOGIN_SIGN_IN_PELMAR_PASSWORD_STR);
    SetText(m_lblGreeting, WEXLA_LOGIN_WELCOME_BACK_STR);
    SetText(m_lblEmail, WEXLA_LOGIN_EMAIL_STR);
    SetText(m_lblPassword, WEXLA_LOGIN_PASSWORD_STR);
    if (m_btnLogin)
        m_btnLogin->setTitle(Text(WEXLA_LOGIN_LOGIN_STR), uik::K_CONTROL_STATE_NORMAL);
    if (m_btnTryAgain)
        m_btnTryAgain->setTitle(Text(WEXLA_LOGIN_TRY_AGAIN_STR), uik::K_CONTROL_STATE_NORMAL);
    SetText(m_btnForgotPassword, WEXLA_LOGIN_FORGOT_PASSWORD_STR);
    SetText(m_btnRecoverPassword, WEXLA_LOGIN_RECOVER_MY_PASSWORD_STR);
    SetText(m_btnCreateAccount, WEXLA_LOGIN_CREATE_ACCOUNT_STR);
    SetText(m_lblSomethingWrong, WEXLA_ERROR_INCORRECT_LOGIN_INFO_STR);
    SetText(m_lblLoginFailedInfo, WEXLA_ERROR_INCORRECT_LOGIN_INFO_STR);
    if (m_lblPasswordNotCorrect)
        m_lblPasswordNotCorrect->setText(std::string());
    SetText(m_lblHavingTrouble, WEXLA_LOGIN_ARE_YOU_HAVING_TROUBLE_STR);
    SetText(m_lblAllowText, WEXLA_STRING_AGREE_TO_BE_SEARCHABLE_STR);
    rebuildBackButton(false);
    clearPassword();

    // The centred title ends 2 points before the back button when it would reach under it.
    if (!m_lblPageTitle || !m_BackView)
        return;
    const uik::Rect loaded = mPageTitleOrigFrame;
    const double t = uik::TextMetrics::sizeWithFont(m_lblPageTitle->text(), m_lblPageTitle->fontSize(),
                                                    loaded.size, m_lblPageTitle->lineBreakMode())
                         .width;
    const int textRight = int(loaded.origin.x + loaded.size.width / 2.0 + t / 2.0);
    const int backLeft = int(m_BackView->frame().origin.x);
    uik::Rect frame = loaded;
    if (textRight > backLeft)
        frame.origin.x = double(backLeft - textRight - 2) + loaded.origin.x;
    m_lblPageTitle->setFrame(frame);
}

void SignInViewController::rebuildBackButton(bool pressed)
{
    accountscreen::RebuildBackButton(m_BackView, pressed);
}

void SignInViewController::showPanel(const std::shared_ptr<uik::View>& panel)
{
    if (m_viewLogin)
        m_viewLogin->setHidden(panel != m_viewLogin);
    if (m_viewBadPassword)
        m_viewBadPassword->setHidden(panel != m_viewBadPassword);
}

void SignInViewController::clearPassword()
{
    if (m_txfPassword)
        m_txfPassword->setText(std::string());
}

void SignInViewController::actionContinue()
{
    if (m_txfPassword)
        m_txfPassword->resignFirstResponder();
    RegistrationController* root = rootControllerDelegate;
    if (!root)
        return;
    const std::string typed = password();
    if (typed.empty()) {
        root->showAlert(Text(WEXLA_ERROR_PASSWORD_REQUIRED_STR));
    } else if (typed.find(' ') != std::string::npos) {
        root->showAlert(Text(WEXLA_ERROR_PASSWORD_CONTAIN_SPACES_STR));
    } else if (const size_t length = uik::TextMetrics::characterCount(typed);
               length >= K_MIN_PASSWORD && length <= K_MAX_PASSWORD) {
        const int requestId = root->switchboard().authenticateWexlaUser(email(), typed);
        root->showLoadingAlert(Text(WEXLA_LOGIN_LOGGING_IN_STR), requestId);
    } else {
        root->showAlert(Text(WEXLA_ERROR_PASSWORD_RESTRICTIONS_STR));
    }
}

void SignInViewController::actionBack()
{
    if (rootControllerDelegate)
        rootControllerDelegate->gotoScreen(REG_SCREEN_ENTER_EMAIL, std::nullopt);
}

void SignInViewController::actionCreateAccount()
{
    if (rootControllerDelegate)
        rootControllerDelegate->gotoScreen(REG_SCREEN_ENTER_EMAIL, fnd::Dictionary{{"email", email()}});
}

void SignInViewController::actionRecoverPassword()
{
    if (rootControllerDelegate)
        rootControllerDelegate->gotoScreen(REG_SCREEN_RECOVER_PASSWORD, fnd::Dictionary{{"email", email()}});
}

void SignInViewController::actionReenterPassword()
{
    showPanel(m_viewLogin);
    if (m_btnLogin)
        m_btnLogin->setTitle(Text(WEXLA_LOGIN_LOGIN_STR), uik::K_CONTROL_STATE_NORMAL);
    clearPassword();
    if (rootControllerDelegate)
        rootControllerDelegate->logWEXLATrackingFunnelEvent("SignIn_Screen", 1, "1");
}

void SignInViewController::didStartKeyboard()
{
    if (m_btnHideKeyboard)
        m_btnHideKeyboard->setEnabled(true);
    clearPassword();
}

void SignInViewController::hideKeyboard()
{
    if (m_txfPassword)
        m_txfPassword->resignFirstResponder();
    if (m_btnHideKeyboard)
        m_btnHideKeyboard->setEnabled(false);
}

fnd::Dictionary SignInViewController::setupParameters() const
{
    fnd::Dictionary parameters{{"email", email()}, {"password", password()}};
    if (m_QuorvexId)
        parameters.set("quorvexId", fnd::Value(*m_QuorvexId));
    return parameters;
}

void SignInViewController::handleEventCallBackWithEvent(int event, int, const fnd::Value& data)
{
    RegistrationController* root = rootControllerDelegate;
    if (!root || (event != K_EVENT_AUTHENTICATION_FAILED && event != K_EVENT_AUTHENTICATED))
        return;
    root->dismissLoadingAlert();
    if (event == K_EVENT_AUTHENTICATED) {
        const fnd::Value* authenticated =
            data.asDictionary() ? data.asDictionary()->find("authenticated") : nullptr;
        if (authenticated && !authenticated->isNull() && !fnd::boolValue(*authenticated)) {
            root->showAlert(Text(WEXLA_ERROR_LOGIN_FAILED_STR));
            return;
        }
        const std::shared_ptr<SocialUser> user = Entry(data, "userInfo").asObjectOf<SocialUser>();
        const bool signedUp = user && user->vymobileUserId &&
                              fnd::longLongValue(fnd::Value(*user->vymobileUserId)) > 0 && user->username &&
                              !user->username->empty();
        m_isQuorvexAccount = !signedUp;
        if (m_isQuorvexAccount) {
            root->gotoScreen(REG_SCREEN_SETUP_ACCOUNT, setupParameters());
            return;
        }
        root->logWEXLATrackingFunnelEvent("SignIn_Success", 4, "2");
        root->gotoScreen(REG_SCREEN_FINISH, std::nullopt);
        return;
    }
    const std::string source = root->getWexlaSource();
    switch (fnd::intValue(Entry(data, "errorCode"))) {
    case -20090:
        root->logTelemetry(K_TELEMETRY_SIGN_IN_FAILED, RegistrationController::K_KEY_TEXT, "Lockout",
                           RegistrationController::K_KEY_TEXT, source);
        root->gotoScreen(REG_SCREEN_ENTER_EMAIL, std::nullopt);
        root->showAlert(Text(WEXLA_ERROR_TOO_MANY_ATTEMPTS), std::nullopt);
        break;
    case -20022:
        root->logTelemetry(K_TELEMETRY_SIGN_IN_FAILED, RegistrationController::K_KEY_TEXT, "Unknown User ID",
                           RegistrationController::K_KEY_TEXT, source);
        root->gotoScreen(REG_SCREEN_SETUP_ACCOUNT, setupParameters());
        break;
    case -20017:
        root->logTelemetry(K_TELEMETRY_SIGN_IN_FAILED, RegistrationController::K_KEY_TEXT,
                           "Incorrect Password", RegistrationController::K_KEY_TEXT, source);
        showPanel(m_viewBadPassword);
        break;
    case -1013:
        root->gotoScreen(REG_SCREEN_ENTER_EMAIL, std::nullopt);
        root->showAlert(Text(WEXLA_ERROR_PELMAR_LOGIN_DISABLED), std::nullopt);
        break;
    default:
        clearPassword();
        root->showAlert(Text(WEXLA_ERROR_UNEXPECTED_ERROR_STR), Text(WEXLA_LOGIN_SOMETHING_WENT_WRONG_STR));
        break;
    }
}

} // namespace zelk
