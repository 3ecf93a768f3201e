#pragma once
// The busted display over the player's vehicle, registered with the overlay as "busted": a burst
// slammed onto the vehicle with a jail-door sound, the busted word with a pair of cuffs, a voice
// line at 0.8 s, and a countdown of the whole seconds of the player's disabled time. It leaves the
// tree once that time has passed in simulation time, or is hidden when the player is released.
// Main thread only.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class MixerInstance;

class BustedHUD : public HUDComponent {
public:
    BustedHUD() = default;
    ~BustedHUD() override;

    // The sounds and the three timelines; count 0, second clock 1.
    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    void Destruct() override;
    void DestroySounds() override;
    bool getShowable() const override { return mbShowable; }
    void LoadContent() override;
    void Reset() override;
    void Pause() override;
    void Resume() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Places and animates the pieces, counts the seconds down; true (leave the tree) once the
    // disabled time has passed.
    bool UpdateAnimation(float elapsedSeconds) override;

    // The player is busted: the animation starts unless it already shows; the count restarts at 5
    // and its second clock at 1 s.
    void Busted();
    // The player is released: hidden at the next HUD-set pass.
    void Released() { mbShowable = false; }

    int getCount() const { return miCount; }
    const CGt2dObjectText& getCountdownText() const { return mCountdownText; }

protected:
    void UpdateAudio();

    CGt2dObjectImage mBurst;
    CGt2dObjectImage mFlash;
    CGt2dObjectImage mCuffs;
    CGt2dObjectText mLabel;
    CGt2dObjectText mCountdownText;
    int miCount = 0;
    float mfSecondClock = 1.0f;
    float mfBustedTime = 0.0f;
    bool mbShowable = false;
    MixerInstance* mpJailSound = nullptr;
    MixerInstance* mpVoiceSound = nullptr;
    Animator mAnimator;
    int miBurstTimeline = -1;
    int miFlashScaleTimeline = -1;
    int miFlashAlphaTimeline = -1;
};

} // namespace ZarvoLib
