#pragma once
// The afterflick prompt: four small arrows (image 159 "Arrows/arrow_small"), registered with the overlay as
// "afterflick_prompt". In its least form until it is built: a HUD component that the overlay shows, hides,
// pauses and updates by HUD set. Destroying it releases only what it holds by value.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class AfterflickPrompt : public HUDComponent {
public:
    static constexpr int KI_NUM_ARROWS = 4;

protected:
    CGt2dObjectImage maArrows[KI_NUM_ARROWS];
    Animator mAnimator;
};

} // namespace ZarvoLib
