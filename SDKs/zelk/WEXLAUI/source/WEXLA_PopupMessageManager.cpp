/*
 * Builds the pop-ups, puts their views over the host's parent view and keeps the error queue and
 * the one loading pop-up. A new error is first weighed against the head, which is hidden if it
 * must give way; then it is queued, which shows the new head, and placed on the host's view.
 * Removing views can lead back into the manager, so its members are emptied before the views go.
 */
#include "WEXLA_PopupMessageManager.h"

#include <algorithm>

#include "uik/View.h"
#include "zelkui/WEXLA_PopupHost.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

namespace {

struct Shared {
    std::unique_ptr<WEXLA_PopupMessageManager> manager;
    // Not owned: it has to be unset before the host is destroyed.
    WEXLA_PopupHost* host = nullptr;
    std::function<void()> cancelHook;
};

Shared& TheShared()
{
    // Kept apart from the manager, so that releasing the manager loses neither the host nor the
    // hook.
    static Shared shared;
    return shared;
}

// A new error pop-up of that priority, for the host.
WEXLA_ErrorPopupRef MakeError(WEXLA_PopupHost& owner, int priority)
{
    auto popup = WEXLA_PopupErrorMessageViewController::create();
    popup->setHost(&owner);
    popup->mErrorPriority = priority;
    return popup;
}

// On top of the host's view, with its delegate, centred.
void PlaceError(WEXLA_PopupHost& owner, const WEXLA_ErrorPopupRef& popup,
                std::weak_ptr<WEXLA_PopupErrorMessageDelegate> delegate)
{
    owner.popupParentView()->addSubview(popup->view());
    popup->setDelegate(std::move(delegate));
    popup->setFrame(owner.getLoadingPopupRect(popup->view()->frame()));
}

} // namespace

int ComparePriorities(const WEXLA_PopupErrorMessageViewController& a,
                      const WEXLA_PopupErrorMessageViewController& b)
{
    if (a.mErrorPriority < b.mErrorPriority)
        return -1;
    return a.mErrorPriority > b.mErrorPriority ? 1 : 0;
}

WEXLA_PopupMessageManager& WEXLA_PopupMessageManager::getSharedInstance()
{
    Shared& shared = TheShared();
    // Plain new, since the private constructor is out of reach for make_unique.
    if (!shared.manager)
        shared.manager.reset(new WEXLA_PopupMessageManager());
    return *shared.manager;
}

void WEXLA_PopupMessageManager::freeSharedInstance()
{
    // Taken out first, so a pop-up released with it finds no half-destroyed manager.
    std::unique_ptr<WEXLA_PopupMessageManager> manager = std::move(TheShared().manager);
}

void WEXLA_PopupMessageManager::setHost(WEXLA_PopupHost* host)
{
    TheShared().host = host;
}

WEXLA_PopupHost* WEXLA_PopupMessageManager::host()
{
    return TheShared().host;
}

void WEXLA_PopupMessageManager::setCancelHook(std::function<void()> hook)
{
    TheShared().cancelHook = std::move(hook);
}

WEXLA_ErrorPopupRef
WEXLA_PopupMessageManager::showPopupErrorMessage(const std::string& title, const std::string& message,
                                                 std::weak_ptr<WEXLA_PopupErrorMessageDelegate> delegate,
                                                 const std::optional<std::string>& cancelButton,
                                                 const std::optional<std::string>& otherButton, int priority)
{
    WEXLA_PopupHost* owner = host();
    if (!owner || !owner->popupParentView())
        return nullptr;
    // Asked before queueing, while the front is still the old head. Afterwards the new pop-up
    // could be compared with itself.
    const bool hide = prioritizePopupErrorMessage(priority);
    WEXLA_ErrorPopupRef popup = MakeError(*owner, priority);
    queueErrorViewController(popup);
    popup->setTitle(title);
    popup->setMessage(message);
    popup->setButton1Title(cancelButton);
    popup->setButton2Title(otherButton);
    // Queueing shows the head but hides nobody, so a pop-up that must wait is hidden here.
    popup->view()->setHidden(hide);
    PlaceError(*owner, popup, std::move(delegate));
    return popup;
}

WEXLA_ErrorPopupRef WEXLA_PopupMessageManager::showPopupErrorMessage(
    const std::string& title, const std::string& message,
    std::weak_ptr<WEXLA_PopupErrorMessageDelegate> delegate, const std::optional<std::string>& cancelButton,
    const std::optional<std::string>& otherButton, bool, uik::ImageRef cancelImage, int priority)
{
    // The icon and the image go to the pop-up this call made, also when it waits behind a more
    // urgent one.
    WEXLA_ErrorPopupRef popup =
        showPopupErrorMessage(title, message, std::move(delegate), cancelButton, otherButton, priority);
    // Null when there is no host or no parent view to show it on.
    if (popup) {
        popup->hideErrorImage();
        popup->setButton1Img(std::move(cancelImage));
    }
    return popup;
}

WEXLA_ErrorPopupRef WEXLA_PopupMessageManager::showPopupErrorMessage(int priority)
{
    WEXLA_PopupHost* owner = host();
    if (!owner || !owner->popupParentView())
        return nullptr;
    const bool hide = prioritizePopupErrorMessage(priority);
    WEXLA_ErrorPopupRef popup = MakeError(*owner, priority);
    popup->setGenericError();
    popup->view()->setHidden(hide);
    queueErrorViewController(popup);
    PlaceError(*owner, popup, owner->popupDelegate());
    owner->disableButtonsWhileLoading();
    return popup;
}

void WEXLA_PopupMessageManager::queueError(const fnd::Notification& notification)
{
    const fnd::Dictionary* custom = notification.userInfo["notifyCustomServerErrorMessage"].asDictionary();
    // Without the dictionary or its text the pop-up still appears, with an empty message.
    const std::string* message = custom ? (*custom)["userMessage"].asString() : nullptr;
    WEXLA_PopupHost* owner = host();
    showPopupErrorMessage(WEXLA_Text(WEXLA_ERROR_ERROR_TITLE_STR), message ? *message : std::string(),
                          owner ? owner->popupDelegate() : std::weak_ptr<WEXLA_PopupErrorMessageDelegate>(),
                          WEXLA_Text(WEXLA_NEWS_DISMISS_STR), std::nullopt, K_PRIORITY_SERVER_MESSAGE);
}

void WEXLA_PopupMessageManager::queueErrorViewController(WEXLA_ErrorPopupRef popup)
{
    if (!popup)
        return;
    // Each branch leaves the queue sorted, most urgent first, which the shortcut for the front
    // relies on: whatever beats the head beats all the rest.
    if (mErrors.empty()) {
        mErrors.push_back(std::move(popup));
    } else if (ComparePriorities(*popup, *mErrors.front()) < 0) {
        mErrors.insert(mErrors.begin(), std::move(popup));
    } else {
        mErrors.push_back(std::move(popup));
        // The sort must be stable to keep equal priorities in order of arrival. With a (0) and b
        // (1) queued, a new c (0) does not beat a, so it is appended and sorted to a, c, b.
        std::stable_sort(mErrors.begin(), mErrors.end(),
                         [](const WEXLA_ErrorPopupRef& a, const WEXLA_ErrorPopupRef& b) {
                             return ComparePriorities(*a, *b) < 0;
                         });
    }
    displayFirstError();
}

void WEXLA_PopupMessageManager::displayFirstError()
{
    // A counted reference of its own, so the pop-up survives the call into the host even if the
    // queue is emptied there.
    const WEXLA_ErrorPopupRef head = current();
    WEXLA_PopupHost* owner = host();
    if (!head)
        return;
    // Without a host the head keeps its frame but is still shown.
    if (owner)
        head->setFrame(owner->getLoadingPopupRect(head->view()->frame()));
    head->view()->setHidden(false);
}

bool WEXLA_PopupMessageManager::prioritizePopupErrorMessage(int priority)
{
    const WEXLA_ErrorPopupRef head = current();
    if (!head)
        return false;
    // Strictly lower, so an equal priority waits. Against a head of 1, a new 0 hides the head and
    // goes first, while a new 1 gets true and stays hidden behind it.
    if (priority < head->mErrorPriority) {
        head->view()->setHidden(true);
        return false;
    }
    return true;
}

void WEXLA_PopupMessageManager::removeCurrentError()
{
    if (mErrors.empty())
        return;
    // Taken out whole first: a view's removal may reach back into the manager.
    std::vector<WEXLA_ErrorPopupRef> errors;
    errors.swap(mErrors);
    for (WEXLA_ErrorPopupRef& popup : errors) {
        popup->view()->removeFromSuperview();
        popup.reset();
    }
    // The queue is already empty here, so a nested removeCurrentError returns at once.
    if (WEXLA_PopupHost* owner = host())
        owner->closePopupErrorMessage();
}

void WEXLA_PopupMessageManager::closePopupErrorMessage()
{
    // The host is told even when no error is queued; with errors left, removeCurrentError tells it
    // once more, so it must accept being told twice.
    if (WEXLA_PopupHost* owner = host())
        owner->closePopupErrorMessage();
    if (current())
        removeCurrentError();
}

void WEXLA_PopupMessageManager::showPopupLoadingMessage(const std::string& title)
{
    showPopupLoadingMessage(title, std::weak_ptr<WEXLA_PopupResultsLoadingDelegate>());
}

void WEXLA_PopupMessageManager::showPopupLoadingMessage(
    const std::string& title, std::weak_ptr<WEXLA_PopupResultsLoadingDelegate> delegate)
{
    WEXLA_PopupHost* owner = host();
    if (!owner || !owner->popupParentView() || owner->isPelmarLogoDisabled())
        return;
    // After the checks above, so a refused request leaves a loading pop-up already on screen
    // alone.
    closePopupMessage();
    mPopupMessageViewController = WEXLA_PopupResultsLoadingViewController::create();
    const auto& loading = mPopupMessageViewController;
    loading->setHost(owner);
    // The hook as set when the player cancels, so one set later still runs.
    loading->setCancelHook([] {
        if (const std::function<void()> hook = TheShared().cancelHook)
            hook();
    });
    uik::View& parent = *owner->popupParentView();
    // The error's view can serve as a reference only while it is a direct child of the same
    // parent; otherwise the loading view simply goes on top.
    if (const WEXLA_ErrorPopupRef error = current(); error && error->view()->superview() == &parent)
        parent.insertSubviewBelow(loading->view(), error->view().get());
    else
        parent.addSubview(loading->view());
    loading->setTitle(title);
    loading->setDelegate(std::move(delegate));
    loading->view()->setFrame(owner->getLoadingPopupRect(loading->view()->frame()));
    owner->disableButtonsWhileLoading();
}

void WEXLA_PopupMessageManager::closePopupMessage()
{
    // Told on every call, even when there is no loading pop-up to close.
    if (WEXLA_PopupHost* owner = host())
        owner->closePopupMessage();
    if (!mPopupMessageViewController)
        return;
    // The local reference keeps the pop-up alive until its view is off screen, while the member is
    // already null for any call that comes back in.
    std::shared_ptr<WEXLA_PopupResultsLoadingViewController> loading = std::move(mPopupMessageViewController);
    mPopupMessageViewController.reset();
    loading->view()->removeFromSuperview();
}

} // namespace zelk
