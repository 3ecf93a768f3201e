#pragma once
// The clock of the timed mode, registered with the overlay as "timer". In its least form until it is built:
// a HUD component that the overlay shows, hides, pauses and updates by HUD set.

#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class TimerHUD : public HUDComponent {
public:
    int getDepthFromParent() const override { return 1; }
};

} // namespace ZarvoLib
