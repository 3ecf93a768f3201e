#pragma once
// The one way the social UI shows its modal pop-ups over the main controller's view: error
// pop-ups, queued by priority so that only the most urgent shows (0, the server's messages for the
// user, before 1, all others; equal priorities keep their order of arrival; the others wait with
// their views hidden), and the single loading pop-up, which always sits below the visible error.
// Any button of an error pop-up empties the whole queue. With the server's logo switch off no
// loading pop-up appears; error pop-ups still do.
//
// One shared manager, made on first use with an empty queue; freeSharedInstance releases it and
// the next use makes a new one. The host (the controller pop-ups open over) and the cancel hook
// (the data manager abandons its requests when the player cancels a loading pop-up) are set once
// and outlive the shared manager; without a host nothing is shown. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/NotificationCenter.h"
#include "uik/Image.h"
#include "zelkui/WEXLA_PopupErrorMessageViewController.h"
#include "zelkui/WEXLA_PopupResultsLoadingViewController.h"

namespace zelk {

class WEXLA_PopupHost;

using WEXLA_ErrorPopupRef = std::shared_ptr<WEXLA_PopupErrorMessageViewController>;

// The queue's order: -1 when a is more urgent (a lower number) than b, 1 when less, 0 when equal.
int ComparePriorities(const WEXLA_PopupErrorMessageViewController& a,
                      const WEXLA_PopupErrorMessageViewController& b);

class WEXLA_PopupMessageManager {
public:
    static constexpr int K_PRIORITY_SERVER_MESSAGE = 0;
    static constexpr int K_PRIORITY_DEFAULT = 1;

    static WEXLA_PopupMessageManager& getSharedInstance();
    static void freeSharedInstance();
    // Null unsets it.
    static void setHost(WEXLA_PopupHost* host);
    static WEXLA_PopupHost* host();
    // An empty function unsets it.
    static void setCancelHook(std::function<void()> hook);

    // An error pop-up with these texts (a missing or empty button title hides that button);
    // answers the pop-up, queued hidden behind a more urgent one. Nothing without a host.
    WEXLA_ErrorPopupRef showPopupErrorMessage(const std::string& title, const std::string& message,
                                              std::weak_ptr<WEXLA_PopupErrorMessageDelegate> delegate,
                                              const std::optional<std::string>& cancelButton,
                                              const std::optional<std::string>& otherButton, int priority);
    // The same; then the new pop-up's icon is hidden and the image becomes its first button's
    // background. The flag changes nothing more.
    WEXLA_ErrorPopupRef showPopupErrorMessage(const std::string& title, const std::string& message,
                                              std::weak_ptr<WEXLA_PopupErrorMessageDelegate> delegate,
                                              const std::optional<std::string>& cancelButton,
                                              const std::optional<std::string>& otherButton,
                                              bool hideErrorImg, uik::ImageRef cancelImage, int priority);
    // The generic error, with the host as delegate; the screen behind stops taking touches.
    WEXLA_ErrorPopupRef showPopupErrorMessage(int priority);
    // A server's message for the user: "userMessage" inside "notifyCustomServerErrorMessage" of
    // the notification's information, at priority 0.
    void queueError(const fnd::Notification& notification);

    // The head of the queue (the visible error), or null.
    WEXLA_ErrorPopupRef current() const { return mErrors.empty() ? nullptr : mErrors.front(); }
    bool hasErrors() const { return !mErrors.empty(); }
    const std::vector<WEXLA_ErrorPopupRef>& errors() const { return mErrors; }

    void queueErrorViewController(WEXLA_ErrorPopupRef popup);
    void displayFirstError();
    // False when the queue is empty or a pop-up of this priority goes first (the head is then
    // hidden); true when it must wait behind the head.
    bool prioritizePopupErrorMessage(int priority);
    // Empties the whole queue, views off screen; tells the host when it was not empty.
    void removeCurrentError();
    void closePopupErrorMessage();

    // The loading pop-up replaces any other; nothing while the server's logo switch is off.
    void showPopupLoadingMessage(const std::string& title);
    void showPopupLoadingMessage(const std::string& title,
                                 std::weak_ptr<WEXLA_PopupResultsLoadingDelegate> delegate);
    void closePopupMessage();
    const std::shared_ptr<WEXLA_PopupResultsLoadingViewController>& popupMessageViewController() const
    {
        return mPopupMessageViewController;
    }

private:
    WEXLA_PopupMessageManager() = default;

    std::vector<WEXLA_ErrorPopupRef> mErrors;
    std::shared_ptr<WEXLA_PopupResultsLoadingViewController> mPopupMessageViewController;
};

} // namespace zelk
