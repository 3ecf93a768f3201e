#pragma once
// Tells a signed-out player that the feature needs an account and offers to sign in. The button
// reports signInButtonPressed, the dismissal popupDismissed, each only to a delegate that
// implements it (an operation answering false is taken as not implemented). The delegate (the
// main controller, which owns the dialog) is not owned and outlives it. Main thread only.

#include "zelkui/WEXLA_PopupDialogViewController.h"

namespace zelk {

class WEXLA_PopupRequiredSignInDelegate {
public:
    virtual ~WEXLA_PopupRequiredSignInDelegate() = default;
    virtual bool signInButtonPressed() { return false; }
    virtual bool popupDismissed() { return false; }
};

class WEXLA_PopupRequiredSignInViewController : public WEXLA_PopupDialogViewController {
public:
    static const char* getNibName() { return "WEXLA_PopupRequiredSignInViewController"; }
    WEXLA_PopupRequiredSignInViewController() : WEXLA_PopupDialogViewController(getNibName()) { }

    void setDelegate(WEXLA_PopupRequiredSignInDelegate* delegate) { mDelegate = delegate; }
    void button1Pressed() override;
    void dismissPopup() override;

private:
    WEXLA_PopupRequiredSignInDelegate* mDelegate = nullptr;
};

} // namespace zelk
