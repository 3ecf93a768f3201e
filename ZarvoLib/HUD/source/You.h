#pragma once
// The "YOU" marker beside the player's vehicle, registered with the overlay as "you": shown for
// 1.8 s of simulation time at the start of a stage, after a new drive-in, after a resume, and when
// the player has been idle for 5 s (then not again before 10 s more of idleness). Main thread only.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class You : public HUDComponent {
public:
    static constexpr float KF_DISPLAY_TIME = 1.8f;
    static constexpr float KF_FIRST_IDLE_LIMIT = 5.0f;
    static constexpr float KF_LATER_IDLE_LIMIT = 10.0f;

    You() = default;

    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    void Show() override;
    bool getShowable() const override { return mfTimer >= 0.0f; }
    void LoadContent() override;
    void UnloadContent() override { mfTimer = -1.0f; }
    void LoadStage() override;
    void UnloadStage() override;
    void Reset() override;
    void Resume() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Shows the marker again once the player has been idle past the limit.
    void Update() override;
    // Bounces beside the player's vehicle and counts the display time down.
    bool UpdateAnimation(float elapsedSeconds) override;

    float getTimer() const { return mfTimer; }
    float getIdleLimit() const { return mfIdleLimit; }

protected:
    void BuildBounce();

    CGt2dObjectImage mImage;
    CGt2dObjectText mText;
    bool mbInTree = false;
    float mfTimer = -1.0f;
    Animator mAnimator;
    int miBounceTimeline = -1;
    float mfIdleLimit = KF_FIRST_IDLE_LIMIT;
};

} // namespace ZarvoLib
