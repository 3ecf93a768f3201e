#pragma once
// The no-entry sign (image 222 "Effects/No_entry") shown when the player hits a barrier, registered with
// the overlay as "barrier_hit". In its least form until it is built: a HUD component that the overlay
// shows, hides, pauses and updates by HUD set. It holds its pieces by value (and its list's storage only),
// so destroying it releases nothing else.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class HUDBarrierHit : public HUDComponent {
public:
    HUDBarrierHit() = default;

protected:
    CGt2dObjectImage mImage;
    Animator mAnimator;
};

} // namespace ZarvoLib
