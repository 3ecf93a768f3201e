#pragma once
// The account flow's set-up-account screen: the account exists with the account service but has
// no user of the social service yet. The screen asks the service to propose a user name (or
// checks the part of the address before its "@"), checks the names the player types (only the
// latest check's answer counts, and proposals stop once the player edits the name), asks the
// player to accept the licence (fetched on the first request only and kept), and completes the
// account with the chosen name. The password from the sign-in screen goes to that request only,
// never to a log, a file or telemetry. Made from the layout "SetupAccountViewController". Main
// thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/Label.h"
#include "uik/TextField.h"
#include "uik/ViewController.h"
#include "uik/WebView.h"
#include "zelkui/HTMLDocumentViewController.h"
#include "zelkui/RegistrationProtocol.h"

namespace zelk {

class SetupAccountViewController : public uik::ViewController,
                                   public RegistrationProtocol,
                                   public uik::WebViewDelegate {
public:
    static const char* getNibName() { return "SetupAccountViewController"; }
    SetupAccountViewController();
    ~SetupAccountViewController() override;

    void setRootControllerDelegate(RegistrationController* root) override { rootControllerDelegate = root; }
    // "email", "password" and "quorvexId", then the proposal asked for the Quorvex id.
    void setParameters(const std::optional<fnd::Dictionary>& parameters) override;
    void orientationChanged() override { }
    void viewWillAppear(bool) override { }
    void handleEventCallBackWithEvent(int event, int requestId, const fnd::Value& data) override;

    // Actions of the layout.
    void actionUsernameEditDidBegin() { m_UsernameHasBeenEditedByUser = true; }
    void actionUsernameEditDidFinish();
    void hideKeyboard();
    void tosClicked();
    void actionLicense();
    void actionSetupAccount();

    void callIsUsernameAvailable(const std::string& name);
    void callGetAvailableUsername(const std::string& quorvexId);
    void usernameIsAvailable();
    void usernameIsNotAvailable(const std::vector<std::string>& suggestions);
    void displayHTMLModalView(const std::string& html);
    bool shouldStartLoad(uik::WebView& webView, const std::string& url, uik::NavigationType type) override;

    bool isTosOn() const { return tosOn; }
    const std::optional<std::string>& usernameBeingChecked() const { return m_UsernameBeingChecked; }
    const std::shared_ptr<HTMLDocumentViewController>& documentView() const { return webViewController; }

    // Outlets of the layout.
    std::shared_ptr<uik::TextField> m_txtUsername;
    std::shared_ptr<uik::ImageView> m_imvUsernameOk;
    std::shared_ptr<uik::Label> m_lblSetupAccountTitle, m_lblSetupAccountMessage,
        m_lblSetupAccountMessageBottom, m_lblVYID, m_lblAllowText;
    std::shared_ptr<uik::Button> m_btnCompleteSetup, m_BtnTOS, m_btnHideKeyboard;
    std::shared_ptr<uik::WebView> m_TOSWebView;

protected:
    void viewDidLoad() override;

private:
    void fallback();

    RegistrationController* rootControllerDelegate = nullptr;
    int m_MostRecentIsUsernameAvailableRequestId = 0;
    std::optional<std::string> m_UsernameBeingChecked;
    std::string m_Password;
    std::string m_Email;
    std::optional<std::string> m_QuorvexId;
    std::optional<std::string> m_LicenseText;
    bool tosOn = true;
    bool m_UsernameHasBeenEditedByUser = false;
    std::shared_ptr<HTMLDocumentViewController> webViewController;
};

} // namespace zelk
