#pragma once
// The "YOU" marker over the player's vehicle, registered with the overlay as "you". In its least form until
// it is built: a HUD component that the overlay shows, hides, pauses and updates by HUD set. Destroying it
// releases only what it holds by value.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class You : public HUDComponent {
public:
    You() = default;

protected:
    CGt2dObjectImage mImage;
    CGt2dObjectText mText;
    Animator mAnimator;
};

} // namespace ZarvoLib
