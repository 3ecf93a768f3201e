#pragma once
// A feature vehicle's health bubble over the junction: its stalk (image 148
// "HUDMessage/crashbubble_stalk"), a health bar and their animation. A HUD component that the
// health-bubble manager creates with new for each feature vehicle and frees itself (out of the 2D
// tree) through the virtual destructor; the bubble is set up by its Construct and LoadContent.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibHUD/HealthBar.h"

namespace ZarvoLib {

class HealthBubble : public HUDComponent {
public:
    // The component part (empty name, no permanent parent) and the default stalk, bar and
    // animator; nothing else is set.
    HealthBubble() = default;
    ~HealthBubble() override = default;

protected:
    CGt2dObjectImage mStalkImage;
    HealthBar mHealthBar;
    Animator mAnimator;
};

} // namespace ZarvoLib
