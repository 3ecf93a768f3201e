#pragma once
// A special vehicle's health bubble over the junction: a stalk beside the vehicle and a health
// bar at its end, seen only while the vehicle is damaged (both grow in over 0.3 s). The bubble
// keeps the vehicle's id by value and looks the vehicle up among the traffic every frame; once
// the vehicle can no longer be found the bubble resets and leaves the tree (its manager keeps it
// until it is destroyed). Created and owned by the health-bubble manager.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibHUD/HealthBar.h"
#include "ZarvoLibPulse/ObjectId.h"

namespace ZarvoLib {

class HealthBubble : public HUDComponent {
public:
    // The bar's place from the stalk's end.
    static constexpr float KF_BAR_OFFSET_X = 30.0f;
    static constexpr float KF_BAR_OFFSET_Y = -15.0f;
    static constexpr float KF_GROW_TIME = 0.3f;

    HealthBubble() = default;
    ~HealthBubble() override = default;

    // The base's with the manager as permanent parent, then keeps a copy of the id.
    virtual void Construct(CGt2dFrame* parent, const ObjectId* id);
    using HUDComponent::Construct;
    // Builds the bar, the stalk and the grow timeline; clears the timelines.
    void LoadContent() override;
    void UnloadContent() override;
    // Unseen again: stalk and bar hidden, timelines rewound, the shared pulse restarted.
    void Reset() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Follows the vehicle; true (leave the tree) once the vehicle cannot be found.
    bool UpdateAnimation(float elapsedSeconds) override;

    const ObjectId& getId() const { return mId; }
    const CGt2dObjectImage& getStalk() const { return mStalk; }
    HealthBar& getBar() { return mBar; }

protected:
    CGt2dObjectImage mStalk;
    ObjectId mId;
    HealthBar mBar;
    Animator mAnimator;
    int miGrowTimeline = -1;
};

} // namespace ZarvoLib
