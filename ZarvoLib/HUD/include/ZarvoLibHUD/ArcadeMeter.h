#pragma once
// The arcade meter: the feature thresholds and the running feature score, registered with the overlay as
// "arcade_meter". In its least form until it is built: a HUD component that the overlay shows, hides,
// pauses and updates by HUD set. Destroying it releases only what it holds by value.

#include "ZarvoLibHUD/ArcadeMeterEndPiece.h"
#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibHUD/MeterStartPiece.h"

namespace ZarvoLib {

class ArcadeMeter : public HUDComponent {
public:
    int getDepthFromParent() const override { return 14; }

protected:
    MeterStartPiece mStartPiece;
    ArcadeMeterEndPiece mEndPiece;
};

} // namespace ZarvoLib
