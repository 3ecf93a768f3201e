/*
 * Shows an HTML message obtained through the data manager. Each appearance registers one observer
 * and then asks for the message; the answer is loaded into the web view and ends the wait. Closing
 * or destroying the dialog ends it too, so no handler outlives the object it captures.
 */
#include "zelkui/WEXLA_PelmarDisabledDialog.h"

#include "zelkui/HTMLDocumentViewController.h"
#include "zelkui/WEXLA_DataManagerLink.h"
#include "WEXLA_PopupMessageManager.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

namespace {
constexpr const char* K_DM_FETCH_PELMAR_DISABLED_MSG = "DM_FETCH_PELMAR_DISABLED_MSG";
}

std::shared_ptr<WEXLA_PelmarDisabledDialog>
WEXLA_PelmarDisabledDialog::initFromNib(WEXLA_PelmarDisabledDialogSetup setup)
{
    auto dialog = std::make_shared<WEXLA_PelmarDisabledDialog>(std::move(setup));
    // Called for its effect alone: the view is loaded before the caller gets the dialog.
    dialog->view();
    return dialog;
}

WEXLA_PelmarDisabledDialog::WEXLA_PelmarDisabledDialog(WEXLA_PelmarDisabledDialogSetup setup)
    : WEXLAUIViewController(getNibName()), mSetup(std::move(setup))
{
}

WEXLA_PelmarDisabledDialog::~WEXLA_PelmarDisabledDialog()
{
    removeDataManagerObservers();
}

std::string WEXLA_PelmarDisabledDialog::baseURL() const
{
    std::string path = mSetup.bundlePath;
    if (path.empty() || path.back() != '/')
        path += '/';
    return "file://" + path;
}

void WEXLA_PelmarDisabledDialog::viewWillAppear(bool animated)
{
    WEXLAUIViewController::viewWillAppear(animated);
    // shared_from_this gives the base type, hence the cast; it also needs the dialog to be owned
    // by a shared_ptr, as initFromNib makes it.
    if (mUserFeedbackText)
        mUserFeedbackText->setDelegate(
            std::dynamic_pointer_cast<WEXLA_PelmarDisabledDialog>(shared_from_this()));
    if (mBackToGame)
        mBackToGame->setTitle(
            WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_RETURN_RETURN_TO_GAME_STR),
            uik::K_CONTROL_STATE_NORMAL);
    // One wait at a time: an appearance while the last answer is due asks again with one observer.
    removeDataManagerObservers();
    // Registered before the fetch below, so an answer posted during that very call is still heard.
    mObserver = fnd::NotificationCenter::defaultCenter().addObserver(
        K_DM_FETCH_PELMAR_DISABLED_MSG, weak_from_this(),
        [this](const fnd::Notification& notification) { handleMessageReceived(notification); });
    if (mSetup.dataManager)
        mSetup.dataManager->fetchPelmarDisabledMessage();
}

void WEXLA_PelmarDisabledDialog::handleMessageReceived(const fnd::Notification& notification)
{
    // An answer without usable text leaves the web view as it was, but still ends the wait.
    const std::string* html = notification.userInfo["fetchPelmarDisabledMessage"].asString();
    if (html && !html->empty() && mUserFeedbackText)
        mUserFeedbackText->loadHTMLString(*html, baseURL());
    removeDataManagerObservers();
}

void WEXLA_PelmarDisabledDialog::resetDialogContent()
{
    if (mUserFeedbackText)
        mUserFeedbackText->loadHTMLString("");
}

void WEXLA_PelmarDisabledDialog::backToGamePressed()
{
    if (mSetup.delegate)
        mSetup.delegate->backToGamePressed();
}

void WEXLA_PelmarDisabledDialog::closingView()
{
    WEXLAUIViewController::closingView();
    WEXLA_PopupMessageManager::getSharedInstance().closePopupMessage();
    removeDataManagerObservers();
}

void WEXLA_PelmarDisabledDialog::removeDataManagerObservers()
{
    // Zero stands for no registration, so this may be called repeatedly.
    if (mObserver != 0)
        fnd::NotificationCenter::defaultCenter().removeObserver(mObserver);
    mObserver = 0;
}

bool WEXLA_PelmarDisabledDialog::shouldStartLoad(uik::WebView&, const std::string& url,
                                                 uik::NavigationType type)
{
    return HTMLDocumentViewController::decideNavigation(mSetup.application, mSetup.policy, url, type);
}

} // namespace zelk
