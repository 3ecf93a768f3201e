#pragma once
// The trail of the finger's afterflick, registered with the overlay as "flick". In its least form until it
// is built: a HUD component that the overlay shows, hides, pauses and updates by HUD set. Destroying it
// releases only what it holds by value.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class HUDFlickTrail : public HUDComponent {
public:
    HUDFlickTrail() = default;

protected:
    CGt2dObjectImage mImage;
    Animator mAnimator;
};

} // namespace ZarvoLib
