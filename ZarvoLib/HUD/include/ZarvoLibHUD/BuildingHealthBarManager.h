#pragma once
// The health bars over damaged buildings, registered with the overlay as "building_health_bars". In its
// least form until it is built: a HUD component that the overlay shows, hides, pauses and updates by HUD
// set. Destroying it frees only its list's storage, never the pieces listed.

#include "VySTL/vector.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class BuildingHealthBar;

class BuildingHealthBarManager : public HUDComponent {
public:
    BuildingHealthBarManager() = default;

protected:
    vystl::vector<BuildingHealthBar*> maBuildingHealthBars;
};

} // namespace ZarvoLib
