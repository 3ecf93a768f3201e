#pragma once
// The account flow's recover-password screen: the player confirms or types the e-mail address;
// the screen asks the service whether an account uses it, and if one does asks the service to
// mail a new password and shows the e-mail-sent panel naming the address; if none does it shows
// the no-account panel, from which the player may create an account, enter another address or
// return to the game. Cancel goes back to the enter-e-mail screen. Made from the layout
// "RecoverPasswordViewController"; the three panels are children of the screen's view, one shown
// at a time. Main thread only.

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

class RecoverPasswordViewController : public uik::ViewController, public RegistrationProtocol {
public:
    static const char* getNibName() { return "RecoverPasswordViewController"; }
    RecoverPasswordViewController();

    void setRootControllerDelegate(RegistrationController* root) override { rootControllerDelegate = root; }
    // Puts the parameters' "email" into the field; nothing without parameters.
    void setParameters(const std::optional<fnd::Dictionary>& parameters) override;
    void orientationChanged() override { }
    void viewWillAppear(bool animated) override;
    void handleEventCallBackWithEvent(int event, int requestId, const fnd::Value& data) override;

    // Actions of the layout.
    void actionRecoverPassword();
    void actionCancel();
    void actionCreateAccount();
    void actionEnterNewEmail();
    void actionReturnToGame();
    void hideKeyBoard();

    // The panel on display.
    const std::shared_ptr<uik::View>& shownPanel() const { return mShownPanel; }

    // Outlets of the layout.
    std::shared_ptr<uik::View> m_ViewEnterEmail, m_ViewAccountDoesNotExists, m_ViewEmailSent;
    std::shared_ptr<uik::TextField> m_txtEmail;
    std::shared_ptr<uik::Label> m_lblEmail, m_labelSentEmailTo_01, m_labelSentEmailTo_02, m_labelEnterEmail,
        m_labelNoAccountExists, m_labelWhatWouldLikeToDo, m_labelAnEmailSent, m_labelWithInstructions,
        m_lblRecoverPassword, m_lblRecoverPasswordEmailSent, m_lblRecoverPasswordDoesNotExist;
    std::shared_ptr<uik::Button> m_btnNextStep, m_btnCreateAccount, m_btnEnterEmail, m_btnReturnToGame;
    std::shared_ptr<UnderlinedLabel> m_btnCancel;

protected:
    void viewDidLoad() override;

private:
    void showPanel(const std::shared_ptr<uik::View>& panel);
    std::string email() const { return m_txtEmail ? m_txtEmail->text() : std::string(); }

    RegistrationController* rootControllerDelegate = nullptr;
    std::shared_ptr<uik::View> mShownPanel;
};

} // namespace zelk
