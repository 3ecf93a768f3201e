/*
 * Sets the dialog's texts; each setter asks for the view first, so that the outlets are loaded
 * before they are tested, and skips an outlet that is null.
 */
#include "zelkui/WEXLA_PopupDialogViewController.h"

namespace zelk {

void WEXLA_PopupDialogViewController::setTitle(const std::string& title)
{
    view();
    if (mTitleLblView)
        mTitleLblView->setText(title);
}

void WEXLA_PopupDialogViewController::setMessage(const std::string& message)
{
    view();
    if (mMessageLblView)
        mMessageLblView->setText(message);
}

void WEXLA_PopupDialogViewController::setButton1Title(const std::string& title)
{
    view();
    if (mButton1View)
        mButton1View->setTitle(title, uik::K_CONTROL_STATE_NORMAL);
}

} // namespace zelk
