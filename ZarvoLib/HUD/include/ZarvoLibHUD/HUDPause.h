#pragma once
// The pause button in the top-right corner, registered with the overlay as "pause". The world
// screen asks it every frame whether it was touched, and the player's touch handlers whether a hold
// rests on it, so that a touch on the button neither steers nor fires. Its touch tests use the
// bounds of its last placement. Main thread only.

#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class HUDPause : public HUDComponent {
public:
    HUDPause() = default;

    // Touch point 0 (a screen point) lies inside the button's image.
    bool HasTouched() const;
    // A hold is on and its point lies inside the button's image.
    bool IsHolding() const;
    // While no pop-up is up.
    bool getShowable() const override;
    // No fade.
    void Update() override { }
    void LoadContent() override;
    // Attaches the image, then stands the button at the top-right corner in screen pixels.
    void OnAddToTree() override;
    void OnRemoveFromTree() override { mImage.RemoveFromTree(); }

    const CGt2dObjectImage& getImage() const { return mImage; }

protected:
    CGt2dObjectImage mImage;
};

} // namespace ZarvoLib
