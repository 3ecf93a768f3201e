/*
 * Fills the shared user pop-up with the texts for blocking, and tells the delegate before closing.
 */
#include "zelkui/WEXLA_PopupBlockUserViewController.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

WEXLA_PopupBlockUserViewController::WEXLA_PopupBlockUserViewController()
    : WEXLA_PopupUserViewController(getNibName(), WEXLA_FRIENDS_BLOCK_USER_STR)
{
}

void WEXLA_PopupBlockUserViewController::viewDidLoad()
{
    WEXLA_PopupUserViewController::viewDidLoad();
    setTexts(WEXLA_FRIENDS_BLOCKING_A_USER_STR, WEXLA_FRIENDS_BLOCK_STR);
}

void WEXLA_PopupBlockUserViewController::blockPressed()
{
    // The delegate may drop its last reference to this pop-up; close() still needs it.
    std::shared_ptr<uik::ViewController> keep = shared_from_this();
    if (mpDelegate)
        mpDelegate->blockUser();
    close();
}

} // namespace zelk
