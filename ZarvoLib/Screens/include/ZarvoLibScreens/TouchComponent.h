#pragma once
// Feedback for every touch in the menus: where a finger comes down a glow flashes up and fades out
// within 0.2 s (scale = v x 0.5; alpha 0.58 up to v = 0.5, then down to 0 at v = 1, with v the
// flash timeline's value). Touches under a pop-up flash too; while a level is played nothing
// shows. The view owns one for the whole run. Main thread only.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class TouchComponent : public CGt2dFrame {
public:
    static constexpr const char16_t* K_GLOW_IMAGE = u"glow_smashbreaker";

    TouchComponent();
    ~TouchComponent() override;

    // Resets the frame and creates the flash timeline, not playing: the glow starts at scale 0.
    void Construct() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    bool UpdateAnimation(float dt) override;

    // The look for a flash value.
    static float ScaleFor(float value) { return value * 0.5f; }
    static float AlphaFor(float value) { return value <= 0.5f ? 0.58f : 0.58f - 1.16f * (value - 0.5f); }

private:
    CGt2dObjectImage mGlow;
    Animator mAnimator;
    int miFlashTimeline = -1;
};

} // namespace ZarvoLib
