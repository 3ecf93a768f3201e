// The main controller as the account flow's host: it opens the flow over the content area when
// the player must sign in and takes control back when the flow reports a sign-in.

#include "zelkui/WEXLAUIMainViewController.h"

#include "fnd/Bundle.h"
#include "zelkcore/CoreSdk.h"
#include "zelksocial/SocialControl.h"
#include "zelkui/RegistrationLayouts.h"
#include "WEXLA_PopupMessageManager.h"
#include "zelkui/WEXLA_ScreenHooks.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLAUIMainViewController::showRegistrationUI()
{
    if (!mSetup.accountFlow || control().isPelmarUIDisabled() || isRegUIShowing())
        return;
    if (mCatBar)
        mCatBar->setNewsBadgeCounter(0);
    if (mRegistrationController && !mRegistrationController->superview()) {
        view()->addSubview(mRegistrationController);
        gotoScreen(K_SCREEN_NONE);
        if (mCatBar)
            mCatBar->selectCat(0);
        mRegistrationController->viewWillAppear(false);
    } else {
        RegisterRegistrationLayouts();
        const fnd::Bundle bundle = sdk().setup().bundle ? *sdk().setup().bundle : fnd::Bundle::mainBundle();
        mRegistrationController = uik::make<RegistrationController>(RegistrationControllerSetup{
            mSetup.accountFlow, mSetup.application, LinkPolicy::fromBundle(bundle)});
        mRegistrationController->setFrame(layout().accountFlowFrame());
        if (mWEXLAUIMode == K_PELMAR_UI_MODE_IPAD)
            resizeBGImage(367.0f);
        mRegistrationController->setDelegate(this);
        view()->addSubview(mRegistrationController);
        mRegistrationController->start(mWEXLASource);
        // The screen under the flow is taken away: the flow is screen 0.
        gotoScreen(K_SCREEN_NONE);
        if (mCatBar)
            mCatBar->selectCat(0);
    }
    if (mNavBar)
        mNavBar->setTitle(WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_NAV_WELCOME_STR));
}

void WEXLAUIMainViewController::closeRegistrationUI()
{
    if (!mRegistrationController)
        return;
    const std::shared_ptr<RegistrationController> closing = std::move(mRegistrationController);
    closing->removeFromSuperview();
}

bool WEXLAUIMainViewController::isRegUIShowing() const
{
    return mRegistrationController && mRegistrationController->superview();
}

void WEXLAUIMainViewController::authenticationDone(bool newUser)
{
    // The flow calls this from its own screen's answer: it stays alive until the answer ends.
    const std::shared_ptr<RegistrationController> flow = mRegistrationController;
    closeRegistrationUI();
    WEXLA_PopupMessageManager::getSharedInstance().closePopupMessage();
    if (auto* friends = hooksOf<WEXLA_FriendsScreenHooks>(K_SCREEN_FRIENDS))
        friends->resetInfoForPrivacy();
    if (control().hasFriendsImmediate())
        goToNewsFeed();
    else
        goToAddFriends();
    // A new account is welcomed with the success dialog (whose close shows the signed-in hint); a
    // returning player gets the hint at once.
    if (newUser) {
        showPopupRegSuccess();
    } else {
        showLogoMessageLoggedIn();
        fetchInvites();
    }
    startUpdateInvitesBadgeCountTimer();
    wexlaExited = false;
    dataManager().fetchAppGameInfo();
}

} // namespace zelk
