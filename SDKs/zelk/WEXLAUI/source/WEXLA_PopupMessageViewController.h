#pragma once
// A simple message pop-up: a message, a spinner and a close button, made from the layout
// "WEXLA_PopupMessageViewController". The close button tells the delegate (held weakly). No screen
// opens it; it is kept beside the loading pop-up. Main thread only.

#include <memory>
#include <string>

#include "uik/ActivityIndicator.h"
#include "uik/Button.h"
#include "uik/Label.h"
#include "uik/ViewController.h"

namespace zelk {

class WEXLA_PopupMessageDelegate {
public:
    virtual ~WEXLA_PopupMessageDelegate() = default;
    virtual void popupMessageClosePressed() = 0;
};

class WEXLA_PopupMessageViewController : public uik::ViewController {
public:
    static const char* getNibName() { return "WEXLA_PopupMessageViewController"; }
    WEXLA_PopupMessageViewController() : uik::ViewController(getNibName()) { }

    // Shows the message and starts the spinner.
    void setMessage(const std::string& message);
    void closePressed();
    void setDelegate(std::weak_ptr<WEXLA_PopupMessageDelegate> delegate) { mDelegate = std::move(delegate); }

    // Outlets of the layout.
    std::shared_ptr<uik::Label> mMessageLblView;
    std::shared_ptr<uik::ActivityIndicator> mActivityIndicatorView;
    std::shared_ptr<uik::Button> mCloseBtnView;

private:
    std::weak_ptr<WEXLA_PopupMessageDelegate> mDelegate;
};

} // namespace zelk
