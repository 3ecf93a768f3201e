#pragma once
// The directional touch prompt, registered with the overlay as "directional_prompt": one outlined
// arrow (image 310 "Arrows/arrow_small_outlined"). The HUD-set pass never shows it in this system;
// it keeps the player's afterflick steering up to date every frame all the same.

#include "XnaFramework/Vector2.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class DirectionalPrompt : public HUDComponent {
public:
    // Below this length the afterflick direction counts as no steering.
    static constexpr float KF_MIN_STRENGTH = 0.15f;
    static constexpr int KI_ARROW_LAYER = 30;

    // Never on screen: the HUD-set pass never shows the prompt.
    bool getShowable() const override { return false; }
    // The base and a zero steering state.
    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    // Builds the arrow.
    void LoadContent() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override { mArrow.RemoveFromTree(); }
    // The base fade, then the player's afterflick direction: stored with its length and marked
    // active while it is longer than KF_MIN_STRENGTH and the vehicle's afterflick runs.
    void Update() override;
    // Nothing while the prompt may not be shown.
    bool UpdateAnimation(float elapsedSeconds) override;

    bool getIsActive() const { return mbActive; }
    float getStrength() const { return mfStrength; }
    Microsoft::Xna::Framework::Vector2 getDirection() const { return mDirection; }

protected:
    CGt2dObjectImage mArrow;
    Microsoft::Xna::Framework::Vector2 mDirection{0.0f, 0.0f};
    float mfStrength = 0.0f;
    bool mbActive = false;
};

} // namespace ZarvoLib
