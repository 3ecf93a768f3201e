#pragma once
// The countdowns of features over the junction, registered with the overlay as "feature_countdowns". In its
// least form until it is built: a HUD component that the overlay shows, hides, pauses and updates by HUD
// set. Destroying it frees only its list's storage, never the pieces listed.

#include "VySTL/vector.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class DetonatorCountdown;

class FeatureCountdowns : public HUDComponent {
public:
    FeatureCountdowns() = default;

protected:
    vystl::vector<DetonatorCountdown*> maDetonatorCountdowns;
};

} // namespace ZarvoLib
