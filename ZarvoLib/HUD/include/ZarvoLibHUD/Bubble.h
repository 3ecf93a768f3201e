#pragma once
// The bubble over the player's vehicle while the smashbreaker is ready, registered with the overlay as
// "bubble". In its least form until it is built: a HUD component that the overlay shows, hides, pauses and
// updates by HUD set.

#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class Bubble : public HUDComponent {
public:
    Bubble() = default;
};

} // namespace ZarvoLib
