/*
 * Fades one overlay in and out by playing timelines on its animator. The start methods build a
 * timeline and set the state; Update copies the timeline's value into mfAlpha and moves on to E_ON
 * or E_OFF once it has finished.
 */
#include "ZarvoLibRendering/SuperFeatureEffectOverlay.h"

#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

void SuperFeatureEffectOverlay::StartFadeIn(float fadeIn, float amount, bool heavy)
{
    mfTargetAlpha = amount;
    mbIsHeavy = heavy;
    mAnimator.CreateTimeline(miFadeInTimeline);
    mAnimator.AddKey(miFadeInTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miFadeInTimeline, fadeIn, amount);
    mAnimator.Play(miFadeInTimeline);
    meState = E_FADING_IN;
}

void SuperFeatureEffectOverlay::StartFadeOut(float fadeOut)
{
    mAnimator.CreateTimeline(miFadeOutTimeline);
    // The fade starts from the target, not from the current alpha, so it joins smoothly only when
    // the fade-in has finished.
    mAnimator.AddKey(miFadeOutTimeline, 0.0f, mfTargetAlpha);
    mAnimator.AddKey(miFadeOutTimeline, fadeOut, 0.0f);
    mAnimator.Play(miFadeOutTimeline);
    meState = E_FADING_OUT;
}

void SuperFeatureEffectOverlay::Update()
{
    // Until both images are set, neither the animator nor the state moves.
    if (mpLightTexture == nullptr || mpHeavyTexture == nullptr)
        return;
    mAnimator.Update(FrameClock::GetGameTimestep());
    if (meState == E_FADING_IN) {
        mfAlpha = mAnimator.GetFloat(miFadeInTimeline);
        if (mAnimator.IsFinished(miFadeInTimeline))
            meState = E_ON;
    } else if (meState == E_FADING_OUT) {
        mfAlpha = mAnimator.GetFloat(miFadeOutTimeline);
        if (mAnimator.IsFinished(miFadeOutTimeline))
            meState = E_OFF;
    }
}

} // namespace ZarvoLib
