// The main controller's own dialogs (sign-in required, account created, the service-disabled
// screen) and its side of the pop-up manager: the host's callbacks, the touch handling of the
// screen behind, the loading pop-up of an automatic sign-in and the server's error pop-ups.

#include "fnd/Bundle.h"
#include "zelkcore/CoreSdk.h"
#include "zelksocial/SocialControl.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "WEXLA_PopupMessageManager.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

namespace {

WEXLA_PopupMessageManager& Popups()
{
    return WEXLA_PopupMessageManager::getSharedInstance();
}

// Fills a dialog from its keys and puts it centred on top of the main view.
void FillDialog(WEXLAUIMainViewController& main, WEXLA_PopupDialogViewController& dialog, int title,
                int message, int button)
{
    const WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    main.view()->addSubview(dialog.view());
    dialog.setTitle(strings.getStringWithKey(title));
    dialog.setMessage(strings.getStringWithKey(message));
    dialog.setButton1Title(strings.getStringWithKey(button));
    dialog.view()->setFrame(main.getLoadingPopupRect(dialog.view()->frame()));
}

template <class Dialog>
bool CloseDialog(std::shared_ptr<Dialog>& dialog)
{
    if (!dialog)
        return false;
    // The dialog may be closing from inside its own button's action: it lives until that returns.
    std::shared_ptr<Dialog> closing = std::move(dialog);
    dialog.reset();
    closing->view()->removeFromSuperview();
    return true;
}

} // namespace

void WEXLAUIMainViewController::showPopupRequiredSignIn()
{
    CloseDialog(mPopupRequiredSignViewController);
    mPopupRequiredSignViewController = std::make_shared<WEXLA_PopupRequiredSignInViewController>();
    FillDialog(*this, *mPopupRequiredSignViewController, WEXLA_ERROR_SIGN_IN_TO_CONTINUE_STR,
               WEXLA_ERROR_SIGN_IN_REQUIRED_MESSAGE_STR, WEXLA_ERROR_SIGN_IN_STR);
    mPopupRequiredSignViewController->setDelegate(this);
    disableButtonsWhileLoading();
}

void WEXLAUIMainViewController::closePopupRequiredSignIn()
{
    CloseDialog(mPopupRequiredSignViewController);
    enableButtonsAfterLoading();
}

bool WEXLAUIMainViewController::signInButtonPressed()
{
    closePopupRequiredSignIn();
    showRegistrationUI();
    return true;
}

bool WEXLAUIMainViewController::popupDismissed()
{
    closePopupRequiredSignIn();
    return true;
}

void WEXLAUIMainViewController::showPopupRegSuccess()
{
    CloseDialog(mPopupRegSuccessViewController);
    mPopupRegSuccessViewController = std::make_shared<WEXLA_PopupRegSuccessViewController>();
    FillDialog(*this, *mPopupRegSuccessViewController, WEXLA_LOGIN_CONGRATULATIONS_STR,
               WEXLA_LOGIN_ACCOUNT_SUCCESFULLY_CREATED_STR, WEXLA_STRING_START_NOW_STR);
    mPopupRegSuccessViewController->setDelegate(this);
    disableButtonsWhileLoading();
}

void WEXLAUIMainViewController::closePopupRegSuccess()
{
    if (CloseDialog(mPopupRegSuccessViewController))
        showLogoMessageLoggedIn();
    enableButtonsAfterLoading();
}

bool WEXLAUIMainViewController::regSuccessPopupDismissed()
{
    closePopupRegSuccess();
    return true;
}

void WEXLAUIMainViewController::closeAllPopupMessages()
{
    closeGmailLoginView();
    closePopupRegSuccess();
    closePopupRequiredSignIn();
    Popups().closePopupErrorMessage();
    closePopupRegSuccess();
}

void WEXLAUIMainViewController::showGmailLoginView(
    std::weak_ptr<WEXLA_GmailLoginViewControllerDelegate> delegate)
{
    CloseDialog(mGmailLoginView);
    mGmailLoginView = std::make_shared<WEXLA_GmailLoginViewController>();
    view()->addSubview(mGmailLoginView->view());
    mGmailLoginView->setDelegate(std::move(delegate));
    mGmailLoginView->view()->setFrame(getLoadingPopupRect(mGmailLoginView->view()->frame()));
    disableButtonsWhileLoading();
}

void WEXLAUIMainViewController::closeGmailLoginView()
{
    CloseDialog(mGmailLoginView);
    enableButtonsAfterLoading();
}

void WEXLAUIMainViewController::closeReturnToGamePlayView()
{
    closeAllPopupMessages();
    Popups().closePopupMessage();
}

void WEXLAUIMainViewController::addSubview(const uik::ViewRef& subview)
{
    uik::View& parent = *view();
    if (const WEXLA_ErrorPopupRef error = Popups().current(); error && error->view()->superview() == &parent)
        parent.insertSubviewBelow(subview, error->view().get());
    else
        parent.addSubview(subview);
}

void WEXLAUIMainViewController::disableButtonsWhileLoading()
{
    if (mCurrentViewController && mCurrentViewController->isViewLoaded())
        mCurrentViewController->view()->setUserInteractionEnabled(false);
    enableCatBar(false);
}

void WEXLAUIMainViewController::enableButtonsAfterLoading()
{
    if (mCurrentViewController && mCurrentViewController->isViewLoaded())
        mCurrentViewController->view()->setUserInteractionEnabled(true);
    enableCatBar(!control().isPelmarUIDisabled());
}

// The service-disabled dialog.

void WEXLAUIMainViewController::showDisabledDialog()
{
    if (mDisabledDialog)
        return;
    enableCatBar(false);
    if (mSetup.disabledDialog) {
        mDisabledDialog = mSetup.disabledDialog();
    } else {
        const fnd::Bundle bundle = sdk().setup().bundle ? *sdk().setup().bundle : fnd::Bundle::mainBundle();
        WEXLA_PelmarDisabledDialogSetup setup;
        setup.delegate = this;
        setup.dataManager = &dataManager();
        setup.application = mSetup.application;
        setup.policy = LinkPolicy::fromBundle(bundle);
        setup.bundlePath = bundle.bundlePath();
        mDisabledDialog = WEXLA_PelmarDisabledDialog::initFromNib(std::move(setup));
    }
    gotoScreen(K_SCREEN_DISABLED, fnd::Dictionary(), true);
}

void WEXLAUIMainViewController::backToGamePressed()
{
    hideDisabledDialog();
}

void WEXLAUIMainViewController::hideDisabledDialog()
{
    if (control().isPelmarLogoDisabled())
        control().hidePelmarUI();
    else
        exitAndGoToGamePlay();
}

// The pop-up manager's host.

uik::View* WEXLAUIMainViewController::popupParentView()
{
    return view().get();
}

bool WEXLAUIMainViewController::isPelmarLogoDisabled() const
{
    return control().isPelmarLogoDisabled();
}

std::weak_ptr<WEXLA_PopupErrorMessageDelegate> WEXLAUIMainViewController::popupDelegate()
{
    const std::shared_ptr<uik::ViewController> self = weak_from_this().lock();
    if (!self)
        return {};
    return std::shared_ptr<WEXLA_PopupErrorMessageDelegate>(self, this);
}

bool WEXLAUIMainViewController::errorPopupClickedButtonAtIndex(int)
{
    Popups().closePopupErrorMessage();
    return true;
}

void WEXLAUIMainViewController::closePopupErrorMessage()
{
    serverError = false;
    enableButtonsAfterLoading();
}

void WEXLAUIMainViewController::showErrorPopup(const std::string& title, const std::string& message,
                                               const std::string& cancel, int priority)
{
    Popups().showPopupErrorMessage(title, message, popupDelegate(), cancel, std::nullopt, priority);
}

void WEXLAUIMainViewController::handleCustomServerErrorMessage(const fnd::Notification& notification)
{
    Popups().queueError(notification);
}

// The loading pop-up.

bool WEXLAUIMainViewController::hasPopupMessage() const
{
    return Popups().popupMessageViewController() != nullptr;
}

void WEXLAUIMainViewController::showSigningInPopup(const std::string& text)
{
    const std::shared_ptr<uik::ViewController> self = weak_from_this().lock();
    std::weak_ptr<WEXLA_PopupResultsLoadingDelegate> delegate;
    if (self)
        delegate = std::shared_ptr<WEXLA_PopupResultsLoadingDelegate>(self, this);
    Popups().showPopupLoadingMessage(text, delegate);
}

void WEXLAUIMainViewController::removePopupMessageView()
{
    if (const auto& loading = Popups().popupMessageViewController(); loading && loading->isViewLoaded())
        loading->view()->removeFromSuperview();
}

void WEXLAUIMainViewController::closePopupMessage()
{
    if (Popups().popupMessageViewController()) {
        if (mDeroRurgingIn && !mDeroRurgingDone) {
            mDeroRurgingCancelled = true;
            mLandingPageURL.reset();
        }
        mDeroRurgingIn = false;
    }
    enableButtonsAfterLoading();
}

void WEXLAUIMainViewController::resultsLoadingCancelled()
{
    // The pop-up manager's cancel hook has already abandoned the data manager's requests.
    Popups().closePopupMessage();
    // Cancelling all requests spares the automatic sign-in: it is cancelled by its own id.
    if (control().isDeroRurgingIn()) {
        sdk().engine().sbCancelNetworkRequest(control().getDeroRurinRequestId());
        if (!mDeroRurgingCancelled)
            exitAndGoToGamePlay();
    }
    if (mDeroRurgingCancelled) {
        mDeroRurgingCancelled = false;
        exitAndGoToGamePlay();
    }
}

} // namespace zelk
