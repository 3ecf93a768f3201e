#pragma once
// The pop-up in which the player writes why another user is reported. Confirm hands the text as
// typed (no length limit; an empty text too) to the delegate (reportUserWithMessage, when it
// answers it), then the keyboard goes and the pop-up closes; cancel dismisses the keyboard and
// closes. Each opening starts with an empty text. While the keyboard shows, the pop-up sits 120
// points higher (not on a tablet). Made from the layout "WEXLA_PopupReportUserViewController".
// Main thread only.

#include <string>

#include "fnd/NotificationCenter.h"
#include "uik/TextField.h"
#include "zelkui/WEXLA_PopupUserViewController.h"

namespace zelk {

class WEXLA_PopupReportUserDelegate {
public:
    // False: not answered.
    virtual bool reportUserWithMessage(const std::string& /*text*/) { return false; }

protected:
    ~WEXLA_PopupReportUserDelegate() = default;
};

class WEXLA_PopupReportUserViewController : public WEXLA_PopupUserViewController {
public:
    static const char* getNibName() { return "WEXLA_PopupReportUserViewController"; }
    WEXLA_PopupReportUserViewController();
    ~WEXLA_PopupReportUserViewController() override;

    // Not owned: the cell that opened the pop-up, which outlives it.
    void setDelegate(WEXLA_PopupReportUserDelegate* delegate) { mpDelegate = delegate; }
    void reportPressed();
    void cancelPressed() override;
    void hideKeyboard();
    void keyboardWillShow();
    void keyboardWillHide();
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool isMovedUp() const { return mMovedUp; }

    std::shared_ptr<uik::TextField> mReportText;

protected:
    void viewDidLoad() override;

private:
    void stopObserving();
    double moveDistance() const { return isTablet() ? 0.0 : 120.0; }

    WEXLA_PopupReportUserDelegate* mpDelegate = nullptr;
    bool mMovedUp = false;
    // How far keyboardWillShow moved the view up, given back by keyboardWillHide.
    double mfMovedBy = 0.0;
    fnd::NotificationCenter::ObserverId mShowObserver = 0;
    fnd::NotificationCenter::ObserverId mHideObserver = 0;
};

} // namespace zelk
