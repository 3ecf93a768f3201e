#pragma once
// The classic meter: a segment for each vehicle of the level, registered with the overlay as
// "classic_meter". In its least form until it is built: a HUD component that the overlay shows, hides,
// pauses and updates by HUD set. Destroying it releases only what it holds by value.

#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibHUD/MeterStartPiece.h"

namespace ZarvoLib {

class ClassicMeter : public HUDComponent {
public:
    int getDepthFromParent() const override { return 1; }

protected:
    MeterStartPiece mStartPiece;
};

} // namespace ZarvoLib
