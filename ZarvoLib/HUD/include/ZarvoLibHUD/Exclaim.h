#pragma once
// The exclamations over the junction, registered with the overlay as "exclaim". In its least form until it
// is built: a HUD component that the overlay shows, hides, pauses and updates by HUD set. Destroying it
// releases only what it holds by value.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class Exclaim : public HUDComponent {
public:
    Exclaim() = default;

protected:
    CGt2dObjectText mText;
    Animator mAnimator;
};

} // namespace ZarvoLib
