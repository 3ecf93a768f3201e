#pragma once
// The car-radio icon, registered with the overlay as "radio": it slides up from below the screen
// while a radio voice-over plays and sinks away when it ends, throbbing while on screen. Main
// thread only.

#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class HUDRadio : public HUDComponent {
public:
    HUDRadio() = default;

    // The image, its home and both slides; off.
    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    void Destruct() override { mAnimator.ClearAllTimelines(); }
    // While on, or sliding out.
    bool getShowable() const override;
    Vector4 getCollisionBox() const override { return mImage.getBoundingBox(); }
    void OnAddToTree() override;
    void OnRemoveFromTree() override { mImage.RemoveFromTree(); }
    // The fade, then the slides follow the radio voice-over's start and end.
    void Update() override;

    bool getIsOn() const { return mbOn; }
    const CGt2dObjectImage& getImage() const { return mImage; }

    static inline const Microsoft::Xna::Framework::Vector2 K_HOME{1050.0f, 580.0f};

protected:
    CGt2dObjectImage mImage;
    Microsoft::Xna::Framework::Vector2 mHomePosition = K_HOME;
    Animator mAnimator;
    int miSlideInTimeline = -1;
    int miSlideOutTimeline = -1;
    bool mbOn = false;
};

} // namespace ZarvoLib
