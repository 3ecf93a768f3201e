/*
 * Fills the pop-up's outlets where they exist; closing is left to the delegate, and a press after
 * it has gone does nothing.
 */
#include "WEXLA_PopupMessageViewController.h"

namespace zelk {

void WEXLA_PopupMessageViewController::setMessage(const std::string& message)
{
    if (mMessageLblView)
        mMessageLblView->setText(message);
    if (mActivityIndicatorView)
        mActivityIndicatorView->startAnimating();
}

void WEXLA_PopupMessageViewController::closePressed()
{
    if (const auto delegate = mDelegate.lock())
        delegate->popupMessageClosePressed();
}

} // namespace zelk
