#pragma once
// The account flow's first screen: the player types an e-mail address and presses Continue; the
// address is checked, the service is asked which accounts use it, and the flow goes on to the
// sign-in screen when one does and to the registration screen when none does. Above the field it
// shows the server's welcome message, fetched each time the screen appears, and it keeps the
// server's registration message for the registration screen. Made from the layout
// "EnterEmailViewController". Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "uik/Button.h"
#include "uik/Label.h"
#include "uik/ScrollView.h"
#include "uik/TextField.h"
#include "uik/ViewController.h"
#include "uik/WebView.h"
#include "zelkui/RegistrationProtocol.h"

namespace zelk {

class EnterEmailViewController : public uik::ViewController, public RegistrationProtocol {
public:
    static const char* getNibName() { return "EnterEmailViewController"; }
    EnterEmailViewController();

    void setRootControllerDelegate(RegistrationController* root) override { rootControllerDelegate = root; }
    // The screen takes no parameters.
    void setParameters(const std::optional<fnd::Dictionary>&) override { }
    void orientationChanged() override;
    void handleEventCallBackWithEvent(int event, int requestId, const fnd::Value& data) override;
    void viewWillAppear(bool animated) override;

    // Actions of the layout.
    void actionOk();
    void actionCancel();
    void hideKeyboard();
    void didStartKeyboard();
    void touchDownRepeat();

    // The field's text, as when the player comes back to the screen with the address typed before.
    void setTypedEmail(const std::string& email);
    void setWelcomeMessage(const std::string& html);
    int messageId() const { return mMessageId; }
    void setMessageId(int id) { mMessageId = id; }
    const std::optional<std::string>& registrationMessage() const { return mRegistrationMessage; }

    // Outlets of the layout.
    std::shared_ptr<uik::Label> m_lblPageTitle, m_lblEnterEmail, m_lblEmail;
    std::shared_ptr<uik::TextField> m_txfEmail;
    std::shared_ptr<uik::Button> m_btnContinue, m_btnHideKeyboard;
    std::shared_ptr<uik::WebView> m_wvMessage;
    std::shared_ptr<uik::ScrollView> m_ScrollView;

protected:
    void viewDidLoad() override;

private:
    void setTexts();
    void setScrollContentSize();
    void chooseNextScreen(const fnd::Array& users);
    void showMessages(const fnd::Array& messages);
    void log(const std::string& line) const;

    RegistrationController* rootControllerDelegate = nullptr;
    uik::Size mOriginalScrollViewContentSize;
    std::optional<std::string> mRegistrationMessage;
    int mMessageId = 0;
};

} // namespace zelk
