#pragma once
// The streak under the player's finger, registered with the overlay as "flick": while the player's
// vehicle is crashing and a hold moves, a trail image stretched by the finger's speed points along
// the movement. Main thread only.

#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class HUDFlickTrail : public HUDComponent {
public:
    HUDFlickTrail() = default;

    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    void Destruct() override { mAnimator.ClearAllTimelines(); }
    // While the player's vehicle is crashing.
    bool getShowable() const override;
    void LoadContent() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override { mImage.RemoveFromTree(); }
    // Follows the hold; the trail shows on the frames after the first of a hold.
    void Update() override;

    const CGt2dObjectImage& getImage() const { return mImage; }

protected:
    CGt2dObjectImage mImage;
    Microsoft::Xna::Framework::Vector2 mFirstPoint{0.0f, 0.0f};
    Microsoft::Xna::Framework::Vector2 mPreviousPoint{0.0f, 0.0f};
    Microsoft::Xna::Framework::Vector2 mCurrentPoint{0.0f, 0.0f};
    float mfHoldTime = 0.0f;
    bool mbWasHolding = false;
    Animator mAnimator;
};

} // namespace ZarvoLib
