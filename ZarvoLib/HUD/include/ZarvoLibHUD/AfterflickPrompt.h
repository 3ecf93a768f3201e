#pragma once
// The afterflick prompt: four small arrows (image 159 "Arrows/arrow_small"), registered with the overlay as
// "afterflick_prompt". A touch prompt that is
// never shown in this system: it is built, loaded, reset and paused with the other components.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class AfterflickPrompt : public HUDComponent {
public:
    // Never on screen: the HUD-set pass never shows the prompt.
    bool getShowable() const override { return false; }
    // The per-frame work runs only while the prompt may be shown, so never.
    void Update() override
    {
        if (getShowable())
            HUDComponent::Update();
    }
    static constexpr int KI_NUM_ARROWS = 4;

protected:
    CGt2dObjectImage maArrows[KI_NUM_ARROWS];
    Animator mAnimator;
};

} // namespace ZarvoLib
