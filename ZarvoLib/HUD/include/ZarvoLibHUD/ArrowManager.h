#pragma once
// The traffic arrows at the screen edges that announce the incoming vehicles, registered with the overlay
// as "arrows". In its least form until it is built: a HUD component that the overlay shows, hides, pauses
// and updates by HUD set, and the counter that hands the traffic its arrow numbers.

#include <cstdint>

#include "ZarvoLibHUD/ArrowId.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class ArrowManager : public HUDComponent {
public:
    ArrowManager() = default;

    // A new arrow: the counter is increased first, so the first arrow of the process is 1.
    static ArrowId GetNextArrowId(bool special) { return ArrowId(++miArrowCounter, special); }

    static inline int32_t miArrowCounter = 0;
};

} // namespace ZarvoLib
