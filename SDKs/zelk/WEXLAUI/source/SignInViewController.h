#pragma once
// The account flow's sign-in screen: an account has the address the player entered, and the
// player types the password. The password is checked here (not empty, no space, 4 to 16
// characters), then sent with the address to the SDK's sign-in; the answer hands the signed-in
// player back, sends an account without a user name to the set-up-account screen, shows the
// bad-password panel, or reports the failure. The password goes only to the sign-in request and
// to the set-up-account screen, never to a log or telemetry. Made from the layout
// "SignInViewController". Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "uik/Button.h"
#include "uik/Label.h"
#include "uik/TextField.h"
#include "uik/ViewController.h"
#include "zelkui/RegistrationProtocol.h"
#include "zelkui/UnderlinedLabel.h"

namespace zelk {

class SignInViewController : public uik::ViewController, public RegistrationProtocol {
public:
    static const char* getNibName() { return "SignInViewController"; }
    SignInViewController();

    void setRootControllerDelegate(RegistrationController* root) override { rootControllerDelegate = root; }
    // Shows the parameters' "email" on both panels.
    void setParameters(const std::optional<fnd::Dictionary>& parameters) override;
    void orientationChanged() override { }
    void handleEventCallBackWithEvent(int event, int requestId, const fnd::Value& data) override;
    void viewWillAppear(bool animated) override;

    // Actions of the layout.
    void actionContinue();
    void actionBack();
    void actionCreateAccount();
    void actionRecoverPassword();
    void actionReenterPassword();
    void didStartKeyboard();
    void hideKeyboard();
    void backTouchDown() { rebuildBackButton(true); }
    void backTouchUp() { rebuildBackButton(false); }

    bool isQuorvexAccount() const { return m_isQuorvexAccount; }

    // Outlets of the layout.
    std::shared_ptr<uik::View> m_viewLogin, m_viewBadPassword, m_BackView;
    std::shared_ptr<uik::Label> m_lblPageTitle, m_lblPageTitleError, m_lblGreeting, m_lblEmail, m_lblEmailId,
        m_lblEmailBadPassword, m_lblPassword, m_lblSomethingWrong, m_lblLoginFailedInfo,
        m_lblPasswordNotCorrect, m_lblHavingTrouble, m_lblAllowText;
    std::shared_ptr<uik::TextField> m_txfPassword;
    std::shared_ptr<uik::Button> m_btnLogin, m_btnTryAgain, m_btnHideKeyboard;
    std::shared_ptr<UnderlinedLabel> m_btnForgotPassword, m_btnRecoverPassword, m_btnCreateAccount;

protected:
    void viewDidLoad() override;

private:
    void rebuildBackButton(bool pressed);
    // The panel shown inside the screen's view.
    void showPanel(const std::shared_ptr<uik::View>& panel);
    fnd::Dictionary setupParameters() const;
    std::string email() const { return m_lblEmailId ? m_lblEmailId->text() : std::string(); }
    std::string password() const { return m_txfPassword ? m_txfPassword->text() : std::string(); }
    void clearPassword();

    RegistrationController* rootControllerDelegate = nullptr;
    bool m_isQuorvexAccount = false;
    std::optional<std::string> m_QuorvexId;
    uik::Rect mPageTitleOrigFrame;
};

} // namespace zelk
