#pragma once
// The aftermath, the closing phase of a classic level, registered with the overlay as "aftermath". In its
// least form until it is built: a HUD component that the overlay shows, hides, pauses and updates by HUD
// set.

#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class Aftermath : public HUDComponent {
public:
    int getDepthFromParent() const override { return 1; }
    // While the aftermath runs (or is flagged to run) and is not over, the world's effects are
    // ducked. Nothing runs it yet: the stand-in below (tests and tools).
    bool getIsDuckingNeeded() const { return mbDuckingNeededStandIn; }
    // Whether the aftermath runs. Nothing runs it yet: the stand-in below.
    bool IsInAftermath() const { return mbInAftermathStandIn; }

    // The aftermath multiplier: 5 with no escapes, lower as vehicles escape. Nothing counts
    // escapes yet: the stand-in below.
    int GetMultiplier() const { return miMultiplierStandIn; }

    bool mbDuckingNeededStandIn = false;
    int miMultiplierStandIn = 5;
    bool mbInAftermathStandIn = false;
};

} // namespace ZarvoLib
