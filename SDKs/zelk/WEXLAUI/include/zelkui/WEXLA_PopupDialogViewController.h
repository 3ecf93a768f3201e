#pragma once
// The common shape of the main controller's own small dialogs (sign-in required, account
// created): a title, a message and one button over a panel, filled by the opener. The two
// actions (the button and the dismissal) go to the concrete dialog, which reports them to its
// delegate; the delegate closes the dialog. Main thread only.

#include <memory>
#include <string>

#include "uik/Button.h"
#include "uik/Label.h"
#include "uik/ViewController.h"

namespace zelk {

class WEXLA_PopupDialogViewController : public uik::ViewController {
public:
    using uik::ViewController::ViewController;

    void setTitle(const std::string& title);
    void setMessage(const std::string& message);
    // The button's title in the normal state.
    void setButton1Title(const std::string& title);

    virtual void button1Pressed() = 0;
    virtual void dismissPopup() = 0;

    // Outlets of the layout.
    std::shared_ptr<uik::Label> mTitleLblView;
    std::shared_ptr<uik::Label> mMessageLblView;
    std::shared_ptr<uik::Button> mButton1View;
};

} // namespace zelk
