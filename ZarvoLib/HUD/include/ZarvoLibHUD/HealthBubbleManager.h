#pragma once
// The health bubbles over the feature vehicles, registered with the overlay as "health_bubbles". In its
// least form until it is built: a HUD component that the overlay shows, hides, pauses and updates by HUD
// set.

#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class HealthBubbleManager : public HUDComponent {
public:
    HealthBubbleManager() = default;
};

} // namespace ZarvoLib
