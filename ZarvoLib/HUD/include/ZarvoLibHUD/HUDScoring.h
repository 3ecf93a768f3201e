#pragma once
// The floating score texts at the screen positions of world events, registered with the overlay as
// "scoring". In its least form until it is built: a HUD component that the overlay shows, hides, pauses and
// updates by HUD set.

#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class HUDScoring : public HUDComponent {
public:
    HUDScoring() = default;
};

} // namespace ZarvoLib
