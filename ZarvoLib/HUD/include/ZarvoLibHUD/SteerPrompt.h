#pragma once
// The steering prompt, registered with the overlay as "steer_prompt". A touch prompt that is never shown in this system: it is built,
// loaded, reset and paused with the other components.

#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class SteerPrompt : public HUDComponent {
public:
    // Never on screen: the HUD-set pass never shows the prompt.
    bool getShowable() const override { return false; }
    // The per-frame work runs only while the prompt may be shown, so never.
    void Update() override
    {
        if (getShowable())
            HUDComponent::Update();
    }
    SteerPrompt() = default;

protected:
    CGt2dObjectText mText;
};

} // namespace ZarvoLib
