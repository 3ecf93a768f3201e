#pragma once
// What every account screen offers the account flow's root (RegistrationController): the root
// itself (not owned), the parameters the screen was chosen with, the turn of the device and the
// SDK's answers addressed to the account flow, whatever their request id. Main thread only.

#include <optional>

#include "fnd/Value.h"
#include "uik/Geometry.h"

namespace zelk {

class RegistrationController;

class RegistrationProtocol {
public:
    virtual ~RegistrationProtocol() = default;
    virtual void setRootControllerDelegate(RegistrationController* root) = 0;
    // Called after the screen's view is in the root; nothing when chosen without parameters.
    virtual void setParameters(const std::optional<fnd::Dictionary>& parameters) = 0;
    virtual void orientationChanged() = 0;
    // The screen's view controller appearance, sent by the root.
    virtual void viewWillAppear(bool animated) = 0;
    virtual void handleEventCallBackWithEvent(int event, int requestId, const fnd::Value& data) = 0;
};

// What the account flow asks of the social UI's main controller.
class RegistrationControllerDelegate {
public:
    // The player is signed in: the flow is closed and the social screens show.
    virtual void authenticationDone(bool newUser) = 0;
    // Leave the social UI for the game.
    virtual void exitFromPelmar() = 0;
    // The password reminder, each time the sign-in screen is chosen.
    virtual void showLogoMessageEnterPassword() = 0;
    virtual int getWEXLAUIMode() const = 0;
    virtual uik::Rect getMainRect() const = 0;

protected:
    ~RegistrationControllerDelegate() = default;
};

} // namespace zelk
