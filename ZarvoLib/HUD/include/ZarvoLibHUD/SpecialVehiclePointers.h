#pragma once
// The pointers towards special vehicles off screen, registered with the overlay as "pointers". In its least
// form until it is built: a HUD component that the overlay shows, hides, pauses and updates by HUD set.
// Destroying it frees only its list's storage, never the pieces listed.

#include "VySTL/vector.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class SpecialVehiclePointer;

class SpecialVehiclePointers : public HUDComponent {
public:
    SpecialVehiclePointers() = default;

protected:
    vystl::vector<SpecialVehiclePointer*> maSpecialVehiclePointers;
};

} // namespace ZarvoLib
