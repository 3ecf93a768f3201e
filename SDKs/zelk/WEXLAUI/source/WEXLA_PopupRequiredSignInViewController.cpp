/*
 * Hands both the sign-in button and the dismissal to the delegate; without one they do nothing.
 */
#include "zelkui/WEXLA_PopupRequiredSignInViewController.h"

namespace zelk {

void WEXLA_PopupRequiredSignInViewController::button1Pressed()
{
    if (mDelegate)
        mDelegate->signInButtonPressed();
}

void WEXLA_PopupRequiredSignInViewController::dismissPopup()
{
    if (mDelegate)
        mDelegate->popupDismissed();
}

} // namespace zelk
