#pragma once
// What the social UI's pop-ups ask of the controller they open over (the main controller): the
// view they are added to, where a centred pop-up goes, the touch handling of the screen behind,
// the callbacks when a pop-up closes, which screen shows (the loading pop-up's cancel telemetry
// names it), the server's logo switch, telemetry, the debug log and the delegate of the generic
// error pop-up. The names and signatures are the main controller's own operations, so the
// controller can serve as the host as it is. The host outlives the pop-ups it hosts, or is unset
// from the pop-up manager first. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "uik/Geometry.h"

namespace uik {
class View;
}

namespace zelk {

class WEXLA_PopupErrorMessageDelegate;

class WEXLA_PopupHost {
public:
    // The social UI's screens, as getCurrentScreen answers them.
    enum Screen : int {
        K_SCREEN_NONE = 0,
        K_SCREEN_NEWS = 1,
        K_SCREEN_FRIENDS = 2,
        K_SCREEN_PROFILE = 3,
        K_SCREEN_FRIEND_PROFILE = 4,
        K_SCREEN_PROFILE_SETTINGS = 5,
        // The service-disabled dialog.
        K_SCREEN_DISABLED = 6,
    };

    // The view pop-ups are added to; null while the host has none.
    virtual uik::View* popupParentView() = 0;
    // Where a pop-up of that frame goes, centred over the content.
    virtual uik::Rect getLoadingPopupRect(const uik::Rect& popup) const = 0;
    // The error pop-ups were closed: the screen behind takes touches again.
    virtual void closePopupErrorMessage() = 0;
    // The loading pop-up is closing: the screen behind takes touches again.
    virtual void closePopupMessage() = 0;
    // The screen behind and the category bar stop taking touches.
    virtual void disableButtonsWhileLoading() = 0;
    // The account flow is showing; its current screen (2 is the registration screen).
    virtual bool isRegUIShowing() const = 0;
    virtual int regCurrentScreen() const = 0;
    // The social UI's screen (a Screen).
    virtual int getCurrentScreen() const = 0;
    // The server switch that turns the logo (and the loading pop-ups) off.
    virtual bool isPelmarLogoDisabled() const = 0;
    // Telemetry of that type with up to two keyed values, dated now.
    virtual void logTelemetry(int type, int keyType1, const std::string& value1, int keyType2,
                              const std::optional<std::string>& value2) = 0;
    virtual void printLog(const std::string& line) const = 0;
    // The delegate of the generic error pop-up.
    virtual std::weak_ptr<WEXLA_PopupErrorMessageDelegate> popupDelegate() = 0;

protected:
    ~WEXLA_PopupHost() = default;
};

} // namespace zelk
