#pragma once
// The feature scores stacked at the right edge of the screen, registered with the overlay as
// "feature_scores". In its least form until it is built: a HUD component that the overlay shows, hides,
// pauses and updates by HUD set.

#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class FeatureScoreStack : public HUDComponent {
public:
    FeatureScoreStack() = default;
};

} // namespace ZarvoLib
