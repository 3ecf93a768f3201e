#pragma once
// The smashbreaker bar: the charge of the player's blast, registered with the overlay as
// "smashbreaker_bar". In its least form until it is built: a HUD component that the overlay shows, hides,
// pauses and updates by HUD set, and that keeps the highlights the world asks for.

#include "VySTL/vector.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class SmashbreakerBar : public HUDComponent {
public:
    struct Highlight {
        float mfFrom = 0.0f;
        float mfTo = 0.0f;
    };

    int getDepthFromParent() const override { return 10; }
    // Highlights the bar between the two charges (percent).
    void AddHighlight(float from, float to) { maHighlights.push_back({from, to}); }

    vystl::vector<Highlight> maHighlights;
};

} // namespace ZarvoLib
