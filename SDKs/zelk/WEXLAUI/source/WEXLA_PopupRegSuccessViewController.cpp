/*
 * Puts the account-created text into the shared dialog once its layout is loaded, and hands
 * dismissal to the delegate without removing the view itself.
 */
#include "zelkui/WEXLA_PopupRegSuccessViewController.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLA_PopupRegSuccessViewController::viewDidLoad()
{
    WEXLA_PopupDialogViewController::viewDidLoad();
    if (mMessageLblView)
        mMessageLblView->setText(WEXLA_StringManager::getSharedInstance().getStringWithKey(
            WEXLA_STRING_PELMAR_ACCOUNT_CREATED_AND_LOGGEDIN_STR));
}

void WEXLA_PopupRegSuccessViewController::dismissPopup()
{
    if (mDelegate)
        mDelegate->regSuccessPopupDismissed();
}

} // namespace zelk
