#pragma once
// The bubble beside the player's vehicle, registered with the overlay as "bubble": a stalk and a
// pulsing star that the smashbreaker events reset and that the busted state turns off. Main thread
// only.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class Bubble : public HUDComponent {
public:
    static constexpr float KF_BUBBLE_SCALE = 0.85f;
    static constexpr float KF_BUBBLE_LARGE_SCALE = 1.1f;

    Bubble() = default;

    // The stalk-in and star-pulse timelines.
    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    void Destruct() override { mAnimator.ClearAllTimelines(); }
    // While zudav-over is not detected.
    bool getShowable() const override;
    void LoadContent() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Unpaused, not busted, the timelines rewound and, once the player's smashbreaker is available,
    // played, so that the bubble grows in.
    void Reset() override;
    // The stalk and star scaled by their timelines.
    bool UpdateAnimation(float elapsedSeconds) override;

    void Busted() { mbIsBusted = true; }
    void Released() { mbIsBusted = false; }
    bool getIsBusted() const { return mbIsBusted; }
    bool getIsStalkPlaying() const { return mAnimator.IsPlaying(miStalkTimeline); }
    float getStalkScale() { return mAnimator.GetFloat(miStalkTimeline); }

protected:
    CGt2dObjectImage mStalk;
    CGt2dObjectImage mStar;
    bool mbIsBusted = false;
    Animator mAnimator;
    int miStalkTimeline = -1;
    int miStarTimeline = -1;
};

} // namespace ZarvoLib
