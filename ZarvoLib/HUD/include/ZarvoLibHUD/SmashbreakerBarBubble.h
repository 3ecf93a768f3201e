#pragma once
// One bubble of the smashbreaker bar's bubble row: it waits its start delay, then drifts to the
// right at its speed while fading in. Held by value by the row, which restarts it once it passes
// the fill edge; destroying it releases only what it holds by value (it must be out of the 2D tree
// by then).

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class SmashbreakerBarBubble : public CGt2dFrame {
public:
    SmashbreakerBarBubble() = default;
    ~SmashbreakerBarBubble() override = default;

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    using CGt2dFrame::Construct;
    // The bubble's picture at the scale, its speed (pixels a second) and a start timeline whose
    // one key "play" lies at the start delay (playing); the fade is built but not played.
    void Construct(float startDelay, float speed, float scale);
    // Over the simulation timestep: the animator, the image's alpha from the fade, the drift once
    // "play" has been reached, and the fade started in the frame "play" is crossed.
    void Update();
    // Back to waiting its start delay at the start of the row, at a new speed and height.
    void Restart(float speed, float y);

    CGt2dObjectImage mImage;
    float mfSpeed = 0.0f;
    Animator mAnimator;
    int miStartTimeline = -1;
    int miFadeTimeline = -1;
};

} // namespace ZarvoLib
