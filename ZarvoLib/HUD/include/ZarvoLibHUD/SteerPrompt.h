#pragma once
// The steering prompt, registered with the overlay as "steer_prompt". In its least form until it is built:
// a HUD component that the overlay shows, hides, pauses and updates by HUD set. Destroying it releases only
// what it holds by value.

#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class SteerPrompt : public HUDComponent {
public:
    SteerPrompt() = default;

protected:
    CGt2dObjectText mText;
};

} // namespace ZarvoLib
