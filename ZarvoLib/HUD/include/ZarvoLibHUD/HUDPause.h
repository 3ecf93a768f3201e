#pragma once
// The pause button, registered with the overlay as "pause". In its least form until it is built: a HUD
// component that the overlay shows, hides, pauses and updates by HUD set. Destroying it releases only what
// it holds by value.

#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class HUDPause : public HUDComponent {
public:
    HUDPause() = default;

    // Held while the finger rests on the button (stand-in state).
    bool IsHolding() const { return mbHolding; }
    bool mbHolding = false;

protected:
    CGt2dObjectImage mImage;
};

} // namespace ZarvoLib
