#pragma once
// The common shape of the two pop-ups a profile's info cell opens about another user (block,
// report): a title naming the user, a message, a confirm, a cancel and a close button. The opener
// adds the view over the profile screen, then calls viewWillAppear(false) and setUserName; the
// pop-up closes itself (viewWillDisappear(false), its view taken off) and the opener releases it.
// On a tablet (UI mode 2) the navigation bar looks disabled while a pop-up is open, and the
// pop-up takes its superview's height. Main thread only.

#include <memory>
#include <string>

#include "uik/Button.h"
#include "uik/Label.h"
#include "uik/ViewController.h"

namespace zelk {

class WEXLAUIMainViewController;

class WEXLA_PopupUserViewController : public uik::ViewController {
public:
    // titleKey: the title's text, with "%USERNAME%" for the name.
    WEXLA_PopupUserViewController(std::string layoutName, int titleKey);

    // The main controller (not owned; may be null: no tablet look).
    void setRootController(WEXLAUIMainViewController* root) { mpRoot = root; }
    void setUserName(const std::string& name);
    virtual void cancelPressed() { close(); }
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool isOpen() const { return mbOpen; }

    // Outlets of the layout.
    std::shared_ptr<uik::Label> mTitleLblView;
    std::shared_ptr<uik::Label> mMessageLblView;
    std::shared_ptr<uik::Button> mConfirmView;
    std::shared_ptr<uik::Button> mCancelView;
    std::shared_ptr<uik::Button> mCloseView;

protected:
    // The message and the confirm button's texts (normal and highlighted), after the base's.
    void setTexts(int messageKey, int confirmKey);
    // The pop-up's own closing: the disappearance step, then its view off screen.
    void close();
    bool isTablet() const;

    WEXLAUIMainViewController* mpRoot = nullptr;

private:
    void setNavBarDisabledLook(bool disabled);

    int miTitleKey;
    bool mbOpen = false;
};

} // namespace zelk
