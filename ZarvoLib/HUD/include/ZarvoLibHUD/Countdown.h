#pragma once
// The start countdown (ready, go), registered with the overlay as "countdown". In its least form until it
// is built: a HUD component that the overlay shows, hides, pauses and updates by HUD set.

#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class Countdown : public HUDComponent {
public:
    Countdown() = default;
};

} // namespace ZarvoLib
