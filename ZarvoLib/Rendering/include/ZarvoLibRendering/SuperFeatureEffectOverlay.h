#pragma once
// One full-screen image a finale lays over the finished picture (the vignette, the raindrops, the
// cracked glass), with its own fade. A light and a heavy image are held and the heavy flag picks
// which one is drawn; the vignette holds its one image in both places. The fades are timelines of
// the overlay's own animator, advanced by the game timestep (they run on while the simulation is
// paused). Timelines pile up in the animator until ClearAllTimelines (at level load and reset).
// Main thread only.

#include "Z4Animator/Animator.h"

namespace ZarvoLib {

class CGtTexture;

class SuperFeatureEffectOverlay {
public:
    enum EState : int {
        E_OFF = 0,
        E_FADING_IN = 1,
        E_ON = 2,
        E_FADING_OUT = 3,
    };

    // Fades in from 0 to amount (0..1) over fadeIn seconds; heavy picks the heavy image.
    void StartFadeIn(float fadeIn, float amount, bool heavy);
    // Fades from the target alpha to 0 over fadeOut seconds.
    void StartFadeOut(float fadeOut);
    // Advances the fade by the game timestep; nothing while an image is missing.
    void Update();
    // The image drawn now.
    CGtTexture* getTexture() const { return mbIsHeavy ? mpHeavyTexture : mpLightTexture; }

    CGtTexture* mpLightTexture = nullptr;
    CGtTexture* mpHeavyTexture = nullptr;
    float mfTargetAlpha = 0.0f;
    float mfAlpha = 0.0f;
    bool mbIsHeavy = false;
    Animator mAnimator;
    int meState = E_OFF;
    int miFadeInTimeline = 0;
    int miFadeOutTimeline = 0;
};

using SuperFeatureEffectVignette = SuperFeatureEffectOverlay;
using SuperFeatureEffectRainDrops = SuperFeatureEffectOverlay;
using SuperFeatureEffectCrackedGlass = SuperFeatureEffectOverlay;

} // namespace ZarvoLib
