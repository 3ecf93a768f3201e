#pragma once
// The directional touch prompt, registered with the overlay as "directional_prompt". In its least form
// until it is built: a HUD component that the overlay shows, hides, pauses and updates by HUD set.
// Destroying it releases only what it holds by value.

#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class DirectionalPrompt : public HUDComponent {
public:
    // Never on screen: the HUD-set pass never shows the prompt.
    bool getShowable() const override { return false; }
    // The per-frame work runs only while the prompt may be shown, so never.
    void Update() override
    {
        if (getShowable())
            HUDComponent::Update();
    }
    DirectionalPrompt() = default;

protected:
    CGt2dObjectImage mImage;
};

} // namespace ZarvoLib
