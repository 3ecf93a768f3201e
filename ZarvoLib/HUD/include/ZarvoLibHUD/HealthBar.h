#pragma once
// A vertical health bar: a back image and the fill over it, which shrinks with the health, and a
// grow timeline its owners play as it appears. A piece held by value by its owner (a health
// bubble or a building's bar), which builds it with LoadContent and animates it; destroying it
// releases only what it holds by value (it must be out of the 2D tree by then).

#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class HealthBar : public CGt2dFrame {
public:
    static constexpr float KF_BAR_SCALE = 0.5f;
    // The fill texture's size in texture pixels.
    static constexpr float KF_FILLING_BAR_SIZE_X = 36.0f;
    static constexpr float KF_FILLING_BAR_SIZE_Y = 132.0f;
    // The fill's place from the back's centre line.
    static constexpr Microsoft::Xna::Framework::Vector2 K_FILLING_IMAGE_POSITION{-2.0f, -2.0f};
    // The grow timeline: from nothing to the bar's scale in 0.3 s.
    static constexpr float KF_GROW_TIME = 0.3f;

    HealthBar() = default;
    ~HealthBar() override = default;

    // Builds the two images and the grow timeline.
    void LoadContent();
    // Adds the two images and takes the back's inner size as its own; removes them.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    // The fill's part of the texture for the health against the full health: the fraction, held
    // to 0 ... 1, of the texture's height (whole texture pixels, truncated).
    void SetFill(int health, int fullHealth);
    // Back to unseen: grow timeline rewound, both images hidden, the fill's part cleared and its
    // scale 0.5.
    void Hide();
    // Plays the grow timeline by the seconds given, shows both images and scales the back by the
    // grow value.
    void Grow(float seconds);
    // The fill's height in texture pixels for the fraction (held to 0 ... 1).
    static int FillHeight(float fraction);

    float getGrowValue() { return mAnimator.GetFloat(miGrowTimeline); }
    const CGt2dObjectImage& getBack() const { return mBack; }
    const CGt2dObjectImage& getFill() const { return mFill; }

protected:
    CGt2dObjectImage mBack;
    CGt2dObjectImage mFill;
    Animator mAnimator;
    int miGrowTimeline = -1;
};

} // namespace ZarvoLib
