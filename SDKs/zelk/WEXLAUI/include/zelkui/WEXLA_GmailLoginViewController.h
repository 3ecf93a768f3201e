#pragma once
// The small view over the social UI that asks for the contacts service's account name and its
// access credential before the friends screen searches the player's contacts. Done hands both to
// the delegate once (a bare account name longer than 3 characters gets the service's mail suffix);
// the credential is an opaque token that the view neither keeps past its own field nor logs. The
// view lifts by 55 points while a field is being edited. The main controller makes, places and
// removes it. The delegate (the friends screen) is held weakly; an operation answering false is
// taken as not implemented. Main thread only.

#include <memory>
#include <string>

#include "uik/Button.h"
#include "uik/Label.h"
#include "uik/TextField.h"
#include "uik/ViewController.h"

namespace zelk {

class WEXLA_GmailLoginViewControllerDelegate {
public:
    virtual ~WEXLA_GmailLoginViewControllerDelegate() = default;
    virtual bool gmailLoginDoneSelected(const std::string& /*user*/, const std::string& /*token*/)
    {
        return false;
    }
    virtual bool gmailLoginCancelSelected() { return false; }
};

class WEXLA_GmailLoginViewController : public uik::ViewController, public uik::TextFieldDelegate {
public:
    // The contacts service's mail-address suffix added to a bare account name.
    static constexpr const char* K_MAIL_SUFFIX = "@gmail.com";
    static constexpr double K_LIFT = 55.0;

    static const char* getNibName() { return "WEXLA_GoogleLoginViewController"; }
    WEXLA_GmailLoginViewController() : uik::ViewController(getNibName()) { }

    void setDelegate(std::weak_ptr<WEXLA_GmailLoginViewControllerDelegate> delegate)
    {
        mDelegate = std::move(delegate);
    }
    void setMessage(const std::string& message);
    void cancelPressed();
    void donePressed();
    bool textFieldShouldBeginEditing(uik::TextField& field) override;
    bool textFieldShouldReturn(uik::TextField& field) override;
    // Lowers the view when it is lifted (the UI is paused).
    void moveDown();
    bool isMovedUp() const { return movedUp; }
    // The account name as it is handed on: the suffix added to a bare name (no "@") longer than 3
    // characters.
    static std::string fullAccountName(const std::string& user);

    // Outlets.
    std::shared_ptr<uik::Label> mMessageLblView;
    std::shared_ptr<uik::Label> mUsernameLblView;
    std::shared_ptr<uik::Label> mPasswordLblView;
    std::shared_ptr<uik::TextField> mUsernameTxfView;
    std::shared_ptr<uik::TextField> mPasswordTxfView;
    std::shared_ptr<uik::Button> mCancelBtnView;
    std::shared_ptr<uik::Button> mDoneBtnView;

protected:
    void viewDidLoad() override;

private:
    void moveBy(double dy);

    std::weak_ptr<WEXLA_GmailLoginViewControllerDelegate> mDelegate;
    bool movedUp = false;
};

} // namespace zelk
