#pragma once
// The score display with its targets and stars, registered with the overlay as "score". In its least form
// until it is built: a HUD component that the overlay shows, hides, pauses and updates by HUD set.

#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class HUDScore : public HUDComponent {
public:
    int getDepthFromParent() const override { return 1; }

    // Stand-in: keeps the total it was given.
    void AddScore(int points) { miScore += points; }
    int miScore = 0;
};

} // namespace ZarvoLib
