#pragma once
// The touch prompt of eight chevrons round the player's vehicle, registered with the overlay as
// "ios_directional". In its least form until it is built: a HUD component that the overlay shows, hides,
// pauses and updates by HUD set. Destroying it releases only what it holds by value.

#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class IOSDirectionalPrompt : public HUDComponent {
public:
    static constexpr int KI_NUM_ARROWS = 8;

    // A tap's outcome (stand-in: counted).
    void OnSmashbreaker() { ++miSmashbreakers; }
    void OnNudge() { ++miNudges; }
    int miSmashbreakers = 0;
    int miNudges = 0;

    // One chevron (image 328 "HUDMessage/white_chevron").
    class IOSDirectionalPromptArrow : public CGt2dFrame {
    public:
        ~IOSDirectionalPromptArrow() override = default;

    protected:
        CGt2dObjectImage mImage;
    };

protected:
    IOSDirectionalPromptArrow maArrows[KI_NUM_ARROWS];
};

} // namespace ZarvoLib
