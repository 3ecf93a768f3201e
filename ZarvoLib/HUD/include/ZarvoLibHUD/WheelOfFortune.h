#pragma once
// The wheel of fortune of the timed mode, which picks a feature, registered with the overlay as
// "wheel_of_fortune". In its least form until it is built: a HUD component that the overlay shows, hides,
// pauses and updates by HUD set.

#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class WheelOfFortune : public HUDComponent {
public:
    int getDepthFromParent() const override { return 2; }
};

} // namespace ZarvoLib
