#pragma once
// Congratulates the player on a new account. It opens with the account-created text as its
// message (the opener may replace it); the button and the dismissal both report
// regSuccessPopupDismissed to a delegate that implements it. The delegate (the main controller,
// which owns the dialog) is not owned and outlives it. Main thread only.

#include "zelkui/WEXLA_PopupDialogViewController.h"

namespace zelk {

class WEXLA_PopupRegSuccessDelegate {
public:
    virtual ~WEXLA_PopupRegSuccessDelegate() = default;
    virtual bool regSuccessPopupDismissed() { return false; }
};

class WEXLA_PopupRegSuccessViewController : public WEXLA_PopupDialogViewController {
public:
    static const char* getNibName() { return "WEXLA_PopupRegSuccessViewController"; }
    WEXLA_PopupRegSuccessViewController() : WEXLA_PopupDialogViewController(getNibName()) { }

    void setDelegate(WEXLA_PopupRegSuccessDelegate* delegate) { mDelegate = delegate; }
    void button1Pressed() override { dismissPopup(); }
    void dismissPopup() override;

protected:
    void viewDidLoad() override;

private:
    WEXLA_PopupRegSuccessDelegate* mDelegate = nullptr;
};

} // namespace zelk
