#pragma once
// The pop-up that asks the player to confirm blocking another user. Confirm tells the delegate
// (blockUser, when it answers it) and closes; cancel closes. Made from the layout
// "WEXLA_PopupBlockUserViewController". Main thread only.

#include "zelkui/WEXLA_PopupUserViewController.h"

namespace zelk {

class WEXLA_PopupBlockUserDelegate {
public:
    // False: not answered.
    virtual bool blockUser() { return false; }

protected:
    ~WEXLA_PopupBlockUserDelegate() = default;
};

class WEXLA_PopupBlockUserViewController : public WEXLA_PopupUserViewController {
public:
    static const char* getNibName() { return "WEXLA_PopupBlockUserViewController"; }
    WEXLA_PopupBlockUserViewController();

    // Not owned: the cell that opened the pop-up, which outlives it.
    void setDelegate(WEXLA_PopupBlockUserDelegate* delegate) { mpDelegate = delegate; }
    void blockPressed();

protected:
    void viewDidLoad() override;

private:
    WEXLA_PopupBlockUserDelegate* mpDelegate = nullptr;
};

} // namespace zelk
