#include "zelkui/SetupAccountViewController.h"

#include "AccountScreenParts.h"
#include "fnd/Conversions.h"
#include "zelksocial/SocialModule.h"
#include "zelkui/RegistrationController.h"
#include "zelkui/RegistrationViewController.h"
#include "zelkui/WEXLA_StringManager.h"
#include "WEXLA_UniversalUtilities.h"

namespace zelk {

namespace {

constexpr int K_USERNAME_NOT_ALLOWED = -20052;

using accountscreen::Entry;
using accountscreen::SetText;
using accountscreen::Text;
using accountscreen::Texts;

} // namespace

SetupAccountViewController::SetupAccountViewController() : uik::ViewController(getNibName()) { }

SetupAccountViewController::~SetupAccountViewController()
{
    if (webViewController)
        webViewController->view()->removeFromSuperview();
}

void SetupAccountViewController::viewDidLoad()
{
    uik::ViewController::viewDidLoad();
    SetText(m_lblSetupAccountTitle, WEXLA_LOGIN_SETUP_ACCOUNT_STR);
    SetText(m_lblSetupAccountMessage, WEXLA_LOGIN_COMPLETE_CREATING_USERNAME_STR);
    SetText(m_lblVYID, WEXLA_LOGIN_USERNAME_STR);
    SetText(m_lblAllowText, WEXLA_STRING_AGREE_TO_BE_SEARCHABLE_STR);
    SetText(m_lblSetupAccountMessageBottom, WEXLA_LOGIN_CHANGE_USERNAME_LATER_STR);
    if (m_btnCompleteSetup)
        m_btnCompleteSetup->setTitle(Text(WEXLA_LOGIN_CONTINUE_STR), uik::K_CONTROL_STATE_NORMAL);
    if (m_TOSWebView) {
        m_TOSWebView->setDelegate(std::static_pointer_cast<SetupAccountViewController>(shared_from_this()));
        m_TOSWebView->loadHTMLString(
            std::string(
                "<html><body style=\"font-family: Arial, sans-serif; font-size: 45px; color: #666666\">"
                "I agree to the <a href=\"") +
            RegistrationViewController::K_LICENSE_MARKER + "\">Vy License</a></body></html>");
        m_TOSWebView->setBackgroundColor(uik::Color::clear());
    }
    tosOn = true;
    m_UsernameHasBeenEditedByUser = false;
}

void SetupAccountViewController::setParameters(const std::optional<fnd::Dictionary>& parameters)
{
    if (!parameters)
        return;
    m_Email = fnd::stringValue((*parameters)["email"]);
    m_Password = fnd::stringValue((*parameters)["password"]);
    if (const fnd::Value* id = parameters->find("quorvexId"); id && !id->isNull())
        m_QuorvexId = fnd::stringValue(*id);
    callGetAvailableUsername(m_QuorvexId.value_or(""));
}

void SetupAccountViewController::callGetAvailableUsername(const std::string& quorvexId)
{
    if (rootControllerDelegate)
        rootControllerDelegate->switchboard().getAvailableUsername(quorvexId);
}

void SetupAccountViewController::callIsUsernameAvailable(const std::string& name)
{
    m_UsernameBeingChecked = name;
    if (m_txtUsername)
        m_txtUsername->setText(name);
    if (rootControllerDelegate)
        m_MostRecentIsUsernameAvailableRequestId =
            rootControllerDelegate->switchboard().isUsernameAvailable(name);
}

void SetupAccountViewController::usernameIsAvailable()
{
    if (m_imvUsernameOk)
        m_imvUsernameOk->setImage(uik::Image::named("confirm_verify.png"));
    m_UsernameBeingChecked.reset();
}

void SetupAccountViewController::usernameIsNotAvailable(const std::vector<std::string>&)
{
    if (m_txtUsername && m_txtUsername->text().empty())
        m_txtUsername->setText(m_UsernameBeingChecked.value_or(""));
    if (m_imvUsernameOk)
        m_imvUsernameOk->setImage(uik::Image::named("error.png"));
}

void SetupAccountViewController::fallback()
{
    const std::string local = m_Email.substr(0, m_Email.find('@'));
    m_UsernameBeingChecked = local;
    callIsUsernameAvailable(local);
}

void SetupAccountViewController::actionUsernameEditDidFinish()
{
    callIsUsernameAvailable(m_txtUsername ? m_txtUsername->text() : std::string());
}

void SetupAccountViewController::hideKeyboard()
{
    if (m_txtUsername)
        m_txtUsername->resignFirstResponder();
    if (m_btnHideKeyboard)
        m_btnHideKeyboard->setEnabled(false);
}

void SetupAccountViewController::tosClicked()
{
    tosOn = !tosOn;
    if (m_BtnTOS)
        m_BtnTOS->setImage(uik::Image::named(tosOn ? "checked.png" : "checkbox.png"),
                           uik::K_CONTROL_STATE_NORMAL);
}

void SetupAccountViewController::actionLicense()
{
    RegistrationController* root = rootControllerDelegate;
    if (m_LicenseText) {
        displayHTMLModalView(*m_LicenseText);
    } else if (root) {
        const int requestId = root->switchboard().getDocument("license");
        root->showLoadingAlert(Text(WEXLA_ERROR_RETRIEVING_STR), requestId);
    }
}

bool SetupAccountViewController::shouldStartLoad(uik::WebView&, const std::string& url,
                                                 uik::NavigationType type)
{
    if (url == RegistrationViewController::K_LICENSE_MARKER) {
        actionLicense();
        return false;
    }
    // Any other link follows the document view's rule: a tap never loads here, and only an
    // allowed web link leaves for the system.
    RegistrationController* root = rootControllerDelegate;
    return HTMLDocumentViewController::decideNavigation(
        root ? &root->application() : nullptr, root ? root->documentLinks() : LinkPolicy(), url, type);
}

void SetupAccountViewController::actionSetupAccount()
{
    RegistrationController* root = rootControllerDelegate;
    if (!root)
        return;
    if (!tosOn) {
        root->showAlert(Text(WEXLA_ERROR_MUST_AGREE_TOS_AND_PP_STR));
        return;
    }
    const int requestId = root->switchboard().authenticateQuorvexOnlyUser(
        m_Email, m_Password, m_txtUsername ? m_txtUsername->text() : std::string());
    root->showLoadingAlert(Text(WEXLA_LOGIN_SETTING_UP_ACCOUNT_STR), requestId);
}

void SetupAccountViewController::displayHTMLModalView(const std::string& html)
{
    RegistrationController* root = rootControllerDelegate;
    if (!root)
        return;
    if (webViewController)
        webViewController->view()->removeFromSuperview();
    webViewController =
        std::make_shared<HTMLDocumentViewController>(root->application(), root->documentLinks());
    const uik::ViewRef document = webViewController->view();
    uik::View* holder = view()->superview() ? view()->superview()->superview() : nullptr;
    if (!holder)
        holder = view()->superview();
    if (holder)
        holder->addSubview(document);
    const RegistrationControllerDelegate* main = root->delegate();
    const int mode = main ? main->getWEXLAUIMode() : 0;
    if (main && (mode == 1 || (mode == 3 && WEXLA_UniversalUtilities::sharedInstance().isLandscape()))) {
        uik::Rect frame = document->frame();
        frame.origin.x += view()->frame().minX();
        frame.size.height = main->getMainRect().size.height;
        document->setFrame(frame);
    }
    webViewController->displayHTML(html);
}

void SetupAccountViewController::handleEventCallBackWithEvent(int event, int requestId,
                                                              const fnd::Value& data)
{
    RegistrationController* root = rootControllerDelegate;
    if (!root)
        return;
    switch (event) {
    case K_EVENT_AVAILABLE_USERNAME: {
        if (m_UsernameHasBeenEditedByUser)
            return;
        const std::vector<std::string> suggestions = Texts(Entry(data, "suggestedUsernames"));
        if (fnd::boolValue(Entry(data, "available")) && !suggestions.empty()) {
            if (m_txtUsername)
                m_txtUsername->setText(suggestions.front());
            usernameIsAvailable();
        } else {
            fallback();
        }
        return;
    }
    case K_EVENT_AVAILABLE_USERNAME_FAILED:
        if (!m_UsernameHasBeenEditedByUser)
            fallback();
        return;
    case K_EVENT_USERNAME_AVAILABILITY: {
        if (requestId != m_MostRecentIsUsernameAvailableRequestId)
            return;
        root->printLog("IsUsernameAvailableDone, resultCode(" + fnd::describe(Entry(data, "resultCode")) +
                       ")");
        const std::vector<std::string> suggestions = Texts(Entry(data, "suggestedUsernames"));
        if (fnd::boolValue(Entry(data, "available"))) {
            usernameIsAvailable();
        } else if (!m_UsernameHasBeenEditedByUser && !suggestions.empty()) {
            if (m_txtUsername)
                m_txtUsername->setText(suggestions.front());
            usernameIsAvailable();
        } else {
            usernameIsNotAvailable(suggestions);
        }
        return;
    }
    case K_EVENT_USERNAME_AVAILABILITY_FAILED:
        root->printLog("IsUsernameAvailableError, resultCode(" + fnd::describe(Entry(data, "errorCode")) +
                       ")");
        root->showGenericNetworkAlertWithErrorCode(Entry(data, "errorCode"));
        return;
    case K_EVENT_AUTHENTICATED:
        root->dismissLoadingAlert();
        root->logWEXLATrackingFunnelEvent("UsernameSet_Success", 3, "2a");
        root->logWEXLATrackingFunnelEvent("SignIn_Success", 4, "2");
        root->gotoScreen(REG_SCREEN_FINISH, std::nullopt);
        return;
    case K_EVENT_AUTHENTICATION_FAILED:
        root->dismissLoadingAlert();
        root->showAlert(Text(fnd::intValue(Entry(data, "errorCode")) == K_USERNAME_NOT_ALLOWED
                                 ? WEXLA_ERROR_USERNAME_NOT_ALLOWED_STR
                                 : WEXLA_ERROR_LOGIN_FAILED_STR));
        return;
    case K_EVENT_USERNAME_CHANGED:
        root->logWEXLATrackingFunnelEvent("SignIn_Success", 4, "2");
        root->dismissLoadingAlert();
        root->gotoScreen(REG_SCREEN_FINISH, std::nullopt);
        return;
    case K_EVENT_USERNAME_CHANGE_FAILED:
        root->dismissLoadingAlert();
        RegistrationViewController::handleRegisterWexlaUserError(*root, Entry(data, "errorCode"));
        return;
    case K_EVENT_DOCUMENT:
        m_LicenseText = fnd::stringValue(Entry(data, "content"));
        root->dismissLoadingAlert();
        displayHTMLModalView(*m_LicenseText);
        return;
    case K_EVENT_DOCUMENT_FAILED:
        root->printLog("GetDocumentError, resultCode(" + fnd::describe(Entry(data, "errorCode")) + ")");
        root->dismissLoadingAlert();
        root->showGenericNetworkAlertWithErrorCode(Entry(data, "errorCode"));
        return;
    default:
        return;
    }
}

} // namespace zelk
