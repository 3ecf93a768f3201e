#pragma once
// The red "EXCLAIM" shout over the last vehicle escaping a Zeru Rezi level, registered with the
// overlay as "exclaim": shown while the last-vehicle zoom is triggered, bouncing over the vehicle
// the zoom follows while that vehicle is still in the traffic, and taken off the screen 5.1 s of
// simulation time after it was added. Main thread only.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class Exclaim : public HUDComponent {
public:
    static constexpr float KF_DISPLAY_TIME = 5.1f;
    static constexpr float KF_TEXT_HEIGHT = 80.0f;

    Exclaim() = default;

    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    bool getShowable() const override;
    void LoadContent() override;
    void UnloadContent() override { mfTimer = -1.0f; }
    void UnloadStage() override { Reset(); }
    void Reset() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Bounces over the followed vehicle, hidden while it is gone, and counts the display time
    // down; true (leave the tree) once it has run out or the component has no parent.
    bool UpdateAnimation(float elapsedSeconds) override;

    float getTimer() const { return mfTimer; }
    const CGt2dObjectText& getText() const { return mText; }

protected:
    void BuildBounce();

    CGt2dObjectText mText;
    bool mbInTree = false;
    float mfDisplayTime = KF_DISPLAY_TIME;
    float mfTimer = -1.0f;
    Animator mAnimator;
    int miBounceTimeline = -1;
};

} // namespace ZarvoLib
