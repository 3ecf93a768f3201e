#pragma once
// The smashbreaker bar's artwork and drawing: the empty bar, the charge shown through a clip frame,
// a flash over every newly gained stretch, the full bar pulsing under a row of seven fires, the
// busted artwork, and the bubbles. Owned by the bar from its content load to its content unload;
// the segment owns its fires and highlights. Main thread only.

#include "VySTL/small_block.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Rectangle.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/SmashbreakerBarBubbles.h"

namespace ZarvoLib {

class HUDFire;

class SmashbreakerSegment : public CGt2dFrame {
public:
    static constexpr int KI_NUM_FIRES = 7;
    // Where the fill starts and the highlights' top, pixels.
    static constexpr float KF_FILL_START = 9.0f;
    // Where the row of fires starts.
    static inline const Microsoft::Xna::Framework::Vector2 KF_FIRE_START_POS{20.0f, 50.0f};

    // One flash over a newly gained stretch: the full artwork under the rectangle fading from 1 and
    // a white flash fading from 0.2, both over 0.3 s of simulation time.
    class SmashbreakerSegmentHighlight : public CGt2dFrame {
    public:
        SmashbreakerSegmentHighlight(CGtTexture* fullTexture,
                                     Microsoft::Xna::Framework::Graphics::Rectangle rectangle);
        ~SmashbreakerSegmentHighlight() override = default;
        void OnAddToTree() override;
        void OnRemoveFromTree() override;

        CGt2dObjectImage mSectionImage;
        CGt2dObjectImage mFlashImage;
        Animator mAnimator;
        int miSectionTimeline = -1;
        int miFlashTimeline = -1;
        Microsoft::Xna::Framework::Graphics::Rectangle mRectangle;
    };

    SmashbreakerSegment() = default;
    ~SmashbreakerSegment() override;
    SmashbreakerSegment(const SmashbreakerSegment&) = delete;
    SmashbreakerSegment& operator=(const SmashbreakerSegment&) = delete;

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    // Builds the five images, the seven fires and the bubbles; the segment takes the back image's
    // size.
    void LoadContent();
    // Frees the highlights and the fires.
    void UnloadContent();
    // Draws the charge, a fraction in [0, 1].
    void Update(float fraction);
    // Flashes the stretch between the two charges (fractions).
    void AddHighlight(float from, float to);
    // Advances the highlights; those whose flash has ended are freed.
    void UpdateHighlights();
    // The busted artwork in place of the bar; every highlight freed.
    void Busted();
    // The bar's artwork back (nothing freed).
    void Released();

    // Width and height of the fill (W, H) and the full image's height.
    float getFillWidth() const { return mFillImage.getInnerSize().X; }

    HUDFire* maFires[KI_NUM_FIRES] = {};
    CGt2dObjectImage mBackImage;
    CGt2dObjectImage mFillImage;
    CGt2dObjectImage mFullImage;
    CGt2dObjectImage mBustedImage;
    CGt2dObjectImage mBustedPulseImage;
    CGt2dFrame mClipFrame;
    SmashbreakerBarBubbles mBubbles;
    float mfFullTime = 0.0f;
    // Grows with each charge during play: its storage comes from the small-block pools.
    vystl::small_block_vector<SmashbreakerSegmentHighlight*> maHighlights;
    bool mbBusted = false;

private:
    void DeleteHighlights();
    void DeleteFires();
};

} // namespace ZarvoLib
