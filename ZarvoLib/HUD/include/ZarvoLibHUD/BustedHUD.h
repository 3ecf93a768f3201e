#pragma once
// The busted display: the player's vehicle is held and counts down, registered with the overlay as
// "busted". In its least form until it is built: a HUD component that the overlay shows, hides, pauses and
// updates by HUD set.

#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class BustedHUD : public HUDComponent {
public:
    BustedHUD() = default;
};

} // namespace ZarvoLib
